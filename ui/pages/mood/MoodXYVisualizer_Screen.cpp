/*
 * Paints one frame's overlay, with later layers covering earlier ones in the order drawOverRoom
 * sets. Movement comes from feeding the Frame's clock to hashes, noise and sines, so no layer
 * steps an animation between paints. What lasts between paints is the kept outlines, the kept
 * corner segments and the border's glow image. The members path, outlinePath and segmentPath are
 * scratch, refilled for each shape, so each has to be drawn before its next refill.
 */
#include "ui/pages/mood/MoodXYVisualizer.h"

#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>
#include <tuple>

// The layers laid over the room each paint: the page's sections and captions, the pad's frame, the
// reticle with its readouts, and the border.
using hologram::clamp01;
using hologram::pale;

namespace
{
// The pad's full width over rows top to bottom and a margin. Under the rounded outline's clip, every
// shape and glyph is cut by each of its rows' rectangles; cut to a band that holds all a group lays,
// the clip is a rectangle or two and the group's pixels are the same.
juce::Rectangle<int> rowsAround (float width, float top, float bottom)
{
    constexpr int margin = 8;
    // Floor and ceil widen the rows outwards, so a fractional edge stays inside. Rows 100.4 to
    // 114.4 give y 92 and a height of 115 + 8 - 92 = 31.
    const int y = (int) std::floor (top) - margin;
    return { 0, y, (int) std::ceil (width), (int) std::ceil (bottom) + margin - y };
}
} // namespace

void MoodXYVisualizer::drawOverRoom (juce::Graphics& g, const Frame& f)
{
    drawSectionsAndCaptions (g, f);

    const auto& geo = f.geo;
    const juce::Rectangle<float> padFrame (6.0f, geo.padTop, geo.width - 12.0f, geo.padH);
    g.setColour (f.accent.withAlpha (0.09f * f.glow));
    strokeOutline (g, outlines.padGlow, padFrame, 8.0f, 3.0f);
    g.setColour (f.accent.interpolatedWith (pale, 0.45f).withAlpha (0.32f * f.glow));
    strokeOutline (g, outlines.padLine, padFrame, 8.0f, 1.0f);

    if (! isChop)
        drawReticleAndReadouts (g, f);
    drawBorder (g, f);
}

void MoodXYVisualizer::drawSectionsAndCaptions (juce::Graphics& g, const Frame& f)
{
    const float W = f.geo.width, H = f.geo.height;
    // Three cases follow: section outlines when the overlay is valid and has captions, guide lines
    // when it is not valid, and neither when it is valid without captions or its frame has no
    // height.
    const bool framed = overlay.valid && overlay.overlayCaptions;
    if (framed && overlay.frameBottom > overlay.frameTop)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x26));
        const float height = overlay.frameBottom - overlay.frameTop;
        // The boxes stop 5 px short of the divider on either side. With W 500 and the divider at
        // 250, the left one runs from 11 to 245 and the right one from 255 to 489.
        strokeOutline (g, outlines.leftSection, { 0.022f * W, overlay.frameTop, overlay.dividerX - 5.0f - 0.022f * W, height }, 7.0f, 1.0f);
        strokeOutline (g, outlines.rightSection, { overlay.dividerX + 5.0f, overlay.frameTop, 0.978f * W - overlay.dividerX - 5.0f, height }, 7.0f, 1.0f);
    }
    else if (! overlay.valid)
    {
        for (const float y : { 0.607f * H, 0.8f * H })
        {
            juce::ColourGradient guide (f.accent.withAlpha (0.0f), { 0.07f * W, y }, f.accent.withAlpha (0.0f), { 0.93f * W, y }, false);
            guide.addColour (0.5, f.accent.withAlpha ((juce::uint8) 0x33));
            g.setGradientFill (guide);
            g.fillRect (0.07f * W, y, 0.86f * W, 1.0f);
        }
    }

    g.setFont (getThemeFont (10.0f, true).withExtraKerningFactor (0.12f));
    g.setColour (framed ? juce::Colour (0xfff2f2f7) : hologram::fallbackCaptionColour (f.accent));
    const float y = overlay.valid ? overlay.captionY : 0.532f * H - 16.0f;
    const auto caption1 = hologram::firstCaption (overlay.overlayCaptions, overlay.caption1, isChop);
    {
        juce::Graphics::ScopedSaveState band (g);
        g.reduceClipRegion (rowsAround (W, y, y + 14.0f));
        if (caption1.isNotEmpty())
        {
            const float cx = overlay.valid ? overlay.caption1X : 0.033f * W + 88.0f;
            g.drawText (caption1, juce::Rectangle<int> ((int) (cx - 60.0f), (int) y, 120, 14), juce::Justification::centred);
        }
        if (! overlay.valid)
            g.drawText ("WET", juce::Rectangle<int> ((int) (0.66f * W - 60.0f), (int) y, 120, 14), juce::Justification::centred);
    }

    const std::tuple<const juce::String&, const SectionOverlay::Box&, juce::Colour> smallCaptions[] {
        { overlay.caption2, overlay.caption2Box, overlay.caption2Colour }, { overlay.caption3, overlay.caption3Box, overlay.caption3Colour }
    };
    for (const auto& [text, box, colour] : smallCaptions)
    {
        if (text.isEmpty())
            continue;
        juce::Graphics::ScopedSaveState band (g);
        g.reduceClipRegion (rowsAround (W, box.y, box.y + 15.0f));
        // A colour of alpha 0 counts as not set and the accent stands in; either way the alpha is
        // then replaced by 0.9.
        g.setColour ((colour.getAlpha() == 0 ? f.accent : colour).withAlpha (0.9f));
        drawTextShrunkToFit (g, text, { (int) box.x, (int) box.y, (int) box.width, 15 }, juce::Justification::centredLeft, 12.5f, 5.0f);
    }
}

void MoodXYVisualizer::drawReticleAndReadouts (juce::Graphics& g, const Frame& f)
{
    const float t = f.t;
    // The hashed number changes six times a second, so a burst of triple jitter lasts at least
    // that long. Noise of 1 moves the centre 1.1 px on an axis, or 3.3 px in a burst.
    const float jitterScale = holoHash (std::floor (6.0f * t) * 3.7f) > 0.93f ? 3.0f : 1.0f;
    const auto centre = hologram::reticleCentre (f.geo, padX, padY)
                        + juce::Point<float> ((valueNoise1D (9.1f * t) - 0.5f) * 2.2f, (valueNoise1D (7.3f * t + 3.0f) - 0.5f) * 2.2f) * jitterScale;
    {
        // The reticle reaches 17 px from its centre at most (its marks' tips and their width).
        juce::Graphics::ScopedSaveState band (g);
        g.reduceClipRegion (rowsAround (f.geo.width, centre.y - 17.0f, centre.y + 17.0f));
        drawReticle (g, f, centre);
    }

    const int top = (int) f.geo.padTop;
    juce::Graphics::ScopedSaveState band (g);
    // Holds both text rows, top + 3 to top + 17 and top + 18 to top + 32; a third row would need a
    // taller band.
    g.reduceClipRegion (rowsAround (f.geo.width, (float) top + 3.0f, (float) top + 32.0f));
    g.setFont (getThemeFont (9.2f, true));
    g.setColour (f.accent.withAlpha (0.95f * f.glow));
    g.drawText (hologram::modifyReadout (shownX), juce::Rectangle<int> (12, top + 3, 150, 14), juce::Justification::centredLeft);
    g.drawText (hologram::wetReadout (shownY), juce::Rectangle<int> (12, top + 18, 140, 14), juce::Justification::centredLeft);
    g.setColour (f.accent.withAlpha (0.85f * f.glow));
    g.drawText (hologram::motionReadout (f.dir), juce::Rectangle<int> ((int) f.geo.width - 142, top + 3, 130, 14), juce::Justification::centredRight);
}

void MoodXYVisualizer::drawReticle (juce::Graphics& g, const Frame& f, juce::Point<float> centre)
{
    const float t = f.t;
    // Refills the shared path with a broken ring but strokes nothing, so each result has to be
    // stroked before the next call clears it.
    const auto drawPadRing = [&] (float start, float end, float xShift)
    {
        path.clear();
        bool penDown = false;
        const float key = std::floor (8.0f * t);
        for (float a = start; a <= end; a += 0.18f)
        {
            // A point that drops out lifts the pen and the next one kept starts a new sub-path;
            // otherwise a line would bridge the gap. The key moves the gaps eight times a second.
            if (holoHash (key + 17.3f * a) > 0.88f)
            {
                penDown = false;
                continue;
            }
            const float r = 8.0f + (valueNoise1D (2.2f * t + 3.1f * a) - 0.5f) * 1.8f;
            const juce::Point<float> p (centre.x + xShift + r * std::cos (a), centre.y + r * std::sin (a));
            if (penDown)
                path.lineTo (p);
            else
                path.startNewSubPath (p);
            penDown = true;
        }
    };
    const float twoPi = juce::MathConstants<float>::twoPi;
    drawPadRing (0.0f, twoPi, 1.6f);
    g.setColour (juce::Colour (0xff1e5adc).withAlpha (0.35f * f.glow));
    g.strokePath (path, juce::PathStrokeType (2.2f));
    g.setColour (pale.withAlpha (0.85f * f.glow));
    for (const auto& arc : { std::pair<float, float> (0.3f, 2.6f), std::pair<float, float> (3.3f, 5.9f) })
    {
        drawPadRing (arc.first, arc.second, 0.0f);
        g.strokePath (path, juce::PathStrokeType (1.3f));
    }

    g.setColour (f.accent.withAlpha (0.7f * f.glow));
    for (int m = 0; m < 4; ++m)
    {
        const float fm = (float) m;
        if (holoHash (std::floor (5.0f * t) + 7.7f * fm) > 0.85f)
            continue;
        const float a = fm * juce::MathConstants<float>::halfPi + (valueNoise1D (3.0f * t + fm) - 0.5f) * 0.2f;
        // With a hash of 0..1 the tip lies 13.5 to 15.5 px out. Longer marks would break the 17 px
        // reach that drawReticleAndReadouts clips to.
        const float outer = holoHash (std::floor (7.0f * t) + fm) * 2.0f + 13.5f;
        g.drawLine (centre.x + 10.5f * std::cos (a), centre.y + 10.5f * std::sin (a), centre.x + outer * std::cos (a), centre.y + outer * std::sin (a), 1.2f);
    }
    g.setColour (pale.withAlpha ((holoHash (std::floor (13.0f * t)) * 0.5f + 0.5f) * f.glow));
    g.fillRect (centre.x - 1.2f, centre.y - 1.2f, 2.4f, 2.4f);
}

void MoodXYVisualizer::drawBorder (juce::Graphics& g, const Frame& f)
{
    const float W = f.geo.width, H = f.geo.height, t = f.t;
    const auto bright = hologram::brightQuarter (f.accent);
    // The product of two sines stays within -1..1, so the pulse stays within 0.64..1.
    const float pulse = std::sin (0.9f * t) * 0.18f * std::sin (0.37f * t + 1.2f) + 0.82f;
    const juce::Rectangle<float> R (3.0f, 3.0f, juce::jmax (W - 6.0f, 0.0f), juce::jmax (H - 6.0f, 0.0f));
    // R lies 3 px inside the pad, so 3 comes off the corner radius too: H 400 gives 15. Below H
    // 200 the minimum of 6 takes over.
    const float c0 = juce::jmax (0.045f * H - 3.0f, 6.0f);

    // Threaded, the glow for a new accent is made with the trail frame, on the worker.
    if (! trailAhead.isRunning() || ! borderGlow.fits (W, H))
        borderGlow.update (f.accent, W, H);
    borderGlow.resampleFor (paintPlace);
    {
        const int w = borderGlow.image.getWidth(), h = borderGlow.image.getHeight();
        // The cap at half the image keeps the strips from overlapping on a small pad. The sides
        // fill only the rows between top and bottom, 252 of them in a 400 by 300 image, so no
        // corner is laid twice and made brighter.
        const int band = juce::jmin (24, h / 2, w / 2);
        g.setColour (juce::Colours::black.withAlpha (clamp01 (pulse)));
        const juce::Rectangle<int> parts[] { { 0, 0, w, band }, { 0, h - band, w, band }, { 0, band, band, h - 2 * band }, { w - band, band, band, h - 2 * band } };
        // At another size the glow is laid as resampled once, not resampled at every paint.
        const bool laid = borderGlow.laidPlace == paintPlace
                          && device_laid::layParts (g, borderGlow.laid, borderGlow.image.getBounds(), paintPlace, parts, std::size (parts));
        for (const auto& part : parts)
            if (! laid && ! ShadeOverlay::blendImageAtOpacity (g, borderGlow.image, part, part.getPosition()))
            {
                g.setOpacity (clamp01 (pulse));
                g.drawImage (borderGlow.image.getClippedImage (part), part.toFloat());
            }
        g.setOpacity (1.0f);
    }

    // One run takes 4.2 s, in which the head goes from -0.2 to 1.15. The bump is highest at s 0.5,
    // with the head at 0.475, and is cut at 0.82, leaving about 0.76 s without it.
    const float s = std::fmod (t, 4.2f) / 4.2f, head = 1.35f * s - 0.2f;
    const bool bumpActive = s < 0.82f;
    const float pi = juce::MathConstants<float>::pi;
    const auto tip = f.accent.interpolatedWith (pale, 0.55f);
    for (int i = 0; i < borderSegments; ++i)
    {
        const float u = (float) i / (float) borderSegments;
        // The perimeter is a loop, so the head is also tried one lap on and one lap back. A head
        // at -0.05 is then at distance 0 from u 0.95, not 1.
        const float d = juce::jmin (std::abs (u - head), std::abs (u - head - 1.0f), std::abs (u - head + 1.0f));
        const float bump = bumpActive ? std::exp (-d * d / 0.008f) * std::sin (pi * s) : 0.0f;
        // Two wave trains drift in opposite directions, cubed to narrow their crests. The factors
        // 2 and 3 of u must stay whole, or the waves would not meet where u wraps from 1 to 0.
        const float v = 0.32f * std::pow (std::sin ((2.0f * u - 0.11f * t) * 2.0f * pi) * 0.5f + 0.5f, 3.0f)
                        + 0.26f * std::pow (std::sin ((3.0f * u + 0.07f * t) * 2.0f * pi + 2.1f) * 0.5f + 0.5f, 3.0f) + 0.9f * bump;
        if (v < 0.02f)
            continue;
        // Each segment runs 15% of a step into the next, so no gap shows between them. The last
        // one's end goes slightly past 1.
        const juce::Line<float> segment (hologram::borderPointAt (R, u), hologram::borderPointAt (R, u + 1.15f / (float) borderSegments));
        // Along an edge a butt-ended line is a rectangle: filled as one, without a stroke. Round a corner
        // it is a slanted line whose edge table, made over the whole pad, is kept.
        const auto stroke = [this, &g, &segment, i] (int pass, float width)
        {
            const auto a = segment.getStart(), b = segment.getEnd();
            if (a.y == b.y)
                g.fillRect (juce::jmin (a.x, b.x), a.y - 0.5f * width, std::abs (b.x - a.x), width);
            else if (a.x == b.x)
                g.fillRect (a.x - 0.5f * width, juce::jmin (a.y, b.y), width, std::abs (b.y - a.y));
            else
            {
                segmentPath.clear();
                segmentPath.addLineSegment (segment, width);
                // Each segment has a kept shape for each pass, because the passes differ in width;
                // a further pass needs a slot of its own.
                cornerSegments[(size_t) i][(size_t) pass].fill (g, segmentPath);
            }
        };
        g.setColour (f.accent.withAlpha (clamp01 (0.16f * v * pulse)));
        stroke (0, 13.0f);
        g.setColour (bright.withAlpha (clamp01 (0.3f * v * pulse)));
        stroke (1, 5.5f);
        // The alpha starts from 0 at this threshold, so the tip fades in without a jump; v 1.45
        // gives 0.45.
        if (v > 0.45f)
        {
            g.setColour (tip.withAlpha (clamp01 ((v - 0.45f) * 0.45f)));
            stroke (2, 2.0f);
        }
    }

    g.setColour (f.accent.interpolatedWith (pale, 0.45f).withAlpha (0.14f * pulse + 0.38f));
    strokeOutline (g, outlines.border, R, c0, 1.2f);
}

// The rounded path is rebuilt at every call and handed to the caller's kept shape. Each outline in
// this file brings one of its own.
void MoodXYVisualizer::strokeOutline (juce::Graphics& g, KeptShape& kept, juce::Rectangle<float> r, float corner, float thickness)
{
    outlinePath.clear();
    outlinePath.addRoundedRectangle (r, corner);
    kept.stroke (g, outlinePath, juce::PathStrokeType (thickness));
}
