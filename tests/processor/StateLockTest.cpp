// A host saves and restores state on a thread of its own while the message thread reads and writes the
// tree's properties and loads presets. Under the sanitizers a tree touched by both at once shows up as
// a use-after-free; here every step must also leave a well-formed state.
#include "dsp/harmonic/ScaleTable.h"
#include "helpers/PresetFolders.h"
#include "helpers/StateBlobs.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
class StateLockTest : public ::testing::Test
{
protected:
    juce::File presetRoot = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;

    void TearDown() override { PresetFolders::root().deleteRecursively(); }
};

TEST_F (StateLockTest, HostSaveAndRestoreRaceEditorWritesAndPresetLoads)
{
    processor.setStateProperty ("gestureDelay", "0:2:0.1000,0.2000|");
    ASSERT_TRUE (processor.delayPresets.savePreset ("Race Delay"));
    ASSERT_TRUE (processor.presetManager.savePreset ("User Presets", "Race Master", "me", "race"));

    juce::MemoryBlock initial;
    processor.getStateInformation (initial);

    std::atomic<bool> stop { false };
    std::atomic<int> hostRounds { 0 };
    std::thread host ([&] {
        juce::MemoryBlock blob (initial);
        while (! stop.load() || hostRounds.load() < 20)
        {
            processor.setStateInformation (blob.getData(), (int) blob.getSize());
            blob.reset();
            processor.getStateInformation (blob);
            hostRounds.fetch_add (1);
        }
    });

    for (int i = 0; i < 300; ++i)
    {
        const auto text = "0:1:0." + juce::String (i % 10) + "000|";
        processor.setStateProperty ("gestureTexture", text);
        processor.setStateProperty ("delayPresetName", "Take " + juce::String (i));
        // The host may just have restored an older state: either that one's text or ours.
        const auto read = processor.getStateProperty ("gestureTexture");
        EXPECT_TRUE (read.isVoid() || read.isString());

        if (i % 3 == 0)
        {
            EXPECT_TRUE (processor.delayPresets.loadPreset ("Race Delay"));
        }
        if (i % 20 == 3)
        {
            EXPECT_TRUE (processor.presetManager.loadPreset ("User Presets", "Race Master"));
        }
        if (i % 3 == 1)
        {
            EXPECT_TRUE (processor.delayPresets.savePreset ("Race Delay"));
        }
    }

    stop = true;
    host.join();
    EXPECT_GE (hostRounds.load(), 20);

    // The last blob the host took still restores into a fresh processor.
    juce::MemoryBlock last;
    processor.getStateInformation (last);
    QuarnelleAudioProcessor other;
    other.setStateInformation (last.getData(), (int) last.getSize());
    EXPECT_EQ (other.getStateProperty ("gestureDelay").toString(), "0:2:0.1000,0.2000|");
}

// A key picked, found or set up writes all twelve toggles: a host saving meanwhile keeps the old scale
// or the new one, never a mix of both.
TEST_F (StateLockTest, AHostSaveNeverStoresHalfAScale)
{
    const auto text = [] (const std::array<bool, 12>& mask)
    {
        juce::String t;
        for (bool on : mask)
            t << (on ? "1" : "0");
        return t;
    };
    const juce::StringArray whole { text (scaleMaskFor (0, 0)), text (scaleMaskFor (6, 0)) };

    std::atomic<int> saves { 0 };
    juce::StringArray torn;
    std::thread host ([&] {
        for (; saves.load() < 300; saves.fetch_add (1))
        {
            const auto saved = StateBlobs::saveXml (processor)->getStringAttribute (StateAttr::harmScaleToggles);
            if (! whole.contains (saved))
                torn.addIfNotAlreadyThere (saved);
        }
    });

    for (int i = 0; saves.load() < 300; ++i)
    {
        processor.setHarmonicScaleMask (i % 2 == 0 ? 6 : 0, 0);
        std::this_thread::yield();
    }
    host.join();
    EXPECT_TRUE (torn.isEmpty()) << torn.joinIntoString (" ");
}
} // namespace
