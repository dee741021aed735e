#pragma once

#include "ui/kit/ShowingTimer.h"

#include <array>

struct EditorFields;
namespace juce
{
class RangedAudioParameter;
}

struct WaveformRipple
{
    float radius = 0.0f, maxRadius = 100.0f, life = 1.0f, speed = 3.0f, thickness = 1.5f;
    int kind = 0; // 0 level ring, 1 burst ring
};

struct WaveformParticle
{
    float x = 0.0f, y = 0.0f, vx = 0.0f, vy = 0.0f, life = 1.0f, size = 1.5f;
};

// An animated scope of the output: the processor's scope ring as a smoothed trace, rings that expand
// when the level jumps, particle bursts on sharp rises and a tempo readout. Ticks every 33 ms while
// showing and focused; ripples and particles age one step per paint.
class WaveformDisplay : public ShowingTimerComponent
{
public:
    static constexpr int scopeSize = 512;
    static constexpr int maxRipples = 24;
    static constexpr int maxParticles = 80;

    // feedback: the delay's feedback, in percent, which makes the rings ring on (none for still rings).
    WaveformDisplay (const EditorFields*, const juce::RangedAudioParameter* feedback);

    std::array<float, scopeSize> rawScope {}, smoothScope {};
    float animTime = 0.0f, fastLevel = 0.0f, previousFastLevel = 0.0f, slowLevel = 0.0f, rippleCooldown = 0.0f;
    std::array<WaveformRipple, maxRipples> ripples {};
    int rippleCount = 0;
    std::array<WaveformParticle, maxParticles> particles {};
    int particleCount = 0;

    void timerCallback() override;
    void paint (juce::Graphics&) override;

private:
    void addRipple (float strength, int kind);
    void spawnBurst (float strength);
    void removeRipple (int slot);
    void removeParticle (int slot);
    void paintRipples (juce::Graphics&, juce::Point<float> centre, float fade, bool bypassed);
    void paintParticles (juce::Graphics&, float fade, bool bypassed);
    void paintTrace (juce::Graphics&, bool bypassed) const;

    const EditorFields* fields;
    const juce::RangedAudioParameter* feedback;
    juce::Path trace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformDisplay)
};
