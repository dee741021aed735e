/*
 * Draws the room around a hologram display, and the glow along its border. resize builds the
 * images that depend on the size alone, and has to run before draw, which stacks the base, the
 * room's light, the display, specks and scanlines, smudges and the vignette in that order. The
 * central glow is kept between frames and redrawn when its accent, smear or size changes; prepare
 * can do that ahead of drawing. Flicker comes from hashes of stepped time, so a given time yields
 * the same picture.
 */
#include "ui/pages/mood/HologramRoom.h"

#include "ui/kit/HoloDrawing.h"

#include <cmath>

using hologram::clamp01;
using hologram::Frame;
using hologram::pale;

namespace
{
// The smudges' darkest centre: their alpha swings between 0.05 and 0.15.
constexpr float smudgeAlpha = 0.15f;
const juce::Colour gridBlue { 0xff5fd0ff };

// The layer cleared for drawing again, made anew only for another size.
void clearedLayer (juce::Image& layer, int w, int h)
{
    // An image not yet made has a width of 0, so the first call takes this branch too.
    if (layer.getWidth() != w || layer.getHeight() != h)
        layer = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    else
        layer.clear (layer.getBounds());
}

// Between 0.32 and 0.52 of the height for a hash in 0..1, and fixed for each smudge.
float smudgeRadius (int i, float height) { return (holoHash (3.3f * (float) i) * 0.2f + 0.32f) * height; }

// Dark and pale blots and a few faint strokes.
void drawBackground (juce::Image& background)
{
    juce::Graphics g (background);
    const float w = (float) background.getWidth(), h = (float) background.getHeight();
    for (int i = 0; i < 90; ++i)
    {
        // The hashes take the index alone, so the blots keep their relative places at every size,
        // while their radii of 8 to 68 px do not scale.
        const float fi = (float) i;
        const juce::Point<float> centre (holoHash (3.1f * fi) * w, holoHash (7.7f * fi) * h);
        const float r = holoHash (11.3f * fi) * 60.0f + 8.0f;
        // Somewhat over half of the blots are dark. The pale ones are kept much fainter, at an
        // alpha of 0.06 at most.
        const auto colour = holoHash (5.9f * fi) > 0.45f ? juce::Colours::black.withAlpha (holoHash (fi) * 0.1f + 0.05f)
                                                         : juce::Colour (0xff78bef0).withAlpha (holoHash (fi) * 0.04f + 0.02f);
        g.setGradientFill (juce::ColourGradient (colour, centre, colour.withAlpha (0.0f), centre.translated (r, 0.0f), true));
        g.fillEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
    }
    const float pi = juce::MathConstants<float>::pi;
    for (int j = 0; j < 12; ++j)
    {
        const float fj = (float) j;
        const juce::Point<float> start (holoHash (13.7f * fj) * w, holoHash (17.3f * fj) * h);
        const float length = holoHash (7.1f * fj) * 70.0f + 16.0f, a = holoHash (3.3f * fj) * 2.0f * pi;
        g.setColour ((holoHash (fj) > 0.5f ? juce::Colour (0xffc8e6ff) : juce::Colours::black).withAlpha (holoHash (2.0f * fj) * 0.05f + 0.04f));
        juce::Path stroke;
        stroke.startNewSubPath (start);
        // The control point is the middle of the stroke moved up to 6 px sideways, which gives a
        // slight bend.
        stroke.quadraticTo (start.x + std::cos (a) * length / 2.0f + holoHash (9.0f * fj) * 12.0f - 6.0f, start.y + std::sin (a) * length / 2.0f,
                            start.x + std::cos (a) * length, start.y + std::sin (a) * length);
        g.strokePath (stroke, juce::PathStrokeType (0.7f));
    }
}
} // namespace

// Tries the direct blend first and falls back to an ordinary image draw at the same opacity. The
// fill colour that was set before the call is lost, so callers have to set their own again before
// they fill anything.
void HologramRoom::layAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Point<int> at, float opacity)
{
    g.setColour (juce::Colours::black.withAlpha (opacity));
    if (! ShadeOverlay::blendImageAtOpacity (g, image, image.getBounds(), at))
    {
        g.setOpacity (opacity);
        g.drawImageAt (image, at.x, at.y);
    }
    // Back to full opacity, or the next image drawn through this context would be faded too.
    g.setOpacity (1.0f);
}

int HologramRoom::displayJitter (int jitterKey)
{
    // Most keys give no shift. The few above 0.94 move the display up or down by 2 px at most: a
    // second hash of 0.9 gives 1.6, so 2.
    return holoHash (1.9f * (float) jitterKey) > 0.94f ? hologram::nearest ((holoHash (3.1f * (float) jitterKey) - 0.5f) * 4.0f) : 0;
}

void HologramRoom::resize (int width, int height)
{
    // Keeps the size as asked for, while the images below are held to a minimum side. updateGlow
    // works from the size kept here.
    builtWidth = width;
    builtHeight = height;
    const int w = juce::jmax (width, hologram::minimumImageSide), h = juce::jmax (height, hologram::minimumImageSide);
    const float W = (float) w, H = (float) h;

    auto background = HologramTrail::softwareImage (w, h);
    drawBackground (background);
    // Has no alpha channel and is not cleared on creation, because the fillAll below covers every
    // pixel.
    base = juce::Image (juce::Image::RGB, w, h, false, juce::SoftwareImageType());
    {
        juce::Graphics g (base);
        g.fillAll (juce::Colour (0xff020810));
        g.drawImageAt (background, 0, 0);
        g.setColour (gridBlue.withAlpha (0.05f));
        // Spaced 30 px apart like the lit grid in drawRoomLayers, so the bright lines fall on
        // these faint ones.
        for (float x = 0.0f; x <= W; x += 30.0f)
            g.fillRect (x, 0.0f, 1.0f, H);
        for (float y = 0.0f; y <= H; y += 30.0f)
            g.fillRect (0.0f, y, W, 1.0f);
    }

    vignette = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g (vignette);
        const juce::Point<float> centre (0.5f * W, 0.5f * H);
        // Clear out to 0.45 of the radius, then darkening to half black at its end and staying so
        // beyond it. With a longer side of 1000 the radius is 620 and the shade begins 279 px from
        // the centre.
        juce::ColourGradient gradient (juce::Colours::transparentBlack, centre, juce::Colour (0x80000000), centre.translated (0.62f * juce::jmax (W, H), 0.0f), true);
        gradient.addColour (0.45, juce::Colours::transparentBlack);
        g.setGradientFill (gradient);
        g.fillAll();
    }
    // The shade was kept for the old vignette and must not outlive it.
    vignetteShade.forget();

    for (int i = 0; i < 3; ++i)
    {
        const float r = smudgeRadius (i, H);
        // Rounded up so the whole circle fits, and at least 1 px so the image is valid.
        const int side = juce::jmax (1, (int) std::ceil (2.0f * r));
        auto& sprite = smudges[(size_t) i];
        sprite = juce::Image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
        juce::Graphics g (sprite);
        g.setGradientFill (hologram::radialGradient (juce::Colours::black.withAlpha (smudgeAlpha), { 0.5f * (float) side, 0.5f * (float) side }, r));
        g.fillEllipse (0.5f * (float) side - r, 0.5f * (float) side - r, 2.0f * r, 2.0f * r);
    }
    // No smear of zero or more gives this key, so the next updateGlow redraws even when the size
    // and accent are the same.
    glowSmearKey = -1;
}

void HologramRoom::draw (juce::Graphics& g, const Frame& f, const juce::Image& display)
{
    // The base covers the whole room, so it can be copied without blending; the ordinary draw is
    // there for when the copy is refused.
    if (! ShadeOverlay::copyOpaque (g, base, {}))
        g.drawImageAt (base, 0, 0);
    drawRoomLayers (g, f);
    // The jitter moves the display alone, and the room around it stays still.
    layAtOpacity (g, display, { 0, displayJitter (hologram::jitterKeyAt (f.t)) }, clamp01 (f.glow));
    drawSpecksAndScanlines (g, f);
    drawSmudgesAndVignette (g, f);
}

void HologramRoom::drawInto (juce::Image& scene, const Frame& f, const juce::Image& display)
{
    // Also makes the scene on its first use. Its content needs no clearing, since draw begins with
    // the opaque base.
    if (scene.getBounds() != base.getBounds())
        scene = juce::Image (juce::Image::RGB, base.getWidth(), base.getHeight(), false, juce::SoftwareImageType());
    juce::Graphics g (scene);
    draw (g, f, display);
}

void HologramRoom::prepare (const Frame& f)
{
    // drawCentralGlow calls this again, but returns early from it when the frame asks for the same
    // glow.
    updateGlow (f);
    vignetteShade.keepAhead (vignette, vignette.getBounds());
}

void HologramRoom::updateGlow (const Frame& f)
{
    const auto& geo = f.geo;
    const float radius = 0.7f * geo.padH;
    // The layer is just as tall as the glow. With padH = 100 and padMidY = 80 the radius is 70,
    // the top 10 and the height 142, and the gradient's centre lies 70 px down in it.
    const int top = (int) std::floor (geo.padMidY - radius), height = (int) std::ceil (2.0f * radius) + 2;
    // The smear is taken in steps of 1/32, so tiny changes do not force a redraw: 0.51 gives 16
    // and is drawn as 0.5.
    const int smearKey = juce::roundToInt (f.smear * 32.0f);
    const auto accent = hologram::layerAccent (f.accent);
    const int w = juce::jmax (builtWidth, 1), h = juce::jmax (height, 1);
    if (glow.isValid() && glowAccent == accent && glowSmearKey == smearKey && glow.getWidth() == w && glow.getHeight() == h)
        return;
    glowAccent = accent;
    glowSmearKey = smearKey;
    // Redrawn in place: a drag moves the smear and the accent every frame.
    clearedLayer (glow, w, h);
    juce::Graphics lg (glow);
    // Stretched: laid out under the x scale, so the circle turns into a wide ellipse.
    lg.addTransform (juce::AffineTransform::scale (2.2f, 1.0f));
    const float smear = (float) smearKey / 32.0f;
    // Everything in x is divided by 2.2 to undo the stretch. The alpha at the centre goes from
    // 0.105 without smear to 0.195 at a smear of 1.
    auto gradient = hologram::radialGradient (accent.withAlpha (clamp01 ((0.6f * smear + 0.7f) * 0.15f)), { geo.centreX / 2.2f, geo.padMidY - (float) top }, radius);
    gradient.addColour (0.55, accent.withAlpha (0.05f));
    lg.setGradientFill (gradient);
    lg.fillRect (0.0f, 0.0f, (float) builtWidth / 2.2f, (float) height);
}

void HologramRoom::drawCentralGlow (juce::Graphics& g, const Frame& f)
{
    updateGlow (f);
    const float radius = 0.7f * f.geo.padH;
    // The top is worked out as in updateGlow; the factor 0.7 must be the same in both, or the glow
    // sits too high or too low. Breath and glow act as opacity here, so they cause no redraw of
    // the layer.
    layAtOpacity (g, glow, { 0, (int) std::floor (f.geo.padMidY - radius) }, clamp01 (f.breath * f.glow));
}

void HologramRoom::drawRoomLayers (juce::Graphics& g, const Frame& f)
{
    const auto& geo = f.geo;
    const float W = geo.width, H = geo.height, t = f.t;
    const auto stretch = juce::AffineTransform::scale (2.2f, 1.0f);
    const juce::Point<float> glowCentre (geo.centreX / 2.2f, geo.padMidY);

    drawCentralGlow (g, f);

    for (int j = 0; j < 2; ++j)
    {
        // The two bands lie at 25% and 70% of the pad's height.
        const float fj = (float) j, y = geo.padTop + (0.45f * fj + 0.25f) * geo.padH;
        juce::ColourGradient band (f.accent.withAlpha (0.0f), { 0.0f, y }, f.accent.withAlpha (0.0f), { W, y }, false);
        // Each band swells between 0.015 and 0.075 before the breath is applied, and the 2.3 sets
        // the second one out of step with the first.
        band.addColour (0.5, f.accent.withAlpha (clamp01 ((std::sin (2.3f * fj + 0.2f * t) * 0.03f + 0.045f) * f.breath)));
        g.setGradientFill (band);
        g.fillRect (0.0f, y - 6.0f, W, 12.0f);
    }

    // Folds the ramp from 0 to 2 into a run down and back up: t = 1.5 gives 1.2, folded to 0.8. A
    // full round takes 2.5 units of t.
    float s = std::fmod (0.8f * t, 2.0f);
    if (s >= 1.0f)
        s = 2.0f - s;
    const float sy = s * H;
    g.setColour (f.accent.withAlpha (0.025f));
    g.drawLine (0.0f, sy, W, sy - 0.3f * H, 1.0f);
    g.setColour (f.accent.withAlpha (0.015f));
    g.drawLine (0.0f, sy + 20.0f, W, sy + 20.0f - 0.3f * H, 3.0f);

    {
        // Keeps the stretch to the grid; the floor lines after this block need plain coordinates.
        juce::Graphics::ScopedSaveState save (g);
        g.addTransform (stretch);
        // One gradient fills all the grid lines, so their brightness depends on how far they are
        // from the glow's centre. Under the stretch it reaches 2.2 times as far sideways as up and
        // down.
        g.setGradientFill (hologram::radialGradient (f.accent.withAlpha (clamp01 (f.breath * 0.2f * f.glow)), glowCentre, 0.62f * geo.padH));
        // Four times per unit of t the hash picks anew which lines are left out.
        const float key = std::floor (4.0f * t);
        for (float x = 0.0f; x <= W; x += 30.0f)
            if (holoHash (key + 1.3f * x) > 0.25f)
                g.fillRect (x / 2.2f, 0.0f, 1.0f, H);
        for (float y = 0.0f; y <= H; y += 30.0f)
            if (holoHash (key + 2.7f * y) > 0.25f)
                g.fillRect (0.0f, y, W / 2.2f, 1.0f);
    }

    g.setColour (f.accent.withAlpha (0.1f));
    g.fillRect (0.0f, geo.floorY - 1.0f, W, 1.0f);
    g.setColour (f.accent.withAlpha (0.02f));
    g.fillRect (0.0f, geo.floorY, W, 1.0f);
}

void HologramRoom::drawSpecksAndScanlines (juce::Graphics& g, const Frame& f)
{
    const auto& geo = f.geo;
    const float W = geo.width, H = geo.height, t = f.t;

    const float orbKey = std::floor (2.5f * t);
    for (int m = 0; m < 3; ++m)
    {
        // N both decides whether the orb appears and sets its strength, so an orb that shows has
        // at least 0.45 of the full alpha.
        const float fm = (float) m, N = holoHash (57.0f * fm + orbKey);
        if (N <= 0.45f)
            continue;
        // Scattered up to 1.7 spreads sideways but just 0.45 up and down, which keeps the orbs in
        // a flat band around the pad's middle.
        const juce::Point<float> c (geo.centreX + (holoHash (31.0f * fm + orbKey) - 0.5f) * 3.4f * geo.spread,
                                    geo.padMidY + (holoHash (17.0f * fm + orbKey) - 0.5f) * 0.9f * geo.spread);
        const float r = holoHash (7.0f * fm + orbKey) * 26.0f + 10.0f;
        auto gradient = hologram::radialGradient (pale.withAlpha (0.1f * N * f.glow), c, r);
        gradient.addColour (0.5, f.accent.withAlpha (0.05f * N));
        g.setGradientFill (gradient);
        g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);
    }

    // The specks jump 24 times per unit of t. The first 220 stay within the pad's height, and the
    // other 90 cover the whole room.
    const float speckKey = std::floor (24.0f * t);
    for (int i = 0; i < 220; ++i)
    {
        const float fi = (float) i;
        g.setColour (juce::Colours::white.withAlpha (holoHash (fi + speckKey) * 0.05f + 0.015f));
        g.fillRect (holoHash (7.1f * fi + speckKey) * W, geo.padTop + holoHash (13.7f * fi + speckKey + 99.0f) * geo.padH, 1.0f, 1.0f);
    }
    for (int i = 0; i < 90; ++i)
    {
        const float fi = (float) i;
        g.setColour (juce::Colours::white.withAlpha (holoHash (2.0f * fi + speckKey) * 0.035f + 0.012f));
        g.fillRect (holoHash (17.3f * fi + speckKey) * W, holoHash (23.9f * fi + speckKey + 7.0f) * H, 1.0f, 1.0f);
    }
    const float squareKey = std::floor (2.0f * t);
    for (int i = 0; i < 12; ++i)
    {
        const float fi = (float) i;
        // The hash here has no time in it, so each square keeps its brightness while squareKey
        // moves it.
        g.setColour (gridBlue.withAlpha (holoHash (fi) * 0.08f + 0.05f));
        g.fillRect (holoHash (31.0f * fi + squareKey) * W, holoHash (57.0f * fi + squareKey) * H, 2.0f, 2.0f);
    }

    const float scanKey = std::floor (6.0f * t), thickKey = std::floor (1.5f * t);
    // The lines creep down 18 px per unit of t. The start wraps at the spacing of 3, so the rows
    // stay evenly spaced: t = 0.1 starts at 1.8.
    for (float y = std::fmod (18.0f * t, 3.0f); y < H; y += 3.0f)
    {
        const float alpha = holoHash (scanKey + 1.7f * y) * 0.09f + 0.06f;
        // A rare line is 2 px thick, chosen on a slower key than the alpha, so it lasts longer
        // than the flicker.
        const juce::Rectangle<float> line (0.0f, y, W, holoHash (thickKey + 3.1f * y) > 0.965f ? 2.0f : 1.0f);
        // Byte-wise where the window allows: a path fill per line costs more than the line.
        if (! ShadeOverlay::darkenRect (g, line, alpha))
        {
            g.setColour (juce::Colours::black.withAlpha (alpha));
            g.fillRect (line);
        }
    }
}

void HologramRoom::drawSmudgesAndVignette (juce::Graphics& g, const Frame& f)
{
    const float W = f.geo.width, H = f.geo.height, t = f.t;
    for (int i = 0; i < 3; ++i)
    {
        const float fi = (float) i;
        const auto& sprite = smudges[(size_t) i];
        // Smooth noise on a slow time lets the smudges drift without jumps, and the offsets by i
        // give each its own path.
        const juce::Point<float> c (valueNoise1D (7.7f * fi + 0.1f * t) * W, valueNoise1D (0.08f * t + 13.3f * fi + 5.0f) * H);
        const float alpha = clamp01 (std::sin (2.0f * fi + t) * 0.05f + 0.1f);
        // The sprite is placed by its corner, so half its size is taken off to centre it on c,
        // then rounded because it is laid at whole pixels.
        const juce::Point<int> at (juce::roundToInt (c.x - 0.5f * (float) sprite.getWidth()), juce::roundToInt (c.y - 0.5f * (float) sprite.getHeight()));
        // The sprite was built at its darkest, 0.15, so the opacity is the share of that: an alpha
        // of 0.05 gives a third and 0.15 gives 1.
        layAtOpacity (g, sprite, at, alpha / smudgeAlpha);
    }
    // Goes on last, so it darkens everything drawn before it, the display included.
    vignetteShade.layKept (g, vignette);
}

void HologramBorderGlow::resampleFor (device_laid::Place place)
{
    // Nothing to do when the place needs no resampling, when the copy was already made for it, or
    // before update has made an image.
    if (! place.resamples() || place == laidPlace || ! image.isValid())
        return;
    device_laid::resampleInto (laid, image, {}, place);
    laidPlace = place;
}

void HologramBorderGlow::update (juce::Colour frameAccent, float W, float H)
{
    // Their width follows the pulse by a few percent only: it is taken at the pulse's middle.
    const auto layerAccent = hologram::layerAccent (frameAccent);
    const int w = juce::jmax ((int) W, 1), h = juce::jmax ((int) H, 1);
    // W and H are compared as whole pixels, so a change within the same pixel does not redraw the
    // glow.
    if (image.isValid() && accent == layerAccent && image.getWidth() == w && image.getHeight() == h)
        return;
    accent = layerAccent;
    // The resampled copy belongs to the old image; dropping its place makes the next resampleFor
    // build it again.
    laidPlace = {};
    clearedLayer (image, w, h);
    juce::Graphics lg (image);
    const juce::Rectangle<float> R (3.0f, 3.0f, juce::jmax (W - 6.0f, 0.0f), juce::jmax (H - 6.0f, 0.0f));
    // Follows the height but not below 6: H = 400 gives 15, while H = 100 would give 1.5 and so
    // takes 6.
    const float c0 = juce::jmax (0.045f * H - 3.0f, 6.0f);
    const float meanWidthScale = 0.15f * 0.82f + 0.85f;
    for (int i = 0; i < 10; ++i)
    {
        // Ten outlines from q = 0 to 1 overlap into a soft edge: each goes further in, wider and
        // fainter than the last, and the final one has an alpha of 0.
        const float q = (float) i / 9.0f;
        // The first three outlines, with q up to 0.22, take the brighter tint and form the core of
        // the line.
        lg.setColour ((q < 0.3f ? hologram::brightQuarter (layerAccent) : layerAccent).withAlpha (clamp01 ((1.0f - q) * 0.085f)));
        // The inset stops at half the width or height, so a very small frame cannot turn the
        // rectangle inside out.
        lg.drawRoundedRectangle (R.reduced (juce::jmin (5.0f * q, R.getWidth() / 2.0f), juce::jmin (5.0f * q, R.getHeight() / 2.0f)),
                                 juce::jmax (c0 - 3.0f * q, 4.0f), (12.0f * q + 2.0f) * meanWidthScale);
    }
}
