/*
 * Shows grains running through a lane and edits two parameters on it, one with horizontal and one
 * with vertical drags, plus a sync box. Each timer tick hands the current look to the grains layer
 * ahead of time and asks for a repaint. Paint takes one set of readings and stacks the body,
 * grains, crosshair, arrows, captions and gesture marks from it. Body and captions are kept
 * layers, and the captions are cleared when what they show changes. The mouse handlers write
 * through two gestures, which mouseUp ends.
 */
#include "ui/pages/mood/MoodGrainLane.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/pages/mood/MoodColours.h"
#include "ui/pages/mood/MoodControlTexts.h"
#include "ui/pages/mood/MoodLaneMath.h"
#include "ui/pages/mood/MoodParameterAccess.h"
#include "ui/render/WindowLayers.h"

#include <cmath>

namespace
{
// A filled arrow head pointing left (0), right (1), up (2) or down (3).
void drawLaneArrow (juce::Graphics& g, float x, float y, int direction, float s)
{
    const juce::Point<float> d[] { { -1.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, -1.0f }, { 0.0f, 1.0f } };
    const auto dir = d[juce::jlimit (0, 3, direction)];
    // A quarter turn from dir, giving the base's direction. The tip lies s ahead of the point, and
    // the base 0.5 s behind it and 0.8 s to each side.
    const juce::Point<float> across (-dir.y, dir.x);
    juce::Path p;
    p.addTriangle (x + dir.x * s, y + dir.y * s, x - dir.x * 0.5f * s + across.x * 0.8f * s, y - dir.y * 0.5f * s + across.y * 0.8f * s,
                   x - dir.x * 0.5f * s - across.x * 0.8f * s, y - dir.y * 0.5f * s - across.y * 0.8f * s);
    g.fillPath (p);
}

// Also measured to place the gesture dots and the length reading, so those follow a change of size
// or spacing.
juce::Font laneCaptionFont()
{
    return getThemeFont (7.6f, true).withExtraKerningFactor (0.2f);
}
} // namespace

MoodGrainLane::MoodGrainLane (QuarnelleAudioProcessor* p) : processor (p)
{
    setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
}

MoodGrainLane::~MoodGrainLane()
{
    stopTimer();
}

bool MoodGrainLane::isClockSynced() const
{
    // Without a processor the lane counts as unsynced.
    return processor != nullptr && mood_params::isOn (*processor, ParamID::moodClockSync);
}

void MoodGrainLane::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
    // Hidden, the thread is let go; the next paint in a window starts it again.
    if (! isVisible())
        grains.stop();
}

void MoodGrainLane::timerCallback()
{
    // A frozen clock stops both the preparing and the repainting.
    if (isEditorClockFrozen (this))
        return;
    // Before the repaint, so work on the grains is asked for ahead of the paint that shows them.
    prepareAhead();
    repaint();
}

void MoodGrainLane::prepareAhead()
{
    // The same limits as in paint. The null test must come before takeReadings, which uses the
    // processor unchecked.
    if (processor != nullptr && getWidth() >= 12 && getHeight() >= 12)
        grains.prepare (grainsLook (takeReadings()), getLocalBounds(), *this);
}

// Gathers what drawGrains needs as plain values, the accent as a number. The tick and the paint
// both build it here, so the same readings and size give the same look.
MoodGrainLane::GrainsLook MoodGrainLane::grainsLook (const Readings& r) const
{
    const auto lane = mood_lane::laneGeometry (getWidth(), getHeight());
    GrainsLook look;
    look.lane = { 20, 15, (int) lane.laneW, (int) lane.laneH };
    look.laneW = lane.laneW;
    // The lane's width stands for 2200 ms: a 220 ms grain in a 330 px lane is 33 px wide. The
    // shortest grains keep 1.5 px so that they can still be seen.
    look.blockW = juce::jmax (r.lengthMs * lane.laneW / 2200.0f, 1.5f);
    // Leaves 2.5 px between rows as long as the rows are at least 5 px high.
    look.blockH = juce::jmax (lane.rowH - 2.5f, 2.5f);
    look.rowH = lane.rowH;
    look.intervalMs = r.intervalMs;
    look.accent = accentColour.getARGB();
    return look;
}

// Uses nothing of the component beyond its arguments: the same look and time give the same
// picture. The time is in seconds, the onsets are worked out in milliseconds.
void MoodGrainLane::drawGrains (juce::Graphics& g, const GrainsLook& look, double t)
{
    juce::Graphics::ScopedSaveState saved (g);
    // Grains that run over the lane's ends are cut here instead of being trimmed one by one.
    g.reduceClipRegion (look.lane);
    // A fast clock starts a hundred grains in the lane: one shape for every body, one fill for the
    // edges. The bodies stack, so overlapping grains read as a denser wash.
    juce::Path grainShape;
    grainShape.addRoundedRectangle (0.0f, 0.0f, look.blockW, look.blockH, 2.0f);
    juce::RectangleList<float> edges;
    const juce::Colour accent (look.accent);
    g.setColour (accent.withAlpha (0.15f));
    for (const auto& onset : mood_lane::grainOnsets (t * 1000.0, look.intervalMs, look.laneW, look.blockW))
    {
        const auto y = 16.0f + (float) onset.row * look.rowH;
        bounded_fill::fillPath (g, grainShape, juce::AffineTransform::translation (onset.x, y));
        // Added without a search for overlaps, which would cost more with every grain already in
        // the list.
        edges.addWithoutMerging ({ onset.x, y, 1.4f, look.blockH });
    }
    // Filled after the loop, so no grain's body covers the bright leading edge of another.
    g.setColour (accent.withAlpha (0.85f));
    g.fillRectList (edges);
}

// The caller must have checked the processor. Clock and length are brought to 0..1 before they
// become times, and paint takes the set once so that grains and captions cannot disagree within a
// frame.
MoodGrainLane::Readings MoodGrainLane::takeReadings() const
{
    Readings r;
    r.synced = isClockSynced();
    r.clock = juce::jlimit (0.0f, 1.0f, mood_params::shown (*processor, ParamID::moodClock) / 100.0f);
    const auto l = juce::jlimit (0.0f, 1.0f, mood_params::shown (*processor, ParamID::moodLength) / 100.0f);
    r.intervalMs = mood_lane::grainIntervalMs (r.clock, r.synced, processor->hostBpm.load());
    r.lengthMs = mood_lane::grainLengthMs (l);
    r.clockPlays = mood_params::gesturePlaying (*processor, ParamID::moodClock);
    r.lengthPlays = mood_params::gesturePlaying (*processor, ParamID::moodLength);
    return r;
}

void MoodGrainLane::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    if (W < 12 || H < 12 || processor == nullptr)
        return;

    const auto lane = mood_lane::laneGeometry (W, H);
    const auto area = getLocalBounds();
    // The captures are copies, so the drawing does not lean on paint's locals. The body has no
    // lettering and returns at once when asked for text.
    body.draw (g, area, accentColour, [W, H, lane] (juce::Graphics& lg, juce::Colour accent, bool text)
    {
        if (text)
            return;
        lg.setGradientFill ({ juce::Colour (0xff061a2c).withAlpha (0.75f), 0.0f, 0.0f, juce::Colour (0xff02040e).withAlpha (0.85f), 0.0f,
                              (float) H, false });
        lg.fillRoundedRectangle ({ 0.5f, 0.5f, (float) W - 1.0f, (float) H - 1.0f }, 6.0f);
        // Seven thin lines part the lane into eight rows, spaced by the rowH that also places the
        // grains.
        lg.setColour (accent.withAlpha (0.045f));
        for (int i = 1; i < 8; ++i)
            lg.fillRect (21.0f, 15.0f + (float) i * lane.rowH, lane.laneW - 2.0f, 1.0f);
    });

    const auto r = takeReadings();
    const auto shown = grainsLook (r);
    // Over the whole widget: its corner lies on a device pixel at every size, the lane's may not.
    grains.draw (g, area, shown, *this);

    // The crosshair is for hovering and goes away while a button is held.
    if (pointer.has_value() && ! isMouseButtonDown())
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (shown.lane);
        const auto m = *pointer;
        g.setColour (accentColour.withAlpha (0.24f));
        g.fillRect (m.x - 0.5f, 15.0f, 1.0f, lane.laneH);
        g.fillRect (20.0f, m.y - 0.5f, lane.laneW, 1.0f);
    }

    paintArrows (g);
    const bool active = pointer.has_value() || isMouseButtonDown();
    const auto bpm = processor->hostBpm.load();
    // Checked in two steps: the numbers first, which is cheap, and the strings only when a number
    // has moved. Whatever else paintAxes comes to depend on must join both the key and the look,
    // or the kept captions would go stale.
    const LookKey key { r.clock, r.intervalMs, r.lengthMs, (double) bpm, r.synced, active, r.lengthPlays };
    if (! keptKey.has_value() || ! (*keptKey == key))
    {
        keptKey = key;
        const auto look = mood_lane::clockText (r.clock, r.synced, bpm) + "\n" + mood_texts::formatMilliseconds (r.lengthMs) + "\n"
                          + mood_lane::overlapText (r.intervalMs, r.lengthMs) + (mood_lane::grainsOverlap (r.intervalMs, r.lengthMs) ? "+" : "-")
                          + (r.synced ? "S" : "") + (active ? "A" : "") + (r.lengthPlays ? "L" : "");
        // Small changes may read the same: 120.2 ms and 120.4 ms both show as 120 ms, so if the
        // other readings hold too, the captions are kept.
        if (look != keptLook)
        {
            keptLook = look;
            axes.clear();
        }
    }
    axes.draw (g, area, accentColour, [this, r] (juce::Graphics& lg, juce::Colour accent, bool text) { paintAxes (lg, r, accent, text); });
    // Drawn outside the kept layer, on every paint, as is the frame below.
    paintGestureDots (g, r);

    if (r.clockPlays || r.lengthPlays)
        drawGestureFrame (*this, g, { 0.5f, 0.5f, (float) W - 1.0f, (float) H - 1.0f }, 6.0f, 1.7f);
}

void MoodGrainLane::paintArrows (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    const auto lane = mood_lane::laneGeometry (W, H);
    const bool active = pointer.has_value() || isMouseButtonDown();
    // Untouched, the arrows pulse to invite a drag.
    const auto pulse = touched ? 0.36f : 0.36f + 0.26f * (0.5f + 0.5f * (float) std::sin (2.4 * editorAnimationTime (this)));
    // The same limit as in clockCaptionBox, so the two arrows stay on either side of the caption.
    // Change both together.
    const auto span = juce::jmin (lane.laneW, 178.0f);
    // Hovering or holding a button overrides the pulse, which moves between 0.36 and 0.62.
    g.setColour (accentColour.withAlpha (active ? 0.9f : pulse));
    drawLaneArrow (g, 23.0f, (float) H - 7.5f, 0, 3.4f);
    drawLaneArrow (g, span + 17.0f, (float) H - 7.5f, 1, 3.4f);
    drawLaneArrow (g, 10.0f, 20.0f, 2, 3.4f);
    drawLaneArrow (g, 10.0f, lane.laneH + 10.0f, 3, 3.4f);
}

namespace
{
// LENGTH runs up the left side.
juce::AffineTransform lengthAxisTurn (float laneH)
{
    // A quarter turn anticlockwise about the lane's middle height, as 15 + laneH / 2 equals (laneH
    // + 30) / 2. Text laid out level then reads from bottom to top.
    return juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 10.0f, (laneH + 30.0f) / 2.0f);
}

juce::Rectangle<int> lengthCaptionBox (float laneH)
{
    const auto m = (laneH + 30.0f) / 2.0f;
    const auto b = juce::jmax (laneH - 26.0f, 40.0f);
    return mood_colours::truncatedBox (10.0f - b / 2.0f, m - 6.0f, b, 12.0f);
}

juce::Rectangle<int> clockCaptionBox (float laneW, int H)
{
    // The box ends at span + 11, which leaves room for the right arrow centred at span + 17.
    const auto span = juce::jmin (laneW, 178.0f);
    return mood_colours::truncatedBox (29.0f, (float) H - 13.5f, span - 18.0f, 12.0f);
}
} // namespace

// Does one of two passes per call: shapes when text is false, lettering when it is true. The
// shapes pass returns early, so new lettering belongs below that return.
void MoodGrainLane::paintAxes (juce::Graphics& g, const Readings& r, juce::Colour accent, bool text)
{
    const auto W = getWidth(), H = getHeight();
    const auto lane = mood_lane::laneGeometry (W, H);
    const bool active = pointer.has_value() || isMouseButtonDown();
    const auto sync = mood_lane::laneSyncBox (W).toFloat();
    if (! text)
    {
        if (r.synced)
        {
            g.setColour (accent.withAlpha (0.22f));
            g.fillRoundedRectangle (sync, 3.0f);
        }
        g.setColour (accent.withAlpha (r.synced ? 0.85f : 0.3f));
        g.drawRoundedRectangle (sync, 3.0f, 1.0f);
        // The outer border brightens with the pointer, and this is why the active flag is part of
        // the key in paint.
        g.setColour (accent.withAlpha (active ? 0.5f : 0.26f));
        g.drawRoundedRectangle ({ 0.5f, 0.5f, (float) W - 1.0f, (float) H - 1.0f }, 6.0f, 1.0f);
        return;
    }

    const auto captionAlpha = active ? 0.88f : 0.62f;
    const auto readingFont = getThemeFont (8.6f, true);
    const auto reading = mood_colours::pale.withAlpha ((juce::uint8) 0xf0);

    // CLOCK along the bottom.
    const auto clockBox = clockCaptionBox (lane.laneW, H);
    g.setFont (laneCaptionFont());
    g.setColour (accent.withAlpha (captionAlpha));
    g.drawText ("CLOCK", clockBox, juce::Justification::centredLeft, false);
    g.setFont (readingFont);
    g.setColour (reading);
    g.drawText (mood_lane::clockText (r.clock, r.synced, processor->hostBpm.load()), clockBox, juce::Justification::centredRight, false);

    {
        juce::Graphics::ScopedSaveState saved (g);
        // The turn holds until the saved state is restored at the end of this block, so the texts
        // after it are level again.
        g.addTransform (lengthAxisTurn (lane.laneH));
        const auto box = lengthCaptionBox (lane.laneH);
        g.setFont (laneCaptionFont());
        g.setColour (accent.withAlpha (captionAlpha));
        g.drawText ("LENGTH", box, juce::Justification::centredLeft, false);
        // A short lane leaves the reading less room than the caption (and its dot) and it would share: it shrinks.
        const auto readingBox = box.withTrimmedLeft ((int) laneCaptionFont().getStringWidthFloat ("LENGTH") + (r.lengthPlays ? 12 : 8));
        const auto length = mood_texts::formatMilliseconds (r.lengthMs);
        g.setFont (getThemeFont (shrunkFontSize (length, (float) readingBox.getWidth(), 8.6f, 6.0f), true));
        g.setColour (reading);
        g.drawText (length, readingBox, juce::Justification::centredRight, false);
    }

    g.setFont (getThemeFont (8.4f, true).withExtraKerningFactor (0.12f));
    const bool overlap = mood_lane::grainsOverlap (r.intervalMs, r.lengthMs);
    // The colour tells overlapping grains (accent) from separate ones (violet).
    g.setColour ((overlap ? accent : mood_colours::violet).withAlpha ((juce::uint8) 0xed));
    g.drawText (mood_lane::overlapText (r.intervalMs, r.lengthMs), juce::Rectangle<float> (20.0f, 1.0f, juce::jmax (lane.laneW - 38.0f, 40.0f), 13.0f),
                juce::Justification::centred, false);

    g.setFont (getThemeFont (7.0f, true).withExtraKerningFactor (0.14f));
    g.setColour (r.synced ? mood_colours::pale : accent.withAlpha (0.55f));
    g.drawText ("SYNC", sync, juce::Justification::centred, false);
}

void MoodGrainLane::paintGestureDots (juce::Graphics& g, const Readings& r)
{
    const auto lane = mood_lane::laneGeometry (getWidth(), getHeight());
    if (r.clockPlays)
    {
        const auto clockBox = clockCaptionBox (lane.laneW, getHeight());
        // The dot's centre sits 6 px past the caption and halfway down the 12 px box.
        drawGestureDot (*this, g, 29.0f + laneCaptionFont().getStringWidthFloat ("CLOCK") + 6.0f, (float) clockBox.getY() + 6.0f, 2.4f);
    }
    if (r.lengthPlays)
    {
        juce::Graphics::ScopedSaveState saved (g);
        // The same turn and box as the caption's, so the dot follows it up the side. paintAxes
        // keeps 12 px free after the caption while LENGTH plays, and the dot ends 8.4 px past it.
        g.addTransform (lengthAxisTurn (lane.laneH));
        const auto box = lengthCaptionBox (lane.laneH);
        drawGestureDot (*this, g, (float) box.getX() + laneCaptionFont().getStringWidthFloat ("LENGTH") + 6.0f, (float) box.getY() + 6.0f, 2.4f);
    }
}

void MoodGrainLane::mouseMove (const juce::MouseEvent& e)
{
    // Noted before pointer is set, since afterwards an arrival could not be told from a move.
    const bool entered = ! pointer.has_value();
    pointer = e.position;
    // The lane is repainted on every tick of its timer: a hand moving over it shows there, within the
    // frame, rather than in a paint of its own for every move.
    if (entered || ! isTimerRunning() || isEditorClockFrozen (this))
        repaint();
}

void MoodGrainLane::mouseExit (const juce::MouseEvent&)
{
    // An empty pointer removes the crosshair and, with no button held, dims the arrows and
    // captions.
    pointer.reset();
    repaint();
}

void MoodGrainLane::mouseDown (const juce::MouseEvent& e)
{
    // Ends whatever an earlier press or wheel step may have left open, so that this press starts
    // with fresh gestures.
    clockGesture.end();
    lengthGesture.end();
    // Set before the null test, so mouseDrag never sees the answer of an earlier press.
    syncClick = mood_lane::laneSyncBox (getWidth()).contains (e.getPosition());
    if (processor == nullptr)
        return;
    if (syncClick)
    {
        mood_params::writeNormalised (*processor, clockGesture, ParamID::moodClockSync, isClockSynced() ? 0.0f : 1.0f, true);
        repaint();
        return;
    }
    // Ends the arrows' pulse from the first press outside the sync box.
    touched = true;
    // Drags are worked out from these starting values, not added up move by move, so a hand that
    // returns to where it began brings the values back.
    startClock = mood_params::raw (*processor, ParamID::moodClock);
    startLength = mood_params::raw (*processor, ParamID::moodLength);
}

void MoodGrainLane::mouseDrag (const juce::MouseEvent& e)
{
    if (syncClick || processor == nullptr)
        return;
    const auto offset = e.getOffsetFromDragStart();
    // Dragging left raises the clock, and the full width is worth 100: from 40, a move of 30 px
    // left in a 200 px wide lane gives 55. Dragging up raises the length in the same way over the
    // height. The jmax avoids a division by zero.
    const auto clock = juce::jlimit (0.0f, 100.0f, startClock - (float) offset.x / (float) juce::jmax (1, getWidth()) * 100.0f);
    const auto length = juce::jlimit (0.0f, 100.0f, startLength - (float) offset.y / (float) juce::jmax (1, getHeight()) * 100.0f);
    // A parameter joins the drag's gestures once the drag moves it.
    if (offset.x != 0 || clockGesture.isOpen())
        mood_params::writePlain (*processor, clockGesture, ParamID::moodClock, clock, false);
    // An open gesture keeps writing even at offset 0; otherwise a drag back to its start would
    // leave the last moved value in place.
    if (offset.y != 0 || lengthGesture.isOpen())
        mood_params::writePlain (*processor, lengthGesture, ParamID::moodLength, length, false);
}

void MoodGrainLane::mouseUp (const juce::MouseEvent&)
{
    // Runs after every press, including ones that opened no gesture, such as a click without a
    // drag.
    clockGesture.end();
    lengthGesture.end();
}

void MoodGrainLane::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Passes over sideways scrolling, which would otherwise count as a step down.
    if (std::abs (wheel.deltaY) < 0.0001f || processor == nullptr)
        return;
    // Two units per event whatever the wheel's speed, counted from the shown value. The wheel
    // moves the clock alone.
    const auto v = mood_params::shown (*processor, ParamID::moodClock) + (wheel.deltaY > 0.0f ? 2.0f : -2.0f);
    mood_params::writePlain (*processor, clockGesture, ParamID::moodClock, juce::jlimit (0.0f, 100.0f, v), true);
}
