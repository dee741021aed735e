/*
 * Looks parameters up by string ID on the processor and passes edits to the caller's
 * ParameterGesture. The flag and mode helpers are built on raw, so they follow the parameter's own
 * value, while shown asks the processor for its modulated one. Plain values and resets both end in
 * writeNormalised, which does the final clamp.
 */
#include "ui/pages/mood/MoodParameterAccess.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"

namespace mood_params
{
float raw (const QuarnelleAudioProcessor& p, const char* id)
{
    const auto* value = p.apvts.getRawParameterValue (id);
    return value != nullptr ? value->load() : 0.0f;
}

float shown (const QuarnelleAudioProcessor& p, const char* id)
{
    return p.getModulatedValue (id);
}

bool isOn (const QuarnelleAudioProcessor& p, const char* id)
{
    // An exact 0.5 counts as off, and so does an ID without a parameter, since raw gives 0 for it.
    return raw (p, id) > 0.5f;
}

bool isChop (const QuarnelleAudioProcessor& p)
{
    return isOn (p, ParamID::moodMode);
}

int currentWetMode (const QuarnelleAudioProcessor& p)
{
    return (int) raw (p, isChop (p) ? ParamID::chopWetMode : ParamID::moodWetMode);
}

bool gesturePlaying (const QuarnelleAudioProcessor& p, const char* id)
{
    return p.isGestureActive (p.getSlotIndex (id));
}

bool gestureRecorded (const QuarnelleAudioProcessor& p, const char* id)
{
    return p.hasGesture (p.getSlotIndex (id));
}

void writeNormalised (QuarnelleAudioProcessor& p, ParameterGesture& gesture, const char* id, float normalised, bool once)
{
    auto* parameter = p.apvts.getParameter (id);
    if (parameter == nullptr)
        return;
    normalised = juce::jlimit (0.0f, 1.0f, normalised);
    if (once)
        gesture.writeOnce (*parameter, normalised);
    else
        gesture.write (*parameter, normalised);
}

void writePlain (QuarnelleAudioProcessor& p, ParameterGesture& gesture, const char* id, float plain, bool once)
{
    auto* parameter = p.apvts.getParameter (id);
    if (parameter == nullptr)
        return;
    const auto& range = parameter->getNormalisableRange();
    // Clamped before snapping, then normalised: on a 0 to 10 range with whole steps, 12.3 becomes
    // 10 and is written as 1.0.
    const auto snapped = range.snapToLegalValue (juce::jlimit (range.start, range.end, plain));
    writeNormalised (p, gesture, id, parameter->convertTo0to1 (snapped), once);
}

void resetToDefault (QuarnelleAudioProcessor& p, ParameterGesture& gesture, const char* id)
{
    // getDefaultValue is already normalised in JUCE, so it skips writePlain's range conversion.
    if (auto* parameter = p.apvts.getParameter (id))
        writeNormalised (p, gesture, id, parameter->getDefaultValue(), true);
}
} // namespace mood_params
