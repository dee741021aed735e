/*
 * Supplies the editor's selectors with their labels and works out three small answers: a hover
 * fade's progress, whether CHOP is on, and a merged card order. Each function works from its
 * arguments and fixed values alone, so nothing has to be called first.
 */
#include "ui/editor/EditorLists.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"

namespace
{
const char* const wetModeNames[] { "REVERB", "DELAY", "PITCH" };
}

juce::StringArray makeWetModeNames()
{
    return juce::StringArray (wetModeNames, 3);
}

const char* wetModeName (int index)
{
    return wetModeNames[juce::jlimit (0, 2, index)];
}

juce::StringArray makeLoopSourceNames()
{
    return { "INPUT", "BOTH", "LOOP" };
}

juce::StringArray makeDelayRoutingNames()
{
    return { "MIX", "FEEDBACK", "CREATIVE" };
}

juce::StringArray makeHarmTextureNames()
{
    return { "NONE", "SOLAR WIND", "DEAD SIGNAL", "CAVERN", "HAILING", "FALLOUT", "RAIN", "THUNDER", "ARTIFACT" };
}

juce::StringArray makeHarmModeNames()
{
    return { "SCALE", "PATTERN" };
}

juce::StringArray makePatternStepperItems (const juce::String& left, const juce::String& middle, const juce::String& right)
{
    return { left, middle, right };
}

float fadeProgressAt (int hoveredEngine, double hoverChangedMs, double nowMs)
{
    if (hoveredEngine < 0)
        return 0.0f;
    // Milliseconds become seconds and then a share of 0.35 s: 70 ms after the change gives 0.2,
    // and a clock reading before the change gives 0.
    return (float) juce::jlimit (0.0, 1.0, (nowMs - hoverChangedMs) * 0.001 / 0.35);
}

bool isChopMode (const juce::AudioProcessorValueTreeState& state)
{
    auto* mode = state.getParameter (ParamID::moodMode);
    // getValue is normalised, so it is mapped to the parameter's own range before the comparison.
    return mode != nullptr && mode->convertFrom0to1 (mode->getValue()) > 0.5f;
}

std::array<int, 5> mergeEngineOrder (std::array<int, 5> cardOrder, const std::array<int, 5>& processorOrder)
{
    for (size_t i = 0; i < cardOrder.size(); ++i)
        if (juce::isPositiveAndBelow (processorOrder[i], 5))
            cardOrder[i] = processorOrder[i];
    return cardOrder;
}
