/*
 * Paints an engine page's frame: the card's flight between the card rectangle and the page's
 * bounds, and what surrounds the page once it is open. paintEnginePageFrame picks the painter from
 * pageEngine and pageOpen; the flight's shapes all come from main_page::flightGeometry, so card,
 * side band, glows and flightParts agree for one PageState. PageFrameCache carries pictures and
 * layers from frame to frame: a flat card is laid down from flightCards, which keepFlightCards
 * brings up to date first, while a lifted card is painted live. flightParts, flightDarkening and
 * centreGlow hand out the same values the painter uses.
 */
#include "ui/editor/PageFrame.h"

#include "ui/editor/MainPageMath.h"
#include "ui/editor/MainPageRepaint.h"
#include "ui/render/WindowLayers.h"
#include "ui/kit/PanelFrame.h"

#include <cmath>

namespace page_frame
{
namespace
{
using P = juce::Point<float>;
const juce::Colour moodBlue (0xff4488ff), cyan (0xff00d4ff), paleCyan (0xffb8f0ff), ice (0xff5fd0ff), white (0xffeaf6ff);

// A glow shaped by two things at once: the ellipse filled and the circle of the gradient, which
// has faded to nothing at radius. What shows is where both overlap, so the clip to the circle's
// square loses nothing and spares filling the rest of a wide ellipse.
void radialIn (juce::Graphics& g, juce::Rectangle<float> fillArea, P centre, float radius, juce::Colour inner)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2 * radius, 2 * radius).getSmallestIntegerContainer());
    g.setGradientFill (juce::ColourGradient (inner, centre, inner.withAlpha (0.0f), centre + P (radius, 0), true));
    g.fillEllipse (fillArea);
}

//==============================================================================
// The tint follows the pad as it is dragged: the ring and where each pixel lies in the gradient are kept.
void paintMoodHalo (juce::Graphics& g, const Inputs& in, juce::Rectangle<float> box, KeptRadialFill& kept)
{
    // The halo reaches 0.8075 of the longer side from the centre: for a 400 x 200 box that is 323,
    // and the painted area grows by 161.5 on each side.
    const float r = 0.8075f * juce::jmax (box.getWidth(), box.getHeight());
    const auto grown = box.expanded (r * 0.5f);
    juce::Path ring;
    ring.addRectangle (grown);
    ring.addRoundedRectangle (box.getX() + 0.003f * box.getWidth(), box.getY() + 0.003f * box.getWidth(),
                              box.getWidth() - 0.006f * box.getWidth(), box.getHeight() - 0.006f * box.getWidth(), 0.045f * box.getHeight());
    // Even-odd filling turns the rounded rectangle into a hole in the outer one, so the halo stays
    // off the page itself. The hole is inset by 0.3% of the width, which tucks the halo just under
    // the page's edge.
    ring.setUsingNonZeroWinding (false);

    const float glow = in.hoverGlow;
    juce::ColourGradient halo (in.visualiserAccent.withAlpha (juce::jlimit (0.0f, 1.0f, 0.55f * glow)), box.getCentre(),
                               in.visualiserAccent.withAlpha (0.0f), box.getCentre() + P (r, 0), true);
    // A middle stop makes the fall steep near the centre and long outside: at full hoverGlow the
    // alpha goes 0.55, 0.16 at 55% of the radius, then 0.
    halo.addColour (0.55, in.visualiserAccent.withAlpha (juce::jlimit (0.0f, 1.0f, 0.16f * glow)));
    kept.fill (g, ring, grown, halo);
}

// Works from the back to the front: the face, the breathing frame with its ticks, the panel frame,
// the vignette, then the running light. The vignette has to come before the light, or it would
// dull it.
void paintFramedMoodScreen (juce::Graphics& g, const Inputs& in, PageFrameCache& cache)
{
    // Rounded to whole pixels once, and used so by the face and by each outline below, so that
    // their edges coincide.
    const auto box = in.page->pageBounds.toNearestInt();
    const auto boxF = box.toFloat();
    const float t = in.animClock;

    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (boxF, 14.0f);
        g.reduceClipRegion (rounded);
        if (in.paintFace)
            in.paintFace (g, box, moodBlue);
    }

    // Three slow sines, each brought to 0 .. 1, with weights 0.35 + 0.4 + 0.25 = 1: b stays within
    // 0 .. 1, as the colour mix and the alphas below need. Their unequal rates keep the breathing
    // from looking regular.
    const float b = 0.35f * (0.5f * std::sin (1.06f * t + 1.7f) + 0.5f) + 0.4f * (0.5f * std::sin (0.7f * t) + 0.5f)
                    + 0.25f * (0.5f * std::sin (1.58f * t + 3.1f) + 0.5f);
    // Both halves give cyan at b = 0.5, so the colour passes through without a jump; b = 0.75 is
    // half way from cyan to paleCyan.
    const auto frame = b >= 0.5f ? cyan.interpolatedWith (paleCyan, 2.0f * (b - 0.5f)) : moodBlue.interpolatedWith (cyan, 2.0f * b);

    g.setColour (frame.withAlpha (0.12f + 0.06f * b));
    g.drawRoundedRectangle (boxF, 14.0f, 1.2f);
    g.setColour (frame.withAlpha (0.18f + 0.08f * b));
    g.drawRoundedRectangle (boxF.reduced (0.5f), 13.5f, 1.4f);
    g.setColour (frame.brighter (0.5f).withAlpha (0.15f + 0.06f * b));
    g.drawRoundedRectangle (boxF.expanded (0.5f), 14.5f, 1.4f);

    const auto tick = frame.brighter (0.3f);
    // Twelve ticks along the top and bottom, from corner to corner. The phase moves on by 0.5 from
    // tick to tick, so the light wanders along the edge instead of blinking all at once.
    for (int k = 0; k <= 11; ++k)
    {
        const float x = boxF.getX() + boxF.getWidth() * (float) k / 11.0f;
        const float s = 0.5f * std::sin (0.5f * (float) k + 0.8f * t) + 0.5f;
        if (s <= 0.6f)
            continue;
        // Counted from the threshold, the alpha starts at 0 where a tick appears and reaches 0.25
        // at s = 1, so ticks fade in and out rather than pop.
        g.setColour (tick.withAlpha (0.625f * (s - 0.6f)));
        g.drawLine (x - 6.0f, boxF.getY(), x + 6.0f, boxF.getY(), 1.5f);
        g.drawLine (x - 6.0f, boxF.getBottom(), x + 6.0f, boxF.getBottom(), 1.5f);
    }
    // The same for the left and right edges: nine ticks, an eighth of the height apart, on a
    // slightly slower wave.
    for (int i = 0; i <= 8; ++i)
    {
        const float y = boxF.getY() + 0.125f * (float) i * boxF.getHeight();
        const float s = 0.5f * std::sin (0.65f * t + 0.7f * (float) i + 1.2f) + 0.5f;
        if (s <= 0.6f)
            continue;
        g.setColour (tick.withAlpha (0.625f * (s - 0.6f)));
        g.drawLine (boxF.getX(), y - 5.0f, boxF.getX(), y + 5.0f, 1.5f);
        g.drawLine (boxF.getRight(), y - 5.0f, boxF.getRight(), y + 5.0f, 1.5f);
    }

    for (int j = 0; j < 5; ++j)
    {
        // The outlines step outwards by 1.5, 5.5, 9.5, 13.5 and 17.5; adding the same growth to
        // the radius keeps their corners concentric with the page's. Each is wider and about a
        // third fainter than the one before.
        const float grow = 4.0f * (float) j + 1.5f;
        g.setColour (frame.withAlpha (std::exp (-0.4f * (float) j) * (0.015f * b + 0.045f)));
        g.drawRoundedRectangle (boxF.expanded (grow), grow + 14.0f, 2.0f * (float) j + 1.5f);
    }

    const juce::Rectangle<int> keepClear;
    drawPanelFrame (g, boxF, moodBlue, in.editorTime, &cache.imagesLoaded, &cache.overlayA, &cache.overlayB, &cache.bezel,
                    &cache.tintedBezel, &cache.tintedHue, false, false, 0.0f, &keepClear, -1.0f, 0.8f, in.hoverGlow, false, 0.0f);

    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (boxF, 14.0f);
        g.reduceClipRegion (rounded);
        // The vignette is a circle, not an ellipse: on a 400 x 200 box its radius is 248, so the
        // middle of the top edge (100 away, 40%) stays clear while a corner (224 away, 90%) is
        // darkened.
        const float radius = 0.62f * juce::jmax (boxF.getWidth(), boxF.getHeight());
        juce::ColourGradient vignette (juce::Colours::transparentBlack, boxF.getCentre(), juce::Colours::black.withAlpha (0.42f),
                                       boxF.getCentre() + P (radius, 0), true);
        vignette.addColour (0.58, juce::Colours::transparentBlack);
        vignette.addColour (0.84, juce::Colours::black.withAlpha (0.168f));
        g.setGradientFill (vignette);
        g.fillRect (boxF);
    }

    // Wrapped in double precision before it becomes a float: below 100000 a float still resolves
    // 1/128 or finer, where a clock that grew on unwrapped would make the light move in ever
    // coarser steps.
    const float time = (float) std::fmod (in.editorTime, 100000.0);
    // The product of the sines lies within -1 .. 1, so flicker lies within 0.64 .. 1 and can scale
    // alphas without a limit of its own.
    const float flicker = 0.18f * std::sin (0.9f * time) * std::sin (0.37f * time + 1.2f) + 0.82f;
    // A soft glow built from outlines that spread 7 pixels outwards while they widen from 2 to 18
    // and fade to nothing at the last.
    for (int k = 0; k <= 9; ++k)
    {
        const float o = (float) k / 9.0f, d = 7.0f * o;
        g.setColour ((o < 0.3f ? cyan : ice).withAlpha (0.085f * (1.0f - o) * flicker));
        g.drawRoundedRectangle (boxF.expanded (d), d + 14.0f, (16.0f * o + 2.0f) * (0.15f * flicker + 0.85f));
    }

    // One lap of the light takes 4.2 of the clock. Its head sets out at -0.2, is strongest half
    // way (at 0.475) and is shown until phase 0.82, where it has come to about 0.91; the remainder
    // of the lap is a pause.
    const float phase = std::fmod (time, 4.2f) / 4.2f;
    const float head = 1.35f * phase - 0.2f;
    const bool headShows = phase < 0.82f;
    const float headStrength = std::sin (juce::MathConstants<float>::pi * phase);
    const float twoPi = juce::MathConstants<float>::twoPi;
    // Walks round the frame in 110 pieces, u being the share of the way round. Each piece's
    // brightness o adds two sets of crests and the head's light.
    for (int l = 0; l < 110; ++l)
    {
        const float u = (float) l / 110.0f;
        // Two crests run one way and, in w2, three the other. The factors on u must be whole
        // numbers, or the pattern would not meet itself where u goes from 1 back to 0. Cubing
        // narrows the crests and leaves dark between them.
        const float w1 = std::pow (0.5f * std::sin (twoPi * (2.0f * u - 0.11f * time)) + 0.5f, 3.0f);
        const float w2 = std::pow (0.5f * std::sin (twoPi * (3.0f * u + 0.07f * time) + 2.1f) + 0.5f, 3.0f);
        float h = 0.0f;
        if (headShows)
        {
            // The shortest way round the closed frame: a head at -0.2 lights the pieces about u =
            // 0.8, since 0.8 + 0.2 - 1 = 0. Without the two wrapped distances the light would be
            // cut at the frame's starting point.
            const float d = juce::jmin (std::abs (u - head), std::abs (u - head + 1.0f), std::abs (u - head - 1.0f));
            h = std::exp (-d * d / 0.008f) * headStrength;
        }
        const float o = 0.32f * w1 + 0.26f * w2 + 0.9f * h;
        if (o < 0.02f)
            continue;
        // Each piece is 1.15 / 110 long, 15% more than its step, so that neighbours overlap and
        // leave no gaps. The last one ends at about 1.0014, so roundedFramePoint has to accept a
        // share a little above 1.
        const juce::Line<float> segment (main_page::roundedFramePoint (boxF, 14.0f, u),
                                         main_page::roundedFramePoint (boxF, 14.0f, u + 0.010454545f));
        g.setColour (ice.withAlpha (juce::jlimit (0.0f, 1.0f, 0.16f * o * flicker)));
        g.drawLine (segment, 13.0f);
        g.setColour (cyan.withAlpha (juce::jlimit (0.0f, 1.0f, 0.3f * o * flicker)));
        g.drawLine (segment, 5.5f);
        // The white core joins on bright pieces alone, and its alpha starts from 0 at the
        // threshold.
        if (o > 0.45f)
        {
            g.setColour (white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.7f * (o - 0.45f))));
            g.drawLine (segment, 2.0f);
        }
    }

    g.setColour (white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.22f * flicker + 0.72f)));
    g.drawRoundedRectangle (boxF, 14.0f, 1.2f);
}

//==============================================================================
struct Band
{
    // outline is the closed shape to fill; near and far are its two long edges as open paths, so
    // that each can be stroked in its own colour. left is the smaller of nearX and farX, whichever
    // side the band is on.
    juce::Path outline, near, far;
    float nearX = 0, farX = 0, left = 0, width = 0;
};

// The card's thickness as seen in the turn: the face's edge and a copy of it moved outwards by
// thickness, joined along top and bottom.
Band makeBand (const main_page::FlightGeometry& f, float thickness)
{
    Band b;
    const float top = f.cy - f.height * 0.5f, bottom = f.cy + f.height * 0.5f;
    const float rv = 5.0f * f.ky, rh = 5.0f * f.kx * f.squash;
    // The direction out of the face: the band stands on the left while cosFlip is positive,
    // otherwise on the right. With cx 450, halfVisible 100, thickness 13 and a positive cosFlip,
    // nearX is 350 and farX 337.
    const float away = f.cosFlip > 0.0f ? -1.0f : 1.0f;
    b.nearX = f.cosFlip > 0.0f ? f.cx - f.halfVisible : f.cx + f.halfVisible;
    b.farX = b.nearX + away * thickness;
    b.left = juce::jmin (b.nearX, b.farX);
    b.width = thickness;

    // The corners curve in towards the face on both edges (x - away * rh), so far is near moved
    // sideways and the two keep parallel.
    auto edge = [&] (juce::Path& path, float x, bool start)
    {
        if (start)
            path.startNewSubPath (x - away * rh, top);
        else
            path.lineTo (x - away * rh, top);
        path.quadraticTo (x, top, x, top + rv);
        path.lineTo (x, bottom - rv);
        path.quadraticTo (x, bottom, x - away * rh, bottom);
    };
    edge (b.near, b.nearX, true);
    edge (b.far, b.farX, true);

    b.outline.startNewSubPath (b.nearX - away * rh, top);
    b.outline.quadraticTo (b.nearX, top, b.nearX, top + rv);
    b.outline.lineTo (b.nearX, bottom - rv);
    b.outline.quadraticTo (b.nearX, bottom, b.nearX - away * rh, bottom);
    b.outline.lineTo (b.farX - away * rh, bottom);
    b.outline.quadraticTo (b.farX, bottom, b.farX, bottom - rv);
    b.outline.lineTo (b.farX, top + rv);
    b.outline.quadraticTo (b.farX, top, b.farX - away * rh, top);
    b.outline.closeSubPath();
    return b;
}

// The shades go over to the plain accent as backMix rises to 1. The edges are stroked after the
// clip is gone, since a clip to the outline would cut off the outer half of each stroke.
void paintBandContents (juce::Graphics& g, const Inputs& in, const main_page::FlightGeometry& f, const Band& band, float thickness)
{
    const auto a = in.accent;
    const float m = f.backMix, top = f.cy - f.height * 0.5f, bottom = f.cy + f.height * 0.5f;

    g.setGradientFill (juce::ColourGradient (a.darker (0.62f).interpolatedWith (a, m).withAlpha (0.92f), 0, top,
                                             a.darker (0.2f).interpolatedWith (a, m).withAlpha (0.95f), 0, bottom, false));
    g.fillPath (band.outline);

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (band.outline);
        // The face is painted across the whole visible width plus a thickness on either side, so
        // it covers the band on whichever side it stands; the clip keeps the band's part.
        // flightParts reports this same width as sideBandFaceWidth, so the two must change
        // together.
        if (in.paintFace)
            in.paintFace (g, { (int) (f.cx - f.halfVisible - thickness), (int) top, (int) (2.0f * f.halfVisible + 2.0f * thickness), (int) f.height }, a);

        const juce::Colour shade (0xff000008);
        g.setGradientFill (juce::ColourGradient (shade.withAlpha (0.22f), band.nearX, 0, shade.withAlpha (0.6f), band.farX, 0, false));
        g.fillPath (band.outline);

        // A glint travels down from 40 above the band to 40 below it. Its strips reach at most
        // 17.5 from yg, so the jump back to the top happens out of sight. pageEngine shifts the
        // start: engine 3 is 0.51 of the way ahead of engine 0.
        const float yg = (std::fmod (0.17f * (float) in.page->pageEngine + 0.1f * in.animClock, 1.0f)) * (f.height + 80.0f) + (top - 40.0f);
        for (int i = -6; i <= 6; ++i)
        {
            g.setColour (a.brighter (0.9f).withAlpha (0.12f * (1.0f - (float) std::abs (i) / 6.0f)));
            g.fillRect (band.left - 4.0f, yg + 2.5f * (float) i, thickness + 8.0f, 2.5f);
        }
    }

    g.setColour (a.brighter (0.35f).interpolatedWith (a, m).withAlpha (0.4f));
    g.strokePath (band.near, juce::PathStrokeType (1.4f));
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    g.strokePath (band.far, juce::PathStrokeType (1.2f));
    g.setGradientFill (juce::ColourGradient (a.brighter (0.3f).interpolatedWith (a, m).withAlpha (0.18f), 0, bottom, a.withAlpha (0.0f), 0, f.cy, false));
    g.fillPath (band.outline);
}

// The band fades in as sinFlip goes from 0.12 to 0.3 (0.21 enters the smoothstep as 0.5) and out
// again on the way back.
float sideBandOpacity (const PageState& page, const main_page::FlightGeometry& f)
{
    float v = main_page::smoothstep (juce::jlimit (0.0f, 1.0f, (f.sinFlip - 0.12f) / 0.18f));
    // For engine 4 the band also fades out while eased goes from 0.8 to 0.95, so it is gone before
    // the flight's end whatever the turn.
    if (page.pageEngine == 4)
        v *= 1.0f - main_page::smoothstep (juce::jlimit (0.0f, 1.0f, (f.eased - 0.8f) / 0.15f));
    return v;
}

float sideBandThickness (const main_page::FlightGeometry& f) { return 13.0f * f.kx * f.sinFlip; }

void paintSideBand (juce::Graphics& g, const Inputs& in, const main_page::FlightGeometry& f, PageFrameCache& cache)
{
    // flightParts tests the same 0.01, so what it reports as sideBand is what is painted here.
    const float v = sideBandOpacity (*in.page, f);
    if (v <= 0.01f)
        return;

    const float thickness = sideBandThickness (f);
    const auto band = makeBand (f, thickness);

    // The band is drawn into a layer kept from frame to frame, then laid down at its opacity.
    const auto area = band.outline.getBounds().expanded (6.0f).getSmallestIntegerContainer();
    const float s = in.pixelScale;
    // Rounded up so that a fractional scale keeps the last column and row: 25 wide at 1.5 takes 38
    // pixels.
    const int pw = (int) std::ceil ((float) area.getWidth() * s), ph = (int) std::ceil ((float) area.getHeight() * s);
    // The layer grows in either direction and does not shrink, so a flight soon stops allocating.
    // Just the corner in use is cleared; pixels of a larger earlier band may remain beyond it.
    if (cache.bandLayer.getWidth() < pw || cache.bandLayer.getHeight() < ph)
        cache.bandLayer = juce::Image (juce::Image::ARGB, juce::jmax (pw, cache.bandLayer.getWidth()), juce::jmax (ph, cache.bandLayer.getHeight()), true);
    else
        cache.bandLayer.clear ({ 0, 0, pw, ph });

    {
        juce::Graphics lg (cache.bandLayer);
        lg.reduceClipRegion (0, 0, pw, ph);
        // Moves the area's corner to the layer's origin, then scales: with the area at x 300 and a
        // scale of 2, design x 310 lands on pixel 20. The transform at the end undoes exactly
        // this.
        lg.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (s));
        paintBandContents (lg, in, f, band, thickness);
    }

    juce::Graphics::ScopedSaveState saved (g);
    // Keeps whatever an earlier, larger band left in the layer from showing.
    g.reduceClipRegion (area);
    g.setOpacity (v);
    g.drawImageTransformed (cache.bandLayer, juce::AffineTransform::scale (1.0f / s).translated ((float) area.getX(), (float) area.getY()));
}

juce::Colour glowColour (const main_page::FlightGeometry&, juce::Colour accent);

// A flat face looks the same all the way, but for its size: it is painted once per flight at the
// largest size it reaches, and laid down from that picture. The face that shows next is painted ahead,
// a share per frame over the frames until it shows, so that no frame paints a whole one.
void updateFlightCard (const Inputs& in, PageFrameCache& cache, bool flipped, int rows)
{
    const auto& page = *in.page;
    const auto card = page.zoomFromRect;
    // Everything that decides whether a kept picture still fits. Anything new that changes how a
    // flat face looks must go into the key, or the old picture would be laid down.
    flight_pictures::CardKey key;
    key.flight = in.flight;
    key.engine = page.pageEngine;
    key.flipped = flipped;
    key.pixelScale = in.pixelScale;
    key.accent = in.accent.getARGB();
    key.activeGlow = in.activeGlow;
    auto& picture = cache.flightCards[flipped ? 1 : 0];
    // A picture with the right key but rows still missing goes on from where it stopped.
    if (picture.key == key && picture.complete())
        return;
    const auto reach = flight_pictures::faceReach (page.pageOpening, page.pageClosing, card, page.pageBounds, flipped);
    // The flight's pageZoom step per tick.
    constexpr float flightStep = 0.04f;
    // A rows above 0 is just a switch: it is replaced by this frame's share. 0 is passed on as it
    // is, for the face that shows now.
    if (rows > 0)
    {
        // An even share of what is left (a third at most). The flight's first frame makes the flight's
        // other pictures: the face waits for the frames after it.
        const int total = (int) std::ceil (card.getHeight() * reach.y * in.pixelScale);
        // A picture begun under another key counts as not begun, so all its rows are still to do.
        const int left = picture.key == key && picture.image.isValid() ? picture.image.getHeight() - picture.rowsDone : total;
        const int frames = flight_pictures::framesUntilFaceShows (page.pageZoom, flightStep, page.pageOpening, page.pageClosing, card,
                                                                  page.pageBounds, flipped);
        // With steps of 0.04, this holds up to a pageZoom of 0.06 when opening and from 0.94 when
        // closing: the first tick, but not the second. A face due by the next frame cannot wait
        // and is begun anyway.
        const bool firstFrame = page.pageOpening ? page.pageZoom < 1.5f * flightStep : page.pageZoom > 1.0f - 1.5f * flightStep;
        if (firstFrame && frames > 1)
            return;
        const int third = juce::jmax (1, (int) std::ceil ((float) total / 3.0f));
        // With 600 rows left and 6 frames to go, 100 are painted; with 2 frames to go, 300 would
        // be due and the third, 200, is the limit. As it is worked out anew each frame, the share
        // follows the frames that remain.
        rows = frames > 0 ? juce::jlimit (1, third, (int) std::ceil ((float) left / (float) frames)) : third;
    }
    flight_pictures::updateCardPicture (picture, key, card, reach,
                                        [&] (juce::Graphics& pg, juce::Rectangle<int> r)
                                        {
                                            if (in.paintCard)
                                                in.paintCard (pg, r, 0.0f, flipped);
                                        },
                                        rows);
}

// Lays the flight down from back to front: darkening, edge beams, side band, card, floor glows,
// centre glow. With laidDownInScene the darkening and the centre glow, the two window-wide passes,
// are left out here.
void paintCardFlight (juce::Graphics& g, const Inputs& in, PageFrameCache& cache)
{
    const auto& page = *in.page;
    const auto card = page.zoomFromRect;
    const auto f = main_page::flightGeometry (page.pageZoom, page.pageOpening, page.pageClosing, card, page.pageBounds);
    const float d = f.eased, sg = f.sinFlip, m = f.backMix;
    const auto a = in.accent;

    // A flying frame's window-wide passes go straight onto the window's pixels at any size (a level
    // or two from the renderer's transformed fills); a landed page's picture is made once, by the renderer.
    const bool flying = ! page.pageOpen;
    const auto shade = flightShade.withAlpha (flightDarkening (page));
    // The direct fill is tried in flight alone; where it returns false, the renderer fills
    // instead. The centre glow below follows the same pattern.
    if (! in.laidDownInScene
        && ! (flying && flight_compositing::fillRect (g, { 0, 0, main_page::designWidth, main_page::designHeight }, shade)))
    {
        g.setColour (shade);
        g.fillRect (0, 0, main_page::designWidth, main_page::designHeight);
    }

    const float top = f.cy - f.height * 0.5f, bottom = f.cy + f.height * 0.5f;
    const float xl = f.cx - f.halfVisible, xr = f.cx + f.halfVisible;
    if (sg > 0.08f)
    {
        // Grows with the turn, then drops over the last quarter: 0.26 at sinFlip 0.75, 0.13 at 0.9
        // and 0 at 1.
        const float strength = 0.35f * sg * juce::jlimit (0.0f, 1.0f, 4.0f * (1.0f - sg));
        auto beam = [&] (float amount) { return a.brighter (amount).interpolatedWith (a, m); };
        g.setColour (beam (0.5f).withAlpha (juce::jlimit (0.0f, 1.0f, 0.8f * strength)));
        g.drawLine (xl, top, xl, bottom, 2.5f);
        g.drawLine (xr, top, xr, bottom, 2.5f);
        g.setColour (beam (0.3f).withAlpha (juce::jlimit (0.0f, 1.0f, 0.4f * strength)));
        g.drawLine (xl, top, xr, top, 1.5f);
        g.drawLine (xl, bottom, xr, bottom, 1.5f);
        g.setColour (beam (0.2f).withAlpha (juce::jlimit (0.0f, 1.0f, 0.2f * strength)));
        g.drawLine (xl, top, xl, bottom, 16.0f);
        g.drawLine (xr, top, xr, bottom, 16.0f);
    }

    paintSideBand (g, in, f, cache);

    if ((in.paintCard || in.heldCards != nullptr) && card.getWidth() > 0.0f && card.getHeight() > 0.0f)
    {
        // The card's middle goes to the origin, is scaled there and moved to the flight's centre.
        // Past the half turn the width is mirrored: with kx 2 and squash 0.5, the left edge of a
        // card 200 wide lands 100 to the right of cx.
        const float sign = f.cosFlip < 0.0f ? -1.0f : 1.0f;
        const auto cardTransform = juce::AffineTransform::translation (-card.getWidth() * 0.5f, -card.getHeight() * 0.5f)
                                       .scaled (f.kx * f.squash * sign, f.ky)
                                       .translated (f.cx, f.cy);
        juce::Graphics::ScopedSaveState saved (g);
        // A flat card stays inside its rounded square, which its painter clips to; under a mirrored
        // transform and a clip with holes (an opaque page over it) that clip alone leaks to the window's edge.
        if (f.lift < 0.05f)
            g.reduceClipRegion (juce::Rectangle<float> (f.cx - f.halfVisible, f.cy - f.height * 0.5f, 2.0f * f.halfVisible, f.height)
                                    .getSmallestIntegerContainer()
                                    .expanded (1));
        const bool lifted = f.lift >= 0.05f;
        // Held pictures are taken as they are; otherwise the cache has to be brought up to date
        // before the lookup below.
        if (in.heldCards == nullptr)
            keepFlightCards (in, cache);

        if (! lifted)
        {
            const auto& picture = (in.heldCards != nullptr ? *in.heldCards : cache.flightCards)[f.flipped ? 1 : 0];
            const auto placed = flight_pictures::pictureTransform (picture, cardTransform);
            // At any interface size its pixels are sampled onto the window's own, not through the
            // renderer's transformed image fill.
            if (! (in.layPicture && in.layPicture (g, picture.image, placed)) && ! (flying && flight_compositing::drawScaled (g, picture.image, placed)))
            {
                // The renderer applies the current opacity to images too, and the colours set
                // above are translucent.
                g.setOpacity (1.0f);
                g.drawImageTransformed (picture.image, placed);
            }
        }
        else if (in.paintCard)
        {
            // Clipped to the card's reach (at any hover): the renderer's edge tables for its sheared
            // parts then span the card, not the window, and need no fresh memory each frame.
            const juce::Rectangle<int> flat (0, 0, (int) card.getWidth(), (int) card.getHeight());
            const auto reach = main_page_repaint::cardArea (flat, in.animClock, 0.0f, f.lift)
                                   .getUnion (main_page_repaint::cardArea (flat, in.animClock, 1.0f, f.lift));
            g.reduceClipRegion (reach.toFloat().transformedBy (cardTransform).getSmallestIntegerContainer().expanded (2));
            g.addTransform (cardTransform);
            in.paintCard (g, { 0, 0, (int) card.getWidth(), (int) card.getHeight() }, f.lift, f.flipped);
        }
    }

    const auto glow = glowColour (f, a);
    // Three glows nested under the bottom edge, each smaller and stronger than the last. Their
    // ellipses start just above the edge, so the circles' upper halves stay off the card.
    const float strength = 0.16f * d + 0.06f * sg;
    const float w = f.width;
    radialIn (g, { f.cx - 0.55f * w, bottom - 4.0f, 1.1f * w, 140.0f }, { f.cx, bottom }, 70.0f, glow.withAlpha (juce::jlimit (0.0f, 1.0f, 0.35f * strength)));
    radialIn (g, { f.cx - 0.375f * w, bottom - 2.0f, 0.75f * w, 80.0f }, { f.cx, bottom }, 40.0f, glow.withAlpha (juce::jlimit (0.0f, 1.0f, 0.5f * strength)));
    radialIn (g, { f.cx - 0.3f * w, bottom - 1.0f, 0.6f * w, 28.0f }, { f.cx, bottom }, 14.0f, glow.withAlpha (juce::jlimit (0.0f, 1.0f, 0.7f * strength)));
    g.setColour (glow.withAlpha (juce::jlimit (0.0f, 1.0f, 0.4f * strength)));
    g.drawLine (f.cx - w * 0.25f, bottom + 1.0f, f.cx + w * 0.25f, bottom + 1.0f, 1.0f);

    const auto spread = centreGlow (in);
    if (spread.alpha > 0.0f && ! in.laidDownInScene
        && ! (flying && flight_compositing::layGlow (g, { spread.centre, spread.radius, spread.alpha, spread.colour })))
    {
        juce::Graphics::ScopedSaveState saved (g);
        const float r = spread.radius;
        g.reduceClipRegion (juce::Rectangle<float> (spread.centre.x - r, spread.centre.y - r, 2 * r, 2 * r).getSmallestIntegerContainer());
        g.setGradientFill (juce::ColourGradient (spread.colour.withAlpha (spread.alpha), spread.centre, spread.colour.withAlpha (0.0f),
                                                 spread.centre + P (r, 0), true));
        g.fillRect (0, 0, main_page::designWidth, main_page::designHeight);
    }
}

// The accent made lighter; with the back showing (cosFlip below 0) it goes 60% of the way to a
// muted blue.
juce::Colour glowColour (const main_page::FlightGeometry& f, juce::Colour accent)
{
    auto glow = juce::Colour (accent.brighter (0.3f));
    if (f.cosFlip < 0.0f)
        glow = glow.interpolatedWith (juce::Colour (0xff92a2d0), 0.6f);
    return glow;
}
} // namespace

CentreGlow centreGlow (const Inputs& in)
{
    CentreGlow glow;
    if (in.page == nullptr)
        return glow;
    const auto& page = *in.page;
    const auto f = main_page::flightGeometry (page.pageZoom, page.pageOpening, page.pageClosing, page.zoomFromRect, page.pageBounds);
    // Alpha is counted from the same 0.2, so the glow starts at 0 and reaches 0.056 at the end. A
    // width of 0 would leave the gradient without a radius.
    if (f.eased <= 0.2f || f.width <= 0.0f)
        return glow;
    glow.centre = { f.cx, f.cy };
    glow.radius = f.width;
    glow.alpha = 0.07f * (f.eased - 0.2f);
    glow.colour = glowColour (f, in.accent);
    return glow;
}

void keepFlightCards (const Inputs& in, PageFrameCache& cache)
{
    if (in.page == nullptr || ! in.paintCard)
        return;
    const auto& page = *in.page;
    const auto card = page.zoomFromRect;
    // A landed page keeps the pictures its flight left in the cache.
    if (page.pageOpen || card.getWidth() <= 0.0f || card.getHeight() <= 0.0f)
        return;
    const auto f = main_page::flightGeometry (page.pageZoom, page.pageOpening, page.pageClosing, card, page.pageBounds);
    const bool lifted = f.lift >= 0.05f;
    // While the card is lifted it is painted live, so the share goes to the same face, which is
    // needed once it lies flat. While it is flat, the share goes to the other face and the one
    // showing is updated with rows 0.
    updateFlightCard (in, cache, lifted ? f.flipped : ! f.flipped, 1);
    if (! lifted)
        updateFlightCard (in, cache, f.flipped, 0);
}

FlightParts flightParts (const PageState& page)
{
    FlightParts parts;
    const auto card = page.zoomFromRect;
    const auto f = main_page::flightGeometry (page.pageZoom, page.pageOpening, page.pageClosing, card, page.pageBounds);
    // The same 0.05 decides in paintCardFlight and keepFlightCards between a live card and a
    // picture; all must change together.
    parts.lifted = f.lift >= 0.05f;
    parts.flipped = f.flipped;
    parts.sideBand = sideBandOpacity (page, f) > 0.01f;
    parts.sideBandFaceWidth = (int) (2.0f * f.halfVisible + 2.0f * sideBandThickness (f));
    return parts;
}

float flightDarkening (const PageState& page)
{
    const float d = main_page::easeInOutQuad (page.pageZoom);
    float darkening = 0.55f * d;
    // Rises to 0.41 at d = 0.75, then clears over the last quarter: at 0.9 it is 0.495 x 0.4 =
    // 0.2, and at either end of the flight 0.
    if (d > 0.75f)
        darkening *= juce::jlimit (0.0f, 1.0f, 4.0f * (1.0f - d));
    return darkening;
}

void paintEnginePageFrame (juce::Graphics& g, const Inputs& in, PageFrameCache& cache)
{
    if (in.page == nullptr)
        return;
    const auto& page = *in.page;

    if (page.pageEngine == 4 && page.pageOpen)
    {
        if (in.visualiserVisible)
            paintMoodHalo (g, in, page.pageBounds, cache.moodHalo);
        else
            paintFramedMoodScreen (g, in, cache);
        return;
    }
    // Engine 0 has no frame once open, though its flight is painted; the engines not handled above
    // go on to paintCardFlight even when open.
    if (page.pageEngine == 0 && page.pageOpen)
        return;
    paintCardFlight (g, in, cache);
}
} // namespace page_frame
