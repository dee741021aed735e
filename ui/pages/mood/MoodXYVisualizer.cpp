#include "ui/pages/mood/MoodXYVisualizer.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/Theme.h"

MoodXYVisualizer::MoodXYVisualizer (QuarnelleAudioProcessor* p) : StandInPanel ("MOOD", Theme::moodAccent), processor (p) {}

juce::Colour MoodXYVisualizer::getAccentColour() const
{
    if (processor == nullptr)
        return Theme::moodAccent;

    if (auto* mode = processor->apvts.getRawParameterValue (ParamID::moodMode); mode != nullptr && mode->load() > 0.5f)
        return juce::Colour (0xffffbe5a);

    const auto modify = processor->getModulatedValue (ParamID::moodModify);
    const auto amount = juce::jlimit (0.0f, 1.0f, std::abs (modify / 100.0f - 0.5f) * 2.0f);
    const auto towards = modify > 50.0f ? juce::Colour (0xff00d4ff) : juce::Colour (0xff9f7fff);
    return Theme::moodAccent.interpolatedWith (towards, amount);
}

void MoodXYVisualizer::paint (juce::Graphics& g)
{
    hasRendered = true;
    paintStandInPanel (g, getLocalBounds().toFloat(), title, getAccentColour());
}
