/*
 * Paints the page's background: a dark ground with four drifting glows, the screen, static, a
 * vignette, beds for the rows, a corner mark and the keyboard's keys. paintPicture sets the order
 * and cuts each part to its shape. What is costly and the same from frame to frame, the glow
 * images and the vignette, is kept and laid again, and adoptMissingLayers takes such pictures over
 * from another instance. The glows' places and the static follow from the frame's time alone, so
 * painting a frame again gives them unchanged.
 */
#include "ui/pages/harmonic/HarmonicBackdrop.h"

#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicPaint.h"
#include "ui/pages/harmonic/ScaleKeyboard.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

using namespace harmonic_paint;

// Keeps two sets, the latest used in front, so that a page painted by turns at two sizes or in
// colour and grey remakes neither. The reference holds only until the next call, which may swap or
// replace the sets.
const HarmonicBackdrop::GlowSprites& HarmonicBackdrop::glowSpritesFor (int side, bool grey)
{
    if (glowSprites[1].isFor (side, grey))
        std::swap (glowSprites[0], glowSprites[1]);
    if (glowSprites[0].isFor (side, grey))
        return glowSprites[0];
    // Each glow is the same picture wherever it drifts: made once, then moved.
    GlowSprites made;
    const juce::uint8 colours[4][3] { { 70, 120, 255 }, { 150, 70, 220 }, { 70, 220, 220 }, { 120, 80, 255 } };
    for (size_t i = 0; i < 4; ++i)
    {
        const juce::Colour c (colours[i][0], colours[i][1], colours[i][2]);
        auto& sprite = made.images[i];
        // An image needs at least one pixel each way, so a side of 0 still gets one.
        sprite = juce::Image (juce::Image::ARGB, juce::jmax (1, side), juce::jmax (1, side), true);
        juce::Graphics sg (sprite);
        const juce::Point<float> middle ((float) side / 2.0f, (float) side / 2.0f);
        // The glow fades to nothing exactly at the ellipse's edge, so no rim shows.
        juce::ColourGradient glow (at (c, 0.17f), middle, at (c, 0.0f), middle.translated ((float) side / 2.0f, 0.0f), true);
        glow.addColour (0.3, at (c, 0.055f));
        glow.addColour (0.6, at (c, 0.012f));
        sg.setGradientFill (glow);
        sg.fillEllipse (0.0f, 0.0f, (float) side, (float) side);
    }
    made.side = side;
    made.grey = grey;
    // The set used longer ago is dropped.
    glowSprites[1] = std::move (glowSprites[0]);
    glowSprites[0] = std::move (made);
    return glowSprites[0];
}

void HarmonicBackdrop::paintBase (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    const float w = (float) f.w, h = (float) f.h, t = f.time;
    g.setColour (displayColour (juce::Colour (0xff0a0817)));
    g.fillAll();
    const float phases[4] { 0.0f, 2.1f, 4.2f, 1.0f };
    const float radius = 0.46f * juce::jmin (w, h);
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto device = deviceViewOf (g);
    // Made in device pixels: a page of 800 by 500 has a radius of 230, and at scale 2 a side of
    // 920. Drawn back at 1 / scale, one sprite pixel covers one device pixel.
    const auto& sprites = glowSpritesFor (juce::roundToInt (2.0f * radius * scale), f.grey);
    for (size_t i = 0; i < 4; ++i)
    {
        const juce::Point<float> centre ((0.5f + 0.35f * std::sin (t * 0.4f + phases[i])) * w, (0.5f + 0.35f * std::cos (t * 0.32f + phases[i])) * h);
        const auto& sprite = sprites.images[i];
        // Laid on whole device pixels: a blend without resampling, a quarter of the cost; a soft glow
        // shows no difference.
        const auto corner = device.toDevice (centre - juce::Point<float> (radius, radius));
        const float left = (std::round (corner.x) - device.offset.x) / device.scale, top = (std::round (corner.y) - device.offset.y) / device.scale;
        // The direct blend works only at scale 1 and may still decline; the ordinary draw below
        // then does the work.
        if (scale == 1.0f && ShadeOverlay::blendImageAtOpacity (g, sprite, sprite.getBounds(), { juce::roundToInt (left), juce::roundToInt (top) }))
            continue;
        g.drawImageTransformed (sprite, juce::AffineTransform::scale (1.0f / scale).translated (left, top));
    }
}

void HarmonicBackdrop::paintStatic (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    // In 64 bits: a host's clock runs from boot, and 60 frames a second times 7919 passes an int's
    // range after 75 minutes.
    juce::Random noise ((juce::int64) (f.time * 60.0f) * 7919);
    for (int i = 0; i < 250; ++i)
    {
        // The draws from noise follow a fixed order, x, y, then opacity, on which the pattern for
        // a given seed depends. The opacity lies between 0.012 and 0.032.
        const float x = noise.nextFloat() * (float) f.w, y = noise.nextFloat() * (float) f.h;
        g.setColour (at (200, 190, 240, 0.02f * noise.nextFloat() + 0.012f));
        g.fillRect (x, y, 1.0f, 1.0f);
    }
}

void HarmonicBackdrop::paintVignette (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    const int w = f.w, h = f.h;
    const juce::Rectangle<int> page (w, h);
    const auto V = harmonic_layout::visualiser (w, h);
    // The layer is clear over the screen, which is most of its blend.
    juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (V.toNearestInt());
    vignetteLayer.draw (g, page, f.grey, [w, h, V, page] (juce::Graphics& lg)
    {
        // Left out here as well as on the page, so that the kept layer itself stays clear over the
        // screen.
        lg.excludeClipRegion (V.toNearestInt());
        const auto centre = resonator_field::sceneCentre (V);
        // Just over half the page's diagonal: 800 by 600 gives 520. Beyond it the last colour goes
        // on to the corners.
        const float radius = 0.52f * (float) (int) std::sqrt ((double) (w * w + h * h));
        juce::ColourGradient vignette (at (5, 3, 18, 0.3f), centre, at (5, 3, 18, 0.82f), centre.translated (radius, 0.0f), true);
        vignette.addColour (0.06, at (5, 3, 18, 0.5f));
        vignette.addColour (0.2, at (5, 3, 18, 0.65f));
        vignette.addColour (0.45, at (5, 3, 18, 0.8f));
        lg.setGradientFill (vignette);
        lg.fillRect (page);
    });
}

void HarmonicBackdrop::paintPicture (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    // Must outlive all the painting below, as it sets the grey for this whole call.
    const ScopedPictureGrey grey (f.grey);
    const auto V = harmonic_layout::visualiser (f.w, f.h);
    juce::Graphics::ScopedSaveState state (g);
    // The origin moves before the clip is cut, since pageShape is given in the page's own
    // coordinates.
    g.setOrigin (f.origin);
    // Cut as a paint in place is: clips of the same kind cut fills to the same levels.
    g.reduceClipRegion (pageShape (f.w, f.h));
    paintBase (g, f);
    paintScreenBase (g, f);
    {
        juce::Graphics::ScopedSaveState screen (g);
        g.reduceClipRegion (screenShape (V));
        paintScreenInside (g, f);
    }
    {
        // Each clip is undone at the end of its block. Without that the static would be cut to the
        // screen, the one place it must leave out.
        juce::Graphics::ScopedSaveState outside (g);
        leaveScreenOut (g, f);
        paintStatic (g, f);
        paintVignette (g, f);
    }
    paintSectionBase (g, f);
    {
        juce::Graphics::ScopedSaveState pad (g);
        g.reduceClipRegion (padShape (f.w, f.h));
        paintPadBackground (g, f);
    }
    paintRowBeds (g, f);
    paintCornerMark (g, f);
    scale_keyboard::paintKeys (g, f);
}

void HarmonicBackdrop::leaveScreenOut (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    const auto screen = harmonic_layout::visualiser (f.w, f.h).toNearestInt();
    if (f.scale == 1.0f)
    {
        g.excludeClipRegion (screen);
        return;
    }
    // Every device pixel the screen touches: the page lays the static and the vignette over the screen's
    // overlay on those its edges cross, as a paint in place does. (A rectangle excluded under a scale
    // takes only the pixels wholly inside it.)
    const auto touched = (screen.toFloat() * f.scale + f.fraction).getSmallestIntegerContainer();
    // Two nested rectangles under the even-odd rule leave a hole where they overlap. At scale 1.5
    // and no fraction, a screen from x = 15 to 101 covers 22.5 to 151.5 device pixels, widened to
    // 22 and 152, so the hole runs from 14.67 to 101.33. The outer one reaches a unit past the
    // page, so its own edge softens nothing on it.
    juce::Path outside;
    outside.addRectangle (juce::Rectangle<int> (f.w, f.h).toFloat().expanded (1.0f));
    outside.addRectangle ((touched.toFloat() - f.fraction) / f.scale);
    outside.setUsingNonZeroWinding (false);
    g.reduceClipRegion (outside);
}

void HarmonicBackdrop::paintRowBeds (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    for (int i = 0; i < 8; ++i)
    {
        const float y = (float) harmonic_layout::rowBarY (i, f.h);
        // Four overlapping shapes make a soft shadow, darkest where all of them meet. The largest
        // reaches 2 px past the bed on either side and about 7 px below it; the bed then covers
        // the middle.
        for (int e = 4; e >= 1; --e)
        {
            g.setColour (at (juce::Colours::black, 0.13f));
            g.fillRoundedRectangle (14.0f - 0.5f * (float) e, y - 2.0f + 1.4f * (float) e, 169.0f + (float) e, 15.0f + 0.4f * (float) e, 3.0f);
        }
        g.setColour (at (8, 6, 25, 0.8f));
        g.fillRect (juce::Rectangle<float> (14.0f, y - 2.0f, 169.0f, 15.0f));
    }
}

void HarmonicBackdrop::paintCornerMark (juce::Graphics& g, const HarmonicBackdropFrame& f)
{
    const float w = (float) f.w, h = (float) f.h;
    g.setColour (at (200, 200, 240, 0.1f));
    // Two strokes of 18 px meet in a corner 16 px in from the page's right and bottom edges.
    g.drawLine (w - 16, h - 34, w - 16, h - 16, 0.8f);
    g.drawLine (w - 34, h - 16, w - 16, h - 16, 0.8f);
}

void HarmonicBackdrop::adoptMissingLayers (const HarmonicBackdrop& other)
{
    for (auto [mine, theirs] : { std::pair (&vignetteLayer, &other.vignetteLayer), { &screenBaseLayer, &other.screenBaseLayer },
                                 { &screenOverLayer, &other.screenOverLayer }, { &padBaseLayer, &other.padBaseLayer } })
        mine->adoptMissing (*theirs);
    // Taken from the back, so the other's latest set goes in last and ends up in front here too.
    // The last image is made last, so a valid one means a finished set; an empty slot is passed
    // over. Copying a set shares its pixels, as juce::Image counts references.
    for (auto it = other.glowSprites.rbegin(); it != other.glowSprites.rend(); ++it)
        if (it->images[3].isValid() && ! glowSprites[0].isFor (it->side, it->grey) && ! glowSprites[1].isFor (it->side, it->grey))
        {
            glowSprites[1] = std::move (glowSprites[0]);
            glowSprites[0] = *it;
        }
}

juce::Path HarmonicBackdrop::pageShape (int w, int h)
{
    juce::Path page;
    page.addRoundedRectangle (juce::Rectangle<int> (w, h).toFloat(), 12.0f);
    return page;
}

std::array<juce::Rectangle<int>, 4> HarmonicBackdrop::pageCorners (int w, int h)
{
    // The same 12 px as the radius in pageShape: these squares hold all that the rounding cuts
    // away, so the two must change together.
    const int corner = 12;
    return { { { 0, 0, corner, corner }, { w - corner, 0, corner, corner }, { 0, h - corner, corner, corner }, { w - corner, h - corner, corner, corner } } };
}

// Only the inside of the screen is cut to this rounding. The static and the vignette leave out the
// whole rectangle, so the slivers at its corners get neither.
juce::Path HarmonicBackdrop::screenShape (juce::Rectangle<float> V)
{
    juce::Path screen;
    screen.addRoundedRectangle (V, 14.0f);
    return screen;
}
