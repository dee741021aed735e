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
    for (const bool grey : { false, true })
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
        h.editor().bypassGrey = grey;
        // Unfocused, the page's own timer leaves it as it is while the worker is waited for.
        h.focused = false;
        ASSERT_NE (page.getPeer(), nullptr);

        page.drawBackdropAhead = false;
        const auto inPlace = paintWhole (h);
        page.drawBackdropAhead = true;
        // The clock stands still: every picture the worker finishes is of this same frame.
        bool laid = false;
        for (int i = 0; i < 200 && ! laid; ++i)
        {
            paintWhole (h);
            editor_harness::dispatchPendingMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
            laid = page.laidBackdropPicture;
        }
        ASSERT_TRUE (laid) << grey;
        EXPECT_TRUE (sameImagePixels (inPlace, paintWhole (h))) << grey;
        EXPECT_TRUE (page.laidBackdropPicture) << grey;
    }
}
