#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "processor/ParameterIds.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
void setValue (editor_harness::EditorHarness& h, const char* id, float value)
{
    auto* p = h.processor().apvts.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

juce::Image paintWhole (editor_harness::EditorHarness& h)
{
    h.host().dirty.add (h.host().getLocalBounds());
    h.host().paintDirty();
    return h.host().frame.createCopy();
}
} // namespace

// On a window the backdrop is drawn on a worker from a copy of the frame and the page draws the rest
// over it: the same frame must give the very pixels a paint in place gives, grey too.
TEST (HarmonicBackdropAhead, ThePictureDrawnAheadLaysThePixelsOfAPaintInPlace)
{
    editor_harness::EditorHarness::Options options;
    options.onDesktop = true;
    editor_harness::EditorHarness h (options);
    auto& page = h.editor().harmonicPanel;
    h.processor().harmKeyConfirmed = true;
    setValue (h, ParamID::bypassHarmonic, 0.0f);
    setValue (h, ParamID::harmAmount, 72.0f);
    setValue (h, ParamID::harmMix, 64.0f);
    setValue (h, ParamID::harmShimmer, 38.0f);
    setValue (h, ParamID::harmMovement, 46.0f);
    for (int v : { 4, 7, 11 })
        h.processor().harmonicVoiceMeters[(size_t) v] = 0.35f;
    h.editor().showEnginePageNow (3);
    h.tick (20);
    // Unfocused, the page's own timer leaves it as it is while the worker is waited for.
    h.focused = false;
    ASSERT_NE (page.getPeer(), nullptr);

    for (const bool grey : { false, true })
    {
        h.editor().bypassGrey = grey;
        page.drawBackdropAhead = false;
        const auto inPlace = paintWhole (h);
        page.drawBackdropAhead = true;
        // The clock stands still: the worker's pictures are of this same frame once it has drawn one
        // with the grey as it now is.
        bool same = false;
        for (int i = 0; i < 80 && ! same; ++i)
        {
            const auto laid = paintWhole (h);
            same = page.laidBackdropPicture && sameImagePixels (inPlace, laid);
            if (same)
                break;
            editor_harness::dispatchPendingMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
        EXPECT_TRUE (same) << grey;
    }
}
