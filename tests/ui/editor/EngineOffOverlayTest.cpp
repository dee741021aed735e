#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "ui/editor/EditorLists.h"

#include <gtest/gtest.h>

namespace
{
using editor_harness::EditorHarness;

void bypassEngine (EditorHarness& h, const char* id, bool off)
{
    h.processor().apvts.getParameter (id)->setValueNotifyingHost (off ? 1.0f : 0.0f);
}
} // namespace

TEST (EngineOffOverlay, FlatSnapshotsAreRefused)
{
    juce::Image flat (juce::Image::ARGB, 200, 150, true);
    flat.clear (flat.getBounds(), juce::Colour (0xff202428));
    EXPECT_TRUE (engine_off::isFlat (flat));
    EXPECT_TRUE (engine_off::isFlat ({}));

    // A spread of 0.02 in luminance is still flat; a little more is not.
    auto stepped = [] (juce::uint8 high)
    {
        juce::Image image (juce::Image::ARGB, 200, 150, true);
        image.clear (image.getBounds(), juce::Colour (0xff101010));
        image.clear ({ 100, 0, 100, 150 }, juce::Colour (high, high, high));
        return image;
    };
    EXPECT_TRUE (engine_off::isFlat (stepped (0x15)));
    EXPECT_FALSE (engine_off::isFlat (stepped (0x18)));

    // Only the sampled grid counts: a line off the grid does not make a snapshot usable.
    juce::Image line (juce::Image::ARGB, 240, 240, true);
    line.clear (line.getBounds(), juce::Colours::black);
    line.clear ({ 3, 0, 1, 240 }, juce::Colours::white);
    EXPECT_TRUE (engine_off::isFlat (line));
}

TEST (EngineOffOverlay, TakesClicksOnlyWhenMostlyVisibleAndInsideItsEdges)
{
    EngineOffOverlay overlay;
    overlay.setBounds (0, 0, 100, 80);
    struct Case { float opacity; int x, y; bool hit; };
    const Case cases[] { { 1.0f, 50, 40, true },  { 0.5f, 50, 40, false }, { 0.51f, 50, 40, true },
                         { 1.0f, 1, 40, false },  { 1.0f, 2, 40, true },   { 1.0f, 97, 40, true },
                         { 1.0f, 98, 40, false }, { 1.0f, 50, 1, false },  { 1.0f, 50, 78, false } };
    for (const auto& c : cases)
    {
        overlay.opacity = c.opacity;
        EXPECT_EQ (overlay.hitTest (c.x, c.y), c.hit) << c.opacity << " " << c.x << "," << c.y;
    }

    int clicks = 0;
    overlay.onClick = [&clicks] { ++clicks; };
    overlay.opacity = 1.0f;
    overlay.mouseUp (testing_mouse::event (overlay, { 1, 40 }));
    overlay.mouseUp (testing_mouse::event (overlay, { 50, 40 }));
    EXPECT_EQ (clicks, 1);
}

TEST (EngineOffOverlay, ShowsOverABypassedPageFadesAndVanishesInASwitch)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& overlay = e.engineOffOverlay;
    e.showEnginePageNow (0);
    h.tick (3);
    EXPECT_FALSE (overlay.isVisible());

    bypassEngine (h, ParamID::bypassDelay, true);
    h.tick();
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_FLOAT_EQ (overlay.opacity, 1.0f);
    EXPECT_TRUE (overlay.snapshot.isValid());
    EXPECT_EQ (overlay.engineName, "DELAY");
    EXPECT_EQ (overlay.getBounds(), e.delayTerminal.getBounds());
    EXPECT_NEAR (e.getHoverGlow(), 0.0f, 1e-6f);

    // Back on: 22 % less per tick, then gone with its snapshot.
    bypassEngine (h, ParamID::bypassDelay, false);
    h.tick();
    EXPECT_NEAR (overlay.opacity, 0.78f, 1e-5f);
    h.tick();
    EXPECT_NEAR (overlay.opacity, 0.78f * 0.78f, 1e-5f);
    EXPECT_NEAR (e.getHoverGlow(), e.pageInFrontFade() * (1.0f - 0.78f * 0.78f), 1e-5f);
    h.tick (30);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.snapshot.isValid());
    EXPECT_EQ (e.engineOff.shownEngine, -1);

    // Shown again, then a page switch hides it at once and drops the old engine's picture.
    bypassEngine (h, ParamID::bypassDelay, true);
    h.tick();
    ASSERT_TRUE (overlay.isVisible());
    e.switchEnginePage (1);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.snapshot.isValid());
    EXPECT_EQ (e.engineOff.shownEngine, -1);
    h.tick();
    EXPECT_FALSE (overlay.isVisible());

    // A page closed at once takes it along: it is not left to fade over the next card's flight.
    bypassEngine (h, ParamID::bypassDiffusion, true);
    h.tick (20);
    ASSERT_TRUE (overlay.isVisible());
    e.closeEnginePageNow();
    e.openEnginePage (2);
    h.tick();
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.snapshot.isValid());
}

TEST (EngineOffOverlay, ASoloShowsItAndItsClickTurnsTheEngineOnAfterAFocusClick)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    e.showEnginePageNow (0);
    h.tick();
    e.toggleSolo (2);
    h.tick();
    ASSERT_TRUE (e.engineOffOverlay.isVisible());
    EXPECT_EQ (e.engineOffOverlay.engineIndex, 0);

    // The click that only brings the window back does nothing.
    h.focused = false;
    h.tick();
    h.focused = true;
    ASSERT_TRUE (e.page.focusLostSinceClick);
    e.engineOffOverlay.onClick();
    EXPECT_FALSE (e.page.focusLostSinceClick);
    EXPECT_GT (p.apvts.getParameter (ParamID::bypassDelay)->getValue(), 0.5f);

    e.engineOffOverlay.onClick();
    EXPECT_LT (p.apvts.getParameter (ParamID::bypassDelay)->getValue(), 0.5f);
    EXPECT_EQ (e.cards.soloEngine, -1);
    EXPECT_TRUE (e.enginePowerButtons[0].isOn);
}

TEST (EngineOffOverlay, WithoutASnapshotTheDarkFillShowsAfterTwentySevenTicks)
{
    EditorHarness h;
    auto& e = h.editor();
    e.showEnginePageNow (4);
    h.tick();
    // The mood pad never renders, so no snapshot is taken.
    e.moodXYVisualizer.setBounds (0, 0, 4, 4);
    e.moodXYVisualizer.framePrimed = false;
    bypassEngine (h, ParamID::bypassMood, true);
    for (int t = 1; t <= 26; ++t)
    {
        h.tick();
        ASSERT_FALSE (e.engineOffOverlay.isVisible()) << t;
    }
    h.tick();
    EXPECT_TRUE (e.engineOffOverlay.isVisible());
    EXPECT_FALSE (e.engineOffOverlay.snapshot.isValid());
    EXPECT_EQ (e.engineOffOverlay.engineName, "MOOD");
    EXPECT_EQ (e.engineOffOverlay.getBounds(), e.page.pageBounds.toType<int>());
}

namespace
{
// A snapshot with opaque, translucent and clear parts in the given colour.
juce::Image offOverlaySnapshot (juce::Colour colour, int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.setColour (colour.withAlpha (0.6f));
    g.fillRoundedRectangle (image.getBounds().toFloat().reduced (6.0f), 10.0f);
    g.setColour (colour);
    g.fillEllipse (20.0f, 20.0f, (float) w * 0.5f, (float) h * 0.5f);
    return image;
}

// What the overlay shows over a page: painted by the overlay, and drawn in one go.
PaintedAndDirect paintOffOverlay (EngineOffOverlay& overlay)
{
    const auto area = overlay.getLocalBounds().toFloat();
    return paintOverGradientPage (
        overlay.getWidth(), overlay.getHeight(), [&] (juce::Graphics& g) { overlay.paint (g); },
        [&] (juce::Graphics& g)
        {
            engine_off::paintStill (g, area, overlay.snapshot, overlay.engineName, overlay.opacity);
            engine_off::paintPrompt (g, area, overlay.phase, overlay.opacity);
        });
}
} // namespace

TEST (EngineOffOverlay, ItsKeptPictureShowsWhatItDrawsAndFollowsWhatChanges)
{
    EngineOffOverlay overlay;
    overlay.setBounds (0, 0, 220, 180);
    overlay.opacity = 1.0f;
    overlay.engineName = "HARMONIC";
    overlay.snapshot = offOverlaySnapshot (juce::Colour (0xff808890), 220, 180);

    // Each step changes one thing the picture shows; the prompt's pulse is drawn live.
    const std::function<void()> changes[] {
        [] {},
        [&] { overlay.phase = 1.3f; },
        [&] { overlay.snapshot = offOverlaySnapshot (juce::Colour (0xffe0e0e0), 220, 180); },
        [&] { overlay.engineName = "MOOD"; },
        [&] { overlay.snapshot = {}; },
        [&] { overlay.setBounds (0, 0, 160, 200); },
    };
    int step = 0;
    for (const auto& change : changes)
    {
        change();
        const auto paints = paintOffOverlay (overlay);
        // Flattened into one picture the translucent layers round a few levels differently (most over the
        // snapshot's translucent part); a stale picture is tens of levels off.
        EXPECT_LE (levelsApart (paints.painted, paints.direct, 0).maxLevels, 6) << "step " << step;
        ++step;
    }

    // Made ahead, the picture and its table lay what one made in the paint lays.
    EngineOffOverlay ahead;
    ahead.setBounds (overlay.getBounds());
    ahead.opacity = 1.0f;
    ahead.engineName = overlay.engineName;
    ahead.phase = overlay.phase;
    ahead.snapshot = offOverlaySnapshot (juce::Colour (0xff808890), ahead.getWidth(), ahead.getHeight());
    overlay.snapshot = ahead.snapshot;
    ahead.prepareStill();
    EXPECT_TRUE (sameImagePixels (paintOffOverlay (ahead).painted, paintOffOverlay (overlay).painted));
}
