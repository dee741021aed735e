#include "ui/pages/delay/DelayModeIcon.h"

#include <cmath>

namespace
{
struct ModeInfo
{
    const char* name;
    juce::uint32 colour;
};
constexpr ModeInfo modes[4] { { "DIGITAL", 0xff30aaff }, { "ANALOG", 0xffffd24a }, { "TAPE", 0xffff7ab0 }, { "REVERSE", 0xffc98bff } };

const ModeInfo& modeInfo (int mode) { return modes[juce::jlimit (0, 3, mode)]; }

// The wave each mode is known by, over x in 0..1, y in -1..1.
float modeWave (int mode, float x)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    switch (mode)
    {
        case 0: return std::floor (std::sin (twoPi * 1.5f * x) * 3.0f + 0.5f) / 3.0f;
        case 1: return std::sin (twoPi * 1.5f * x) * (1.0f - 0.35f * x);
        case 2: return std::sin (twoPi * 1.5f * x + 0.6f * std::sin (twoPi * 3.0f * x)) * 0.85f;
        default: return (std::fmod (1.5f * x, 1.0f) * 2.0f - 1.0f) * -0.9f;
    }
}
} // namespace

const char* delayModeName (int mode) { return modeInfo (mode).name; }
juce::Colour delayModeColour (int mode) { return juce::Colour (modeInfo (mode).colour); }

void drawDelayModeIcon (juce::Graphics& g, int mode, juce::Point<float> centre, float size, float opacity)
{
    if (opacity <= 0.0f || size <= 0.0f)
        return;

    const float w = 120.0f * size, h = 44.0f * size;
    juce::Path wave;
    constexpr int points = 48;
    for (int i = 0; i <= points; ++i)
    {
        const float x = (float) i / (float) points;
        const juce::Point<float> p (centre.x - w / 2 + w * x, centre.y - h / 2 * modeWave (mode, x));
        if (i == 0)
            wave.startNewSubPath (p);
        else
            wave.lineTo (p);
    }
    const auto colour = delayModeColour (mode);
    g.setColour (colour.withAlpha (0.25f * opacity));
    g.strokePath (wave, juce::PathStrokeType (6.0f * size, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (colour.withAlpha (0.95f * opacity));
    g.strokePath (wave, juce::PathStrokeType (2.2f * size, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colours::white.withAlpha (0.5f * opacity));
    g.strokePath (wave, juce::PathStrokeType (0.8f * size, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
