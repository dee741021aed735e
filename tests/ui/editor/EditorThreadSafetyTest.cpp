// A host saves and restores the plug-in state on a thread of its own, at any moment, while the
// editor does all it does on the message thread. Under the sanitizers anything the two touch at once
// without the state lock shows up; here every state the host took must also restore whole.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/StateBlobs.h"
#include "helpers/SyntheticMouse.h"
#include "presets/DiffusionPresetFile.h"
#include "ui/library/DiffusionPresetLibrary.h"
#include "ui/library/GestureTextProperty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// What the gesture recorder does on its ticks: a knob movement into a lane, handed to the processor
// to play, and the lanes written to the state text.
void threadCheckRecordGesture (QuarnelleAudioProcessor& processor, std::array<GestureLane, 57>& lanes, int round)
{
    auto& lane = lanes[(size_t) (round % 8)];
    lane.count = 30 + round % 40;
    for (int i = 0; i < lane.count; ++i)
        lane.samples[i] = (float) ((i * 7 + round) % 100) / 100.0f;
    lane.hasGesture = true;

    const int slot = round % 8;
    processor.setGestureCurve (slot, lane.samples, lane.count);
    processor.setGestureActive (slot, true);
    GestureText::save (processor, GestureText::editorLanes, GestureText::write (lanes));
}

// A saved pattern as the grid writes it: at most 128 notes, each on a row, inside the 16 steps,
// amount 5..100. Empty when well formed, else what is wrong.
juce::String patternFault (const juce::String& pattern)
{
    const auto notes = juce::StringArray::fromTokens (pattern, ",", "");
    if (notes.size() > 128)
        return "too many notes";
    for (const auto& text : notes)
    {
        const auto f = juce::StringArray::fromTokens (text, ":", "");
        if (f.size() != 4)
            return "fields: " + text;
        const int voice = f[0].getIntValue(), start = f[1].getIntValue(), length = f[2].getIntValue(),
                  amount = f[3].getIntValue();
        if (voice < 0 || voice > 35 || start < 0 || length < 1 || start + length > 16 || amount < 5 || amount > 100)
            return "note: " + text;
    }
    return {};
}

// One round of what a user does on the grid: draw a note, stretch it, erase along a row, turn the wheel.
void editPattern (HarmSeqGrid& grid, juce::Random& random)
{
    using namespace testing_mouse;
    const auto at = [&] { return juce::Point<float> ((float) random.nextInt ({ 52, 372 }), (float) random.nextInt ({ 1, 168 })); };
    const auto p = at();
    const bool erasing = random.nextInt (4) == 0;
    const auto mods = erasing ? right : left;
    grid.mouseDown (event (grid, p, mods, 1, p));
    for (int i = 0; i < 3; ++i)
        grid.mouseDrag (event (grid, at(), mods, 1, p));
    grid.mouseUp (event (grid, p));
    grid.mouseMove (event (grid, at()));
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = random.nextBool() ? 1.0f : -1.0f;
    grid.mouseWheelMove (event (grid, at()), wheel);
}

// A restore must leave the processor in the state the blob describes: saved again, it is the same.
void expectRestoresWhole (QuarnelleAudioProcessor& fresh, const juce::MemoryBlock& blob, size_t index)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr) << index;
    ASSERT_EQ (xml->getTagName(), "PARAMETERS") << index;

    const int loadsBefore = fresh.stateLoadCount.load();
    StateBlobs::restore (fresh, blob);
    EXPECT_EQ (fresh.stateLoadCount.load(), loadsBefore + 1) << index;
    const auto again = StateBlobs::saveXml (fresh);
    ASSERT_NE (again, nullptr) << index;
    EXPECT_TRUE (again->isEquivalentTo (xml.get(), false)) << index << "\n"
                                                           << xml->toString() << "\n----\n" << again->toString();
}
} // namespace

TEST (EditorThreadSafety, HostSavesAndRestoresWhileTheEditorWorks)
{
    const auto root = PresetFolders::resetRoot();
    const auto dropFolder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("thread drops");
    dropFolder.deleteRecursively();
    const auto dropped = dropFolder.getChildFile ("Racing.qnpreset");
    dropFolder.createDirectory();
    dropped.replaceWithText ("<PARAMETERS><PARAM id=\"globalMix\" value=\"40\"/></PARAMETERS>");
    getDiffusionPresetFolder().getChildFile ("Mist [DIFFUSION].qnpreset").replaceWithText ("<DiffusionPreset presetName=\"Mist\"/>");

    editor_harness::EditorHarness h;
    auto& processor = h.processor();
    auto& editor = h.editor();
    ASSERT_TRUE (processor.delayPresets.savePreset ("Racing Delay"));

    juce::PropertySet diffusionSettings;
    DiffusionPresetLibrary diffusion (processor, getDiffusionPresetFolder());
    diffusion.reloadUserPresets (diffusionSettings);

    // After a host restore the editor reads its lanes back from the state text, as the recorder does.
    editor.tickHooks.reloadLanesFromState = [&] { GestureText::read (GestureText::load (processor, GestureText::editorLanes), editor.gestureLanes); };

    std::mutex keptLock;
    std::vector<juce::MemoryBlock> kept;
    std::atomic<bool> stop { false };
    std::atomic<int> hostRounds { 0 };
    std::thread host ([&] {
        auto blob = StateBlobs::save (processor);
        while (! stop.load() || hostRounds.load() < 20)
        {
            StateBlobs::restore (processor, blob);
            blob.reset();
            processor.getStateInformation (blob);
            if (hostRounds.fetch_add (1) % 4 == 0)
            {
                const std::lock_guard<std::mutex> lock (keptLock);
                if (kept.size() < 250)
                    kept.push_back (blob);
            }
        }
    });

    for (int round = 0; round < 120; ++round)
    {
        h.tick();
        threadCheckRecordGesture (processor, editor.gestureLanes, round);
        if (round % 10 == 0)
            editor.diffusionField.startGestureRecording();
        editor.diffusionField.tick();
        if (round % 10 == 9)
            editor.diffusionField.stopGestureRecording();

        processor.applyDelayFactoryPreset (round % 20);
        if (round % 7 == 3)
        {
            EXPECT_TRUE (processor.delayPresets.loadPreset ("Racing Delay"));
        }
        diffusion.stepPreset (round % 2 == 0 ? 1 : -1);
        editor.diffusionField.stepPreset (1);

        if (round % 30 == 5)
        {
            editor.filesDropped ({ dropped.getFullPathName() }, 450, 375);
            if (editor.dialog.open)
            {
                h.paint();
                editor.handleDialogClick (editor.dialog.buttonBounds[(round / 30) % 2].getCentre().toFloat());
            }
            EXPECT_EQ (editor.tipBar.title, "PRESET LOADED") << round;
        }
    }

    stop = true;
    host.join();
    EXPECT_GE (hostRounds.load(), 20);
    // Dropped four times: imported, kept beside, replaced, kept beside again.
    EXPECT_TRUE (root.getChildFile ("User Presets/Racing (3).qnpreset").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("User Presets/Racing (4).qnpreset").exists());

    QuarnelleAudioProcessor fresh;
    const std::lock_guard<std::mutex> lock (keptLock);
    ASSERT_FALSE (kept.empty());
    for (size_t i = 0; i < kept.size(); ++i)
        expectRestoresWhole (fresh, kept[i], i);
    dropFolder.deleteRecursively();
}

TEST (EditorThreadSafety, PatternGridEditsWhileTheHostSavesAndRestores)
{
    editor_harness::EditorHarness h;
    auto& processor = h.processor();
    auto& grid = h.editor().harmSeqGrid;
    grid.setBounds (0, 0, 380, 168);

    std::atomic<bool> stop { false };
    std::atomic<int> hostRounds { 0 };
    juce::StringArray faults;
    std::thread host ([&] {
        while (! stop.load() || hostRounds.load() < 20)
        {
            const auto blob = StateBlobs::save (processor);
            const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
            const auto fault = xml == nullptr ? juce::String ("unreadable state") : patternFault (xml->getStringAttribute ("harmPattern"));
            if (fault.isNotEmpty() && faults.size() < 5)
                faults.add (fault);
            if (hostRounds.fetch_add (1) % 3 == 0)
                StateBlobs::restore (processor, blob);
        }
    });

    juce::Random random (46);
    int mostNotes = 0;
    for (int round = 0; round < 400; ++round)
    {
        editPattern (grid, random);
        mostNotes = juce::jmax (mostNotes, processor.harmPatternNoteCount.load());
    }

    stop = true;
    host.join();
    EXPECT_GE (hostRounds.load(), 20);
    EXPECT_TRUE (faults.isEmpty()) << faults.joinIntoString ("\n");
    EXPECT_EQ (patternFault (StateBlobs::saveXml (processor)->getStringAttribute ("harmPattern")), "");
    // The edits took (a restore of an older state may have emptied the grid since).
    EXPECT_GT (mostNotes, 0);
}
