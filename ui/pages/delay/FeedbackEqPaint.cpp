/*
 * Paints the feedback EQ in two passes that share the page's edit state and the EqLayout boxes.
 * The still pass lays down the panel, grid, bezel and title; the moving pass then draws the
 * spectrum, curves, nodes, reset button, glare and value row over it, clipped to the window the
 * bezel leaves open. The moving pass syncs the edit state with the processor before it reads any
 * band. Strokes, glare and value row are kept as images in member fields and made again when their
 * key or pixel size changes. A last method announces the scaled backdrop, so its size has to match
 * what the still pass asks for.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "QuarnelleAssets.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/render/PicturesAhead.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/render/KeptImages.h"
#include "ui/render/WindowLayers.h"
#include "ui/pages/delay/DelayPaintKit.h"
#include "ui/pages/delay/FeedbackEqAxes.h"
#include "ui/pages/delay/FeedbackEqLayout.h"
#include "ui/pages/delay/FeedbackEqResponse.h"
#include "ui/pages/delay/FeedbackEqSync.h"
#include "ui/pages/delay/FeedbackEqText.h"

#include <algorithm>
#include <cmath>

using namespace delay_paint;

namespace
{
// Opaque ARGB, indexed by band. The array length follows numEqBands, so a band added without a
// colour here would get zero, which is fully transparent.
constexpr juce::uint32 bandColours[EditorFields::numEqBands] { 0xFFFF8C3A, 0xFFFFD24A, 0xFFFF5E6E,
                                                               0xFFC98BFF, 0xFF4FD6C2, 0xFF5AAEF5 };
// An index outside 0..5 takes the nearest band's colour (-1 gives the first) and so never reads
// past the table. The 5 is a literal and has to change together with numEqBands.
juce::Colour bandColour (int i) { return juce::Colour (bandColours[(size_t) juce::jlimit (0, 5, i)]); }

// Keeps hue and alpha and scales brightness, which stops at full. A colour with a channel already
// at 0xFF, like the first band's, therefore comes back as good as unchanged for any k above 1.
juce::Colour bright (juce::Colour c, float k) { return c.withMultipliedBrightness (k); }

juce::Rectangle<float> box (const EqLayout::Box& b, float s) { return scaled (b.x, b.y, b.w, b.h, s); }

// The title's glow. Where the screen's clip covers it whole, it is drawn through a clip of its own
// rows instead, with the same transform and so the same pixels: under the screen's clip each shadow
// masks every row from the top of the screen down to it.
void drawTitleGlow (juce::Graphics& g, const juce::Image& title, juce::Point<float> at, juce::Rectangle<float> screenInterior)
{
    // Both shadows are drawn at the origin, so each path below has to set the translation to the
    // title's place before calling this. The wide, weaker shadow goes down first and the tight,
    // stronger one on top.
    const auto shadows = [&title] (juce::Graphics& sg)
    {
        juce::DropShadow (accent.withAlpha (0.5f), 6, {}).drawForImage (sg, title);
        juce::DropShadow (accent.withAlpha (0.7f), 3, {}).drawForImage (sg, title);
    };
    // Where the title picture lands, in the coordinates of g.
    const auto area = title.getBounds().toFloat() + at;
    ShadeOverlay::Target target;
    if (screenInterior.contains (area.expanded (2.0f)) && ShadeOverlay::findTarget (g, target))
    {
        // Rows as wide as the clip's: each row of the glow is resampled across the clip's width, and its
        // rounding carries along the row.
        const auto rows = area.transformedBy (target.toPixels).getSmallestIntegerContainer().expanded (2);
        // Full clip width, but only the glow's rows: with a clip over rows 0 to 600 and a glow
        // over 90 to 130, this is rows 90 to 130 at the clip's width. The final intersection pulls
        // it back inside when the glow starts above or ends below the clip.
        const auto pixels = target.clipBounds.withTop (rows.getY()).withBottom (rows.getBottom()).getIntersection (target.clipBounds);
        juce::Graphics sg (target.image);
        // False means no glow pixel is visible. The method still returns afterwards, since falling
        // through to the general path would be wasted work here and a second coat of glow in the
        // other case.
        if (sg.reduceClipRegion (pixels))
        {
            // This Graphics is new and knows nothing of the transform in g. The title offset has
            // to come first, in page coordinates, and the step to pixels after it.
            sg.addTransform (juce::AffineTransform::translation (at.x, at.y).followedBy (target.toPixels));
            shadows (sg);
        }
        return;
    }
    // The saved state keeps the translation from leaking into the title text that the caller draws
    // next.
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::translation (at.x, at.y));
    shadows (g);
}

// Every text of the grid, value row and type buttons wears a faint outline.
void outlinedText (juce::Graphics& g, const juce::String& t, juce::Rectangle<float> r, juce::Colour colour,
                   juce::Colour outline, juce::Justification j)
{
    // The qualified name reaches the kit's version, which takes the extra 0x3D argument; this
    // wrapper fixes that value for the whole section.
    delay_paint::outlinedText (g, t, r, colour, outline, 0x3D, j);
}

// The graph body less its rounded corners: a clip of rectangles keeps every fill on the fast path.
juce::RectangleList<int> graphClip (float s)
{
    const auto body = box (EqLayout::graphBody, s).toNearestInt();
    const int c = juce::roundToInt (3.0f * s); // where the 11-unit corner leaves the plotting area
    juce::RectangleList<int> clip;
    // Two overlapping rectangles form a cross that lacks only the corner squares. At s = 1 the
    // body is 330 by 162 and c is 3, so the pair measures 324 by 162 and 330 by 156, and each
    // corner loses 3 by 3 pixels.
    clip.add (body.reduced (c, 0));
    clip.add (body.reduced (0, c));
    return clip;
}

// The part of the section the bezel leaves open: what moves is drawn there only, so the bezel,
// drawn once with the still layer, stays on top.
juce::Rectangle<float> bezelWindow (float s) { return scaled (40, 433, 332, 219, s); }
} // namespace

//==============================================================================
void DelayTerminalUI::paintFeedbackEqStill (juce::Graphics& g, float s)
{
    // Painted back to front: the bezel goes over the panel, graph body and grid so that it covers
    // their edges, and the title goes over the bezel. Moving a step changes what hides what.
    const auto panel = box (EqLayout::panel, s);
    g.setGradientFill ({ juce::Colour (0xFF161410), panel.getTopRight(), juce::Colour (0xFF090807), panel.getBottomLeft(), false });
    g.fillRoundedRectangle (panel, 6 * s);

    const auto body = box (EqLayout::graphBody, s);
    {
        // Radial, with a radius of 0.62 * 330 = 204.6 units. The graph's corners lie about 184
        // units from the centre, so the outermost colour is approached but never fully reached
        // inside the body.
        juce::ColourGradient grad (juce::Colour (0xFF040302), body.getCentre(), juce::Colour (0xFF1A1208),
                                   body.getCentre().translated (0.62f * 330 * s, 0), true);
        grad.addColour (0.62, juce::Colour (0xFF0A0705));
        g.setGradientFill (grad);
        g.fillRoundedRectangle (body, 11 * s);
    }
    innerShades (g, body, 11 * s, { 30 * s, 0.86f }, { 24 * s, 0.66f }, { 18 * s, 0.42f }, { 18 * s, 0.52f });
    g.setColour (black.withAlpha (0.7f));
    g.drawRoundedRectangle (body, 11 * s, 1.4f);
    g.setColour (white.withAlpha (0.05f));
    g.drawLine (50 * s, 598.5f * s, 364 * s, 598.5f * s, 1);

    // Grid and its labels.
    const auto plot = box (EqLayout::plot, s);
    const juce::Colour label (0xFFA08872), strongLabel (0xFFCBB09C);
    g.setFont (getThemeFont (9 * s, false));
    for (int hz : { 30, 50, 100, 200, 300, 500, 1000, 2000, 3000, 5000, 10000, 20000 })
    {
        // Half a unit to the left centres the line on its frequency. The width is not multiplied
        // by s, so the grid stays thin on a large page.
        const float x = eqFreqToX ((float) hz, s);
        g.setColour (white.withAlpha (0.045f));
        g.fillRect (x - 0.5f, plot.getY(), 1.0f, plot.getHeight());
    }
    // A shorter list than the lines above: 30, 300, 3000 and 20000 Hz get a line without a
    // caption. The decades 100, 1000 and 10000 use the stronger colour.
    for (int hz : { 50, 100, 200, 500, 1000, 2000, 5000, 10000 })
    {
        const float x = eqFreqToX ((float) hz, s);
        const bool strong = hz == 100 || hz == 1000 || hz == 10000;
        outlinedText (g, EqText::gridFrequency (hz), { x - 16 * s, plot.getBottom() - 12 * s, 32 * s, 11 * s },
                      strong ? strongLabel : label, accent, juce::Justification::centred);
    }
    for (int db : { -12, -6, 0, 6, 12 })
    {
        // The label box below ends exactly at this y, so each caption stands on its line and is
        // not crossed by it.
        const float y = eqGainToY ((float) db, s);
        g.setColour (white.withAlpha (db == 0 ? 0.12f : 0.05f));
        g.fillRect (plot.getX(), y - 0.5f, plot.getWidth(), 1.0f);
        outlinedText (g, EqText::gridGain (db), { plot.getX() + 3 * s, y - 11 * s, 24 * s, 11 * s },
                      db == 0 ? strongLabel : label, accent, juce::Justification::centredLeft);
    }

    if (! eqBezelTried)
    {
        // Set before the attempt, so a picture that fails to load is not tried again at every
        // paint; the validity check below then simply leaves the bezel out.
        eqBezelTried = true;
        loadBase64Image (QuarnelleAssets::EqBackdrop_b64, eqBezelImage);
    }
    if (eqBezelImage.isValid())
    {
        const auto bezel = box (EqLayout::bezel, s);
        // The image is drawn at the current opacity, and whatever the labels left set must not dim
        // the bezel.
        g.setOpacity (1.0f);
        drawImageScaledCached (g, eqBezelImage, bezel.getX(), bezel.getY(), bezel.getWidth(), bezel.getHeight());
    }

    // Title with its glow.
    {
        const auto titleBox = scaled (58, 410, 180, 28, s);
        const auto titleFont = getThemeFont (13 * s, true);
        // This picture serves only as the shape for the glow. The lower bound of 1 matters at very
        // small scales, where the truncated width or height would be 0 and make no usable image.
        juce::Image title (juce::Image::ARGB, juce::jmax (1, (int) titleBox.getWidth()), juce::jmax (1, (int) titleBox.getHeight()), true);
        {
            // The block ends this Graphics before the picture is read for the shadows.
            juce::Graphics tg (title);
            tg.setFont (titleFont);
            tg.setColour (white);
            // Same font and justification as the visible title drawn below; if one changes without
            // the other, the glow no longer lies under the letters.
            tg.drawText ("FEEDBACK EQ", title.getBounds(), juce::Justification::centredLeft, true);
        }
        // Drawn here 32 units up the page, as the rest of the still layer.
        const auto screenInterior = screenPath.getBounds().reduced (0.045f * (float) getHeight() + 1.0f).translated (0.0f, 32.0f * s);
        drawTitleGlow (g, title, titleBox.getPosition(), screenInterior);
        g.setFont (titleFont);
        g.setColour (juce::Colour (0xFFFFAF77));
        text (g, "FEEDBACK EQ", titleBox, juce::Justification::centredLeft);
        // The subtitle keeps clear of the title, which the theme font sets wider than 112 units.
        const float subtitleX = juce::jmax (170 * s, titleBox.getX() + titleFont.getStringWidthFloat ("FEEDBACK EQ") + 8 * s);
        g.setFont (getThemeFont (9 * s, false));
        g.setColour (juce::Colour (0xFF9A7E68));
        text (g, "SPECTRAL SCULPTOR", { subtitleX, 418 * s, 140 * s, 13 * s }, juce::Justification::centredLeft);
    }
}

//==============================================================================
void DelayTerminalUI::paintFeedbackEq (juce::Graphics& g, float s)
{
    auto* processor = bindings.processor;
    // Has to come before any use of the bands: everything below, including the keys of the kept
    // pictures, reads eq as this call leaves it.
    syncFeedbackEq (eq, processor);
    // The wrap is done in double, before the cast. Below 3600 a float still resolves steps of
    // about a quarter of a millisecond, while an ever-growing time would lose its fine steps and
    // make the animation stutter.
    const float t = (float) std::fmod (editorAnimationTime (this), 3600.0);
    const auto plot = box (EqLayout::plot, s);
    const float x0 = plot.getX(), w = plot.getWidth(), yTop = plot.getY(), yBottom = plot.getBottom();
    const auto& bands = eq.bands;
    const auto& centres = eq.nodeFrequencies;
    const auto response = [&] (float f) { return eqResponseDb (bands, centres, f); };
    // A curve beyond the plot's range runs flat along the edge rather than leaving the plot.
    const auto clampY = [yTop, yBottom] (float y) { return juce::jlimit (yTop, yBottom, y); };

    juce::Graphics::ScopedSaveState windowState (g);
    // Applies to the whole method. The type buttons end at 628 + 24 = 652, which is also the
    // window's bottom edge (433 + 219), so the glow below a chosen button is cut off here.
    g.reduceClipRegion (bezelWindow (s).toNearestInt());
    {
        // The tighter graph clip covers the spectrum, curves and nodes only. It is dropped at the
        // end of this block, before the info box and the reset button.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (graphClip (s));

        if (processor != nullptr && eqSpectrum != nullptr)
        {
            // The analysis comes first because the two blurs read the levels and peaks from the
            // same object. Without a processor or analyser the spectrum is skipped and the rest of
            // the section is still drawn.
            eqSpectrum->analyse (processor->delayScopeRing, processor->delayScopeWriteIndex.load(), processor->getSampleRate());
            FeedbackEqSpectrum::blur (eqSpectrum->getLevels(), eqBlurredLevel);
            FeedbackEqSpectrum::blur (eqSpectrum->getPeaks(), eqBlurredPeak);

            juce::Path line, peaks;
            // A juce::Path stores a marker and two coordinates for each line point, hence three
            // floats per point.
            line.preallocateSpace (3 * FeedbackEqSpectrum::numPoints + 8);
            peaks.preallocateSpace (3 * FeedbackEqSpectrum::numPoints);
            for (int k = 0; k < FeedbackEqSpectrum::numPoints; ++k)
            {
                const float f = FeedbackEqSpectrum::pointFrequency (k);
                const float x = eqFreqToX (f, s), e = response (f);
                // The EQ's response at this frequency goes into the height, so the spectrum
                // follows edits to the bands. The 0.92 leaves headroom: at s = 1 a height of 1
                // lands at 594 - 0.92 * 150 = 456, 12 units below the top of the plot, and a
                // height of 0 on its bottom edge.
                const juce::Point<float> p (x, yBottom - 0.92f * plot.getHeight() * FeedbackEqSpectrum::tiltedHeight (eqBlurredLevel[(size_t) k], e));
                const juce::Point<float> q (x, yBottom - 0.92f * plot.getHeight() * FeedbackEqSpectrum::tiltedHeight (eqBlurredPeak[(size_t) k], e));
                if (k == 0)
                {
                    line.startNewSubPath (p);
                    peaks.startNewSubPath (q);
                }
                else
                {
                    line.lineTo (p);
                    peaks.lineTo (q);
                }
            }
            // Works on a copy: the fill needs a shape closed along the bottom of the plot, while
            // the line must stay open or the strokes below would also trace the floor and sides.
            auto area = line;
            area.lineTo (x0 + w, yBottom);
            area.lineTo (x0, yBottom);
            area.closeSubPath();
            // The gradient spans the plot, not the spectrum's own height, so louder parts reach up
            // into the brighter colours.
            juce::ColourGradient fill (bright (accent, 2.2f).withAlpha (0.9f), 0, yTop, bright (accent, 0.5f).withAlpha (0.03f), 0, yBottom, false);
            fill.addColour (0.32, bright (accent, 1.3f).withAlpha (0.6f));
            g.setGradientFill (fill);
            g.fillPath (area);
            const juce::PathStrokeType curved (1.0f, juce::PathStrokeType::curved);
            // Each pair is a brightness factor and a stroke width, with the opacity at the same
            // index in alphas. Drawn from wide and faint (7.0 at 0.22) to narrow and strong (2.3
            // at 0.65), they add up to a glow that tightens towards the line.
            const std::pair<float, float> strokes[] { { 1.6f, 7.0f }, { 1.9f, 4.0f }, { 2.2f, 2.3f } };
            const float alphas[] { 0.22f, 0.38f, 0.65f };
            for (size_t i = 0; i < 3; ++i)
            {
                g.setColour (bright (accent, strokes[i].first).withAlpha (alphas[i]));
                g.strokePath (line, juce::PathStrokeType (strokes[i].second, juce::PathStrokeType::curved));
            }
            g.setColour (white.withAlpha (0.92f));
            g.strokePath (line, juce::PathStrokeType (1.1f, juce::PathStrokeType::curved));
            g.setColour (juce::Colour (0xFFFFA96D).withAlpha (0.55f));
            g.strokePath (peaks, juce::PathStrokeType (1.0f));
        }

        // Disabled bands: a dashed preview of what they would do.
        for (int i = 0; i < EditorFields::numEqBands; ++i)
        {
            const auto& band = bands[(size_t) i];
            if (band.enabled)
                continue;
            const bool sel = i == eq.selectedBand;
            juce::Path preview;
            // The 0.01 absorbs rounding built up by repeated addition, so the point on the right
            // edge is not lost. The plot's 318 units in steps of 2 give 160 points at any scale.
            for (float x = x0; x <= x0 + w + 0.01f; x += 2 * s)
            {
                // The shape of this one band by itself, centred on its nodeFrequencies entry, as
                // the summed response is.
                const juce::Point<float> p (x, clampY (eqGainToY (eqBandShapeDb (band, eqXToFreq (x, s), centres[(size_t) i]), s)));
                // An exact comparison is sound here because x starts as a copy of x0 and only
                // grows.
                if (x == x0)
                    preview.startNewSubPath (p);
                else
                    preview.lineTo (p);
            }
            const float dashes[] { 5 * s, 4.5f * s };
            juce::Path dashed;
            // The result is already the outline of the dashes, which is why it is filled and not
            // stroked.
            juce::PathStrokeType (sel ? 1.7f * s : 1.2f * s).createDashedStroke (dashed, preview, dashes, 2);
            g.setColour (bright (bandColour (i), 1.2f).withAlpha (sel ? 0.55f : 0.26f));
            g.fillPath (dashed);
        }

        // The summed curve and the dot that sweeps along it.
        juce::Path curve;
        curve.preallocateSpace (3 * (int) (w / (1.5f * s) + 4));
        for (float x = x0; x <= x0 + w + 0.01f; x += 1.5f * s)
        {
            const juce::Point<float> p (x, clampY (eqGainToY (response (eqXToFreq (x, s)), s)));
            if (x == x0)
                curve.startNewSubPath (p);
            else
                curve.lineTo (p);
        }
        // The curve changes only with the bands: its strokes are kept as two pictures, the wide glow
        // laid on at the strength of the moment.
        const float ps = g.getInternalContext().getPhysicalPixelScaleFactor();
        // The widest stroke is 6.5, so it reaches 3.25 beyond the curve; a margin of 4 keeps it
        // inside the picture.
        const auto area = curve.getBounds().expanded (4.0f).getSmallestIntegerContainer().toFloat();
        // Rounded down to a whole physical pixel, so the picture lands on the pixel grid and still
        // starts no later than the area. With ps = 1.5, an x of 47 is pixel 70.5, becomes 70, and
        // the corner is 46.67. The two spare pixels in the size below make up for this shift and
        // for rounding.
        const auto corner = juce::Point<float> (std::floor (area.getX() * ps) / ps, std::floor (area.getY() * ps) / ps);
        const int cw = juce::roundToInt (area.getWidth() * ps) + 2, ch = juce::roundToInt (area.getHeight() * ps) + 2;
        // Six values for each band, then the page scale and the pixel scale: 38 floats for six
        // bands. Anything new that alters the curve's shape has to be added here, or the old
        // picture stays on screen.
        std::array<float, 6 * EditorFields::numEqBands + 2> key {};
        for (size_t i = 0; i < bands.size(); ++i)
        {
            const auto& b = bands[i];
            const float fields[] { b.frequency, b.gain, b.q, (float) b.type, b.enabled ? 1.0f : 0.0f, centres[i] };
            std::copy (std::begin (fields), std::end (fields), key.begin() + (std::ptrdiff_t) (6 * i));
        }
        key[key.size() - 2] = s;
        key[key.size() - 1] = ps;
        // Compared exactly, so the smallest change redraws the strokes. The validity test covers
        // the first paint, when no picture exists whatever the key says.
        if (key != eqCurveKey || ! eqCurveSprites[0].isValid())
        {
            eqCurveKey = key;
            const juce::PathStrokeType strokes[] { juce::PathStrokeType (6.5f, juce::PathStrokeType::curved),
                                                   juce::PathStrokeType (3.2f, juce::PathStrokeType::curved),
                                                   juce::PathStrokeType (1.8f, juce::PathStrokeType::curved),
                                                   juce::PathStrokeType (0.9f, juce::PathStrokeType::curved) };
            // Matched by index with the strokes above. Entry 0 is the wide glow and is opaque, as
            // its strength is set when the picture is drawn.
            const juce::Colour colours[] { bright (accent, 1.5f), bright (accent, 1.8f).withAlpha (0.38f),
                                           bright (accent, 2.1f).withAlpha (0.75f), white.withAlpha (0.72f) };
            for (size_t layer = 0; layer < 2; ++layer)
            {
                eqCurveSprites[layer] = juce::Image (juce::Image::ARGB, juce::jmax (1, cw), juce::jmax (1, ch), true);
                // Belongs to the picture just replaced, so it is emptied with it.
                eqCurveShifted[layer] = {};
                juce::Graphics cg (eqCurveSprites[layer]);
                // Maps page coordinates to picture pixels: the corner moves to 0, 0 first, then
                // everything grows by ps. In the other order the offset would be in the wrong
                // unit.
                cg.addTransform (juce::AffineTransform::translation (-corner.x, -corner.y).scaled (ps));
                // Layer 0 takes stroke 0 alone; layer 1 stacks strokes 1 to 3, from wide to
                // narrow.
                for (size_t i = layer == 0 ? 0 : 1; i < (layer == 0 ? 1u : 4u); ++i)
                {
                    cg.setColour (colours[i]);
                    cg.strokePath (curve, strokes[i]);
                }
            }
        }
        // Breathes between 0.16 and 0.22 about every 3.9 seconds (2 pi / 1.6) without stroking the
        // curve again.
        g.setOpacity (0.16f + 0.06f * (0.5f + 0.5f * std::sin (1.6f * t)));
        drawSprite (g, eqCurveSprites[0], eqCurveShifted[0], { 0, -32 * s }, corner, ps);
        g.setOpacity (1.0f);
        drawSprite (g, eqCurveSprites[1], eqCurveShifted[1], { 0, -32 * s }, corner, ps);

        // One sweep takes 1 / 0.16 = 6.25 seconds; at t = 2 the dot is 0.32 of the way across. Its
        // height comes from the same response as the curve, which keeps it on the line.
        const float dotX = x0 + w * wrap01 (0.16f * t), dotY = eqGainToY (response (eqXToFreq (dotX, s)), s);
        g.setColour (accent.withAlpha (0.26f));
        g.fillEllipse (dotX - 5.5f * s, dotY - 5.5f * s, 11 * s, 11 * s);
        g.setColour (white.withAlpha (0.78f));
        g.fillEllipse (dotX - 1.6f * s, dotY - 1.6f * s, 3.2f * s, 3.2f * s);

        // Nodes, the selected one last.
        auto drawNode = [&] (int i)
        {
            const auto& band = bands[(size_t) i];
            const bool sel = i == eq.selectedBand;
            const auto c = bandColour (i);
            const float r = (sel ? 8.0f : 6.0f) * s;
            // Placed by the band's own frequency, as the info box is, whereas the curves take
            // their centres from nodeFrequencies.
            const auto at = eqNodePosition (band, band.frequency, s);
            // An enabled node swings between 0.2 and 1.0 about every 3.1 seconds. Adding the index
            // shifts each band by one radian, so the nodes do not pulse in step.
            const float p = band.enabled ? 0.6f + 0.4f * std::sin (2 * t + (float) i) : 0.85f;
            const float l = band.enabled ? 1.0f : 0.55f;
            auto circle = [&g, &at] (float radius) { g.fillEllipse (at.x - radius, at.y - radius, 2 * radius, 2 * radius); };
            // For a selected node the halo is 0.3 when enabled and 0.3 * 0.55 * 0.35, about 0.06,
            // when disabled.
            g.setColour (c.withAlpha ((sel ? 0.3f : 0.2f) * l * (band.enabled ? 1.0f : 0.35f)));
            circle (r + 8 * s);
            if (band.enabled)
            {
                g.setColour (bright (c, 1.3f).withAlpha (0.42f));
                circle (r + 4 * s);
                g.setColour (bright (c, 1.35f).withAlpha (p));
                circle (r);
            }
            else
            {
                g.setColour (juce::Colour (0xEB120A03));
                circle (r);
                // Pulled in by slightly more than half the 1.7 stroke, so the hollow node is no
                // larger than a filled one.
                const float ring = r - 0.9f * s;
                g.setColour (bright (c, 1.25f).withAlpha ((juce::uint8) 0xF2));
                g.drawEllipse (at.x - ring, at.y - ring, 2 * ring, 2 * ring, 1.7f * s);
            }
            if (sel)
            {
                const float ring = r + 2.2f * s;
                g.setColour (white.withAlpha ((juce::uint8) 0xE6));
                g.drawEllipse (at.x - ring, at.y - ring, 2 * ring, 2 * ring, 1.5f * s);
            }
            g.setFont (getThemeFont (9 * s, true));
            g.setColour (band.enabled ? juce::Colour (0xFF1A0E04) : bright (c, 1.3f));
            g.drawText (juce::String (i + 1), juce::Rectangle<float> (at.x - 10 * s, at.y - 10.5f * s, 20 * s, 20 * s).toNearestInt(),
                        juce::Justification::centred, false);
        };
        for (int i = 0; i < EditorFields::numEqBands; ++i)
            if (i != eq.selectedBand)
                drawNode (i);
        drawNode (juce::jlimit (0, 5, eq.selectedBand));
    }

    // Info box for the dragged or hovered node.
    if (const int info = eq.dragBand >= 0 ? eq.dragBand : eq.hoverBand; juce::isPositiveAndBelow (info, EditorFields::numEqBands))
    {
        // A dragged node wins over a hovered one, so the box keeps describing the node being moved
        // even when it passes another. With both at -1 there is no box.
        const auto& band = bands[(size_t) info];
        const auto at = eqNodePosition (band, band.frequency, s);
        // Centred on the node, but kept within the plot: at s = 1 a node at x = 48 would put the
        // box at 19, and it is held at 48.
        const float bx = juce::jlimit (x0, x0 + w - 58 * s, at.x - 29 * s);
        // Above the node unless that comes within 2 units of the plot's top, then below it. At s =
        // 1 the top is 444: a node at 500 puts the box at 477, while one at 460 would give 437 and
        // gets 473 instead.
        const float by = at.y - 23 * s < yTop + 2 * s ? at.y + 13 * s : at.y - 23 * s;
        const juce::Rectangle<float> r (bx, by, 58 * s, 16 * s);
        g.setColour (juce::Colour (0xF00A0705));
        g.fillRoundedRectangle (r, 4 * s);
        g.setColour (bandColour (info).withAlpha (0.9f));
        g.drawRoundedRectangle (r, 4 * s, 1);
        g.setFont (getThemeFont (10 * s, true));
        g.setColour (juce::Colour (0xFFFFF3E8));
        text (g, EqText::infoFrequency (band.frequency), r, juce::Justification::centred);
    }

    // Reset button.
    {
        const auto r = box (EqLayout::resetButton, s);
        g.setColour (juce::Colour (0x000A0705).withAlpha (eq.resetHover ? 0.95f : 0.66f));
        g.fillRoundedRectangle (r, 4 * s);
        g.setColour (accent.withAlpha (eq.resetHover ? 0.95f : 0.45f));
        g.drawRoundedRectangle (r, 4 * s, 1);
        const auto c = r.getCentre();
        // JUCE measures arc angles clockwise from twelve o'clock. From -2.7 to 2.3 is 5 radians,
        // about 286 degrees, which leaves the gap near the bottom.
        const float radius = 0.27f * 18 * s, end = 2.3f;
        juce::Path arc;
        arc.addCentredArc (c.x, c.y, radius, radius, 0, -2.7f, end, true);
        g.setColour (accent.withAlpha (eq.resetHover ? 1.0f : 0.72f));
        g.strokePath (arc, juce::PathStrokeType (1.5f * s, juce::PathStrokeType::curved));
        // The arc's end point, where the arrow head sits. With angles counted from the top, x
        // takes the sine and y the negated cosine; at s = 1 that is about 3.6 right of and 3.2
        // below the centre.
        const juce::Point<float> E (c.x + radius * std::sin (end), c.y - radius * std::cos (end));
        juce::Path head;
        head.addTriangle (E - juce::Point<float> (0, 2.6f * s), E + juce::Point<float> (3.9f * s, 0), E + juce::Point<float> (-0.78f * s, 2.6f * s));
        g.fillPath (head);
    }

    // Glare over the graph, baked once per size; only the corner it lights.
    {
        // Drawn after the curves, info box and reset button, so the light falls across them as
        // well.
        const auto body = box (EqLayout::graphBody, s);
        const float ps = g.getInternalContext().getPhysicalPixelScaleFactor();
        const juce::Point<float> centre (0.86f * 330 * s, 0.1f * 162 * s);
        const float radius = 0.42f * 330 * s;
        // Left edge of the lit area, relative to the body and on a whole pixel. At s = 1 and ps =
        // 1 the light is centred at 283.8 with radius 138.6, so left is 145 and the picture is 185
        // by 155 instead of the full 330 by 162.
        const float left = std::floor ((centre.x - radius) * ps) / ps;
        const int gw = juce::roundToInt ((body.getWidth() - left) * ps), gh = juce::roundToInt (juce::jmin (body.getHeight(), centre.y + radius) * ps);
        if (eqGlareSprite.getWidth() != gw || eqGlareSprite.getHeight() != gh)
        {
            eqGlareSprite = juce::Image (juce::Image::ARGB, juce::jmax (1, gw), juce::jmax (1, gh), true);
            glareShifted = {};
            juce::Graphics sg (eqGlareSprite);
            sg.addTransform (juce::AffineTransform::translation (-left, 0).scaled (ps));
            // The clip is the whole body in its own coordinates, so the glare follows the rounded
            // corner even though the picture holds only part of the body.
            juce::Path clip;
            clip.addRoundedRectangle (0, 0, body.getWidth(), body.getHeight(), 11 * s);
            sg.reduceClipRegion (clip);
            juce::ColourGradient glare (white.withAlpha ((juce::uint8) 0x4C), centre, white.withAlpha (0.0f), centre.translated (radius, 0), true);
            glare.addColour (0.42, white.withAlpha ((juce::uint8) 0x1A));
            sg.setGradientFill (glare);
            sg.fillAll();
        }
        g.setOpacity (1.0f); // an image takes the alpha of the colour last set
        drawSprite (g, eqGlareSprite, glareShifted, { 0, -32 * s },
                    { std::round ((body.getX() + left) * ps) / ps, std::round (body.getY() * ps) / ps }, ps);
    }

    // Badge, value row and type buttons: they change only with the selected band, so they are a
    // picture made again when what they show changes.
    {
        const int selectedIndex = juce::jlimit (0, 5, eq.selectedBand);
        const auto& band = bands[(size_t) selectedIndex];
        // Built from the texts as shown, so a drag too small to change a displayed digit reuses
        // the picture. The separators keep neighbouring values from running together into the same
        // key. Scale changes are caught by the size test below.
        const auto key = juce::String (selectedIndex) + (band.enabled ? "+" : "-") + juce::String (band.type) + "|"
                         + EqText::rowFrequency (band.frequency) + "|" + EqText::rowGain (band.gain, band.type) + "|" + EqText::rowQ (band.q);
        const float ps = g.getInternalContext().getPhysicalPixelScaleFactor();
        // Has to enclose what drawEqSelectedBand paints, as the rest is cut off. The badge's glow
        // begins at 42, 598 and the type buttons end at 652, against an area of 40 to 372 by 596
        // to 653.
        const auto area = scaled (40, 596, 332, 57, s);
        const juce::Point<float> corner (std::round (area.getX() * ps) / ps, std::round (area.getY() * ps) / ps);
        const int rw = juce::roundToInt (area.getWidth() * ps), rh = juce::roundToInt (area.getHeight() * ps);
        if (key != eqRowKey || eqRowSprite.getWidth() != rw || eqRowSprite.getHeight() != rh)
        {
            eqRowKey = key;
            eqRowSprite = juce::Image (juce::Image::ARGB, juce::jmax (1, rw), juce::jmax (1, rh), true);
            eqRowShifted = {};
            juce::Graphics rg (eqRowSprite);
            rg.addTransform (juce::AffineTransform::translation (-corner.x, -corner.y).scaled (ps));
            drawEqSelectedBand (rg, s);
        }
        g.setOpacity (1.0f); // an image takes the alpha of the colour last set
        drawSprite (g, eqRowSprite, eqRowShifted, { 0, -32 * s }, corner, ps);
    }
}

// Paints in page coordinates; the caller's transform moves the result into the row picture. It
// runs only when that picture is remade, so any further state drawn here must also go into the key
// in paintFeedbackEq, or the row will show old values.
void DelayTerminalUI::drawEqSelectedBand (juce::Graphics& g, float s)
{
    const auto& bands = eq.bands;
    const int selectedIndex = juce::jlimit (0, 5, eq.selectedBand);
    const auto& band = bands[(size_t) selectedIndex];
    const auto colour = bandColour (selectedIndex);
    // Two enlarged, translucent boxes to be laid down before the solid one that covers their
    // middle. The last two arguments are corner radii in design units.
    auto glows = [&g, &colour, s] (juce::Rectangle<float> r, float outer, float inner)
    {
        g.setColour (bright (colour, 1.3f).withAlpha (0.22f));
        g.fillRoundedRectangle (r.expanded (4 * s), outer * s);
        g.setColour (bright (colour, 1.4f).withAlpha (0.3f));
        g.fillRoundedRectangle (r.expanded (2 * s), inner * s);
    };
    {
        const auto r = box (EqLayout::badge, s);
        juce::Colour textColour;
        if (band.enabled)
        {
            glows (r, 8, 6);
            g.setColour (colour);
            g.fillRoundedRectangle (r, 5 * s);
            textColour = juce::Colour (0xFF2A1505);
        }
        else
        {
            g.setColour (juce::Colour (0xFF160C04));
            g.fillRoundedRectangle (r, 5 * s);
            g.setColour (colour.withAlpha (0.85f));
            // Inset by 0.8, just over half the 1.5 stroke, so a disabled badge keeps the size of
            // an enabled one.
            g.drawRoundedRectangle (r.reduced (0.8f * s), 4.4f * s, 1.5f * s);
            textColour = bright (colour, 1.25f);
        }
        g.setFont (getThemeFont (9 * s, true));
        g.setColour (textColour);
        text (g, EqText::badge (selectedIndex), r, juce::Justification::centred);
    }
    {
        const juce::Colour labelColour (0xFFFFB264), valueColour (0xFFFFF3E8);
        // The value row shares the badge's top and height, 602 and 22, so the texts line up with
        // it.
        const auto row = [s] (float x, float width) { return juce::Rectangle<float> (x * s, 602 * s, width * s, 22 * s); };
        g.setFont (getThemeFont (9.5f * s, true));
        outlinedText (g, "FREQ", row (112, 30), labelColour, colour, juce::Justification::centredLeft);
        outlinedText (g, "GAIN", row (198, 30), labelColour, colour, juce::Justification::centredLeft);
        outlinedText (g, "Q", row (290, 14), labelColour, colour, juce::Justification::centredLeft);
        g.setFont (getThemeFont (11 * s, true));
        outlinedText (g, EqText::rowFrequency (band.frequency), row (146, 50), valueColour, colour, juce::Justification::centredLeft);
        outlinedText (g, EqText::rowGain (band.gain, band.type), row (232, 50), valueColour, colour, juce::Justification::centredLeft);
        outlinedText (g, EqText::rowQ (band.q), row (308, 46), valueColour, colour, juce::Justification::centredLeft);
    }
    g.setFont (getThemeFont (9 * s, true));
    for (int k = 0; k < EqLimits::numTypes; ++k)
    {
        const auto r = box (EqLayout::typeButton (k), s);
        // A type that matches no button leaves them all unlit.
        const bool chosen = k == band.type;
        if (chosen)
        {
            // Buttons stand 54.6 - 51 = 3.6 units apart and the outer glow reaches 4, so it just
            // touches both neighbours. The one on the right is painted later and covers its share.
            glows (r, 7, 5);
            g.setColour (colour);
            g.fillRoundedRectangle (r, 4 * s);
        }
        else
        {
            g.setColour (juce::Colour (0xFF1C1310));
            g.fillRoundedRectangle (r, 4 * s);
        }
        g.setColour (chosen ? colour : juce::Colour (0xFF3A2A20));
        g.drawRoundedRectangle (r, 4 * s, 1.2f);
        outlinedText (g, EqText::typeCaption (k), r, chosen ? juce::Colour (0xFF160B02) : juce::Colour (0xFFFFB264), colour,
                      juce::Justification::centred);
    }

}

void DelayTerminalUI::addFeedbackEqImagesAhead (PixelsAhead& ahead, float s)
{
    // The size drawImageScaledCached gives the backdrop in paintFeedbackEqStill.
    const auto backdrop = alreadyDecodedImage (QuarnelleAssets::EqBackdrop_b64);
    const auto bezel = box (EqLayout::bezel, s);
    // Width and height have to equal the still pass's request to the pixel, or the picture
    // prepared here is of no use to it. At s = 1.1 the bezel measures 435.6 by 352 and becomes 436
    // by 352; the lower bound of 1 guards tiny scales.
    ahead.addScale (backdrop, juce::jmax (1, (int) std::nearbyint (bezel.getWidth())), juce::jmax (1, (int) std::nearbyint (bezel.getHeight())));
}
