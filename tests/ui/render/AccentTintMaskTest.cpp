/*
 * Checks that a picture recoloured from a mask matches the same picture drawn directly in the
 * accent. The mask calls a drawer once in black and once in white on update, then builds a picture
 * for any accent from those two. The first test compares a realistic layered drawing within a
 * small tolerance, the second counts drawer calls as the key changes, and the third feeds known
 * pixels and demands exact sums. A mask has to be updated before it can tint.
 */
#include "ui/render/AccentTintMask.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// As a page's glass: an accent-free wash, a round accent glow, then dark edge shades over both.
void drawTintTestGlass (juce::Image& image, juce::Colour accent, float scale)
{
    juce::Graphics g (image);
    // Set before the clip and the gradients, so that all of them stay in 60 x 40 units whatever
    // the image's size.
    g.addTransform (juce::AffineTransform::scale (scale));
    const juce::Rectangle<float> area (0.0f, 0.0f, 60.0f, 40.0f);
    g.reduceClipRegion (area.reduced (1.5f).toNearestInt());
    g.excludeClipRegion ({ 20, 12, 14, 9 });
    g.setGradientFill ({ juce::Colour (0x00a070e0), 0, 0, juce::Colour (0x30b080f0), 60, 0, false });
    g.fillRect (area);
    // The accent sets only the glow's colour, while its alpha is fixed, so every accent gives the
    // same alpha at a pixel and each channel grows in proportion to the accent's.
    juce::ColourGradient glow (accent.withAlpha (0.14f), area.getCentre(), accent.withAlpha (0.0f), area.getCentre().translated (50, 0), true);
    glow.addColour (0.55, accent.withAlpha (0.05f));
    g.setGradientFill (glow);
    g.fillRect (area);
    // Laid last, so it dims the glow as well as the wash: 0.42 black at x = 60, fading to nothing
    // at x = 50.
    g.setGradientFill ({ juce::Colours::black.withAlpha (0.42f), 60, 0, juce::Colours::black.withAlpha (0.0f), 50, 0, false });
    g.fillRect (area.withLeft (48.0f));
}

// In the stored, premultiplied levels: what a blend onto the page is made of.
int largestTintDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    int most = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // Read raw because getPixelAt would undo the premultiplying, which magnifies a
            // one-level rounding difference where alpha is low. Both images must be ARGB for the
            // cast to hold.
            const auto p = *reinterpret_cast<const juce::PixelARGB*> (pa.getPixelPointer (x, y));
            const auto q = *reinterpret_cast<const juce::PixelARGB*> (pb.getPixelPointer (x, y));
            // Alpha doesn't depend on the accent, so a mismatch is no rounding matter: 255 fails
            // any small tolerance.
            if (p.getAlpha() != q.getAlpha())
                return 255;
            most = std::max ({ most, std::abs ((int) p.getRed() - q.getRed()), std::abs ((int) p.getGreen() - q.getGreen()),
                               std::abs ((int) p.getBlue() - q.getBlue()) });
        }
    return most;
}
} // namespace

TEST (AccentTintMask, TintedPictureIsWithinALevelOrTwoOfOneDrawnAfresh)
{
    for (const auto scale : { 1.0f, 1.5f })
    {
        // At 1.5 the 60 x 40 area becomes 90 x 60 pixels.
        const AccentTintMask::Key key { (int) (60 * scale), (int) (40 * scale), scale };
        AccentTintMask mask;
        mask.update (key, [scale] (juce::Image& image, juce::Colour accent) { drawTintTestGlass (image, accent, scale); });
        juce::Image kept;
        for (const auto accent : { juce::Colour (0xff35e0ff), juce::Colour (0xffff4fa0), juce::Colour (0xffb0ff30), juce::Colours::white })
        {
            juce::Image fresh (juce::Image::ARGB, key.width, key.height, true, juce::SoftwareImageType());
            drawTintTestGlass (fresh, accent, scale);
            // A plain pointer adds no reference, so the image moved in below is still the only
            // holder of its pixels. On the first accent there is no earlier picture and the reuse
            // check is skipped.
            const auto* before = kept.isValid() ? kept.getPixelData() : nullptr;
            kept = mask.tinted (accent, std::move (kept));
            ASSERT_EQ (kept.getBounds(), fresh.getBounds());
            EXPECT_LE (largestTintDifference (kept, fresh), 2) << accent.toString().toStdString() << " at " << scale;
            if (before != nullptr)
            {
                EXPECT_EQ (kept.getPixelData(), before) << "a re-tint reuses the picture it was handed";
            }
        }
    }
}

TEST (AccentTintMask, DrawsAfreshOnlyWhenSizeOrScaleChanges)
{
    AccentTintMask mask;
    EXPECT_TRUE (mask.tinted (juce::Colours::red, {}).isNull());
    int draws = 0;
    // The scale comes from the width, so the 1.25 step still draws at 90 / 60 = 1.5; only the
    // number of calls matters here.
    const auto drawer = [&draws] (juce::Image& image, juce::Colour accent)
    {
        ++draws;
        drawTintTestGlass (image, accent, (float) image.getWidth() / 60.0f);
    };
    struct Step
    {
        AccentTintMask::Key key;
        // A running total over all the steps so far, two calls for each redraw.
        int drawsAfter;
    };
    const Step steps[] {
        { { 60, 40, 1.0f }, 2 },  // black and white
        { { 60, 40, 1.0f }, 2 },  // same size and scale: kept
        { { 90, 60, 1.5f }, 4 },  // scale
        { { 90, 60, 1.5f }, 4 },
        { { 90, 61, 1.5f }, 6 },  // size
        { { 90, 61, 1.25f }, 8 }, // scale alone
    };
    for (const auto& step : steps)
    {
        mask.update (step.key, drawer);
        EXPECT_EQ (draws, step.drawsAfter);
        // Tinting must not call the drawer either: a draw made here would push the next step's
        // total too high.
        EXPECT_EQ (mask.tinted (juce::Colours::red, {}).getWidth(), step.key.width);
    }
}

// Levels from 0 to 255 under several accents, on rows whose widths leave a few pixels over, written into
// a larger target off its corner: black plus each channel's accent x level / 255, rounded.
TEST (AccentTintMask, TintAddsTheAccentAtEachPixelsLevelToTheBlackPicture)
{
    constexpr int w = 23, h = 12;
    const auto blackAt = [] (int x, int y) { return juce::PixelARGB (255, (juce::uint8) (x * 3), (juce::uint8) (y * 5), 0); };
    // A level is dropped to 0 where adding it could pass 255. At (0, 6) 222 fits under 225 and
    // stays; at (22, 0) 242 exceeds 189 and becomes 0.
    const auto levelAt = [] (int x, int y) { return (x * 11 + y * 37) % 256 <= 255 - x * 3 - y * 5 ? (x * 11 + y * 37) % 256 : 0; };
    AccentTintMask mask;
    mask.update ({ w, h, 1.0f }, [&] (juce::Image& image, juce::Colour accent)
    {
        // Write-only access suits this drawer because it sets every pixel.
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        const int white = accent == juce::Colours::white ? 1 : 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                auto p = blackAt (x, y);
                const auto gain = (juce::uint8) (white * levelAt (x, y));
                // At alpha 255 premultiplied and plain values are the same, so the sums can be
                // stored directly.
                p.setARGB (255, (juce::uint8) (p.getRed() + gain), (juce::uint8) (p.getGreen() + gain), (juce::uint8) (p.getBlue() + gain));
                *reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y)) = p;
            }
    });
    const juce::Point<int> at (3, 2);
    for (const auto accent : { juce::Colour (0xff00ff80), juce::Colour (0xff35e0ff), juce::Colour (0xffffffff), juce::Colour (0xff010203) })
    {
        // The 23 x 12 picture placed at (3, 2) ends at column 26 of 28 and row 14 of 16, leaving a
        // margin on every side.
        juce::Image target (juce::Image::ARGB, w + 5, h + 4, true, juce::SoftwareImageType());
        mask.tintInto (accent, target, at);
        const juce::Image::BitmapData data (target, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto k = blackAt (x, y);
                const int m = levelAt (x, y);
                // Adding 127 before dividing rounds to the nearest level: for c = 1, m = 127 gives
                // 254 / 255 = 0 and m = 128 gives 255 / 255 = 1. The result is at most m, so the
                // sums below stay within a byte.
                const auto part = [m] (int c) { return (c * m + 127) / 255; };
                const auto got = *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x + at.x, y + at.y));
                ASSERT_EQ (got.getNativeARGB(), juce::PixelARGB (255, (juce::uint8) (k.getRed() + part (accent.getRed())),
                                                                 (juce::uint8) (k.getGreen() + part (accent.getGreen())),
                                                                 (juce::uint8) (k.getBlue() + part (accent.getBlue())))
                                                    .getNativeARGB())
                    << accent.toString().toStdString() << " at " << x << ", " << y;
            }
    }
}
