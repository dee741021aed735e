#include "ui/editor/NightSky.h"
#include "ui/render/PageBackdropPixels.h"

#include <gtest/gtest.h>

namespace
{
// Premultiplied pixels of every opacity, with clear and opaque ones among them.
juce::Image backdropPixelsPattern (int w, int h, juce::int64 seed)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Random random (seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int pick = random.nextInt (8);
            const auto alpha = (juce::uint8) (pick == 0 ? 0 : pick < 4 ? 255 : random.nextInt (256));
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), alpha));
        }
    return image;
}

// The largest difference of any channel of any pixel.
int backdropPixelsLargestStep (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int i = 0; i < a.getWidth() * 4; ++i)
            largest = juce::jmax (largest, std::abs ((int) da.getLinePointer (y)[i] - (int) db.getLinePointer (y)[i]));
    return largest;
}
} // namespace

// The backdrop's enlargement lands on the very pixels the renderer's would, edges included, for the
// window's size from quarter size; where the scale across is not whole, within a level.
TEST (PageBackdropPixels, EnlargesAndDimsAsTheRendererDoes)
{
    struct Case
    {
        int w, h, sw, sh;
        juce::uint8 dim;
        int largestStep;
    };
    for (const auto c : { Case { 900, 750, 225, 187, 0x99, 0 }, Case { 64, 40, 16, 3, 0x40, 0 }, Case { 40, 30, 1, 1, 0xff, 0 },
                          Case { 301, 97, 75, 24, 0x99, 1 }, Case { 64, 40, 3, 2, 0x40, 1 } })
    {
        const auto small = backdropPixelsPattern (c.sw, c.sh, c.w);
        juce::Image expected (juce::Image::ARGB, c.w, c.h, true, juce::SoftwareImageType());
        {
            juce::Graphics g (expected);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImageTransformed (small, juce::AffineTransform::scale ((float) c.w / (float) c.sw, (float) c.h / (float) c.sh));
            g.fillAll (juce::Colour ((juce::uint32) c.dim << 24));
        }
        const auto enlarged = page_backdrop::enlargeDimmed (small, c.w, c.h, c.dim);
        ASSERT_EQ (enlarged.getBounds(), expected.getBounds());
        EXPECT_LE (backdropPixelsLargestStep (enlarged, expected), c.largestStep) << c.w << " x " << c.h;
    }
}

// Two passes of five taps blur as the 25-tap kernel does (a level of rounding at most), pixels
// beyond the edges counting as clear.
TEST (PageBackdropPixels, TheBlurMatchesTheKernel)
{
    for (const auto size : { juce::Point<int> (57, 41), juce::Point<int> (3, 2), juce::Point<int> (1, 1) })
    {
        const auto source = backdropPixelsPattern (size.x, size.y, 7 + size.x);
        juce::Image expected (juce::Image::ARGB, size.x, size.y, true, juce::SoftwareImageType());
        juce::ImageConvolutionKernel kernel (5);
        kernel.createGaussianBlur (1.8f);
        kernel.applyToImage (expected, source, source.getBounds());

        EXPECT_LE (backdropPixelsLargestStep (night_sky::blurFiveByFive (source), expected), 1) << size.x << " x " << size.y;
    }

    // An opaque white field darkens towards its edges only.
    juce::Image white (juce::Image::ARGB, 12, 12, true, juce::SoftwareImageType());
    white.clear (white.getBounds(), juce::Colours::white);
    const auto blurred = night_sky::blurFiveByFive (white);
    EXPECT_EQ (blurred.getPixelAt (6, 6), juce::Colours::white);
    EXPECT_LT (blurred.getPixelAt (0, 0).getAlpha(), 200);
}
