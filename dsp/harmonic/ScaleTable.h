#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The five scales "harmScale" selects, each as half steps above the key.
struct ScaleTable
{
    static constexpr int numScales = 5;

    struct Scale
    {
        const char* name;
        int count;
        int intervals[12]; // unused entries are -1
    };

    static const Scale scales[numScales];

    // Any index outside 0..4 selects "Major".
    static int clampIndex (int index) noexcept { return index >= 0 && index < numScales ? index : 0; }
    static const Scale& scale (int index) noexcept { return scales[clampIndex (index)]; }
};

juce::StringArray getHarmonicScaleNames();
juce::StringArray getKeyNames();

// The twelve pitch-class toggles (0 = C) that key and scale switch on.
std::array<bool, 12> scaleMaskFor (int key, int scale) noexcept;
