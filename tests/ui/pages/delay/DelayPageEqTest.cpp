#include "helpers/EditorHarness.h"
#include "helpers/StateBlobs.h"
#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
// The delay page in the real editor at design width; events are given in layout coordinates.
struct EqPageRig
{
    EqPageRig() : page (h.editor().delayTerminal)
    {
        h.editor().showEnginePageNow (0);
        page.setBounds (page.getX(), page.getY(), 670, 690);
        h.paint();
    }
    juce::MouseEvent at (float x, float y, juce::ModifierKeys mods = {}) { return testing_mouse::event (page, { x, y - 32.0f }, mods); }
    static float nodeX (float hz) { return 48.0f + 318.0f * std::log10 (hz / 20.0f) / 3.0f; }

    editor_harness::EditorHarness h;
    DelayTerminalUI& page;
};
} // namespace

TEST (DelayPageEq, EditsReachTheProcessorButNeverOverARestore)
{
    EqPageRig rig;
    auto& bands = rig.h.processor().feedbackEq;

    // Right-click resets one band and writes at once, without waiting for a paint.
    bands[2].gainDb = 6.0f;
    ++rig.h.processor().feedbackEqVersion;
    rig.h.paint();
    rig.page.mouseDown (rig.at (EqPageRig::nodeX (550), 519 - 67.0f * 6 / 18, testing_mouse::right));
    rig.page.mouseUp (rig.at (EqPageRig::nodeX (550), 519));
    EXPECT_FLOAT_EQ (bands[2].gainDb.load(), 0.0f);

    // A drag is written as it moves, without waiting for a paint.
    rig.page.mouseDown (rig.at (EqPageRig::nodeX (550), 519, testing_mouse::left));
    rig.page.mouseDrag (rig.at (EqPageRig::nodeX (550), 480, testing_mouse::left));
    EXPECT_GT (bands[2].gainDb.load(), 9.0f);
    EXPECT_FALSE (rig.page.getEqState().dirty);

    // A restore lands mid-drag: the page takes the restored bands and writes nothing back over them,
    // neither with the next step of the drag nor with a paint.
    const float dragged = bands[2].gainDb.load();
    QuarnelleAudioProcessor restored;
    restored.feedbackEq[2].gainDb = -4.0f;
    restored.feedbackEq[2].frequency = 800.0f;
    std::thread host ([&] { StateBlobs::restore (rig.h.processor(), StateBlobs::save (restored)); });
    host.join();
    ASSERT_NE (dragged, -4.0f);
    rig.page.mouseDrag (rig.at (EqPageRig::nodeX (550), 460, testing_mouse::left));
    rig.h.paint();
    rig.page.mouseUp (rig.at (EqPageRig::nodeX (550), 460));
    rig.h.paint();
    EXPECT_FLOAT_EQ (bands[2].gainDb.load(), -4.0f);
    EXPECT_FLOAT_EQ (bands[2].frequency.load(), 800.0f);
    EXPECT_FLOAT_EQ (rig.page.getEqState().bands[2].gain, -4.0f);

    // Double-click on a node switches its band off at once; the reset button selects band 5.
    rig.page.mouseDoubleClick (rig.at (EqPageRig::nodeX (70), 519));
    EXPECT_FLOAT_EQ (bands[0].enabled.load(), 0.0f);
    rig.page.mouseDown (rig.at (353, 457, testing_mouse::left));
    EXPECT_EQ (rig.page.getEqState().selectedBand, 4);
    EXPECT_TRUE (rig.page.getEqState().bands[0].enabled);
}
