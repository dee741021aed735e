/*
 * Renders the background with its grid, the vignette, three smudges and the central glow into
 * images, then composes frames by laying those at varying opacity. buildStaticLayers has to run
 * before the smudges and vignette are drawn, and again when the background image or the
 * component's size changes. The glow is instead redrawn on demand, when its accent, stepped smear
 * or size no longer matches what the layers record holds.
 */
#include "ui/pages/mood/MoodXYVisualizer.h"

#include "ui/kit/HoloDrawing.h"

#include <cmath>

// The scene's layers that change slowly or not at all, made once and laid with a blit: the drawing
// is what the gradients would give, at the layer's largest strength, laid at the frame's opacity.
using hologram::clamp01;

namespace
{
// The smudges' darkest centre: their alpha swings between 0.05 and 0.15.
constexpr float smudgeAlpha = 0.15f;

float smudgeRadius (int i, float height) { return (holoHash (3.3f * (float) i) * 0.2f + 0.32f) * height; }

// The component's rounded outline as rows of rectangles, so the layers can be laid byte-wise.
juce::RectangleList<int> roundedClip (int w, int h, float corner)
{
    juce::RectangleList<int> rows;
    const int r = juce::jmin ((int) std::ceil (corner), w / 2, h / 2);
    for (int y = 0; y < r; ++y)
    {
        const float dy = (float) r - ((float) y + 0.5f);
        // Each row is measured at its pixel centre: with r = 10 the top row has dy = 9.5, so the
        // inset is 10 - 3.12, rounded to 7. The same inset serves the mirrored bottom row, and as
        // r is at most half the height the rows never overlap.
        const int inset = juce::roundToInt ((float) r - std::sqrt (juce::jmax (0.0f, (float) (r * r) - dy * dy)));
        rows.addWithoutMerging ({ inset, y, w - 2 * inset, 1 });
        rows.addWithoutMerging ({ inset, h - 1 - y, w - 2 * inset, 1 });
    }
    rows.addWithoutMerging ({ 0, r, w, h - 2 * r });
    return rows;
}
} // namespace

void MoodXYVisualizer::layAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Point<int> at, float opacity)
{
    // Byte-wise where the target allows, else as drawImageAt would.
    g.setColour (juce::Colours::black.withAlpha (opacity));
    if (! ShadeOverlay::blendImageAtOpacity (g, image, image.getBounds(), at))
    {
        g.setOpacity (opacity);
        g.drawImageAt (image, at.x, at.y);
    }
    // Leaves the context opaque, so later drawing does not inherit this layer's opacity.
    g.setOpacity (1.0f);
}

void MoodXYVisualizer::buildStaticLayers()
{
    const int w = backgroundImage.getWidth(), h = backgroundImage.getHeight();
    const float W = (float) w, H = (float) h;

    layers.base = juce::Image (juce::Image::RGB, w, h, false, juce::SoftwareImageType());
    {
        juce::Graphics g (layers.base);
        // The image is created uncleared, so this fill has to cover every pixel first.
        g.fillAll (juce::Colour (0xff020810));
        g.drawImageAt (backgroundImage, 0, 0);
        g.setColour (juce::Colour (0xff5fd0ff).withAlpha (0.05f));
        for (float x = 0.0f; x <= W; x += 30.0f)
            g.fillRect (x, 0.0f, 1.0f, H);
        for (float y = 0.0f; y <= H; y += 30.0f)
            g.fillRect (0.0f, y, W, 1.0f);
    }

    layers.vignette = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g (layers.vignette);
        const juce::Point<float> centre (0.5f * W, 0.5f * H);
        // Clear out to 45% of the radius, then darkening to half black at its end. At 1000 by 400
        // the radius is 620, so the shade starts 279 pixels from the centre and the corners, about
        // 539 away, stay short of full strength.
        juce::ColourGradient vignette (juce::Colours::transparentBlack, centre, juce::Colour (0x80000000), centre.translated (0.62f * juce::jmax (W, H), 0.0f), true);
        vignette.addColour (0.45, juce::Colours::transparentBlack);
        g.setGradientFill (vignette);
        g.fillAll();
    }
    // What was kept from the previous vignette no longer matches the new image.
    layers.vignetteShade.forget();

    for (int i = 0; i < 3; ++i)
    {
        const float r = smudgeRadius (i, H);
        const int side = juce::jmax (1, (int) std::ceil (2.0f * r));
        auto& sprite = layers.smudges[(size_t) i];
        sprite = juce::Image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
        juce::Graphics g (sprite);
        g.setGradientFill (hologram::radialGradient (juce::Colours::black.withAlpha (smudgeAlpha), { 0.5f * (float) side, 0.5f * (float) side }, r));
        g.fillEllipse (0.5f * (float) side - r, 0.5f * (float) side - r, 2.0f * r, 2.0f * r);
    }

    // The corner is 4.5% of the height, 18 pixels at 400, and is taken from the component's size,
    // not the background image's.
    layers.clip = roundedClip (getWidth(), getHeight(), 0.045f * (float) getHeight());
    // A smear of zero or more never gives this key, so the next glow is redrawn even at an
    // unchanged size.
    layers.glowSmearKey = -1;
}

void MoodXYVisualizer::drawCentralGlow (juce::Graphics& g, const Frame& f)
{
    const auto& geo = f.geo;
    const float radius = 0.7f * geo.padH;
    // The two spare rows cover what flooring the top cuts off: a radius of 70.3 around y = 200.5
    // gives top 130 and height 143, reaching past the lower edge at 270.8.
    const int top = (int) std::floor (geo.padMidY - radius), height = (int) std::ceil (2.0f * radius) + 2;
    // Steps of 1/32 spare redraws for tiny changes: 0.50 and 0.51 both give 16.
    const int smearKey = juce::roundToInt (f.smear * 32.0f);
    const auto accent = hologram::layerAccent (f.accent);
    if (! layers.glow.isValid() || layers.glowAccent != accent || layers.glowSmearKey != smearKey || layers.glow.getWidth() != juce::jmax (getWidth(), 1)
        || layers.glow.getHeight() != juce::jmax (height, 1))
    {
        layers.glowAccent = accent;
        layers.glowSmearKey = smearKey;
        // Redrawn in place: a drag moves the smear and the accent every frame.
        if (layers.glow.getWidth() != juce::jmax (getWidth(), 1) || layers.glow.getHeight() != juce::jmax (height, 1))
            layers.glow = juce::Image (juce::Image::ARGB, juce::jmax (getWidth(), 1), juce::jmax (height, 1), true, juce::SoftwareImageType());
        else
            layers.glow.clear (layers.glow.getBounds());
        juce::Graphics lg (layers.glow);
        // Stretched: laid out under the x scale, so the circle turns into a wide ellipse.
        lg.addTransform (juce::AffineTransform::scale (2.2f, 1.0f));
        // Taken back from the key, not from the frame, so the image depends only on what the key
        // records.
        const float smear = (float) smearKey / 32.0f;
        // The centre's x is divided by 2.2 so that the transform returns it to centreX, and its y
        // is counted from the image's top row.
        auto gradient = hologram::radialGradient (accent.withAlpha (clamp01 ((0.6f * smear + 0.7f) * 0.15f)), { geo.centreX / 2.2f, geo.padMidY - (float) top }, radius);
        gradient.addColour (0.55, accent.withAlpha (0.05f));
        lg.setGradientFill (gradient);
        lg.fillRect (0.0f, 0.0f, (float) getWidth() / 2.2f, (float) height);
    }
    // Breath and glow act only as opacity here, so they can change each frame without a redraw.
    layAtOpacity (g, layers.glow, { 0, top }, clamp01 (f.breath * f.glow));
}

void MoodXYVisualizer::drawSmudgesAndVignette (juce::Graphics& g, const Frame& f)
{
    const float W = f.geo.width, H = f.geo.height, t = f.t;
    for (int i = 0; i < 3; ++i)
    {
        const float fi = (float) i;
        const auto& sprite = layers.smudges[(size_t) i];
        const juce::Point<float> c (valueNoise1D (7.7f * fi + 0.1f * t) * W, valueNoise1D (0.08f * t + 13.3f * fi + 5.0f) * H);
        const float alpha = clamp01 (std::sin (2.0f * fi + t) * 0.05f + 0.1f);
        // Centres the sprite on the drifting point, at whole pixels as the blit takes an integer
        // position.
        const juce::Point<int> at (juce::roundToInt (c.x - 0.5f * (float) sprite.getWidth()), juce::roundToInt (c.y - 0.5f * (float) sprite.getHeight()));
        // The sprite already holds the 0.15 peak, so an alpha of 0.05 is laid at a third and 0.15
        // at full opacity.
        layAtOpacity (g, sprite, at, alpha / smudgeAlpha);
    }
    layers.vignetteShade.layKept (g, layers.vignette);
}
