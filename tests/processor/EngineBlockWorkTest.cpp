/*
 * Drives whole blocks through a prepared processor and checks what it publishes for the editor:
 * freeze progress, scale toggles, the vowel point and its motion. Requests go the other way as
 * atomic flags which the next block consumes, so the tests run at least one block between setting
 * something and reading the result. The last test also carries pitch classes through a saved state
 * and compares the resonators with a bank built directly.
 */
#include "helpers/OfflineRender.h"
#include "helpers/StateBlobs.h"
#include "dsp/harmonic/ScaleTable.h"
#include "processor/StateAttributes.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Owns a processor with its transport at 120 bpm and feeds it noise in blocks of 512. The
// transport and the random generator carry on between runs, so successive calls to run form one
// continuous signal.
struct Host
{
    std::unique_ptr<QuarnelleAudioProcessor> processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    juce::MidiBuffer midi;
    juce::Random random { 3 };

    explicit Host (double rate = 48000.0)
    {
        transport.bpm = 120.0;
        OfflineRender::prepare (*processor, transport, rate, 512);
    }

    // A failed ASSERT only leaves this function; the test that called it carries on, though it is
    // marked as failed.
    void set (const char* id, float value) { ASSERT_TRUE (OfflineRender::setParameter (*processor, id, value)); }

    void run (double seconds, float gain)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        // The count is cut to whole blocks: at 48 kHz, 0.02 s is 1.875 blocks and runs one, 0.05 s
        // is 4.69 and runs four.
        const int blocks = (int) (seconds * transport.sampleRate / 512.0);
        for (int b = 0; b < blocks; ++b)
        {
            OfflineRender::fillSignal (buffer, OfflineRender::Signal::Noise, transport.samplePosition,
                                       transport.sampleRate, 0.0f, gain, random);
            processor->processBlock (buffer, midi);
            transport.advance (512);
        }
    }
};

juce::String togglesText (const QuarnelleAudioProcessor& p)
{
    juce::String text;
    // By reference, because the toggles are atomics and cannot be copied.
    for (const auto& on : p.harmScaleToggles)
        text << (on ? "1" : "0");
    return text;
}

juce::String togglesText (const std::array<bool, 12>& toggles)
{
    juce::String text;
    for (bool on : toggles)
        text << (on ? "1" : "0");
    return text;
}

std::vector<int> voicePeriods (const ResonatorBank& bank)
{
    std::vector<int> periods;
    // Only the first voiceCount entries are compared; whatever the array holds beyond them is not
    // part of the bank.
    for (int v = 0; v < bank.voiceCount; ++v)
        periods.push_back (bank.voices[(size_t) v].period);
    return periods;
}
} // namespace

TEST (EngineBlockWork, PreparationPublishesTheDefaultFreezeLength)
{
    // No block has run yet, so the length must come from preparation alone, and it must be the
    // same in seconds at both rates.
    for (double rate : { 44100.0, 96000.0 })
    {
        Host host (rate);
        EXPECT_FLOAT_EQ (host.processor->freezeLengthSeconds.load(), 2.0f);
        EXPECT_EQ (host.processor->freezeState.load(), 0);
    }
}

TEST (EngineBlockWork, FreezeIsPublishedForThePageAndClearsOnRequest)
{
    Host host;
    host.set (ParamID::diffFreeze, 1.0f);
    host.set (ParamID::diffMode, 0.0f);
    // Before the diffusion, the fully wet mood engine is silent for its first half second: the capture
    // would wait for sound.
    host.set (ParamID::bypassMood, 1.0f);
    auto& p = *host.processor;

    // 46 blocks are about 0.49 s, roughly a quarter of the two-second capture, so it must still be
    // filling (state 2).
    host.run (0.5, 0.5f);
    EXPECT_EQ (p.freezeState.load(), 2);
    EXPECT_GT (p.freezeFill.load(), 0.1f);
    EXPECT_FLOAT_EQ (p.freezeLengthSeconds.load(), 2.0f); // one bar at 120 bpm

    // With 187 more blocks the total is about 2.49 s, past the full bar, so the capture must be
    // complete (state 3).
    host.run (2.0, 0.5f);
    EXPECT_EQ (p.freezeState.load(), 3);
    EXPECT_FLOAT_EQ (p.freezeFill.load(), 1.0f);
    EXPECT_GT (p.freezeOverview[100].load(), 0.0f);

    p.freezeClearRequest = true;
    // A single silent block has to take the request, lower the flag and wipe the overview. Freeze
    // is still switched on, hence the check for any state below 3 rather than for one exact value.
    host.run (0.02, 0.0f);
    EXPECT_FALSE (p.freezeClearRequest.load());
    EXPECT_LT (p.freezeState.load(), 3);
    EXPECT_EQ (p.freezeOverview[100].load(), 0.0f);
}

TEST (EngineBlockWork, KeyAndScaleSetTheMaskAndTheVowelPointIsPublished)
{
    Host host;
    host.set (ParamID::harmKey, 9.0f);   // A
    host.set (ParamID::harmScale, 1.0f); // Minor
    host.set (ParamID::harmVowelPos, 30.0f);
    host.set (ParamID::harmVowelDepth, 60.0f);
    host.set (ParamID::harmVowelMotion, 0.0f);
    host.run (0.05, 0.1f);

    auto& p = *host.processor;
    EXPECT_EQ (p.harmMaskKey.load(), 9);
    EXPECT_EQ (p.harmMaskScale.load(), 1);
    // Indexed by pitch class from C, not from the key: A minor is A B C D E F G, which sets 0, 2,
    // 4, 5, 7, 9 and 11.
    const bool aMinor[12] { true, false, true, false, true, true, false, true, false, true, false, true };
    for (int pc = 0; pc < 12; ++pc)
        EXPECT_EQ (p.harmScaleToggles[(size_t) pc].load(), aMinor[pc]) << pc;
    EXPECT_EQ (p.resonatorKeySignature.load(), 9);
    // Position and depth are set in percent but published as 0 to 1, so 30 reads 0.3. With motion
    // at 0 nothing moves the point away from them.
    EXPECT_NEAR (p.vowelX.load(), 0.3f, 1.0e-5f);
    EXPECT_NEAR (p.vowelY.load(), 0.6f, 1.0e-5f);
}

TEST (EngineBlockWork, TheVowelCycleIsTheFractionOfTheMotionLapSoFar)
{
    Host host;
    host.set (ParamID::harmVowelMotion, 1.0f); // circle
    host.set (ParamID::harmVowelMotionRate, 100.0f);
    auto& p = *host.processor;

    // At full rate the motion laps 0.8 times a second: 75 blocks of 512 samples are 0.64 laps.
    const double seconds = 75 * 512 / 48000.0;
    host.run (seconds, 0.0f);
    EXPECT_NEAR (p.vowelMotionCycle.load(), 0.8 * seconds, 1.0e-4);

    // The fraction wraps at a whole lap, and a reset starts it again.
    host.run (seconds, 0.0f);
    // Two runs make 1.28 laps, of which 0.28 is left after the wrap.
    EXPECT_NEAR (p.vowelMotionCycle.load(), 0.8 * 2.0 * seconds - 1.0, 1.0e-4);
    p.vowelMotionResetRequest = true;
    // The block that takes the reset also advances the motion, so the cycle reads one block's
    // share, about 0.0085, and not 0.
    host.run (512 / 48000.0, 0.0f);
    EXPECT_NEAR (p.vowelMotionCycle.load(), 0.8 * 512 / 48000.0, 1.0e-4);
}

// A session saved with hand-edited pitch classes comes back with them, in the toggles and in the
// resonators, however the restoring instance was set before; only a real key or scale change
// derives them again.
TEST (EngineBlockWork, RestoredPitchClassesSurviveUntilKeyOrScaleChanges)
{
    struct Case
    {
        int key, scale;
        const char* toggles; // empty: a state without the attribute
        bool runBeforeRestore;
    };
    const Case cases[] {
        { 0, 0, "111000110101", false },
        { 0, 0, "111000110101", true }, // same key as the running instance
        { 9, 1, "100000001001", true },
        { 4, 3, "000000000000", false },
        { 9, 1, "", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + "/" + juce::String (c.scale) + " " + c.toggles);
        QuarnelleAudioProcessor source;
        ASSERT_TRUE (OfflineRender::setParameter (source, ParamID::harmKey, (float) c.key));
        ASSERT_TRUE (OfflineRender::setParameter (source, ParamID::harmScale, (float) c.scale));
        auto xml = StateBlobs::saveXml (source);
        const juce::String saved (c.toggles);
        if (saved.isEmpty())
            xml->removeAttribute (StateAttr::harmScaleToggles);
        else
            xml->setAttribute (StateAttr::harmScaleToggles, saved);

        Host host;
        auto& p = *host.processor;
        if (c.runBeforeRestore)
            host.run (0.05, 0.1f);
        StateBlobs::restoreXml (p, *xml);
        // Blocks run before the check because the key and scale are evaluated there: a restore
        // mistaken for a key change would overwrite the saved toggles at this point.
        host.run (0.05, 0.1f);

        const auto expected = saved.isEmpty() ? togglesText (scaleMaskFor (c.key, c.scale)) : saved;
        EXPECT_EQ (togglesText (p), expected);

        std::array<bool, 12> toggles {};
        for (size_t pc = 0; pc < toggles.size(); ++pc)
            toggles[pc] = expected[(int) pc] == '1';
        // The reference is built from the expected toggles at the host's 48 kHz. Equal periods
        // show that the restored notes reached the resonators and not just the published toggles.
        ResonatorBank reference;
        reference.rebuild (c.key, c.scale, toggles, 48000.0);
        EXPECT_EQ (voicePeriods (p.engines.resonators), voicePeriods (reference));

        // The modulo keeps the next scale inside the table. A real change must now replace the
        // restored toggles with the mask of the new scale.
        host.set (ParamID::harmScale, (float) ((c.scale + 1) % ScaleTable::numScales));
        host.run (0.02, 0.1f);
        EXPECT_EQ (togglesText (p), togglesText (scaleMaskFor (c.key, (c.scale + 1) % ScaleTable::numScales)));
    }
}
