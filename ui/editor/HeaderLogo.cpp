/*
 * Draws the logo word through two levels of cache. layoutLogo measures the letters, logoArea
 * derives the rectangle they and their glow occupy, and updateComposite redraws the whole logo
 * into one image when its key changes. Within that redraw, drawLogo tints white glow images held
 * per letter, which buildGlowCache makes again when a glow radius changes. Both caches live in
 * BackdropCache, and the animated inputs come from LogoState. paintHeaderLogo brings the image up
 * to date and lays it down by a route chosen from the pixel scale.
 */
#include "ui/editor/HeaderLogo.h"

#include "ui/editor/MainPageMath.h"
#include "ui/editor/NightSky.h"
#include "ui/kit/Juce7Compat.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace header_logo
{
namespace
{
const juce::String logoText ("QUARNELLE");
const juce::Colour dimLetter (0xff242834);
// The glow image is the cell with a margin above and below: 44 + 50 + 44 = 138. Change these
// together, along with the fixed y of -34 in drawLogo, which is cellTop - glowMargin.
constexpr int glowMargin = 44, glowImageHeight = 138, cellTop = 10, cellHeight = 50;

juce::Font logoFont() { return getThemeFontPlain (46.0f, true); }

// Blurs at quarter size, so a small kernel spreads about four times as far once enlarged. The
// division drops remainders: a height of 138 becomes 34 rows, which are laid back over 136, and
// the last two rows stay clear. jmax keeps the small image at least one pixel each way.
juce::Image blurredBloom (const juce::Image& source)
{
    const int w = source.getWidth(), h = source.getHeight();
    const int sw = juce::jmax (1, w / 4), sh = juce::jmax (1, h / 4);

    juce::Image small (juce::Image::ARGB, sw, sh, true);
    {
        juce::Graphics g (small);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (source, 0, 0, sw, sh, 0, 0, w, h);
    }
    const auto blurred = night_sky::blurFiveByFive (small);

    juce::Image out (juce::Image::ARGB, w, h, true);
    juce::Graphics g (out);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (blurred, 0, 0, sw * 4, sh * 4, 0, 0, sw, sh);
    return out;
}

// Stores three images per character: tight glow at 3 * i, wide glow at 3 * i + 1, bloom at 3 * i +
// 2. They are white, because drawLogo uses their alpha as a mask for the letter's colour; a change
// of engines therefore needs no rebuild.
void buildGlowCache (BackdropCache& cache, const LogoLayout& layout, int r1, int r2)
{
    cache.logoGlowImages.clearQuick();
    cache.logoGlowTightRadius = r1;
    cache.logoGlowWideRadius = r2;
    cache.logoGlowHeight = cellHeight;

    const auto font = logoFont();
    for (int i = 0; i < logoText.length(); ++i)
    {
        const auto ch = logoText.substring (i, i + 1);
        if (ch == " ")
        {
            // Three null images hold a space's place, so the 3 * i indexing still fits the
            // characters after it.
            for (int k = 0; k < 3; ++k)
                cache.logoGlowImages.add ({});
            continue;
        }
        const int w = layout.cellW[i];
        juce::Image letter (juce::Image::ARGB, w + 2 * glowMargin, glowImageHeight, true);
        {
            juce::Graphics g (letter);
            g.setColour (juce::Colours::white);
            g.setFont (font);
            g.drawText (ch, glowMargin, glowMargin, w, cellHeight, juce::Justification::centred, true);
        }

        auto shadowOf = [&letter] (int radius, float alpha, juce::Graphics& g)
        {
            juce::DropShadow (juce::Colours::white.withAlpha (alpha), radius, {}).drawForImage (g, letter);
        };
        auto imageOf = [&] (int radius)
        {
            juce::Image image (juce::Image::ARGB, letter.getWidth(), letter.getHeight(), true);
            juce::Graphics g (image);
            shadowOf (radius, 1.0f, g);
            return image;
        };

        // The bloom is blurred from both shadows, the wide one at half strength, with the letter
        // itself on top, so its centre stays the brightest part.
        juce::Image bloom (juce::Image::ARGB, letter.getWidth(), letter.getHeight(), true);
        {
            juce::Graphics g (bloom);
            shadowOf (r1, 1.0f, g);
            shadowOf (r2, 0.5f, g);
            g.drawImageAt (letter, 0, 0);
        }

        cache.logoGlowImages.add (imageOf (r1));
        cache.logoGlowImages.add (imageOf (r2));
        cache.logoGlowImages.add (blurredBloom (bloom));
    }
}

void drawLogo (juce::Graphics& g, const LogoState& logo, BackdropCache& cache, const LogoLayout& layout)
{
    const int s = layout.stringWidth;
    // A negative mask is read as no engines on. Taken as bits, -1 would have all five set and
    // light the full gradient.
    const auto colours = main_page::letterColours (logo.engineOnMask < 0 ? 0 : logo.engineOnMask);
    const float v = juce::jmax (logo.logoReveal, 0.0f);
    const float z = main_page::logoGlowStrength (logo.logoReveal, logo.activeGlow, logo.logoHoverGlow);
    const float active = juce::jlimit (0.0f, 1.0f, logo.activeGlow);

    auto colourAt = [&] (int i)
    {
        // The letter takes the gradient's colour at its cell's centre. Cells are rounded up one by
        // one, so the last centre may lie a little further along than the string width suggests;
        // letterGradientAt clamps that. An empty width falls back to the middle.
        const float p = s < 1 ? 0.5f : (layout.cellX[i] + (float) layout.cellW[i] * 0.5f - layout.x0) / (float) s;
        return main_page::letterGradientAt (colours, p);
    };

    if (z > 0.002f)
    {
        // The radii are whole numbers, so small changes of z reuse the glow images. At z = 1.2
        // they reach their caps of 7 and 26, and a stronger hover glow rebuilds nothing.
        const int r1 = main_page::tightGlowRadius (z), r2 = main_page::wideGlowRadius (z);
        if (cache.logoGlowImages.size() != 3 * logoText.length() || cache.logoGlowTightRadius != r1
            || cache.logoGlowWideRadius != r2 || cache.logoGlowHeight != cellHeight)
            buildGlowCache (cache, layout, r1, r2);

        for (int i = 0; i < logoText.length(); ++i)
        {
            if (logoText[i] == ' ')
                continue;
            const auto c = colourAt (i);
            // The cell's x is cut to a whole number just as it is for the letter below, which
            // keeps glow and letter aligned.
            const int x = (int) layout.cellX[i] - glowMargin, y = -34;
            // z can pass 1, so each alpha is clamped before withAlpha. The true argument of
            // drawImageAt fills the image's alpha with the colour set here.
            g.setColour (c.interpolatedWith (juce::Colours::white, 0.25f).withAlpha (juce::jlimit (0.0f, 1.0f, 0.85f * z)));
            g.drawImageAt (cache.logoGlowImages[3 * i + 2], x, y, true);
            g.setColour (c.withAlpha (juce::jlimit (0.0f, 1.0f, z)));
            g.drawImageAt (cache.logoGlowImages[3 * i], x, y, true);
            g.setColour (c.withAlpha (juce::jlimit (0.0f, 1.0f, 0.35f * z)));
            g.drawImageAt (cache.logoGlowImages[3 * i + 1], x, y, true);
        }
    }

    g.setFont (logoFont());
    // The second pass lands on the same pixels and firms up the antialiased edges: half coverage
    // becomes three quarters.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < logoText.length(); ++i)
        {
            if (logoText[i] == ' ')
                continue;
            // The two blends multiply: active at 0.5 and v at 0.5 bring a letter about a quarter
            // of the way from dimLetter to its gradient colour. Reveal above 1 is clamped here, so
            // its overshoot shows in the glow alone.
            const auto c1 = dimLetter.interpolatedWith (colourAt (i), active);
            g.setColour (dimLetter.interpolatedWith (c1, juce::jlimit (0.0f, 1.0f, v)));
            g.drawText (logoText.substring (i, i + 1), (int) layout.cellX[i], cellTop, layout.cellW[i], cellHeight,
                        juce::Justification::centred, true);
        }
    }

    if (active > 0.02f)
    {
        // Faint dark lines on every third row from 4 to 64, reaching 26 px past the string on both
        // sides. They come last so that they cross letters and glow alike.
        g.setColour (juce::Colours::black.withAlpha (0.09f * active));
        for (int y = 4; y <= 64; y += 3)
            g.fillRect (424 - s / 2, y, s + 52, 1);
    }
}
} // namespace

// Centres the string on x = 450, half the 900 px design width. Each cell is one character's own
// width rounded up, so the cells together can be wider than stringWidth.
LogoLayout layoutLogo()
{
    LogoLayout layout;
    const auto font = logoFont();
    layout.stringWidth = (int) std::ceil (compat::stringWidth (font, logoText));
    layout.x0 = 450.0f - (float) layout.stringWidth * 0.5f;
    float x = layout.x0;
    for (int i = 0; i < logoText.length(); ++i)
    {
        const int w = (int) std::ceil (compat::stringWidth (font, logoText.substring (i, i + 1)));
        layout.cellX.add (x);
        layout.cellW.add (w);
        x += (float) w;
    }
    return layout;
}

namespace
{
juce::Rectangle<int> logoArea (LogoState& logo, const LogoLayout& layout)
{
    const int s = layout.stringWidth;
    // The bounds extend 12 px past the string on either side. They are rewritten on each call,
    // whether or not the logo is then drawn.
    logo.logoBounds = { 438 - s / 2, 6, s + 24, 58 };
    // Leaves 52 px to the left of x0 and 60 px beyond the string's right end. The glow needs 44 of
    // either; the rest gives the rounded-up cells room to run over.
    return { (int) layout.x0 - glowMargin - 8, 0, s + 2 * glowMargin + 24, 110 };
}

void updateComposite (LogoState& logo, BackdropCache& cache, float pixelScale, const LogoLayout& layout, juce::Rectangle<int> area)
{
    // The logo's look depends on these alone; while they hold, the last drawing is reused.
    const juce::String key = juce::String (logo.engineOnMask) + "|" + juce::String (logo.logoReveal, 5) + "|"
                             + juce::String (logo.activeGlow, 5) + "|" + juce::String (logo.logoHoverGlow, 5) + "|"
                             + juce::String (pixelScale, 3);
    if (key == cache.logoCompositeKey && cache.logoComposite.isValid())
        return;

    const auto box = layerPixelsOf (area, pixelScale);
    const int pw = box.getWidth(), ph = box.getHeight();
    // A drawing a frame drawn ahead still holds keeps its pixels.
    if (cache.logoComposite.getWidth() != pw || cache.logoComposite.getHeight() != ph || cache.logoComposite.getReferenceCount() > 1)
        cache.logoComposite = juce::Image (juce::Image::ARGB, pw, ph, true);
    else
        cache.logoComposite.clear (cache.logoComposite.getBounds());

    juce::Graphics lg (cache.logoComposite);
    // drawLogo works in design coordinates; this transform places them on the layer's pixels, so
    // letters are drawn at the final scale and not enlarged afterwards.
    lg.addTransform (designToLayer (area, pixelScale));
    drawLogo (lg, logo, cache, layout);
    // Stored after the drawing, together with the place it belongs to, so key, image and position
    // describe the same state.
    cache.logoCompositeKey = key;
    cache.logoCompositeAt = area.getPosition();
}
} // namespace

// Does the same update as painting but without a clip test, so a later paintHeaderLogo with
// unchanged state finds the image ready.
void updateLogoComposite (LogoState& logo, BackdropCache& cache, float pixelScale)
{
    const auto layout = layoutLogo();
    updateComposite (logo, cache, pixelScale, layout, logoArea (logo, layout));
}

void paintHeaderLogo (juce::Graphics& g, LogoState& logo, BackdropCache& cache, float pixelScale, const juce::RectangleList<int>* parts)
{
    const auto layout = layoutLogo();
    // Comes before the clip test, so logo.logoBounds is refreshed even in a frame that leaves the
    // logo out.
    const auto area = logoArea (logo, layout);
    // A frame that repaints only what moved mostly leaves the logo out.
    if (! g.clipRegionIntersects (area))
        return;

    updateComposite (logo, cache, pixelScale, layout, area);
    // Image drawing uses the context's current opacity, so whatever was set earlier must be reset.
    g.setOpacity (1.0f);
    if (pixelScale == 1.0f && parts != nullptr)
        night_sky::drawBakedInParts (g, cache.logoComposite, *parts, area.getPosition());
    else if (pixelScale == 1.0f)
        g.drawImageAt (cache.logoComposite, area.getX(), area.getY());
    else
    {
        // Drawn in the window's pixels, it is laid on them.
        if (DevicePixels device (g); device.isAt (pixelScale))
        {
            // Image pixels and layer pixels match one to one here, so nothing is resampled. When
            // blendImage returns false, the plain draw puts the image at the same spot.
            const auto at = layerPixelsOf (area, pixelScale).getPosition();
            if (! ShadeOverlay::blendImage (g, cache.logoComposite, cache.logoComposite.getBounds(), at))
                g.drawImageAt (cache.logoComposite, at.x, at.y);
            return;
        }
        // Reached when the context is not at pixelScale: the image is mapped back to design
        // coordinates and the context's own transform does the rest.
        g.drawImageTransformed (cache.logoComposite, layerToDesign (area, pixelScale));
    }
}
} // namespace header_logo
