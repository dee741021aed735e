#include "ui/pages/mood/MoodXYVisualizer.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/Theme.h"

// Opaque, so the widgets' repaints never reach the main page beneath the page.
MoodXYVisualizer::MoodXYVisualizer (QuarnelleAudioProcessor* p) : StandInPanel ("MOOD", Theme::moodAccent), processor (p)
{
    setOpaque (true);
}

juce::Colour MoodXYVisualizer::getAccentColour() const
{
    if (processor == nullptr)
        return Theme::moodAccent;

    if (chopMode())
        return juce::Colour (0xffffbe5a);

    const auto modify = processor->getModulatedValue (ParamID::moodModify);
    const auto amount = juce::jlimit (0.0f, 1.0f, std::abs (modify / 100.0f - 0.5f) * 2.0f);
    const auto towards = modify > 50.0f ? juce::Colour (0xff00d4ff) : juce::Colour (0xff9f7fff);
    return Theme::moodAccent.interpolatedWith (towards, amount);
}

void MoodXYVisualizer::paint (juce::Graphics& g)
{
    hasRendered = true;
    const auto tint = getAccentColour();
    const auto bounds = getLocalBounds().toFloat();
    const auto lowerTop = section.valid ? (float) section.lowerTop : bounds.getHeight();

    // The page's body: nothing of the main page shows through it, under the widgets either.
    g.fillAll (juce::Colour (0xff070a12));

    // The pad above; the lower section stays clear for the widgets laid under it.
    const auto pad = bounds.withTrimmedTop (48.0f).withHeight (juce::jmax (0.0f, lowerTop - 83.0f)).reduced (12.0f, 0.0f);
    if (g.clipRegionIntersects (pad.getSmallestIntegerContainer()))
        paintStandInPanel (g, pad, chopMode() ? "CHOP" : "MOOD", tint);
    g.setColour (tint.withAlpha (0.5f));
    g.drawRoundedRectangle (bounds.reduced (1.0f), 10.0f, 1.2f);
    if (section.valid)
        g.drawHorizontalLine (section.captionLine, 12.0f, bounds.getWidth() - 12.0f);
}

bool MoodXYVisualizer::hitTest (int, int y)
{
    // The row of bars and faders starts 29 units above the lower section.
    return ! section.valid || y < section.lowerTop - 29;
}

bool MoodXYVisualizer::chopMode() const
{
    if (processor == nullptr)
        return false;
    auto* mode = processor->apvts.getRawParameterValue (ParamID::moodMode);
    return mode != nullptr && mode->load() > 0.5f;
}
