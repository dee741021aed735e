/*
 * Checks which pitch classes a key and scale select, and how the resonator bank turns them into
 * tuned voices. The scale mask is compared with a plain table, while the bank is driven through
 * prepare, rebuild, needsRebuild and invalidate and then inspected through its fields. A separate
 * twelve-entry toggle mask thins out the voices that the scale would give.
 */
#include "dsp/harmonic/ResonatorBank.h"
#include "dsp/harmonic/ScaleTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
std::vector<int> pitchClasses (const std::array<bool, 12>& mask)
{
    std::vector<int> on;
    for (int pc = 0; pc < 12; ++pc)
        if (mask[(size_t) pc])
            on.push_back (pc);
    return on;
}

std::array<bool, 12> allOn()
{
    std::array<bool, 12> mask;
    mask.fill (true);
    return mask;
}

// MIDI-style note numbers (C0 = 0) of the bank's voices, from their periods.
std::vector<int> voiceNotes (const ResonatorBank& bank, double rate)
{
    // A period of 734 samples at 48 kHz is 65.4 Hz, and 57 + 12 x log2 (65.4 / 440) is about 24,
    // which is C2. Rounding to the nearest note hides the slight detuning of a whole-sample
    // period.
    std::vector<int> notes;
    for (int v = 0; v < bank.voiceCount; ++v)
        notes.push_back ((int) std::lround (57.0 + 12.0 * std::log2 (rate / bank.voices[(size_t) v].period / 440.0)));
    return notes;
}
} // namespace

TEST (ScaleTable, NamesAreInIndexOrder)
{
    EXPECT_EQ (getHarmonicScaleNames(), juce::StringArray ({ "Major", "Minor", "Harm Minor", "Pentatonic", "Chromatic" }));
    EXPECT_EQ (getKeyNames().size(), 12);
    EXPECT_EQ (getKeyNames()[1], "C#");
    EXPECT_EQ (getKeyNames()[11], "B");
}

TEST (ScaleTable, MaskHoldsThePitchClassesOfKeyAndScale)
{
    struct Case
    {
        int key, scale;
        std::vector<int> expected;
    };
    // The scale's steps are added to the key and wrapped at twelve: E pentatonic is 4 + { 0, 2, 4,
    // 7, 9 }, where 13 wraps to 1. The lists ascend because pitchClasses walks the mask from 0 to
    // 11.
    const std::vector<Case> cases {
        { 0, 0, { 0, 2, 4, 5, 7, 9, 11 } },      // C major
        { 9, 1, { 0, 2, 4, 5, 7, 9, 11 } },      // A minor
        { 4, 3, { 1, 4, 6, 8, 11 } },            // E pentatonic
        { 11, 2, { 1, 2, 4, 6, 7, 10, 11 } },    // B harmonic minor
        { 5, 4, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 2, 9, { 1, 2, 4, 6, 7, 9, 11 } },      // an unknown scale is major
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "key " << c.key << " scale " << c.scale);
        EXPECT_EQ (pitchClasses (scaleMaskFor (c.key, c.scale)), c.expected);
    }
}

TEST (ResonatorBank, CMajorVoicesAtEachRate)
{
    // Prepared for the rate, the combs hold C2 at every rate up to 192 kHz.
    const std::vector<int> all { 24, 31, 36, 40, 43, 47, 48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71 };
    for (const double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        auto bank = std::make_unique<ResonatorBank>();
        bank->prepare (rate);
        bank->rebuild (0, 0, allOn(), rate);
        EXPECT_EQ (voiceNotes (*bank, rate), all);
        // The longest period has to fit in the comb: C2 takes about 674 samples at 44.1 kHz, 1468
        // at 96 kHz and 2935 at 192 kHz.
        EXPECT_EQ (bank->combSize, rate < 60000.0 ? 1024 : rate < 120000.0 ? 2048 : 4096);
    }

    auto bank = std::make_unique<ResonatorBank>();
    bank->rebuild (0, 0, allOn(), 48000.0);
    EXPECT_EQ (bank->voices[0].period, 734);
    EXPECT_EQ (bank->sortedCount, 20);
    // Sorted periods ascend, so the highest note, voice 19, has rank 0 and the lowest, voice 0,
    // has rank 19.
    EXPECT_EQ (bank->sortedPeriods[0], (float) bank->voices[19].period);
    EXPECT_EQ (bank->voices[19].rank, 0);
    EXPECT_EQ (bank->voices[0].rank, 19);
    EXPECT_EQ (bank->voices[9].wanderCountdown, (int) ((1 * 0.12 + 0.25) * 48000.0));

    // A rebuild starts every comb from silence.
    std::fill (bank->ring (0), bank->ring (bank->voiceCount), 0.5f);
    bank->damping.fill (0.5f);
    bank->writeIndex = 17;
    bank->rebuild (0, 0, allOn(), 48000.0);
    const auto silent = [] (float x) { return x == 0.0f; };
    EXPECT_EQ (bank->writeIndex, 0);
    // ring (voiceCount) is one past the last voice's comb, so this range covers the combs of all
    // voices in one run.
    EXPECT_TRUE (std::all_of (bank->ring (0), bank->ring (bank->voiceCount), silent));
    EXPECT_TRUE (std::all_of (bank->damping.begin(), bank->damping.end(), silent));
}

TEST (ResonatorBank, TogglesDecideWhichPitchClassesSound)
{
    auto bank = std::make_unique<ResonatorBank>();
    std::array<bool, 12> none {};
    bank->rebuild (0, 0, none, 48000.0);
    EXPECT_EQ (bank->voiceCount, 0);

    // A minor with only A and E on: root and fifth in every octave, A2 to E6.
    auto mask = std::array<bool, 12> {};
    mask[9] = mask[4] = true;
    bank->rebuild (9, 1, mask, 48000.0);
    EXPECT_EQ (voiceNotes (*bank, 48000.0), (std::vector<int> { 33, 40, 45, 52, 57, 64, 69, 76 }));
    EXPECT_EQ (bank->voiceCount, 8);
}

TEST (ResonatorBank, RebuildsOnlyWhenKeyScaleOrRateChangeOrWhenInvalidated)
{
    auto bank = std::make_unique<ResonatorBank>();
    EXPECT_TRUE (bank->needsRebuild (0, 0, 48000.0));
    bank->rebuild (0, 0, allOn(), 48000.0);
    EXPECT_FALSE (bank->needsRebuild (0, 0, 48000.0));
    EXPECT_TRUE (bank->needsRebuild (1, 0, 48000.0));
    EXPECT_TRUE (bank->needsRebuild (0, 1, 48000.0));
    EXPECT_TRUE (bank->needsRebuild (0, 0, 44100.0));
    // needsRebuild takes no toggle mask, so a change of the toggles alone can't show in its
    // answer; invalidate() forces the rebuild with key, scale and rate unchanged.
    bank->invalidate();
    EXPECT_TRUE (bank->needsRebuild (0, 0, 48000.0));
}
