#include "helpers/EditorHarness.h"
#include "helpers/StateBlobs.h"
#include "processor/ParameterIds.h"
#include "ui/library/GestureTextProperty.h"

#include <gtest/gtest.h>

// The diffusion page records on every other tick of its timer; the editor reloads its lanes from the
// state on its first tick and after every host restore.
TEST (DiffusionGestureRecorder, ATakeOnThePageLandsInTheStateAndComesBackAfterARestore)
{
    editor_harness::EditorHarness h;
    auto& page = h.editor().diffusionField;
    auto& processor = h.processor();
    h.tick();

    page.startGestureRecording();
    processor.apvts.getParameter (ParamID::diffSurge)->setValueNotifyingHost (0.9f);
    for (int i = 0; i < 8; ++i)
        page.tick();
    EXPECT_NEAR (page.gestureProgress, 4.0f / 300.0f, 1.0e-6f);
    page.stopGestureRecording();

    ASSERT_TRUE (page.laneHasGesture (17));
    EXPECT_TRUE (page.gesturesPlaying);
    const auto text = GestureText::load (processor, GestureText::diffusionLanes);
    EXPECT_TRUE (text.startsWith ("17:4:")) << text;
    EXPECT_TRUE (processor.isGestureActive (processor.getSlotIndex (ParamID::diffSurge)));

    // The host puts back a state without gestures: the editor's next tick empties the page.
    page.clearGestures();
    const auto empty = StateBlobs::save (processor);
    GestureText::save (processor, GestureText::diffusionLanes, text);
    page.loadGestureState();
    ASSERT_TRUE (page.laneHasGesture (17));
    StateBlobs::restore (processor, empty);
    h.tick();
    EXPECT_FALSE (page.laneHasGesture (17));
    EXPECT_FALSE (page.gesturesPlaying);
}
