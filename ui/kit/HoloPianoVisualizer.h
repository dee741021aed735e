#pragma once

#include "ui/kit/ShowingTimer.h"

#include <array>

struct EditorFields;

struct PianoParticle
{
    float x = 0.0f, y = 0.0f, vy = 0.0f, life = 0.0f;
    int pitchClass = 0;
    bool active = false;
};

// A strip of 36 keys whose bars, glows and rising sparks follow the harmonic engine's voice levels.
// Ticks every 33 ms while showing and focused.
class HoloPianoVisualizer : public ShowingTimerComponent
{
public:
    static constexpr int numKeys = 36;
    static constexpr int maxParticles = 64;

    explicit HoloPianoVisualizer (const EditorFields*);

    static juce::Colour keyColour (int pitchClass);
    static bool isBlackKey (int pitchClass);

    float phase = 0.0f;
    std::array<float, numKeys> levels {};
    std::array<PianoParticle, maxParticles> particles {};
    juce::Random random;

    void timerCallback() override;
    void paint (juce::Graphics&) override;

private:
    void spawnParticle (int key);
    void paintGlows (juce::Graphics&, float kw, float h) const;
    void paintBars (juce::Graphics&, float kw, float h) const;
    void paintParticles (juce::Graphics&, float w, float h) const;

    const EditorFields* fields;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloPianoVisualizer)
};
