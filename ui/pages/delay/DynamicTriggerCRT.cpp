/*
 * Draws a tube-shaped gate display and turns mouse gestures on it into threshold, mix and envelope
 * shares. A timer tick advances the animated levels and asks for a repaint. Painting works out the
 * layout from the current size and stores it, and the curve bending, hit tests and drags then read
 * that stored layout, so the mouse works against what was last painted. A press picks a drag mode
 * from the spot under the pointer, drag events change the values for that mode, and the release
 * clears it. Everything painted or hit-tested depends on which of the two views is showing.
 */
#include "ui/pages/delay/DynamicTriggerCRT.h"

#include "ui/kit/EditorClock.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"

#include <cmath>

namespace
{
const juce::Colour paper (0xFFF0ECDF), ink (0xFF000000), crtRust (0xFFC8641E), sand (0xFFD7AF82), brown (0xFFC87832);

// Tests a 16 by 16 px square centred on the handle, borders included, rather than a circle: a
// point 8 px off on both axes still hits.
bool near (juce::Point<float> p, juce::Point<float> handle) { return std::abs (p.x - handle.x) <= 8 && std::abs (p.y - handle.y) <= 8; }

void drawBoxText (juce::Graphics& g, const juce::String& text, float x, float y, float w, float h, juce::Justification j)
{
    // The box is rounded to whole pixels, and the final false turns off the ellipsis for text that
    // is too wide.
    g.drawText (text, juce::Rectangle<float> (x, y, w, h).toNearestInt(), j, false);
}

// Here c is the centre and d the diameter, so the ellipse's box starts half a diameter up and to
// the left.
void disc (juce::Graphics& g, juce::Point<float> c, float d, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (c.x - d / 2, c.y - d / 2, d, d);
}
} // namespace

DynamicTriggerCRT::DynamicTriggerCRT()
{
    startTimer (intervalMs);
}

// Stores the pointers without taking ownership and sends nothing at this point; values go out only
// from mouseDrag. Null is allowed for each one and simply means that value is not passed on. A
// parameter given here has to outlive its use by later drags.
void DynamicTriggerCRT::setParameters (juce::AudioProcessorParameter* threshold, juce::AudioProcessorParameter* attack,
                                       juce::AudioProcessorParameter* release) noexcept
{
    thresholdParameter = threshold;
    attackParameter = attack;
    releaseParameter = release;
}

void DynamicTriggerCRT::visibilityChanged()
{
    // The component is passed twice, once as the component and once as its timer. The Timer base
    // is private, so that conversion works only from inside the class.
    VisibilityTimer::followVisibleFlag (*this, *this, intervalMs);
}

void DynamicTriggerCRT::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this, intervalMs);
}

void DynamicTriggerCRT::tick()
{
    // Without focus the whole tick is skipped, so the levels stand still and the countdown for the
    // mix label pauses too.
    if (! isEditorWindowFocused (this))
        return;
    // The step of 0.016 s matches intervalMs; change both together or the animation runs at a
    // different speed from the clock.
    activity = stepTriggerActivity (activity, 0.016f);
    // Zero ticks means no countdown is running, so a highlight set by mouseDown stays on until
    // mouseUp starts one. The flag drops on the tick that brings the count from 1 to 0.
    if (mixHighlightTicks > 0 && --mixHighlightTicks == 0)
        mixHighlight = false;
    repaint();
}

//==============================================================================
juce::Point<float> DynamicTriggerCRT::bent (float px, float py) const noexcept
{
    // Pulls a point towards the centre of the screen by 8 % of its offset times the squared
    // normalised distance, which rounds the sides and draws in the corners. With w = 200 the
    // middle of the right edge (nx 1, ny 0, r2 1) moves in by 8 px, while a corner (r2 2) moves 16
    // px sideways. The centre stays put. Width and height must not be zero, since both halves are
    // divisors.
    const float hw = layout.w / 2, hh = layout.h / 2;
    const float cx = layout.x + hw, cy = layout.y + hh;
    const float nx = (px - cx) / hw, ny = (py - cy) / hh, r2 = nx * nx + ny * ny;
    return { px - 0.08f * r2 * nx * hw, py - 0.08f * r2 * ny * hh };
}

void DynamicTriggerCRT::addBentLine (juce::Path& path, juce::Point<float> from, juce::Point<float> to, int steps, bool join) const
{
    // The straight line is sampled at steps + 1 points and each is bent, because bending the two
    // ends alone would leave a straight line. steps must be above zero. With join the first point
    // continues the current subpath, which lets several edges form one closed outline.
    for (int i = 0; i <= steps; ++i)
    {
        const auto q = from + (to - from) * ((float) i / (float) steps);
        const auto b = bent (q.x, q.y);
        if (i == 0 && ! join)
            path.startNewSubPath (b);
        else
            path.lineTo (b);
    }
}

std::array<juce::Point<float>, 3> DynamicTriggerCRT::envelopePoints (float xs, float length, float top, float base, float right) const noexcept
{
    // The three shares divide the length as 30 % attack, 30 % hold and 40 % release, each point
    // starting from the one before. With a length of 100 and all shares at 0.5, a lies at xs + 15,
    // b at xs + 30 and c at xs + 50. Moving attack therefore shifts the later points as well, and
    // the last one is held at the right limit.
    const juce::Point<float> a (xs + 0.3f * length * shares.attack, top);
    const juce::Point<float> b (a.x + 0.3f * length * shares.hold, top);
    const juce::Point<float> c (juce::jmin (right, b.x + 0.4f * length * shares.release), base);
    return { a, b, c };
}

void DynamicTriggerCRT::paint (juce::Graphics& g)
{
    // Has to come before any drawing, since bent and the sub-painters read this member. It also
    // serves spotAt and the drags until the next paint.
    layout = triggerLayout ((float) getWidth(), (float) getHeight());
    if (layout.isEmpty())
        return;
    const float x = layout.x, y = layout.y, w = layout.w, h = layout.h;

    // The four edges run clockwise, each joined to the last, so that the outline is a single
    // closed shape usable both as a clip and as a stroke.
    juce::Path screen;
    addBentLine (screen, { x, y }, { x + w, y }, 30, false);
    addBentLine (screen, { x + w, y }, { x + w, y + h }, 30, true);
    addBentLine (screen, { x + w, y + h }, { x, y + h }, 30, true);
    addBentLine (screen, { x, y + h }, { x, y }, 30, true);
    screen.closeSubPath();

    {
        // Limits the clip to this block. The outline and the lamp strip below are drawn after it
        // is restored, as half of the outline's stroke and the whole strip lie outside the screen
        // path.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (screen);
        g.fillAll (paper);

        // One spacing, a tenth of the height, serves both directions, so cells are square before
        // bending. Lines start one step in and stop before the far edge, where the outline is
        // drawn.
        const float grid = h / 10;
        juce::Path lines;
        for (float gx = x + grid; gx < x + w; gx += grid)
            addBentLine (lines, { gx, y }, { gx, y + h }, 20, false);
        for (float gy = y + grid; gy < y + h; gy += grid)
            addBentLine (lines, { x, gy }, { x + w, gy }, 20, false);
        g.setColour (ink.withAlpha (0.6f));
        g.strokePath (lines, juce::PathStrokeType (0.5f));

        // A higher threshold sits higher on the screen: at 0.45 the line lies 55 % of the way
        // down. spotAt and paintScope use the same formula, and all three must agree for the line
        // to be grabbed where it is seen.
        const float ty = y + (1 - triggerThreshold) * h;
        juce::Path band;
        addBentLine (band, { x, y }, { x + w, y }, 30, false);
        // Runs right to left, so that joining it to the top edge encloses the area above the
        // threshold without crossing over.
        addBentLine (band, { x + w, ty }, { x, ty }, 30, true);
        band.closeSubPath();
        g.setColour (juce::Colour (0xFFD2AA78).withAlpha (0.12f));
        g.fillPath (band);

        if (showEnvelopeView)
            paintEnvelope (g);
        else
            paintScope (g);

        // The label shows during a mix drag and for the countdown after it. mouseDrag does not
        // update pointerX and pointerY, so the label stays beside the press position while the
        // value changes.
        if (! showEnvelopeView && (mixHighlight || crtDragMode == TriggerDrag::mix))
        {
            const auto font = getThemeFontPlain (10, true);
            const auto label = TriggerText::mix (triggerMix);
            const float tw = font.getStringWidthFloat (label);
            g.setColour (paper.withAlpha (0.85f));
            g.fillRoundedRectangle (pointerX + 8, pointerY - 8, tw + 10, 16, 4);
            g.setFont (font);
            g.setColour (juce::Colour (0xFFB45A14).withAlpha (0.8f));
            drawBoxText (g, label, pointerX + 12, pointerY - 7, tw + 4, 14, juce::Justification::centredLeft);
        }

        // The inset covers the bottom right corner of the screen, from the box corner to the
        // screen's own edges, and is bent like them so that the borders follow each other.
        juce::Path inset;
        const float bx = layout.boxX, by = layout.boxY;
        addBentLine (inset, { bx, by }, { x + w, by }, 16, false);
        addBentLine (inset, { x + w, by }, { x + w, y + h }, 16, true);
        addBentLine (inset, { x + w, y + h }, { bx, y + h }, 16, true);
        addBentLine (inset, { bx, y + h }, { bx, by }, 16, true);
        inset.closeSubPath();
        g.setColour (juce::Colour (0xEDEEEAE0));
        g.fillPath (inset);
        // The cast selects the overload that takes alpha as 0 to 255; the float overload expects 0
        // to 1, and a plain int would be ambiguous between the two. 0x66 is 102 of 255, or 40 %.
        g.setColour (ink.withAlpha ((juce::uint8) 0x66));
        g.strokePath (inset, juce::PathStrokeType (1));
        // Narrows the clip further, to the part of the inset inside the screen. This state is
        // destroyed before the outer one, so the two clips unwind in the right order.
        juce::Graphics::ScopedSaveState insetState (g);
        g.reduceClipRegion (inset);
        const juce::Rectangle<float> mini (bx + 4, by + 4, x + w - bx - 7, y + h - by - 11);
        // The inset shows whichever view the main screen does not.
        if (showEnvelopeView)
            paintMiniScope (g, mini);
        else
            paintMiniEnvelope (g, mini);
    }

    g.setColour (ink);
    g.strokePath (screen, juce::PathStrokeType (2));

    juce::Path strip;
    // The strip starts 2 px below the screen and is layout.pad high. Its points lie beyond the
    // screen's lower edge, so bent pulls them up a little more than that edge.
    const float top = y + h + 2, bottom = top + layout.pad;
    addBentLine (strip, { x, top }, { x + w, top }, 30, false);
    addBentLine (strip, { x + w, bottom }, { x, bottom }, 30, true);
    strip.closeSubPath();
    g.strokePath (strip, juce::PathStrokeType (1.5f));
    const juce::uint32 lamps[] { 0xFF1A0A5E, 0xFFE8D42A, 0xFFF0A0C8, 0xFF2060E0 };
    for (int i = 0; i < 4; ++i)
    {
        // Only the top left corner of each lamp is bent; the rectangles themselves stay upright at
        // 7 by 5 px.
        const auto at = bent (x + 0.3f * w + 7.0f * (float) i, top + 1);
        g.setColour (juce::Colour (lamps[i]));
        g.fillRect (at.x, at.y, 7.0f, 5.0f);
    }
}

void DynamicTriggerCRT::paintScope (juce::Graphics& g) const
{
    const float x = layout.x, y = layout.y, w = layout.w, h = layout.h;
    std::array<juce::Point<float>, TriggerActivity::numBars> points;
    // Bar i sits in the middle of the i-th of 80 equal columns. A level of 0.5 reaches 95 % of the
    // height, and from about 0.53 upwards the curve is held at the top edge. The limit is applied
    // before bending, so capped points still follow the curved edge.
    for (int i = 0; i < TriggerActivity::numBars; ++i)
        points[(size_t) i] = bent (x + ((float) i + 0.5f) * w / 80, juce::jmax (y, y + h - 1.9f * h * activity.shown[(size_t) i]));

    // Quadratic segments through each point's midpoints.
    auto smooth = [&points] (juce::Path& path, int from, int to, bool join)
    {
        const auto mid = [&points] (int i) { return (points[(size_t) i] + points[(size_t) i + 1]) * 0.5f; };
        if (join)
            path.lineTo (points[(size_t) from]);
        else
            path.startNewSubPath (points[(size_t) from]);
        // Each point is the control point of a curve ending halfway to its neighbour, so
        // consecutive curves meet without a kink. The last bar has no neighbour and ends on
        // itself; calling mid for it would read past the array.
        for (int i = from + 1; i <= to; ++i)
            path.quadraticTo (points[(size_t) i], i < TriggerActivity::numBars - 1 ? mid (i) : points[(size_t) i]);
    };

    juce::Path area;
    // Starts at the bottom left corner and joins the curve to it, so that closing the path along
    // the bottom gives a fillable area.
    area.startNewSubPath (bent (x, y + h));
    smooth (area, 0, TriggerActivity::numBars - 1, true);
    area.lineTo (bent (x + w, y + h));
    area.closeSubPath();
    g.setColour (sand.withAlpha ((juce::uint8) 0x59));
    g.fillPath (area);

    const float ty = y + (1 - triggerThreshold) * h;
    const float m = triggerMix;
    // The part below the threshold gets brighter and more opaque as the mix rises: at 0.3 the
    // colour is 130, 62, 36 with alpha 0.30, at 1 it is 200, 90, 50 with alpha 0.65. For a mix
    // from 0 to 1 the channels stay within a byte.
    const juce::Colour low ((juce::uint8) (int) (100 + 100 * m), (juce::uint8) (int) (50 + 40 * m), (juce::uint8) (int) (30 + 20 * m),
                            0.15f + 0.5f * m);
    int start = 0;
    // Splits the curve into runs of neighbouring bars on the same side of the threshold, because
    // one stroke can have only one colour and width. Smaller y is higher up, and the threshold is
    // bent at each bar's x to compare like with like. Every pass takes at least one bar, so the
    // loop ends.
    while (start < TriggerActivity::numBars)
    {
        const bool above = points[(size_t) start].y < bent (points[(size_t) start].x, ty).y;
        int end = start;
        while (end + 1 < TriggerActivity::numBars
               && (points[(size_t) end + 1].y < bent (points[(size_t) end + 1].x, ty).y) == above)
            ++end;
        juce::Path run;
        smooth (run, start, end, false);
        if (above)
        {
            g.setColour (ink);
            g.strokePath (run, juce::PathStrokeType (1.5f));
        }
        else
        {
            g.setColour (low);
            g.strokePath (run, juce::PathStrokeType (1.0f));
        }
        start = end + 1;
    }

    juce::Path threshold, dashed;
    addBentLine (threshold, { x, ty }, { x + w, ty }, 30, false);
    const float dashes[] { 4, 3 };
    // createDashedStroke produces the outline of the dashes, 4 px on and 3 px off, which is why
    // the result is filled and not stroked.
    juce::PathStrokeType (1).createDashedStroke (dashed, threshold, dashes, 2);
    g.setColour (crtRust.withAlpha ((juce::uint8) 0x80));
    g.fillPath (dashed);
    const auto L = bent (x, ty);
    juce::Path handle;
    handle.addTriangle (L.x, L.y - 4, L.x + 8, L.y, L.x, L.y + 4);
    g.setColour (crtRust.withAlpha ((juce::uint8) 0xCC));
    g.fillPath (handle);
    g.setFont (getThemeFontPlain (8, true));
    g.setColour (juce::Colour (0x99B45A14));
    drawBoxText (g, TriggerText::thresholdDb (triggerThreshold), L.x + 10, L.y - 10, 40, 10, juce::Justification::centredLeft);
}

void DynamicTriggerCRT::paintEnvelope (juce::Graphics& g) const
{
    const float x = layout.x, y = layout.y, h = layout.h;
    // The fractions 0.22 and 0.82 and the start and length are repeated in spotAt. Change them in
    // both places, or the handles will no longer be where the mouse finds them. Nothing in this
    // view is bent, so the hit test can compare plain coordinates.
    const float yb = y + 0.82f * h, yt = y + 0.22f * h, xs = layout.envelopeStart(), L = layout.envelopeRight - xs;
    const auto [A, B, C] = envelopePoints (xs, L, yt, yb, layout.envelopeRight);

    juce::Path fill;
    fill.startNewSubPath (xs, yb);
    fill.lineTo (A);
    fill.lineTo (B);
    fill.lineTo (C);
    fill.closeSubPath();
    g.setColour (juce::Colour (0x14C88C50));
    g.fillPath (fill);

    juce::Path outline;
    outline.startNewSubPath (xs, yb);
    // The control point straight above the start makes the attack rise steeply and then level off.
    // The release mirrors this, with its control point above C, so it stays high first and drops
    // at the end. The fill above uses straight lines between the same points.
    outline.quadraticTo (xs, yt, A.x, A.y);
    outline.lineTo (B);
    outline.quadraticTo (C.x, yt, C.x, C.y);
    g.setColour (juce::Colour (0x99C87832));
    g.strokePath (outline, juce::PathStrokeType (1.5f));

    juce::Path base, dashed;
    base.startNewSubPath (xs, yb);
    base.lineTo (layout.envelopeRight, yb);
    const float dashes[] { 3, 3 };
    juce::PathStrokeType (0.5f).createDashedStroke (dashed, base, dashes, 2);
    g.setColour (ink.withAlpha (0.08f));
    g.fillPath (dashed);

    const char* names[] { "ATK", "HOLD", "REL" };
    const juce::String values[] { TriggerText::attackOrHoldMs (shares.attack), TriggerText::attackOrHoldMs (shares.hold),
                                  TriggerText::releaseMs (shares.release) };
    const juce::Point<float> handles[] { A, B, C };
    for (int i = 0; i < 3; ++i)
    {
        const auto p = handles[i];
        disc (g, p, 16, juce::Colour (0x26C87832));
        disc (g, p, 8, juce::Colour (0xCCC87832));
        disc (g, p, 3, juce::Colour (0xE6F0E6D2));
        g.setFont (getThemeFontPlain (9, true));
        g.setColour (juce::Colour (0x99A06428));
        drawBoxText (g, names[i], p.x - 20, p.y - 20, 40, 12, juce::Justification::centred);
        g.setFont (getThemeFontPlain (8, false));
        g.setColour (juce::Colour (0x66A06428));
        drawBoxText (g, values[i], p.x - 20, p.y - 10, 40, 10, juce::Justification::centred);
    }
    g.setFont (getThemeFontPlain (8, true));
    g.setColour (ink.withAlpha ((juce::uint8) 0x26));
    drawBoxText (g, "GATE ENVELOPE", x + 4, y + 4, 100, 10, juce::Justification::centredLeft);
}

void DynamicTriggerCRT::paintMiniEnvelope (juce::Graphics& g, juce::Rectangle<float> r) const
{
    // Uses the same shares as the large view, squeezed between 20 % and 40 % of the box height
    // with 6 px left free at each side.
    const auto [A, B, C] = envelopePoints (r.getX() + 6, r.getWidth() - 12, r.getY() + 0.2f * r.getHeight(),
                                           r.getY() + 0.4f * r.getHeight(), r.getRight() - 6);
    const juce::Point<float> start (r.getX() + 6, r.getY() + 0.4f * r.getHeight());
    juce::Path line;
    line.startNewSubPath (start);
    line.lineTo (A);
    line.lineTo (B);
    line.lineTo (C);
    // Copied before closing, so that the fill gets its base edge while the stroked line stays open
    // at the bottom.
    auto fill = line;
    fill.closeSubPath();
    g.setColour (juce::Colour (0x14C88C50));
    g.fillPath (fill);
    g.setColour (juce::Colour (0x80C87832));
    g.strokePath (line, juce::PathStrokeType (1));
    for (auto p : { A, B, C })
        disc (g, p, 4, juce::Colour (0x80C87832));
}

void DynamicTriggerCRT::paintMiniScope (juce::Graphics& g, juce::Rectangle<float> r) const
{
    juce::Path line;
    for (int i = 0; i < TriggerActivity::numBars; ++i)
    {
        // Same columns as paintScope but with a gain of 1.4 and no bending, so the curve is capped
        // only from a level of about 0.71.
        const juce::Point<float> p (r.getX() + ((float) i + 0.5f) * r.getWidth() / 80,
                                    juce::jmax (r.getY(), r.getBottom() - 1.4f * r.getHeight() * activity.shown[(size_t) i]));
        if (i == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);
    }
    auto fill = line;
    fill.lineTo (r.getRight(), r.getBottom());
    fill.lineTo (r.getX(), r.getBottom());
    fill.closeSubPath();
    g.setColour (juce::Colour (0x33D7AF82));
    g.fillPath (fill);
    g.setColour (ink.withAlpha ((juce::uint8) 0x66));
    g.strokePath (line, juce::PathStrokeType (0.8f));
}

//==============================================================================
DynamicTriggerCRT::Spot DynamicTriggerCRT::spotAt (juce::Point<float> p) const
{
    if (layout.isEmpty())
        return Spot::none;
    // Tested before the screen because the inset lies over it; otherwise a press there would count
    // as a threshold or mix press.
    if (juce::Rectangle<float> (layout.boxX, layout.boxY, layout.boxSize, layout.boxSize).contains (p))
        return Spot::insetBox;
    if (! juce::Rectangle<float> (layout.x, layout.y, layout.w, layout.h).contains (p))
        return Spot::outside;
    if (showEnvelopeView)
    {
        const float xs = layout.envelopeStart();
        const auto [A, B, C] = envelopePoints (xs, layout.envelopeRight - xs, layout.y + 0.22f * layout.h,
                                               layout.y + 0.82f * layout.h, layout.envelopeRight);
        // Handles can overlap when a share is small. The first match wins, so attack comes before
        // hold and hold before release.
        if (near (p, A)) return Spot::attack;
        if (near (p, B)) return Spot::hold;
        if (near (p, C)) return Spot::release;
        return Spot::none;
    }
    const float ty = layout.y + (1 - triggerThreshold) * layout.h;
    // The line can be grabbed within 5 px either way. With y = 0, h = 200 and a threshold of 0.45
    // it lies at 110: 105 to 115 grabs it, 116 is the mix area and 104 does nothing when pressed.
    if (std::abs (p.y - ty) <= 5)
        return Spot::threshold;
    return p.y > ty + 5 ? Spot::belowThreshold : Spot::aboveThreshold;
}

void DynamicTriggerCRT::mouseMove (const juce::MouseEvent& e)
{
    // Returns before the pointer position is stored, so a frozen clock also keeps the mix label
    // where it was.
    if (isEditorClockFrozen (this))
        return;
    pointerX = e.position.x;
    pointerY = e.position.y;
    const auto spot = spotAt (e.position);
    if (spot == Spot::insetBox)
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else if (spot == Spot::attack || spot == Spot::hold || spot == Spot::release)
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    else if (spot == Spot::threshold || spot == Spot::belowThreshold)
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    else
        setMouseCursor (juce::MouseCursor::NormalCursor);
}

// Chooses the drag mode for the gesture. A press on the inset, outside the screen, above the
// threshold or between the handles leaves the mode at 0, and mouseDrag then ignores the movement.
void DynamicTriggerCRT::mouseDown (const juce::MouseEvent& e)
{
    pointerX = e.position.x;
    pointerY = e.position.y;
    const auto spot = spotAt (e.position);
    if (spot == Spot::threshold)
    {
        crtDragMode = TriggerDrag::threshold;
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    }
    else if (spot == Spot::belowThreshold)
    {
        crtDragMode = TriggerDrag::mix;
        mixHighlight = true;
        // Cancels a countdown left from an earlier drag, which would otherwise switch the
        // highlight off in the middle of this one.
        mixHighlightTicks = 0;
        mixAtPress = triggerMix;
        pressY = e.position.y;
        setMouseCursor (juce::MouseCursor::NoCursor);
        // Lets a drag go on past the edge of the monitor while the cursor is hidden. mouseUp has
        // to turn it off again.
        e.source.enableUnboundedMouseMovement (true);
    }
    else if (spot == Spot::attack || spot == Spot::hold || spot == Spot::release)
    {
        crtDragMode = spot == Spot::attack ? TriggerDrag::attackHandle
                                           : (spot == Spot::hold ? TriggerDrag::holdHandle : TriggerDrag::releaseHandle);
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    }
}

void DynamicTriggerCRT::mouseDrag (const juce::MouseEvent& e)
{
    if (crtDragMode == TriggerDrag::threshold)
    {
        triggerThreshold = triggerThresholdAt (layout, e.position.y, triggerThreshold);
        if (thresholdParameter != nullptr)
            thresholdParameter->setValueNotifyingHost (triggerThreshold);
    }
    else if (crtDragMode == TriggerDrag::mix)
    {
        // From the value at the press: holding still keeps the mix where it is.
        triggerMix = triggerMixAfterDrag (mixAtPress, pressY, e.position.y);
    }
    else if (crtDragMode >= TriggerDrag::attackHandle && crtDragMode <= TriggerDrag::releaseHandle)
    {
        // One handle drag may change the shares, so both attack and release are sent each time.
        // Hold has no parameter and lives only in this component, as does the mix.
        shares = dragTriggerHandle (shares, crtDragMode, layout, e.position.x);
        if (attackParameter != nullptr)
            attackParameter->setValueNotifyingHost (shares.attack);
        if (releaseParameter != nullptr)
            releaseParameter->setValueNotifyingHost (shares.release);
    }
    else
        return;
    repaint();
}

void DynamicTriggerCRT::mouseUp (const juce::MouseEvent& e)
{
    // The mode has to be read before it is reset below, as only a mix drag has a countdown to
    // start and unbounded movement to end. 50 ticks of 16 ms keep the label up for about 0.8 s.
    if (crtDragMode == TriggerDrag::mix)
    {
        mixHighlightTicks = 50;
        e.source.enableUnboundedMouseMovement (false);
    }
    crtDragMode = 0;
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void DynamicTriggerCRT::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (spotAt (e.position) == Spot::insetBox)
    {
        showEnvelopeView = ! showEnvelopeView;
        repaint();
    }
}
