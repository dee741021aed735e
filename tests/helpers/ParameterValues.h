#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

// Every ranged parameter's normalised value by ID, to show that an action left them all alone.
inline std::map<juce::String, float> allParameterValues (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* base : processor.getParameters())
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base))
            values[parameter->getParameterID()] = parameter->getValue();
    return values;
}
