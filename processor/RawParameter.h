#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

// A parameter's raw value as the block frame reads it. A host can set a parameter to NaN; that
// reads as the parameter's default, so no engine is ever handed it.
struct RawParameter
{
    const std::atomic<float>* value = nullptr;
    float fallback = 0.0f;

    // The tree's parameter with this ID; an ID the tree does not know reads as a constant 0.
    static RawParameter of (juce::AudioProcessorValueTreeState& tree, const char* id)
    {
        static const std::atomic<float> unknown { 0.0f };
        auto* raw = tree.getRawParameterValue (id);
        auto* parameter = tree.getParameter (id);
        if (raw == nullptr || parameter == nullptr)
            return { &unknown, 0.0f };
        return { raw, defaultOf (*parameter) };
    }

    static float defaultOf (const juce::RangedAudioParameter& parameter) noexcept
    {
        return parameter.convertFrom0to1 (parameter.getDefaultValue());
    }

    float load() const noexcept
    {
        const float v = value->load();
        return std::isfinite (v) ? v : fallback;
    }

    // A switch parameter: on above one half.
    bool isOn() const noexcept { return load() > 0.5f; }
};
