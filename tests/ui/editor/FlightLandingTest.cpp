#include "QuarnelleAssets.h"
#include "helpers/EditorHarness.h"
#include "helpers/GatedWork.h"
#include "helpers/SamePixels.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/OpaqueBackingImage.h"
#include "ui/render/PixelsAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// The window on the tick a card flying open to engine lands. With madeAhead false, what the flight made
// ahead for the page is dropped just before, so the landing makes it all then.
juce::Image landingFrame (int engine, bool madeAhead)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick();
    h.paint();
    // A first visit, so that the page has pixels of its own from then.
    e.openEnginePage (engine);
    h.tick (26);
    h.paint();
    e.closeEnginePageNow();
    // Changed while the page is away: what it kept from the first visit no longer holds.
    auto* mode = h.processor().apvts.getParameter (engine == 0 ? ParamID::delayMode : ParamID::diffMode);
    mode->setValueNotifyingHost (mode->convertTo0to1 (2.0f));
    h.tick();
    h.paint();
    e.openEnginePage (engine);
    for (int tick = 1; tick < 25; ++tick)
    {
        h.tick();
        h.paint();
    }
    EXPECT_TRUE (e.page.pageOpening && ! e.page.pageOpen) << "the flight has not landed yet";

    juce::Component* pages[] { &e.delayTerminal, &e.diffusionField };
    const auto box = e.page.pageBounds.toNearestInt();
    EXPECT_EQ (pages[engine]->getBounds(), box) << "laid out in its box before it shows";
    EXPECT_FALSE (pages[engine]->isVisible());
    EXPECT_EQ (e.pageFrameCache.landed.key.flight, e.page.flightNumber) << "the picture under the page is made";
    EXPECT_TRUE (e.pageFrameCache.landed.complete());
    if (auto* kept = dynamic_cast<OpaqueBackingImage*> (pages[engine]->getCachedComponentImage()))
    {
        EXPECT_TRUE (kept->getValidArea().containsRectangle (pages[engine]->getLocalBounds())) << "the page's own pixels are painted";
    }
    EXPECT_EQ (e.pageFrameCache.landed.key.engine, engine);
    if (engine == 0)
    {
        EXPECT_TRUE (e.delayTerminal.prepareStillLayer (1.0f, 1)) << "the delay page's still layer is whole";
    }

    if (! madeAhead)
    {
        e.pageFrameCache.landed = {};
        pages[engine]->setBounds ({});
        if (auto* kept = pages[engine]->getCachedComponentImage())
            kept->invalidateAll();
    }
    h.tick();
    EXPECT_TRUE (e.page.pageOpen);
    return h.paint();
}
} // namespace

// A page a card flies open to is ready before the flight lands (laid out, its still layer and the picture
// under it made a part per tick), and its landing shows the very pixels of a landing that made them all then.
TEST (FlightLanding, APageMadeAheadLandsAsIfMadeOnLanding)
{
    for (const int engine : { 0, 1 })
    {
        SCOPED_TRACE (engine);
        EXPECT_TRUE (sameImagePixels (landingFrame (engine, true), landingFrame (engine, false)));
    }
}

// The arrival veil is opaque at first: then the window under it shows its wash alone and what lies
// beneath is left unpainted; the first tick it lets the page through, the page shows whole, nothing
// of the wash left in it.
TEST (FlightLanding, WhileTheArrivalVeilHidesThePageNothingOfItIsLeftStale)
{
    for (const int engine : { 0, 3 })
    {
        SCOPED_TRACE (engine);
        editor_harness::EditorHarness h;
        auto& e = h.editor();
        auto& host = h.host();
        // Every frame of the flight repaints the window whole.
        e.openEnginePage (engine);
        while (! e.page.pageOpen)
        {
            h.tick();
            host.paintDirty();
        }
        const auto box = e.page.pageBounds.toNearestInt();
        int hidden = 0;
        for (; e.veilOverlay.isOpaque() && hidden < 30; ++hidden)
        {
            const auto wash = e.veilOverlay.wash();
            EXPECT_TRUE (wash.isOpaque());
            EXPECT_EQ (host.frame.getPixelAt (box.getCentreX(), box.getCentreY()).getARGB(), wash.getARGB());
            // Rounded as the page: its corners show what lies beside the page, near enough as a whole
            // paint does (the sky beneath may have moved on by a level or two).
            const auto whole = h.paint();
            for (const auto corner : { box.getTopLeft(), box.getBottomRight() - juce::Point<int> (1, 1) })
            {
                const auto shown = host.frame.getPixelAt (corner.x, corner.y), expected = whole.getPixelAt (corner.x, corner.y);
                EXPECT_NE (shown.getARGB(), wash.getARGB());
                EXPECT_NEAR (shown.getRed(), expected.getRed(), 6);
                EXPECT_NEAR (shown.getGreen(), expected.getGreen(), 6);
                EXPECT_NEAR (shown.getBlue(), expected.getBlue(), 6);
            }
            h.tick();
            host.paintDirty();
        }
        EXPECT_GT (hidden, 0);
        EXPECT_TRUE (e.veilOverlay.isVisible());
        const auto whole = h.paint();
        const auto inside = box.reduced (20);
        EXPECT_TRUE (sameImagePixels (host.frame.getClippedImage (inside), whole.getClippedImage (inside)));
    }
}

// A card double-clicked while the frame images are still on their worker flies at once: nothing of them
// is decoded on the message thread, the flight paints and holds short of its landing, and once the
// worker hands them over the page lands and comes to rest with no stale pixel.
TEST (FlightLanding, ACardOpenedBeforeTheFrameImagesAreInFliesWithoutWaitingForThem)
{
    const char* frameImages[] { QuarnelleAssets::PanelOverlayA_b64, QuarnelleAssets::PanelOverlayB_b64, QuarnelleAssets::PanelBezel_b64,
                                QuarnelleAssets::EqBackdrop_b64 };
    DecodedImageCache::Holder cache;
    for (const int engine : { 0, 1, 2, 3, 4 })
    {
        SCOPED_TRACE (engine);
        for (auto* text : frameImages)
            cache->images.erase (text);
        GatedWork gate;
        gate.setOpen (false);
        std::atomic<int> decoded { 0 };
        editor_harness::EditorHarness::Options options;
        options.decodeImageAhead = [&gate, &decoded] (const char* text)
        {
            gate (0);
            auto image = decodeBase64Image (text);
            ++decoded;
            return image;
        };
        editor_harness::EditorHarness h (options);
        auto& e = h.editor();
        auto& host = h.host();
        e.frameImagesAheadOffWindow = true;
        h.tick();
        host.paintDirty();

        e.openEnginePage (engine);
        gate.waitUntilEntered (1);
        for (int tick = 0; tick < 30; ++tick)
        {
            h.tick();
            host.paintDirty();
        }
        EXPECT_TRUE (e.page.pageOpening && ! e.page.pageOpen) << "the flight holds short of its landing";
        for (auto* text : frameImages)
            EXPECT_EQ (cache->images.count (text), 0u) << "decoded on the message thread";

        gate.setOpen (true);
        for (int waits = 0; decoded < (int) std::size (frameImages) && waits < 10000; ++waits)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        for (int tick = 0; tick < 100 && ! e.page.pageOpen; ++tick)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            h.tick();
            host.paintDirty();
        }
        ASSERT_TRUE (e.page.pageOpen);
        for (auto* text : frameImages)
            EXPECT_EQ (cache->images.count (text), 1u);
        // At rest the window's repaints have left nothing of the flight's wait behind.
        h.settle();
        host.paintDirty();
        EXPECT_TRUE (sameImagePixels (host.frame, host.paintedWhole()));
    }
}

// The backdrop behind an opening page is blurred and enlarged on its worker: the double-click paints only
// its small picture, the card waits at its start (painting as it goes) until the worker hands it over,
// and the backdrop it flies over has the very pixels of one made at once.
TEST (FlightLanding, AnOpeningPagesBackdropIsFinishedOnItsWorker)
{
    for (const int engine : { 1, 4 })
    {
        SCOPED_TRACE (engine);
        editor_harness::EditorHarness madeAtOnce;
        madeAtOnce.settle();
        madeAtOnce.editor().openEnginePage (engine);
        ASSERT_TRUE (madeAtOnce.editor().mainPaint.backdropValid);
        const auto expected = madeAtOnce.editor().mainPaint.pageBackdrop.createCopy();

        GatedWork gate;
        gate.setOpen (false);
        editor_harness::EditorHarness::Options options;
        options.backdropAheadGate = [&gate] { gate (0); };
        editor_harness::EditorHarness h (options);
        auto& e = h.editor();
        e.backdropAheadOffWindow = true;
        h.settle();
        e.openEnginePage (engine);
        gate.waitUntilEntered (1);
        EXPECT_FALSE (e.mainPaint.backdropValid) << "made on the message thread";
        for (int tick = 0; tick < 5; ++tick)
        {
            h.tick();
            h.host().paintDirty();
        }
        EXPECT_EQ (e.page.pageZoom, 0.0f) << "the flight waits at its start";
        EXPECT_FALSE (e.mainPaint.backdropValid);

        gate.setOpen (true);
        for (int waits = 0; waits < 5000 && e.page.pageZoom == 0.0f; ++waits)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            h.tick();
        }
        ASSERT_TRUE (e.mainPaint.backdropValid);
        EXPECT_GT (e.page.pageZoom, 0.0f);
        EXPECT_TRUE (sameImagePixels (e.mainPaint.pageBackdrop, expected));

        // The flight goes on to its landing and rests with no stale pixel.
        for (int tick = 0; tick < 100 && ! e.page.pageOpen; ++tick)
        {
            h.tick();
            h.host().paintDirty();
        }
        ASSERT_TRUE (e.page.pageOpen);
        h.settle();
        h.host().paintDirty();
        EXPECT_TRUE (sameImagePixels (h.host().frame, h.host().paintedWhole()));
    }
}

// The delay page's still layer takes pictures the worker makes ahead, and taking one it is making waits
// for it: a flight makes the layer on its first tick at which the worker is making none, and halfway
// through the flight if the worker is busy till then. Either way the page is ready when it lands.
TEST (FlightLanding, TheDelayPagesStillLayerIsMadeOnATickTheWorkerLeavesFree)
{
    constexpr int halfway = 12;
    for (const auto& [freedAtTick, madeAtTick] : { std::pair (4, 4), { 20, halfway } })
    {
        SCOPED_TRACE (freedAtTick);
        editor_harness::EditorHarness h;
        auto& e = h.editor();
        h.tick();
        GatedWork gate;
        gate.setOpen (false);
        PixelsAhead::Holder ahead;
        static const char held = 0;
        ahead->addDrawing (&held, 4, 4, {}, [&gate] (juce::Graphics&) { gate (0); });
        gate.waitUntilEntered (1);

        e.openEnginePage (0);
        int madeAt = -1;
        for (int tick = 1; tick < 25; ++tick)
        {
            if (tick == freedAtTick)
            {
                gate.setOpen (true);
                ahead->waitForAll();
            }
            h.tick();
            if (madeAt < 0 && e.delayTerminal.getStillLayer().isValid())
                madeAt = tick;
        }
        gate.setOpen (true);
        EXPECT_EQ (madeAt, madeAtTick);
        EXPECT_TRUE (e.delayTerminal.prepareStillLayer (1.0f, 1)) << "whole before the landing";
        h.tick();
        EXPECT_TRUE (e.page.pageOpen);
    }
}
