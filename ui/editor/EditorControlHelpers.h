#pragma once

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/Theme.h"

// What the editor's control set-up files share: parameter look-ups by ID and the mood page's shades.
namespace EditorControlHelpers
{
inline const juce::Colour moodBright = Theme::moodAccent.brighter (0.45f);
inline const juce::Colour moodSoft = Theme::moodAccent.brighter (0.3f);

inline juce::RangedAudioParameter* findParameter (QuarnelleAudioProcessor& p, const char* id)
{
    return id != nullptr ? p.apvts.getParameter (id) : nullptr;
}

// The parameter's current value as an item index (choice and integer parameters).
inline int currentIndex (QuarnelleAudioProcessor& p, const char* id, int fallback)
{
    if (auto* parameter = findParameter (p, id))
        return juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue()));
    return fallback;
}

inline bool currentlyOn (QuarnelleAudioProcessor& p, const char* id, bool fallback)
{
    if (auto* parameter = findParameter (p, id))
        return parameter->convertFrom0to1 (parameter->getValue()) > 0.5f;
    return fallback;
}

inline void markCrt (juce::Component& c)
{
    c.getProperties().set ("moodCRT", true);
}
} // namespace EditorControlHelpers
