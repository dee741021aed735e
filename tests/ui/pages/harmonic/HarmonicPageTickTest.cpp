#include "helpers/OpenEnginePage.h"
#include "helpers/HostGestureLog.h"
#include "helpers/SamePixels.h"
#include "processor/ParameterIds.h"
#include "ui/library/PanelGestureMembers.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/PanelFrameLayerCache.h"
#include "ui/render/PixelsAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
struct HarmonicPage : OpenEnginePage<HarmonicPS2Panel>
{
    HarmonicPage() : OpenEnginePage ([] (QuarnelleAudioProcessorEditor& e) -> HarmonicPS2Panel& { return e.harmonicPanel; }) { open (3); }
};
} // namespace

TEST_F (HarmonicPage, AFoundKeyIsAppliedClampedAndTheScaleKeptWithoutAMode)
{
    struct Case
    {
        int key, mode;
        float wantKey, wantScale;
    } cases[] { { 14, 7, 11.0f, 4.0f }, { 5, -1, 5.0f, 2.0f } };
    for (const auto& c : cases)
    {
        set (ParamID::harmKey, 0.0f);
        set (ParamID::harmScale, 2.0f);
        page.toggleKeyDetection();
        ASSERT_EQ (page.keyDetectState, key_detection::listening);
        processor.detectedMode = c.mode;
        processor.detectedKey = c.key;
        page.tick();
        EXPECT_EQ (page.keyDetectState, key_detection::found);
        EXPECT_EQ (raw (ParamID::harmKey), c.wantKey);
        EXPECT_EQ (raw (ParamID::harmScale), c.wantScale);
        EXPECT_EQ (processor.harmMaskKey.load(), (int) c.wantKey);
        EXPECT_FALSE (processor.keyDetectRequest.load());
    }
}

TEST_F (HarmonicPage, ListeningCountsFocusedTicksOnly)
{
    page.toggleKeyDetection();
    h.focused = false;
    for (int i = 0; i < 700; ++i)
        page.tick();
    EXPECT_EQ (page.keyDetectState, key_detection::listening);
    EXPECT_EQ (page.keyDetectElapsed, 0.0f);
    EXPECT_TRUE (page.focusGuard.isRaised());

    h.focused = true;
    for (int i = 0; i < 599; ++i)
        page.tick();
    EXPECT_EQ (page.keyDetectState, key_detection::listening);
    page.tick();
    EXPECT_EQ (page.keyDetectState, key_detection::noResult);
    EXPECT_FALSE (page.focusGuard.isRaised());
}

// A key picked by hand while a detection listens stops it: its late result must not replace the pick.
TEST_F (HarmonicPage, AHandPickedKeyStopsAListeningDetection)
{
    page.toggleKeyDetection();
    page.applyPickedKey (5);
    EXPECT_EQ (page.keyDetectState, key_detection::idle);
    EXPECT_FALSE (processor.keyDetectRequest.load());
    processor.detectedMode = 1;
    processor.detectedKey = 9;
    page.tick();
    EXPECT_EQ (raw (ParamID::harmKey), 5.0f);

    page.toggleKeyDetection();
    page.handleKeyScalePickerClick ({ 0, 0, 298, 330 }, 20, 125 + 39 * 3 + 10);
    EXPECT_EQ (page.keyDetectState, key_detection::idle);
    EXPECT_EQ (raw (ParamID::harmScale), 3.0f);
}

TEST_F (HarmonicPage, PickerWritesAreOneHostGestureEach)
{
    HostGestureLog key (*processor.apvts.getParameter (ParamID::harmKey));
    HostGestureLog scale (*processor.apvts.getParameter (ParamID::harmScale));
    page.applyPickedKey (7);
    page.applyPickedScale (1);
    EXPECT_EQ (key.events, "(v)");
    EXPECT_EQ (scale.events, "(v)");
    // Picking a key or a scale resets single-note toggles to the scale's notes.
    EXPECT_TRUE (processor.harmScaleToggles[7].load());
    EXPECT_FALSE (processor.harmScaleToggles[8].load());
    EXPECT_TRUE (processor.harmScaleToggles[10].load()); // G minor
}

TEST_F (HarmonicPage, KeySetupShowsUntilConfirmedWhileTheEngineRuns)
{
    set (ParamID::bypassHarmonic, 0.0f);
    for (int i = 0; i < 40; ++i)
        page.tick();
    EXPECT_EQ (page.keySetupAmount, 1.0f);

    page.toggleKeyDetection();
    page.confirmKey();
    EXPECT_TRUE (processor.harmKeyConfirmed.load());
    EXPECT_TRUE (page.keySetupDismissed);
    EXPECT_FALSE (processor.keyDetectRequest.load());
    EXPECT_EQ (page.keyDetectState, key_detection::idle);
    for (int i = 0; i < 40; ++i)
        page.tick();
    EXPECT_EQ (page.keySetupAmount, 0.0f);

    // Unconfirmed again by a state: this page stays dismissed.
    processor.harmKeyConfirmed = false;
    page.tick();
    EXPECT_EQ (page.keySetupAmount, 0.0f);
}

TEST_F (HarmonicPage, AMovedLaneStopsItsGestureAndAStillOneKeepsPlaying)
{
    const float curve[] { 0.2f, 0.8f };
    for (const float moved : { 0.021f, 0.02f })
    {
        page.clearGestures();
        auto& lane = page.lanes[2]; // AMOUNT
        auto* amount = processor.apvts.getParameter (ParamID::harmAmount);
        amount->setValueNotifyingHost (0.5f);
        lane.samples[0] = 0.2f;
        lane.samples[1] = 0.8f;
        lane.count = 2;
        lane.hasGesture = true;
        lane.storedValue = amount->getValue();
        const int slot = page.gestureLaneSlot (2);
        ASSERT_GE (slot, 0);
        processor.setGestureCurve (slot, curve, 2);
        page.gesturesPresent = page.gesturesPlaying = true;

        amount->setValueNotifyingHost (0.5f + moved);
        page.tick();
        const bool stopped = moved > 0.0205f;
        EXPECT_EQ (lane.hasGesture, ! stopped) << moved;
        EXPECT_EQ (processor.isGestureActive (slot), ! stopped) << moved;
        EXPECT_EQ (page.gesturesPlaying, ! stopped) << moved;
    }
}

TEST_F (HarmonicPage, HiddenBeneathTheOffPictureItsTicksRepaintNothingAndTheWindowLooksTheSame)
{
    // The engine starts switched off: its picture comes over the page.
    h.tick (2);
    ASSERT_TRUE (h.editor().engineOffOverlay.isVisible());
    EXPECT_TRUE (page.isHiddenBeneathOverlay());
    h.host().dirty.clear();
    page.tick();
    EXPECT_TRUE (h.host().dirty.isEmpty());

    // The page's kept pixels, frame past its bounds included, lay what painting it gives.
    const auto kept = h.paint (1.0f);
    page.setHiddenBeneathOverlay (false);
    const auto d = levelsApart (kept, h.paint (1.0f), 2);
    EXPECT_EQ (d.over, 0) << d.maxLevels << " " << d.pixels;

    set (ParamID::bypassHarmonic, 0.0f);
    h.tick (25);
    EXPECT_FALSE (h.editor().engineOffOverlay.isVisible());
    EXPECT_FALSE (page.isHiddenBeneathOverlay());
    h.host().dirty.clear();
    page.tick();
    // The page, and its frame's running light where it reaches past the page.
    EXPECT_TRUE (h.host().dirty.containsRectangle (HarmonicPS2Panel::tickRepaintBounds (page.getWidth(), page.getHeight()) + page.getPosition()));
}

// The editor leaves what lies beneath the landed page unpainted but for its corners: the page covers
// every pixel there, whatever the image held before.
TEST_F (HarmonicPage, TheLandedPageCoversWhatTheEditorLeavesBeneathIt)
{
    set (ParamID::bypassHarmonic, 0.0f);
    processor.harmKeyConfirmed = true;
    h.tick (25);
    auto paintOver = [this] (juce::Colour ground)
    {
        juce::Image image (juce::Image::RGB, h.host().getWidth(), h.host().getHeight(), false);
        image.clear (image.getBounds(), ground);
        juce::Graphics g (image);
        h.host().paintEntireComponent (g, false);
        return image;
    };
    const auto a = paintOver (juce::Colours::black), b = paintOver (juce::Colours::magenta);
    juce::RectangleList<int> apart;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                apart.add ({ x, y, 1, 1 });
    EXPECT_TRUE (apart.isEmpty()) << apart.getBounds().toString() << " " << apart.getNumRectangles() << " page " << page.getBounds().toString();
}

namespace
{
// The hues (in sixths of the colour circle) of the saturated pixels along the page's top edge, where
// the frame's light runs over the bezel's grey.
std::vector<int> topEdgeHues (const juce::Image& window, juce::Rectangle<int> page)
{
    std::vector<int> hues;
    for (int x = page.getX() + 40; x < page.getRight() - 40; x += 6)
    {
        const auto c = window.getPixelAt (x, page.getY() + 1);
        hues.push_back (c.getSaturation() > 0.35f ? (int) (c.getHue() * 6.0f) % 6 : -1);
    }
    return hues;
}
} // namespace

// The frame's rainbow light runs round the page on the page clock, which its ticks advance.
TEST_F (HarmonicPage, TheFrameLightRunsRoundThePageOnThePageClock)
{
    set (ParamID::bypassHarmonic, 0.0f);
    processor.harmKeyConfirmed = true;
    h.tick (25);
    page.tick();
    const auto before = topEdgeHues (h.paint (1.0f), page.getBounds());
    std::set<int> seen (before.begin(), before.end());
    seen.erase (-1);
    EXPECT_GE (seen.size(), 4u);
    EXPECT_GT (std::count_if (before.begin(), before.end(), [] (int hue) { return hue >= 0; }), (long) before.size() / 2);

    h.nowMs += 2000.0;
    EXPECT_EQ (topEdgeHues (h.paint (1.0f), page.getBounds()), before);
    page.tick();
    EXPECT_NE (topEdgeHues (h.paint (1.0f), page.getBounds()), before);
}

TEST (HarmonicFrameAhead, TheLayersListedAreTheOnesItsPaintsTakeWithTheSamePixels)
{
    editor_harness::EditorHarness h;
    h.editor().showEnginePageNow (3);
    auto& page = h.editor().harmonicPanel;
    const PixelsAhead::Holder pixels;
    const juce::Rectangle<int> own (page.getWidth(), page.getHeight());
    // Its own bounds (a snapshot), what its ticks repaint, and a window's reaching past them on every side.
    const juce::Rectangle<int> clips[] { own, HarmonicPS2Panel::tickRepaintBounds (own.getWidth(), own.getHeight()), own.expanded (90, 70) };
    page.hoverGlow = [] { return 0.0f; };
    for (const auto& clip : clips)
    {
        std::array<juce::Image, 2> painted;
        for (size_t madeAhead = 0; madeAhead < 2; ++madeAhead)
        {
            PanelFrameLayerCache::getInstance()->clear();
            pixels->clear();
            if (madeAhead == 1)
            {
                HarmonicPS2Panel::addFrameImagesAhead (*pixels, own.getWidth(), own.getHeight(), clip, 0.0f);
                pixels->waitForAll();
                ASSERT_EQ (pixels->drawingsWaiting(), 1u);
            }
            painted[madeAhead] = juce::Image (juce::Image::ARGB, clip.getWidth(), clip.getHeight(), true);
            juce::Graphics g (painted[madeAhead]);
            g.setOrigin (-clip.getPosition());
            page.paint (g);
            EXPECT_EQ (pixels->drawingsWaiting(), 0u) << clip.toString();
        }
        EXPECT_TRUE (sameImagePixels (painted[0], painted[1])) << clip.toString();
    }
    PanelFrameLayerCache::getInstance()->clear();
    pixels->clear();
}

// What a landing lists is what the window's paints at its size take: its whole repaint, and repaints of
// the page and of what its ticks repaint, which reach every device pixel they touch.
TEST (HarmonicFrameAhead, TheLandingsLayersAreTheOnesTheWindowsPaintsTakeAtEverySize)
{
    editor_harness::EditorHarness h;
    h.editor().showEnginePageNow (3);
    auto& page = h.editor().harmonicPanel;
    page.hoverGlow = [] { return 0.0f; };
    const PixelsAhead::Holder pixels;
    const auto window = h.host().getLocalBounds();
    // At 1.5 a corner at even coordinates lies on whole device pixels (where the parts its ticks repaint
    // still do not), at odd ones half a pixel past them.
    const juce::Point<int> even (page.getX() & ~1, page.getY() & ~1), odd = even + juce::Point<int> (1, 1);
    for (const auto& [scale, at] : std::initializer_list<std::pair<float, juce::Point<int>>> { { 1.0f, even }, { 1.5f, even }, { 1.5f, odd } })
    {
        page.setTopLeftPosition (at);
        PanelFrameLayerCache::getInstance()->clear();
        pixels->clear();
        HarmonicPS2Panel::addLandingFrameImagesAhead (*pixels, page.getWidth(), page.getHeight(), window - at, scale,
                                                      devicePixelFraction (at.toFloat() * scale));
        pixels->waitForAll();
        for (const auto& region : { window, page.getBounds(), HarmonicPS2Panel::tickRepaintBounds (page.getWidth(), page.getHeight()) + at })
        {
            const auto waiting = pixels->drawingsWaiting();
            const auto device = (region.toFloat() * scale).getSmallestIntegerContainer();
            juce::Image image (juce::Image::RGB, device.getWidth(), device.getHeight(), true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale).translated (-device.getPosition().toFloat()));
            h.host().paintEntireComponent (g, false);
            EXPECT_EQ (pixels->drawingsWaiting(), waiting - 1) << scale << " " << at.toString() << " " << region.toString();
        }
    }
    PanelFrameLayerCache::getInstance()->clear();
    pixels->clear();
}
