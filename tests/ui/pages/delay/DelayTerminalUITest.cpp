#include "helpers/EditorHarness.h"
#include "helpers/HostChangeLog.h"
#include "helpers/HostGestureLog.h"
#include "helpers/RepaintLog.h"
#include "helpers/SamePixels.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ModulationSlots.h"
#include "processor/ParameterIds.h"
#include "ui/pages/delay/DelayRepaintPlan.h"
#include "ui/pages/delay/FeedbackEqAxes.h"
#include "ui/render/DeviceView.h"
#include "ui/render/PanelFrameLayerCache.h"
#include "ui/render/PixelsAhead.h"
#include "ui/render/WindowLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// The delay page open in the real editor, laid out at a chosen width, ticked once with focus so
// its tiles stand in their slots.
struct DelayPageRig
{
    explicit DelayPageRig (float width) : page (h.editor().delayTerminal), s (width / 670.0f)
    {
        h.editor().showEnginePageNow (0);
        page.setBounds (page.getX(), page.getY(), (int) width, juce::roundToInt (width * 690.0f / 670.0f));
        page.tick();
    }

    // A page design point (pointer space, y not shifted) in editor coordinates.
    juce::Point<float> at (float x, float y) const
    {
        return page.getPosition().toFloat() + juce::Point<float> (x * s, (y - 32.0f) * s);
    }
    juce::MouseEvent pageEvent (float x, float y, juce::ModifierKeys mods = {}, int clicks = 1)
    {
        return testing_mouse::event (page, { x * s, (y - 32.0f) * s }, mods, clicks);
    }
    void click (float x, float y, juce::ModifierKeys mods = testing_mouse::left)
    {
        h.mouseDown (at (x, y), mods);
        h.mouseUp (at (x, y), mods);
    }
    void wheel (float x, float y, float dy)
    {
        juce::MouseWheelDetails w {};
        w.deltaY = dy;
        page.mouseWheelMove (pageEvent (x, y), w);
    }

    juce::RangedAudioParameter& param (const char* id) { return *h.processor().apvts.getParameter (id); }
    float value (const char* id) { return param (id).getValue(); }
    void set (const char* id, float v) { param (id).setValueNotifyingHost (v); }

    editor_harness::EditorHarness h;
    DelayTerminalUI& page;
    const float s;
};

const juce::ModifierKeys rightCtrl { juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier };
const juce::ModifierKeys leftCtrl { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };
const juce::ModifierKeys rightOnly { juce::ModifierKeys::rightButtonModifier };
} // namespace

TEST (DelayPageTick, MirrorsFocusAndTilePlacement)
{
    DelayPageRig rig (670.0f);
    auto& page = rig.page;

    const struct { float drift; int mode; } modes[] { { 0.24f, 0 }, { 0.5f, 1 }, { 0.75f, 2 } };
    for (const auto& m : modes)
    {
        rig.set (ParamID::driftMode, m.drift);
        page.tick();
        EXPECT_EQ (page.getBendMode(), m.mode) << m.drift;
    }
    rig.set (ParamID::driftRange, 0.4f);
    page.tick();
    EXPECT_NEAR (page.getBendRange(), 0.4f, 1.0e-6f);

    // The first focused tick put the tiles on their slots; a changed order glides 0.18 per tick.
    auto view = page.getTileView();
    ASSERT_TRUE (view.positionsValid);
    EXPECT_FLOAT_EQ (view.corner[2].x, delay_chain::slotRect (1).getX());
    EXPECT_FLOAT_EQ (view.corner[2].y, delay_chain::tileTop);

    rig.h.processor().delayChainOrder.store ({ 2, 0, 3, 5, 1, 4 });
    page.tick();
    view = page.getTileView();
    const float from = delay_chain::slotRect (1).getX(), to = delay_chain::slotRect (0).getX();
    EXPECT_NEAR (view.corner[2].x, from + (to - from) * 0.18f, 1.0e-3f);

    // Unfocused: the page's clock stands still, the glide that has started goes on, and the next press
    // is swallowed.
    rig.h.focused = false;
    const auto clock = page.getPageClock();
    page.tick();
    EXPECT_EQ (page.getPageClock(), clock);
    EXPECT_NEAR (page.getTileView().corner[2].x, view.corner[2].x + (to - view.corner[2].x) * 0.18f, 1.0e-3f);
    rig.h.focused = true;
    page.tick();
    const float ping = rig.value (ParamID::pingPong);
    rig.click (590, 171);
    EXPECT_EQ (rig.value (ParamID::pingPong), ping);
    rig.click (590, 171);
    EXPECT_NE (rig.value (ParamID::pingPong), ping);
}

// Shown without focus (an editor reopened on it, its window not focused), the page comes whole: its
// tiles in their slots, the processor's settings shown, its pitch-bend section's veil eased; then it
// rests, and nothing idled along.
TEST (DelayPageTick, ComesWholeWithoutFocusThenRests)
{
    editor_harness::EditorHarness::Options options;
    options.focused = false;
    editor_harness::EditorHarness h (options);
    auto& page = h.editor().delayTerminal;
    h.processor().apvts.getParameter (ParamID::driftMode)->setValueNotifyingHost (0.5f);
    h.editor().showEnginePageNow (0);
    for (int i = 0; i < 60; ++i)
    {
        h.tick();
        page.tick();
        h.host().paintDirty();
    }

    const auto view = page.getTileView();
    ASSERT_TRUE (view.positionsValid);
    EXPECT_NEAR (view.corner[2].x, delay_chain::slotRect (1).getX() * (float) page.getWidth() / 670.0f, 0.01f);
    EXPECT_EQ (page.getBendMode(), 1);
    EXPECT_EQ (page.getPageClock(), 0.0f);
    EXPECT_EQ (page.getDuckingWrites(), 0);

    h.tick();
    page.tick();
    EXPECT_TRUE (h.host().dirty.isEmpty());
}

// A pointer resting on a control it lit makes the page's ticks repaint no more than a pointer away from
// every control; leaving the page, it has the light put out.
TEST (DelayPageHover, APointerRestingOnALitControlRepaintsNoMoreThanAPointerAway)
{
    DelayPageRig rig (670.0f);
    auto& page = rig.page;
    rig.h.paint(); // places the EQ's nodes
    // The repainted pixels of each tick, summed over the ticks.
    const auto ticks = [&page] (int count)
    {
        juce::int64 pixels = 0;
        for (int i = 0; i < count; ++i)
        {
            const auto frame = testing_repaint::record (page, [&page] { page.tick(); });
            EXPECT_FALSE (frame.whole);
            for (const auto& r : frame.areas)
                pixels += (juce::int64) r.getWidth() * r.getHeight();
        }
        return pixels;
    };
    const auto eq = page.getEqState();
    const auto node = eqNodePosition (eq.bands[2], eq.nodeFrequencies[2], rig.s);
    const struct
    {
        const char* what;
        juce::Point<float> at; // design units, pointer space
    } controls[] = { { "mode tile", { 441.25f + 58.5f * 2, 320 } },
                     { "EQ node", { node.x / rig.s, node.y / rig.s } },
                     { "EQ reset button", { 353, 457 } } };

    page.mouseMove (rig.pageEvent (200, 150));
    ticks (12);
    const auto away = ticks (12);
    for (const auto& control : controls)
    {
        page.mouseMove (rig.pageEvent (control.at.x, control.at.y));
        ASSERT_TRUE (page.getHoveredModeTile() >= 0 || page.getEqState().hoverBand >= 0 || page.getEqState().resetHover)
            << control.what;
        EXPECT_LE (ticks (12), away) << control.what;
        const auto left = testing_repaint::record (page, [&] { page.mouseExit (rig.pageEvent (-10, 300)); });
        EXPECT_TRUE (left.whole || left.areas.containsRectangle (juce::Rectangle<float> (control.at.x - 4, control.at.y - 36, 8, 8)
                                                                     .transformedBy (juce::AffineTransform::scale (rig.s))
                                                                     .getSmallestIntegerContainer()))
            << control.what;
    }
}

// The pointer going from mode button to mode button repaints the MODE SELECT screen that lights them,
// not the whole group of sections around it: every pixel a move changes lies in what it repaints, and
// that is the screen alone, at both widths.
TEST (DelayPageHover, AModeButtonLitRepaintsOnlyTheModeScreen)
{
    for (const float width : { 670.0f, 1005.0f })
    {
        SCOPED_TRACE (width);
        DelayPageRig rig (width);
        auto& page = rig.page;
        page.mouseMove (rig.pageEvent (200, 150));
        const auto screen = juce::Rectangle<float> (404, 198 - 32, 250, 150).transformedBy (juce::AffineTransform::scale (rig.s));
        // The feedback EQ's and PITCH BEND's displays step on with each paint, pointer or not.
        const auto stepsOnAsPainted = delay_repaint::groupArea (delay_repaint::bottom, rig.s);
        // The page's pictures are taken at one moment of its clock, which runs for the moves.
        auto& clock = rig.h.editor().clockFreeze;
        const auto still = [&]
        {
            clock.frozen = true;
            clock.frozenSeconds = 100.0;
            auto picture = page.createComponentSnapshot (page.getLocalBounds());
            clock.frozen = false;
            return picture;
        };
        for (const float x : { 441.25f, 499.75f, 616.75f, 200.0f })
        {
            SCOPED_TRACE (x);
            const auto before = still();
            const auto moved = testing_repaint::record (page, [&] { page.mouseMove (rig.pageEvent (x, x < 400 ? 150 : 320)); });
            const auto after = still();
            EXPECT_FALSE (moved.whole);
            EXPECT_TRUE (screen.expanded (1.0f).getSmallestIntegerContainer().contains (moved.areas.getBounds()));
            int missed = 0, changed = 0;
            for (int y = 0; y < after.getHeight(); ++y)
                for (int px = 0; px < after.getWidth(); ++px)
                    if (before.getPixelAt (px, y) != after.getPixelAt (px, y) && ! stepsOnAsPainted.containsPoint ({ px, y }))
                    {
                        ++changed;
                        missed += moved.areas.containsPoint ({ px, y }) ? 0 : 1;
                    }
            EXPECT_GT (changed, 0);
            EXPECT_EQ (missed, 0);
        }
    }
}

TEST (DelayPageTick, ShowsAPlayingGestureOnlyWhileItOverrides)
{
    DelayPageRig rig (670.0f);
    auto& p = rig.h.processor();
    rig.set (ParamID::feedback, 0.2f);
    int slot = -1;
    for (int i = 0; i < ModulationSlotTable::numSlots && slot < 0; ++i)
        if (juce::String (getModulationSlotParameterId (i)) == ParamID::feedback)
            slot = i;
    ASSERT_GE (slot, 0);

    const float curve[4] { 0.8f, 0.8f, 0.8f, 0.8f };
    p.setGestureCurve (slot, curve, 4);
    p.advanceGestures (512, 48000.0);
    ASSERT_TRUE (p.isSlotOverridden (slot));
    EXPECT_NEAR (rig.page.getDisplayValue (&rig.param (ParamID::feedback)), p.getGesturePlaybackValue (slot), 1.0e-6f);
    EXPECT_GT (rig.page.getDisplayValue (&rig.param (ParamID::feedback)), 0.5f);

    p.setGestureCurve (slot, curve, 0);
    EXPECT_NEAR (rig.page.getDisplayValue (&rig.param (ParamID::feedback)), 0.2f, 1.0e-6f);
}

TEST (DelayPageInput, DragsWheelsAndDoubleClicksAtBothWidths)
{
    for (const float width : { 670.0f, 335.0f })
    {
        SCOPED_TRACE (width);
        DelayPageRig rig (width);
        auto& h = rig.h;
        const float px = rig.s;  // pixels per design unit

        rig.set (ParamID::syncMode, 0.0f);
        struct Drag
        {
            const char* id;
            float x, y, dx, dy;
            bool shift;
            float change;
        };
        const Drag drags[] {
            { ParamID::feedback, 560, 130, 200, 0, false, 1.0f },
            { ParamID::feedback, 560, 130, 200, 0, true, 0.25f },
            { ParamID::delayTime, 460, 130, 0, -100, false, 0.5f },
            { ParamID::saturation, 460, 390, 0, -40, false, 0.2f },
            { ParamID::ducking, 590, 390, 0, -40, false, 0.2f },
        };
        for (const auto& d : drags)
        {
            rig.set (d.id, 0.0f);
            const auto mods = d.shift ? testing_mouse::leftShift : testing_mouse::left;
            h.mouseDown (rig.at (d.x, d.y), mods);
            h.mouseDrag (rig.at (d.x + d.dx / px, d.y + d.dy / px), mods);
            h.mouseUp (rig.at (d.x + d.dx / px, d.y + d.dy / px));
            EXPECT_NEAR (rig.value (d.id), d.change, 0.01f) << d.id << (d.shift ? " shift" : "");
        }

        // Shift pressed mid-drag continues from where the value is, at a quarter of the speed.
        rig.set (ParamID::feedback, 0.0f);
        h.mouseDown (rig.at (560, 130));
        h.mouseDrag (rig.at (560 + 40 / px, 130));
        h.mouseDrag (rig.at (560 + 40 / px, 130), testing_mouse::leftShift);
        EXPECT_NEAR (rig.value (ParamID::feedback), 0.2f, 0.01f);
        h.mouseDrag (rig.at (560 + 80 / px, 130), testing_mouse::leftShift);
        h.mouseUp (rig.at (560 + 80 / px, 130));
        EXPECT_NEAR (rig.value (ParamID::feedback), 0.25f, 0.01f);

        // MIX follows the pointer's place on the meter.
        h.mouseDown (rig.at (500, 70));
        h.mouseDrag (rig.at (412 + 234 * 0.75f, 70));
        h.mouseUp (rig.at (412 + 234 * 0.75f, 70));
        EXPECT_NEAR (rig.value (ParamID::mix), 0.75f, 0.01f);

        // RANGE: 19 px up from 0 is the middle step.
        rig.set (ParamID::driftRange, 0.0f);
        rig.page.tick();
        h.mouseDown (rig.at (450, 560));
        h.mouseDrag (rig.at (450, 560 - 19 / px));
        h.mouseUp (rig.at (450, 560 - 19 / px));
        EXPECT_FLOAT_EQ (rig.value (ParamID::driftRange), 0.5f);

        // Synced, the wheel steps the division and stops at both ends.
        rig.set (ParamID::syncMode, 1.0f);
        auto& division = rig.param (ParamID::noteDivision);
        rig.page.setChoiceIndex (&division, 0);
        rig.wheel (450, 130, 1.0f);
        EXPECT_EQ (rig.page.getChoiceIndex (&division), 0);
        rig.page.setChoiceIndex (&division, 13);
        rig.wheel (450, 130, -1.0f);
        EXPECT_EQ (rig.page.getChoiceIndex (&division), 13);
        rig.wheel (450, 130, 1.0f);
        EXPECT_EQ (rig.page.getChoiceIndex (&division), 12);

        // A double-click on a switch toggles it twice and resets nothing.
        rig.set (ParamID::syncMode, 0.0f);
        rig.set (ParamID::delayTime, 0.7f);
        const float time = rig.value (ParamID::delayTime);
        rig.click (460, 171);
        rig.click (460, 171);
        rig.page.mouseDoubleClick (rig.pageEvent (460, 171, testing_mouse::left, 2));
        EXPECT_EQ (rig.value (ParamID::delayTime), time);
        rig.page.mouseDoubleClick (rig.pageEvent (460, 130, testing_mouse::left, 2));
        EXPECT_FLOAT_EQ (rig.value (ParamID::delayTime), rig.param (ParamID::delayTime).getDefaultValue());
    }
}

// Hosts recording automation see a drag as one gesture and a wheel step as one of its own.
TEST (DelayPageInput, EditsReachTheHostAsWholeGestures)
{
    DelayPageRig rig (670.0f);
    {
        HostGestureLog log (rig.param (ParamID::feedback));
        rig.h.mouseDown (rig.at (560, 130));
        for (int i = 1; i <= 4; ++i)
            rig.h.mouseDrag (rig.at (560.0f + 10.0f * (float) i, 130));
        rig.h.mouseUp (rig.at (600, 130));
        EXPECT_TRUE (log.isOneGesture()) << log.events;
    }
    HostGestureLog log (rig.param (ParamID::saturation));
    rig.wheel (460, 390, 1.0f);
    EXPECT_EQ (log.events, "(v)");
}

TEST (DelayPageInput, DivisionAreaOpensTheMenuOnlyWhenSynced)
{
    DelayPageRig rig (670.0f);
    rig.set (ParamID::syncMode, 0.0f);
    rig.set (ParamID::delayTime, 0.3f);
    rig.click (450, 130);
    EXPECT_FALSE (rig.page.isDivisionMenuOpen());

    rig.set (ParamID::syncMode, 1.0f);
    rig.set (ParamID::noteDivision, 0.5f);
    const float division = rig.value (ParamID::noteDivision);
    rig.click (450, 130);
    EXPECT_TRUE (rig.page.isDivisionMenuOpen());
    rig.click (450, 130);
    EXPECT_FALSE (rig.page.isDivisionMenuOpen());
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (rig.value (ParamID::noteDivision), division);
}

TEST (DelayPageTiles, DropBypassSoloAndLockReachTheProcessor)
{
    DelayPageRig rig (670.0f);
    auto& p = rig.h.processor();
    auto centreOf = [] (int slot) { return delay_chain::slotRect (slot).getCentre(); };

    // Slot 1 onto slot 3.
    rig.h.mouseDown (rig.at (centreOf (1).x, centreOf (1).y));
    rig.h.mouseDrag (rig.at (centreOf (3).x, centreOf (3).y));
    rig.page.tick();
    EXPECT_EQ (rig.page.getTileView().draggedTile, 1);
    rig.h.mouseUp (rig.at (centreOf (3).x, centreOf (3).y));
    EXPECT_EQ (p.delayChainOrder.load(), (delay_chain::Order { 0, 3, 5, 2, 1, 4 }));

    // A drop on its own slot writes the order too.
    p.delayChainOrder.store ({ 0, 2, 3, 5, 1, 4 });
    rig.page.tick();
    p.delayChainOrder.store ({ 0, 1, 2, 3, 4, 5 });
    rig.h.mouseDown (rig.at (centreOf (2).x, centreOf (2).y));
    rig.h.mouseUp (rig.at (centreOf (2).x, centreOf (2).y));
    EXPECT_EQ (p.delayChainOrder.load(), (delay_chain::Order { 0, 2, 3, 5, 1, 4 }));

    auto bypassed = [&p]
    {
        juce::String flags;
        for (auto& b : p.delayStageBypass)
            flags << (b.load() ? "1" : "0");
        return flags;
    };
    rig.click (centreOf (1).x, centreOf (1).y, rightOnly);  // FEEDBACK EQ
    EXPECT_EQ (bypassed(), "001000");
    rig.click (centreOf (2).x, centreOf (2).y, rightCtrl);  // solo DUCKING
    EXPECT_EQ (bypassed(), "111011");
    EXPECT_EQ (rig.page.getTileView().soloStage, 3);
    rig.click (centreOf (2).x, centreOf (2).y, rightCtrl);
    EXPECT_EQ (bypassed(), "001000");

    // Locks: only the blocks whose lock group holds something.
    rig.click (centreOf (0).x, centreOf (0).y, leftCtrl);
    EXPECT_TRUE (p.groupLocks[4].load());
    rig.click (centreOf (1).x, centreOf (1).y, leftCtrl);
    EXPECT_FALSE (p.groupLocks[6].load());
    EXPECT_FALSE (rig.page.getTileView().locked[2]);
}

// The chain order, stage bypass, locks and feedback EQ are no parameters: each edit of them tells the
// host, so that it asks to save before the project closes.
TEST (DelayPageTiles, EditsOutsideTheParametersTellTheHost)
{
    DelayPageRig rig (670.0f);
    rig.h.paint();
    auto centreOf = [] (int slot) { return delay_chain::slotRect (slot).getCentre(); };
    const float eqNodeX = 48.0f + 318.0f * std::log10 (550.0f / 20.0f) / 3.0f;

    struct Edit
    {
        const char* name;
        std::function<void()> make;
    };
    const Edit edits[] {
        { "drop", [&]
          {
              rig.h.mouseDown (rig.at (centreOf (1).x, centreOf (1).y));
              rig.h.mouseDrag (rig.at (centreOf (3).x, centreOf (3).y));
              rig.h.mouseUp (rig.at (centreOf (3).x, centreOf (3).y));
          } },
        { "bypass", [&] { rig.click (centreOf (1).x, centreOf (1).y, rightOnly); } },
        { "solo", [&] { rig.click (centreOf (2).x, centreOf (2).y, rightCtrl); } },
        { "lock", [&] { rig.click (centreOf (0).x, centreOf (0).y, leftCtrl); } },
        { "eq drag", [&]
          {
              rig.page.mouseDown (rig.pageEvent (eqNodeX, 519, testing_mouse::left));
              rig.page.mouseDrag (rig.pageEvent (eqNodeX, 480, testing_mouse::left));
              rig.page.mouseUp (rig.pageEvent (eqNodeX, 480));
          } },
    };

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.name);
        editor_harness::dispatchPendingMessages();
        HostChangeLog log (rig.h.processor());
        edit.make();
        editor_harness::dispatchPendingMessages();
        EXPECT_EQ (log.stateChanges.load(), 1);
    }
}

TEST (DelayPageTiles, TheProcessorWinsOverStaleCopies)
{
    DelayPageRig rig (670.0f);
    auto& p = rig.h.processor();
    auto centre = delay_chain::slotRect (2).getCentre();

    rig.click (centre.x, centre.y, rightCtrl);  // a solo on the page
    ASSERT_EQ (rig.page.getTileView().soloStage, 3);

    // A preset load or restore lands: new order, cleared bypass, a lock.
    p.delayChainOrder.store ({ 0, 1, 2, 3, 4, 5 });
    for (auto& b : p.delayStageBypass)
        b.store (false);
    p.groupLocks[9].store (true);
    rig.page.tick();

    const auto view = rig.page.getTileView();
    EXPECT_EQ (rig.page.getChainOrder(), (delay_chain::Order { 0, 2, 3, 5, 1, 4 }));
    EXPECT_EQ (view.soloStage, -1);
    EXPECT_FALSE (view.bypass[1]);
    EXPECT_TRUE (view.locked[5]);

    // The next user change writes from what was adopted.
    rig.click (centre.x, centre.y, rightOnly);
    EXPECT_TRUE (p.delayStageBypass[3].load());
    EXPECT_FALSE (p.delayStageBypass[0].load());
}

TEST (DelayPagePaint, NarrowPagesPaintAndTheStageIsLit)
{
    DelayPageRig rig (200.0f);
    juce::Image image (juce::Image::ARGB, rig.page.getWidth(), rig.page.getHeight(), true);
    juce::Graphics g (image);
    rig.page.paint (g);
    // Inside the chain stage the warm frame shows; the page's corner stays clear.
    EXPECT_GT (image.getPixelAt (rig.page.getWidth() / 4, rig.page.getHeight() / 8).getAlpha(), 200);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255);
}

// The stage's glows made ahead (on a tick the arrival veil hides the page) are what its paint would
// make: the window shows the very pixels.
TEST (DelayPagePaint, StageGlowsMadeAheadPaintAsIfMadeInThePaint)
{
    auto window = [] (bool ahead)
    {
        DelayPageRig rig (620.0f);
        if (ahead)
            rig.page.prepareStageGlows (1.0f);
        return rig.h.paint();
    };
    EXPECT_TRUE (sameImagePixels (window (true), window (false)));
}

// The frame's rim made a band a tick during a flight is the one the paint would make whole.
TEST (DelayPagePaint, ARimMadeABandAtATimePaintsAsIfMadeInThePaint)
{
    for (const float scale : { 1.0f, 1.5f })
    {
        auto window = [scale] (bool ahead)
        {
            DelayPageRig rig (620.0f);
            if (ahead)
                for (int band = 0; band < 4; ++band)
                    rig.page.prepareRim (scale, 1);
            return rig.h.paint (scale);
        };
        EXPECT_TRUE (sameImagePixels (window (true), window (false))) << "at scale " << scale;
    }
}

// At another size the page's still layers go onto the window's pixels through the clip's rectangles,
// the opaque one copied: the pixels the renderer gives resampling them there, on a pixel or between,
// to a rounding.
TEST (DelayPagePaint, StillLayersLieAtOtherSizesWhereTheRendererPutsThem)
{
    // A ground with a clear rim, and the same over black: the screen's two layers.
    juce::Image layer (juce::Image::ARGB, 90, 70, true);
    {
        juce::Graphics g (layer);
        g.setGradientFill ({ juce::Colour (0xff30aaff), 10, 5, juce::Colour (0x40ff7a1a), 80, 66, false });
        g.fillRoundedRectangle (3.3f, 2.7f, 83, 64, 9);
        g.setColour (juce::Colours::white);
        g.drawText ("SCREEN", juce::Rectangle<int> (8, 20, 70, 20), juce::Justification::centred);
    }
    const auto opaque = overBlack (layer);

    const float scales[] { 0.75f, 1.1f, 1.25f, 1.5f };
    const juce::Point<float> origins[] { { 0, 0 }, { 3, 7 }, { 10.3f, 4.9f }, { 0.45f, 21.7f } };
    for (const auto scale : scales)
        for (const auto origin : origins)
            for (const auto& still : { layer, opaque })
            {
                // A repaint of two rectangles well inside the layer, the opaque one's rim left out.
                const auto corner = (origin * scale).roundToInt();
                juce::RectangleList<int> repainted (juce::Rectangle<int> (6, 5, 60, 30) + corner);
                repainted.add (juce::Rectangle<int> (25, 28, 50, 30) + corner);
                const auto window = [&] (bool laid)
                {
                    juce::Image image (juce::Image::RGB, 140, 120, true);
                    image.clear (image.getBounds(), juce::Colour (0xff101018));
                    juce::LowLevelGraphicsSoftwareRenderer context (image, {}, repainted);
                    juce::Graphics g (context);
                    g.addTransform (juce::AffineTransform::translation (origin).scaled (scale));
                    DelayTerminalUI::ShiftedSprite shifted;
                    if (laid)
                        EXPECT_TRUE (DelayTerminalUI::layPageLayer (g, still, shifted, scale)) << scale;
                    else
                        g.drawImageTransformed (still, juce::AffineTransform::scale (1.0f / scale));
                    return image;
                };
                // A level or two apart where the renderer starts a span of its resampling at a clip edge.
                EXPECT_LE (levelsApart (window (true), window (false), 2).maxLevels, 2)
                    << scale << " at " << origin.toString() << (still.getFormat() == juce::Image::RGB ? ", opaque" : "");
            }
}

TEST (DelayPagePaint, AStillLayerMadeFromPicturesMadeAheadIsTheOneMadeInline)
{
    PixelsAhead::Holder pixels;
    for (const float scale : { 1.0f, 1.5f })
    {
        std::array<juce::Image, 2> layers;
        for (size_t madeAhead = 0; madeAhead < 2; ++madeAhead)
        {
            // A page opened afresh each time, its frame drawn from nothing kept.
            PanelFrameLayerCache::getInstance()->clear();
            pixels->clear();
            DelayPageRig rig (620.0f);
            if (madeAhead == 1)
            {
                DelayTerminalUI::addStillLayerAhead (*pixels, rig.page.getWidth(), rig.page.getHeight(), scale);
                pixels->waitForAll();
                // The screen's ground and the frame's still parts.
                ASSERT_EQ (pixels->drawingsWaiting(), 2u);
            }
            rig.page.prepareStillLayer (scale, 0);
            EXPECT_EQ (pixels->drawingsWaiting(), 0u);
            layers[madeAhead] = rig.page.getStillLayer().createCopy();
        }
        ASSERT_EQ (layers[0].getBounds(), layers[1].getBounds());
        EXPECT_TRUE (sameImagePixels (layers[0], layers[1])) << "at scale " << scale;
    }
    PanelFrameLayerCache::getInstance()->clear();
    pixels->clear();
}

// At another size the rim's still parts, and the still layers and the rim shifted onto the device pixels
// the page's corner falls between, are made on the worker during a flight: the page's paint takes each
// of them, and shows what it shows making them itself.
TEST (DelayPagePaint, LayersMadeAheadForAnotherSizePaintAsIfMadeInThePaint)
{
    PixelsAhead::Holder pixels;
    // At a size the window scales evenly to, the page's corner on a whole pixel across and half past
    // one down (where it opens), and the other way round.
    constexpr float scale = 1.5f;
    for (const auto corner : { juce::Point<int> (140, 65), juce::Point<int> (141, 66) })
    {
        auto window = [&pixels, corner] (bool ahead)
        {
            PanelFrameLayerCache::getInstance()->clear();
            pixels->clear();
            DelayPageRig rig (620.0f);
            rig.page.setTopLeftPosition (corner);
            if (ahead)
            {
                DelayTerminalUI::addRimAhead (*pixels, rig.page.getWidth(), rig.page.getHeight(), scale);
                pixels->waitForAll();
                rig.page.prepareStillLayer (scale, 0);
                rig.page.prepareRim (scale, 0);
                EXPECT_EQ (pixels->drawingsWaiting(), 0u) << "the rim took its still parts";
                rig.page.shiftLayersAhead (scale, devicePixelFraction (rig.page.getPosition().toFloat() * scale));
                pixels->waitForAll();
                EXPECT_EQ (pixels->drawingsWaiting(), 3u);
            }
            auto image = rig.h.paint (scale);
            EXPECT_EQ (pixels->drawingsWaiting(), 0u) << "the paint took each layer shifted, corner " << corner.toString();
            return image;
        };
        EXPECT_TRUE (sameImagePixels (window (true), window (false))) << "corner " << corner.toString();
    }
    PanelFrameLayerCache::getInstance()->clear();
    pixels->clear();
}
