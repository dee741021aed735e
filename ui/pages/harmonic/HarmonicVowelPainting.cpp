/*
 * Paints two parts of the harmonic page: the vowel section, with its motion buttons, knobs and
 * pad, and the names and glows of the scale keyboard. The vowel section is drawn from the back
 * forwards, so each layer may cover the one before it: base, button row, clipped pad background
 * and motion path, frame, vowel names, handles, trail and glowing point. While painting, it also
 * stores the rectangles of the buttons and knobs in the panel's members, so those match the last
 * paint. Steady texts go through numbered picture slots, and when the backdrop's picture is
 * already laid, the still parts it contains are skipped.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/pages/harmonic/HarmonicPaint.h"
#include "ui/pages/harmonic/ScaleKeyboard.h"

using namespace harmonic_paint;

namespace
{
// Blends between the five vowel colours spread evenly over 0..1. For x = 0.6, p is 2.4, so the
// result lies 40% of the way from colour 2 to colour 3. Capping i at 3 keeps i + 1 within the five
// colours: x = 1 gives colour 3 blended fully into colour 4.
juce::Colour vowelColourAt (float x)
{
    const float p = juce::jlimit (0.0f, 1.0f, x) * 4.0f;
    const int i = juce::jmin (3, (int) p);
    return vowelColour (i).interpolatedWith (vowelColour (i + 1), p - (float) i);
}

// A motion shape's unit path (half extents 1), for its button and the hover preview.
juce::Path motionShapePath (int shape, float hw, float hh, juce::Point<float> c)
{
    // The loop takes 49 points, the last at a full turn, so the line comes back to its start
    // without closing the sub-path. The shape's y grows upwards and the screen's downwards, hence
    // the minus; hh = 0 flattens the shape into a horizontal line.
    juce::Path p;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps * juce::MathConstants<float>::twoPi;
        const auto q = harmonic_layout::motionShapePoint (shape, t, 1.0f, 1.0f, 0.0f);
        const juce::Point<float> at (c.x + q.x * hw, c.y - q.y * hh);
        if (i == 0)
            p.startNewSubPath (at);
        else
            p.lineTo (at);
    }
    return p;
}

// Dots for shape 4 in the same unit space as the paths, y upwards. The button icon and the hover
// preview each scale them by their own half extents.
const juce::Point<float> randomDots[6] { { -0.45f, 0.32f }, { 0.22f, -0.56f }, { 0.58f, 0.36f }, { -0.18f, -0.14f }, { 0.04f, 0.64f }, { -0.62f, -0.4f } };
} // namespace

// Needs a current pageTime and a processor. Atomics and parameters are read afresh here, so a
// value may move on between two paints but is read into a local for use within one.
void HarmonicPS2Panel::paintVowelSection (juce::Graphics& g, const HarmonicBackdropFrame& frame)
{
    auto& p = *processor;
    const int w = getWidth(), h = getHeight();
    const float W = (float) w, H = (float) h, t = pageTime;
    const float padTop = (float) harmonic_layout::padTop (h), O = H - 134.0f;
    const juce::Colour violet (150, 130, 255), pink (255, 144, 170);
    const auto place = KeptTextPictures::placeOf (g);
    // Draws in g's current font, so the font must be set before each call. Each text needs a slot
    // of its own, or two texts would keep replacing each other's picture: 0-4 are the button
    // labels, 5-7 the knob captions, 8 the title, 9-13 the vowel shadows, 14-18 the unlit vowels
    // and 19 the depth.
    auto kept = [&] (size_t slot, const juce::String& text, juce::Rectangle<float> area, juce::Justification j, juce::Colour c)
    { vowelTexts.draw (g, place, slot, texts, text, area, j, c); };

    // With the backdrop's picture laid, the section's still base came with it.
    if (! laidBackdropPicture)
        paintCutAsPicture (g, [&] { backdrop.paintSectionBase (g, frame); });

    // Motion shape buttons: the label font shrinks until the row leaves room for the knobs.
    const int shape = juce::jlimit (0, 4, (int) p.apvts.getRawParameterValue (ParamID::harmVowelMotion)->load());
    const auto knobFont = font (14.5f, true);
    const float knobCaptions = knobFont.getStringWidthFloat ("RATE") + knobFont.getStringWidthFloat ("SPIN") + knobFont.getStringWidthFloat ("MIX");
    float f = 13.5f;
    // The 39 px added to each label are the button's 35 px of padding and the 4 px gap after it;
    // they must change together with the button layout below.
    auto rowWidth = [&] (float size)
    {
        const auto lf = font (size, true);
        float sum = 0.0f;
        for (int k = 0; k < 5; ++k)
            sum += lf.getStringWidthFloat (harmonic_names::motionShapeName (k)) + 39.0f;
        return sum;
    };
    // The 159 px are the fixed spacing of the row: 24 before the buttons, 100.5 between them and
    // the centre of the MIX knob apart from captions, and 34.5 from there to the right edge. Eight
    // steps of 0.6 are just enough to go from 13.5 to the floor of 9.
    for (int i = 0; i < 8 && rowWidth (f) > W - 159.0f - knobCaptions && f > 9.0f; ++i)
        f = juce::jmax (9.0f, f - 0.6f);
    const auto labelFont = font (f, true);
    float x = 24.0f;
    for (int k = 0; k < 5; ++k)
    {
        const juce::String label = harmonic_names::motionShapeName (k);
        const float lw = labelFont.getStringWidthFloat (label);
        const juce::Rectangle<float> button (x, H - 131.0f, lw + 35.0f, 24.0f);
        // The rectangle is stored as it is laid out, since its position depends on the font size
        // and on the widths of the labels before it.
        motionShapeAreas[(size_t) k] = button.toNearestInt();
        juce::Colour labelColour, iconColour;
        if (k == shape)
        {
            fillAndOutline (g, button, 4.0f, at (pink, 0.2f), at (pink, 0.75f), 1.0f);
            labelColour = at (pink, 0.98f);
            iconColour = at (pink, 0.95f);
        }
        else if (k == hoveredMotionShape)
        {
            g.setColour (at (violet, 0.16f));
            g.fillRoundedRectangle (button, 4.0f);
            labelColour = at (225, 218, 250, 0.92f);
            iconColour = at (200, 190, 240, 0.85f);
        }
        else
        {
            labelColour = at (juce::Colours::white, 0.55f);
            iconColour = at (juce::Colours::white, 0.5f);
        }
        // The button spans O + 3 to O + 27, so O + 15 is its middle; the knobs share that centre
        // line.
        const juce::Point<float> ic (x + 15.5f, O + 15.0f);
        g.setColour (iconColour);
        if (k == 0)
            g.fillEllipse (ic.x - 2.0f, ic.y - 2.0f, 4.0f, 4.0f);
        else
        {
            // Shape 4 borrows the outline of shape 1 and is told apart by its dots. Shape 2 gets
            // no height, which makes its icon a flat line.
            g.strokePath (motionShapePath (k == 4 ? 1 : k, 6.3f, k == 2 ? 0.0f : 5.4f, ic), juce::PathStrokeType (1.2f));
            if (k == 4)
                for (const auto& d : randomDots)
                    g.fillEllipse (ic.x + d.x * 6.3f - 0.8f, ic.y - d.y * 5.4f - 0.8f, 1.6f, 1.6f);
        }
        g.setFont (labelFont);
        kept ((size_t) k, label, juce::Rectangle<float> (x + 27.0f, O, lw + 3.0f, 30.0f), juce::Justification::centredLeft, labelColour);
        x += button.getWidth() + 4.0f;
    }
    // x has already moved past the last button and its gap, so the divider and the knobs follow on
    // from S, whatever size the labels ended up.
    const float S = x;
    motionRowArea = juce::Rectangle<float> (14.0f, O, S + 6.5f - 14.0f, 30.0f).toNearestInt();
    g.setColour (at (violet, 0.28f));
    g.drawLine (S + 6.5f, O + 6.0f, S + 6.5f, O + 24.0f, 0.8f);

    // RATE, SPIN | MIX.
    size_t knobSlot = 5;
    // Draws one caption with its knob and returns the knob's centre, from which the next caption
    // is placed. Each call takes the next picture slot, so the order of the three calls decides
    // which slot a caption owns.
    auto knob = [&] (const char* caption, float captionX, const char* id, int lane, juce::Rectangle<int>& knobArea, juce::Rectangle<int>& labelArea)
    {
        const float wc = knobFont.getStringWidthFloat (caption);
        g.setFont (labelFont);
        kept (knobSlot++, caption, juce::Rectangle<float> (captionX, O, wc + 4.0f, 30.0f), juce::Justification::centredLeft,
              at (juce::Colours::white, 0.95f));
        const float cx = captionX + wc + 4.0f + 10.5f;
        drawSmallKnob (g, { cx, O + 15.0f }, 10.5f, modulated (id) / 100.0f, laneHasGesture (lane), false);
        knobArea = juce::Rectangle<float> (cx - 14.5f, O + 2.0f, 29.0f, 26.0f).toNearestInt();
        // This area starts 4 px left of the caption and ends 12.5 px right of the knob's centre,
        // so it takes in the caption and most of the knob's own area.
        labelArea = juce::Rectangle<float> (captionX - 4.0f, O, cx + 16.5f - captionX, 30.0f).toNearestInt();
        return cx;
    };
    const float rateX = knob ("RATE", S + 13.0f, ParamID::harmVowelMotionRate, 11, motionRateKnobArea, motionRateLabelArea);
    const float spinX = knob ("SPIN", rateX + 20.5f, ParamID::harmVowelMotionSpin, 12, motionSpinKnobArea, motionSpinLabelArea);
    g.setColour (at (violet, 0.28f));
    g.drawLine (spinX + 17.0f, O + 6.0f, spinX + 17.0f, O + 24.0f, 0.8f);
    knob ("MIX", spinX + 23.5f, ParamID::harmVowelMix, 10, vowelMixKnobArea, vowelMixLabelArea);

    // The pad.
    const juce::Rectangle<float> pad (14.0f, padTop, W - 28.0f, 120.0f);
    const float position = modulated (ParamID::harmVowelPos) / 100.0f, depth = modulated (ParamID::harmVowelDepth) / 100.0f;
    // Dividing by 200 turns a full extent in percent into a half extent on the 0..1 pad: a width
    // of 60 gives 0.3 to either side of the centre.
    const float halfWidth = p.apvts.getRawParameterValue (ParamID::harmVowelMotionWidth)->load() / 200.0f;
    const float halfHeight = p.apvts.getRawParameterValue (ParamID::harmVowelMotionHeight)->load() / 200.0f;
    const float rotation = p.vowelMotionPhase.load(); // radians (the path handles' turn)
    auto padPoint = [&] (float px, float py) { return harmonic_layout::padPointOf (px, py, w, h); };
    {
        // The clip holds for the background, the preview and the path; leaving this block restores
        // the full area, which the outlines, names and glow that follow rely on.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (HarmonicBackdrop::padShape (w, h));
        if (! laidBackdropPicture)
            backdrop.paintPadBackground (g, frame);

        if (hoveredMotionShape >= 1 && hoveredMotionShape <= 4)
        {
            // Swings between 0.1 and 1, so the preview pulses but does not vanish.
            const float q = std::sin (t * 3.0f) * 0.45f + 0.55f;
            // With the depth near zero the preview is centred at half depth instead, as half of
            // its height would otherwise be cut off at the pad's edge.
            const auto centre = padPoint (position, depth < 0.05f ? 0.5f : depth);
            // The preview has a fixed size, 20% of the pad's usable width and 35% of its height to
            // each side, and does not follow the width and height parameters.
            const float sx = 0.2f * (W - 32.0f), sy = hoveredMotionShape == 2 ? 0.0f : 0.35f * 116.0f;
            if (hoveredMotionShape == 4)
            {
                juce::Path circle;
                circle.addEllipse (centre.x - sx, centre.y - 0.35f * 116.0f, 2 * sx, 0.7f * 116.0f);
                juce::Path dashed;
                const float dashes[] { 6.0f, 5.0f };
                juce::PathStrokeType (1.4f).createDashedStroke (dashed, circle, dashes, 2);
                g.setColour (at (juce::Colours::white, 0.09f + 0.06f * q));
                g.fillPath (dashed);
                g.setColour (at (pink, 0.5f + 0.28f * q));
                for (const auto& d : randomDots)
                    g.fillEllipse (centre.x + d.x * sx - 2.1f, centre.y - d.y * 0.35f * 116.0f - 2.1f, 4.2f, 4.2f);
            }
            else
            {
                const auto path = motionShapePath (hoveredMotionShape, sx, sy, centre);
                g.setColour (at (juce::Colours::white, 0.1f + 0.07f * q));
                // A broad faint stroke under a narrow stronger one makes the line look as if it
                // glows.
                g.strokePath (path, juce::PathStrokeType (4.0f));
                g.setColour (at (pink, 0.55f + 0.3f * q));
                g.strokePath (path, juce::PathStrokeType (1.4f));
            }
        }

        // Shapes 0 and 4 have no path to trace here. For the others, 97 points give 96 segments,
        // with the first and last point a full turn apart.
        if (shape >= 1 && shape <= 3)
        {
            std::array<juce::Point<float>, 97> points;
            for (int i = 0; i <= 96; ++i)
            {
                const auto q = harmonic_layout::motionShapePoint (shape, (float) i / 96.0f * juce::MathConstants<float>::twoPi, halfWidth,
                                                                  halfHeight, rotation);
                // Clamping makes the path run along the pad's edge instead of leaving it: position
                // 0.9 with an offset of 0.3 is drawn at 1.0, not 1.2.
                points[(size_t) i] = padPoint (juce::jlimit (0.0f, 1.0f, position + q.x), juce::jlimit (0.0f, 1.0f, depth + q.y));
            }
            juce::Path path;
            path.startNewSubPath (points[0]);
            for (size_t i = 1; i < points.size(); ++i)
                path.lineTo (points[i]);
            g.setColour (at (190, 200, 255, 0.05f));
            g.strokePath (path, juce::PathStrokeType (8.0f));
            g.setColour (at (220, 228, 255, 0.07f));
            g.strokePath (path, juce::PathStrokeType (4.0f));
            const float phase = p.vowelMotionCycle.load();
            for (int i = 1; i <= 96; ++i)
            {
                // How far the motion has moved on since the middle of this segment, as a share of
                // a cycle; the floor wraps negative values into 0..1. At phase 0.25, segment 24
                // has an age of about 0.005 and is brightest, while segment 25, just ahead, wraps
                // to about 0.995 and is almost dark.
                float age = phase - ((float) i - 0.5f) / 96.0f;
                age -= std::floor (age);
                const float b = std::pow (1.0f - age, 2.4f);
                // Turns the pixel back into a 0..1 position, as the colour scale expects; 16 and W
                // - 32 must match the mapping used by padPoint.
                const float px = (points[(size_t) i].x - 16.0f) / (W - 32.0f);
                // The factor 1.15 makes the head fully white once b passes about 0.87; further
                // back, the vowel colour of the spot shows through. Alpha falls from 0.95 to 0.05
                // along the tail.
                g.setColour (at (vowelColourAt (px).interpolatedWith (juce::Colours::white, juce::jlimit (0.0f, 1.0f, 1.15f * b)), 0.9f * b + 0.05f));
                g.drawLine ({ points[(size_t) i - 1], points[(size_t) i] }, 3.0f * b + 1.0f);
            }
        }
    }

    g.setColour (at (120, 100, 230, 0.15f));
    // The frame is 150 px high, 30 more than the pad rectangle, while the gesture highlight below
    // follows the pad's 120 px.
    g.drawRoundedRectangle (14.0f, padTop, W - 28.0f, 150.0f, 5.0f, 0.6f);
    g.setColour (at (violet, 0.45f));
    g.drawRoundedRectangle (14.0f, padTop, W - 28.0f, 150.0f, 5.0f, 1.4f);
    const bool padGesture = laneHasGesture (8) || laneHasGesture (9);
    const float q = pulse (t, 2.2f);
    if (padGesture)
    {
        g.setColour (at (juce::Colours::white, 0.12f + 0.12f * q));
        g.drawRoundedRectangle (pad.expanded (2.0f), 6.0f, 2.0f);
        g.setColour (at (juce::Colours::white, 0.55f + 0.35f * q));
        g.drawRoundedRectangle (pad.reduced (0.5f), 5.0f, 1.0f);
    }

    const bool moving = shape != 0;
    // With a motion running, the point is where the processor says it is; without one, the
    // position and depth parameters are the point itself.
    const float X = moving ? p.vowelX.load() : position, Y = moving ? p.vowelY.load() : depth;
    g.setFont (font (13.0f, true));
    kept (8, "VOWEL", juce::Rectangle<float> (22.0f, padTop + 4.0f, 70.0f, 16.0f), juce::Justification::centredLeft,
          at (juce::Colours::white, 0.95f));
    const char* vowels[5] { "AH", "EE", "OH", "OO", "UH" };
    g.setFont (font (17.0f, true));
    for (int k = 0; k < 5; ++k)
    {
        // The names run from 44 px to W - 44, so the outer ones stay inside the frame. The cast
        // drops the fraction, which puts every centre on a whole pixel.
        const juce::Rectangle<float> box ((float) (int) (0.25f * (float) k * (W - 88.0f) + 44.0f) - 24.0f, padTop + 98.0f, 48.0f, 21.0f);
        // Is 1 when the point is right on vowel k and reaches 0 at 0.8 of a step away, so two
        // neighbours can be lit at once: X = 0.35 gives 4X = 1.4, hence 0.5 for vowel 1 and 0.25
        // for vowel 2.
        const float z = juce::jlimit (0.0f, 1.0f, 1.0f - std::abs (4.0f * X - (float) k) / 0.8f);
        kept (9 + (size_t) k, vowels[k], box.translated (0.0f, 1.0f), juce::Justification::centred, at (7, 6, 26, 0.6f));
        if (z > 0.01f)
        {
            g.setColour (at (vowelColour (k), 0.3f * z));
            // Four copies shifted by one pixel form a coloured rim; the name itself is drawn over
            // them afterwards.
            for (auto d : { juce::Point<float> (-1, 0), { 1, 0 }, { 0, -1 }, { 0, 1 } })
                texts.draw (g, vowels[k], box + d, juce::Justification::centred);
        }
        // Those the vowel point lights change with it, which a motion moves every frame: drawn as they are.
        const auto lit = at (juce::Colours::white.interpolatedWith (vowelColour (k).brighter (0.25f), z), 0.9f + 0.1f * z);
        if (z > 0.0f)
        {
            g.setColour (lit);
            texts.draw (g, vowels[k], box, juce::Justification::centred);
        }
        else
            kept (14 + (size_t) k, vowels[k], box, juce::Justification::centred, lit);
    }

    g.setColour (at (80, 70, 150, 0.05f));
    for (int k = 1; k <= 3; ++k)
    {
        const float gx = 0.25f * (float) k * (W - 28.0f) + 14.0f;
        g.drawLine (gx, padTop + 14.0f, gx, padTop + 106.0f, 0.3f);
    }
    for (const float d : { 0.33f, 0.66f })
        g.drawLine (18.0f, padTop + 2.0f + d * 116.0f, W - 18.0f, padTop + 2.0f + d * 116.0f, 0.3f);

    if (moving)
    {
        // The centre the motion runs around, as set by position and depth, not the moving point.
        const auto T = padPoint (position, depth);
        if (padGesture)
        {
            g.setColour (at (juce::Colours::white, 0.3f + 0.25f * q));
            g.drawLine (18.0f, T.y, W - 18.0f, T.y, 1.0f);
            g.drawLine (T.x, padTop + 4.0f, T.x, padTop + 116.0f, 1.0f);
            g.setColour (at (juce::Colours::white, 0.55f + 0.35f * q));
            g.drawEllipse (T.x - 5.0f, T.y - 5.0f, 10.0f, 10.0f, 1.0f);
        }
        g.setColour (at (violet, 0.5f));
        g.fillEllipse (T.x - 2.0f, T.y - 2.0f, 4.0f, 4.0f);
        // Filled by position in the struct, so the order of these values must follow its fields.
        harmonic_layout::MotionView view { shape, rotation, halfWidth, halfHeight, position, depth };
        const auto handles = harmonic_layout::handlePositions (view, w, h);
        auto handle = [&] (juce::Point<float> at2)
        {
            g.setColour (at (violet, 0.45f));
            g.drawLine ({ T, at2 }, 1.0f);
            g.setColour (at (violet, 0.9f));
            g.fillEllipse (at2.x - 4.5f, at2.y - 4.5f, 9.0f, 9.0f);
            g.setColour (at (215, 202, 255, 1.0f));
            g.fillEllipse (at2.x - 2.2f, at2.y - 2.2f, 4.4f, 4.4f);
        };
        handle (handles.rotation);
        if (handles.hasHeight)
            handle (handles.height);
        // Drawn last, so the width handle lies on top where handles meet.
        handle (handles.width);
    }

    // The trail is a ring of 12 entries, shown once it has been filled. Reading starts at
    // vowelTrailIndex and wraps: with index 9, k = 5 reads entry 2. Later entries are drawn larger
    // and stronger, from radius 1.6 to 3.8.
    for (int k = 0; k < (vowelTrailFilled ? 12 : 0); ++k)
    {
        const int index = (vowelTrailIndex + k) % 12;
        const float a = (float) k / 11.0f;
        const auto tp = padPoint (vowelTrailX[(size_t) index], vowelTrailY[(size_t) index]);
        const float r = a * 2.2f + 1.6f;
        g.setColour (at (vowelColourAt (vowelTrailX[(size_t) index]), a * 0.16f + 0.04f));
        g.fillEllipse (tp.x - r, tp.y - r, 2 * r, 2 * r);
    }
    const auto point = padPoint (X, Y);
    const auto pc = vowelColourAt (X);
    const float gr = 24.0f + 14.0f * Y;
    // The gradient reaches zero alpha exactly at radius gr, so the filled circle shows no hard
    // rim. More depth makes the glow wider, from 24 to 38 px, and brighter.
    juce::ColourGradient glow (at (pc.brighter (0.7f), 0.7f + 0.2f * Y), point, at (pc, 0.0f), point.translated (gr, 0.0f), true);
    glow.addColour (0.16, at (pc, 0.44f + 0.14f * Y));
    glow.addColour (0.4, at (pc, 0.18f));
    glow.addColour (0.7, at (pc, 0.05f));
    g.setGradientFill (glow);
    g.fillEllipse (point.x - gr, point.y - gr, 2 * gr, 2 * gr);
    g.setColour (at (pc, 0.92f));
    g.fillEllipse (point.x - 4.0f, point.y - 4.0f, 8.0f, 8.0f);
    g.setColour (at (pc.brighter (0.45f), 0.6f));
    g.drawEllipse (point.x - 5.0f, point.y - 5.0f, 10.0f, 10.0f, 0.8f);

    g.setFont (font (13.0f, true));
    // Shows the depth parameter, not the moving Y. Cutting it to a whole percent also means the
    // kept picture changes only when the shown number does.
    kept (19, "DEPTH " + juce::String ((int) (depth * 100.0f)) + "%", juce::Rectangle<float> (W - 144.0f, padTop + 4.0f, 122.0f, 17.0f),
          juce::Justification::centredRight, at (juce::Colours::white, 0.95f));
}

// Both branches draw the glows first and the names over them. What differs is the frame they
// follow and whether the keys still have to be painted.
void HarmonicPS2Panel::paintScaleKeyboard (juce::Graphics& g, const HarmonicBackdropFrame& frame)
{
    // With the backdrop's picture laid, the keys came with it, drawn from the frame it shows: their
    // names are of that frame too.
    if (laidBackdropPicture && laidPictureFrame != nullptr)
    {
        scale_keyboard::paintBlackGlows (g, *laidPictureFrame);
        scale_keyboard::paintNames (g, texts, *laidPictureFrame);
        return;
    }
    paintCutAsPicture (g, [&]
    {
        HarmonicBackdrop::paintCornerMark (g, frame);
        scale_keyboard::paintKeys (g, frame);
    });
    scale_keyboard::paintBlackGlows (g, frame);
    scale_keyboard::paintNames (g, texts, frame);
}
