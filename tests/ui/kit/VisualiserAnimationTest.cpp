/*
 * Steps the animated displays by hand, calling their timer callbacks or advance directly, so each
 * tick is counted exactly and no real time passes. Input goes in through the processor's public
 * meters, levels, scope ring and parameters; the result is read from the displays' own state. No
 * audio is processed and nothing is painted. The tests cover smoothing rates, when particles and
 * ripples are born, the limits of the fixed pools, and what stands still when the clock is frozen
 * or the processor bypassed.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"
#include "ui/kit/DNAHelixVisualizer.h"
#include "ui/kit/HoloPianoVisualizer.h"
#include "ui/kit/WaveformDisplay.h"

#include <gtest/gtest.h>

namespace
{
int activeParticles (const HoloPianoVisualizer& piano)
{
    int n = 0;
    for (const auto& p : piano.particles)
        n += p.active ? 1 : 0;
    return n;
}

// setValueNotifyingHost takes a value from 0 to 1, so the percentage has to go through the
// parameter's own range first.
void setFeedback (QuarnelleAudioProcessor& processor, float percent)
{
    auto* feedback = processor.apvts.getParameter (ParamID::feedback);
    feedback->setValueNotifyingHost (feedback->convertTo0to1 (percent));
}
} // namespace

// A rise is taken over in full in one tick, while a fall keeps 0.9 of the level each tick: 1, 0.9,
// 0.81, 0.729.
TEST (PianoVisualizer, BarsFallByTenPercentPerTick)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    HoloPianoVisualizer piano (processor.get());

    processor->harmonicVoiceMeters[7] = 1.0f;
    piano.timerCallback();
    EXPECT_FLOAT_EQ (piano.levels[7], 1.0f);
    processor->harmonicVoiceMeters[7] = 0.0f;
    for (const auto expected : { 0.9f, 0.81f, 0.729f })
    {
        piano.timerCallback();
        EXPECT_NEAR (piano.levels[7], expected, 1.0e-5f);
    }
    EXPECT_EQ (piano.levels[6], 0.0f);
    // Four ticks have run by now, one up and three down, so the phase moves 0.1 a tick.
    EXPECT_NEAR (piano.phase, 0.4f, 1.0e-5f);
}

TEST (PianoVisualizer, ParticlesRiseFromLoudKeysOnly)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    HoloPianoVisualizer piano (processor.get());

    // A level of exactly 0.1 never spawns.
    for (auto& meter : processor->harmonicVoiceMeters)
        meter = 0.1f;
    // The levels are cleared before each tick, so every one of the 200 ticks starts from silence
    // and meets the threshold afresh.
    for (int tick = 0; tick < 200; ++tick)
    {
        for (auto& level : piano.levels)
            level = 0.0f;
        piano.timerCallback();
    }
    EXPECT_EQ (activeParticles (piano), 0);

    // At full level about 15 in 100 ticks spawn on each key, born at the bottom inside their key.
    for (auto& meter : processor->harmonicVoiceMeters)
        meter = 0.0f;
    processor->harmonicVoiceMeters[12] = 1.0f;
    int births = 0;
    // The pool is emptied before each tick, so whatever is active afterwards was born in that tick
    // and is counted once. It also keeps the pool from filling up and swallowing births.
    for (int tick = 0; tick < 2000; ++tick)
    {
        piano.levels[12] = 1.0f;
        for (auto& p : piano.particles)
            p.active = false;
        piano.timerCallback();
        for (const auto& p : piano.particles)
        {
            if (! p.active)
                continue;
            ++births;
            // Key 12 is the first of the second octave, so its pitch class is 12 mod 12 = 0.
            // Positions are fractions of a 36-key width, and a birth stays in the middle of its
            // key, from 12.3 / 36 to 12.7 / 36.
            EXPECT_EQ (p.pitchClass, 0);
            EXPECT_GE (p.x, 12.3f / 36.0f);
            EXPECT_LE (p.x, 12.7f / 36.0f);
            // Upwards is negative, so the slowest particle has -0.02 and the fastest -0.05.
            EXPECT_LE (p.vy, -0.02f);
            EXPECT_GE (p.vy, -0.05f);
            // A newborn already shows one tick of ageing: 1 - 0.03 = 0.97.
            EXPECT_NEAR (p.life, 0.97f, 1.0e-5f);
        }
    }
    // Spawning is random, so only a range is checked. At 15 in 100 about 300 births are expected,
    // with a standard deviation near 16, so the limits of 200 and 400 are far enough out not to
    // fail by chance.
    EXPECT_GT (births, 2000 * 10 / 100);
    EXPECT_LT (births, 2000 * 20 / 100);
}

TEST (PianoVisualizer, PoolOfSixtyFourDropsNewParticlesWhenFull)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    HoloPianoVisualizer piano (processor.get());
    // Every slot is filled with a particle that cannot die in the next tick: full life, near the
    // bottom and hardly moving. Any change in the count would therefore come from spawning.
    for (auto& p : piano.particles)
    {
        p.active = true;
        p.life = 1.0f;
        p.y = 0.9f;
        p.vy = -0.001f;
    }
    for (auto& meter : processor->harmonicVoiceMeters)
        meter = 1.0f;
    piano.timerCallback();
    EXPECT_EQ (activeParticles (piano), HoloPianoVisualizer::maxParticles);

    // Ageing: life falls by 0.03 a tick; a particle past the top goes out.
    piano.particles[0].y = 0.0005f;
    // Slot 0 moves from 0.0005 to about -0.0005, past the top, and slot 1 drops from 0.02 to below
    // zero. All meters are still at full level, so a slot refilled within the same tick would most
    // likely show up as active here.
    piano.particles[1].life = 0.02f;
    piano.timerCallback();
    EXPECT_FALSE (piano.particles[0].active);
    EXPECT_FALSE (piano.particles[1].active);
}

TEST (HelixVisualizer, ColoursRevealWithTheMix)
{
    // At mix 0 the position along the helix makes no difference: it is the first colour
    // throughout, dimmed to 0.88.
    const auto c0 = juce::Colour (0xffff8833).withMultipliedBrightness (0.88f);
    for (const auto t : { 0.0f, 0.3f, 0.5f, 1.0f })
        EXPECT_EQ (DNAHelixVisualizer::helixColour (t, 0.0f), c0) << t;

    const auto c0Full = juce::Colour (0xffff8833).withMultipliedBrightness (1.0f);
    EXPECT_EQ (DNAHelixVisualizer::helixColour (0.02f, 1.0f), c0Full);
    for (const auto t : { 0.34f, 0.6f, 1.0f })
        EXPECT_NE (DNAHelixVisualizer::helixColour (t, 1.0f), c0Full) << t;
    // At mix 1 and t = 0.5 the cycle stands at 0.25, the start of c2 -> c3, fully revealed.
    EXPECT_EQ (DNAHelixVisualizer::helixColour (0.5f, 1.0f), juce::Colour (0xff5599ff).withMultipliedBrightness (1.0f));
}

TEST (HelixVisualizer, FrozenClockStopsTheTurnButNotTheScan)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    // createEditor hands over ownership. The editor is needed because the freeze switch belongs to
    // it.
    std::unique_ptr<QuarnelleAudioProcessorEditor> editor (
        dynamic_cast<QuarnelleAudioProcessorEditor*> (processor->createEditor()));
    ASSERT_NE (editor, nullptr);

    DNAHelixVisualizer helix (processor.get(), processor->apvts.getParameter (ParamID::mix));
    editor->addChildComponent (helix);
    processor->apvts.getParameter (ParamID::mix)->setValueNotifyingHost (1.0f);
    processor->engineMeters[0] = 0.5f;

    // One tick covers only part of the way: the mix reads 0.05 for a target of 1 and the level
    // 0.02 for a meter of 0.5. The scan uses the mix already smoothed in this tick, so it moves
    // 0.0002 + 0.006 = 0.0062.
    helix.advance();
    EXPECT_NEAR (helix.mix, 0.05f, 1.0e-6f);
    EXPECT_NEAR (helix.level, 0.02f, 1.0e-6f);
    EXPECT_NEAR (helix.scanPosition, 0.05f * 0.004f + 0.006f, 1.0e-6f);
    EXPECT_GT (helix.phase, 0.0f);

    editor->clockFreeze.frozen = true;
    const auto phase = helix.phase, mix = helix.mix, scan = helix.scanPosition;
    helix.advance();
    EXPECT_EQ (helix.phase, phase);
    EXPECT_EQ (helix.mix, mix);
    EXPECT_GT (helix.scanPosition, scan);

    // The helix leaves its parent while both still exist, and the processor is told before the
    // editor is destroyed.
    editor->removeChildComponent (&helix);
    processor->editorBeingDeleted (editor.get());
}

TEST (WaveformDisplayAnimation, SilenceStaysCalm)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    WaveformDisplay scope (processor.get(), processor->apvts.getParameter (ParamID::feedback));
    scope.setSize (300, 120);
    for (int tick = 0; tick < 30; ++tick)
        scope.timerCallback();
    EXPECT_EQ (scope.rippleCount, 0);
    EXPECT_EQ (scope.particleCount, 0);
    for (const auto v : scope.smoothScope)
        ASSERT_EQ (v, 0.0f);
}

TEST (WaveformDisplayAnimation, StepRingsFirstAndBurstsLater)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    WaveformDisplay scope (processor.get(), processor->apvts.getParameter (ParamID::feedback));
    scope.setSize (300, 120);
    setFeedback (*processor, 50.0f);
    processor->outputLevelL = 1.0f;
    processor->outputLevelR = 1.0f;

    scope.timerCallback();
    // One tick takes 0.3 of the step from 0 to 1. That gives s = 0.45, so the two rings reach 27 +
    // 80 = 107 and 8.1 + 80 = 88.1.
    EXPECT_NEAR (scope.fastLevel, 0.3f, 1.0e-6f);
    ASSERT_EQ (scope.rippleCount, 2);
    const auto s = std::min (0.3f + 0.3f * 0.5f, 1.0f);
    EXPECT_EQ (scope.ripples[0].kind, 0);
    EXPECT_NEAR (scope.ripples[0].maxRadius, 60.0f * s + 80.0f, 1.0e-4f);
    EXPECT_NEAR (scope.ripples[1].maxRadius, 60.0f * s * 0.5f * 0.6f + 80.0f, 1.0e-4f);
    EXPECT_EQ (scope.particleCount, 0);

    // Cooldown 4: no burst in the next tick; the burst comes once it is at 2 or less.
    scope.timerCallback();
    EXPECT_EQ (scope.particleCount, 0);
    scope.timerCallback();
    EXPECT_GE (scope.particleCount, 8);
    EXPECT_LE (scope.particleCount, 16);
    // The burst appends its own ripple last, and kind 1 tells it from the level rings of kind 0.
    EXPECT_EQ (scope.ripples[(size_t) scope.rippleCount - 1].kind, 1);
}

TEST (WaveformDisplayAnimation, PoolsAreBounded)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    WaveformDisplay scope (processor.get(), processor->apvts.getParameter (ParamID::feedback));
    scope.setSize (300, 120);

    // Fill both pools, then keep driving bursts: the faintest ripple gives way, particles stop at 80.
    for (int i = 0; i < 24; ++i)
        scope.ripples[(size_t) i] = { 5.0f, 100.0f, 0.5f + 0.01f * (float) i, 3.0f, 1.5f, 0 };
    // The lives run from 0.5 in slot 0 up to 0.73, which makes slot 0 the faintest. With 75
    // particles in place, even the smallest burst of 8 would pass 80.
    scope.rippleCount = 24;
    scope.particleCount = 75;
    processor->outputLevelL = 1.0f;
    processor->outputLevelR = 1.0f;
    // Too soon for a level ring, late enough for a burst.
    scope.rippleCooldown = 3.0f;
    scope.timerCallback();
    EXPECT_EQ (scope.rippleCount, 24);
    EXPECT_EQ (scope.particleCount, 80);
    for (int i = 0; i < 24; ++i)
        EXPECT_NE (scope.ripples[(size_t) i].life, 0.5f) << i;

    // Bypassed: the scope still follows, nothing spawns and the levels stand still.
    processor->globalBypassed = true;
    processor->scopeRing[3] = 1.0f;
    const auto fast = scope.fastLevel;
    scope.timerCallback();
    // The trace moves a fifth of the way to its input each tick, so a sample of 1 shows as 0.2.
    EXPECT_NEAR (scope.smoothScope[3], 0.2f, 1.0e-6f);
    EXPECT_EQ (scope.fastLevel, fast);
}
