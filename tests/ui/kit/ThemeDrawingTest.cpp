/*
 * Draws or fills small off-screen images and reads their pixels back to check glow text and
 * desaturation. Glow is judged by the highest alpha that a drawn word reaches. Desaturation is
 * checked twice: on single pixels against values worked out by hand, then byte for byte against a
 * slow reference that goes through a Colour for each pixel.
 */
#include "ui/kit/ThemeDrawing.h"
#include "ui/kit/ThemeFonts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Alpha of the densest pixel of white text drawn with the given glow.
int peakAlpha (float glow)
{
    juce::Image image (juce::Image::ARGB, 120, 40, true);
    {
        // The context is gone before the pixels are read, so any drawing it still held back has
        // reached the image.
        juce::Graphics g (image);
        g.setFont (getThemeFont (14.0f, true));
        drawGlowText (g, "MIX", 0, 0, 120, 40, juce::Justification::centred, juce::Colours::white.withAlpha (0.5f), glow);
    }

    int peak = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            peak = juce::jmax (peak, (int) image.getPixelAt (x, y).getAlpha());
    return peak;
}
} // namespace

TEST (ThemeDrawing, GlowTextAddsAnUnderPassOnlyAboveTheThreshold)
{
    const auto plain = peakAlpha (0.0f);
    // A glow this faint counts as none: the peak has to be equal, not just close.
    EXPECT_EQ (peakAlpha (0.001f), plain);
    EXPECT_GT (peakAlpha (1.0f), plain);
    // 0.22 x 5 is past 1: a fully opaque under-pass beneath the half-transparent text.
    EXPECT_GE (peakAlpha (5.0f), 250);
}

TEST (ThemeDrawing, DesaturateTurnsColourGreyWithABlueCast)
{
    juce::Image rgb (juce::Image::RGB, 2, 1, true);
    rgb.setPixelAt (0, 0, juce::Colour (0xffff0000));
    rgb.setPixelAt (1, 0, juce::Colour (0xffffffff));
    desaturateImage (rgb);

    const auto red = rgb.getPixelAt (0, 0);
    // Pure red has luminance 0.3, so red and green become 0.3 x 0.92 = 0.276, about 70 of 255, and
    // blue 0.3 x 0.98 = 0.294, about 75.
    EXPECT_NEAR (red.getFloatRed(), 0.3f * 0.92f, 1.0f / 255.0f);
    EXPECT_EQ (red.getRed(), red.getGreen());
    EXPECT_GT (red.getBlue(), red.getRed());
    // The three weights add up to 1, so white keeps full luminance and its blue shows the 0.98
    // factor alone.
    EXPECT_NEAR (rgb.getPixelAt (1, 0).getFloatBlue(), 0.98f, 1.0f / 255.0f);

    juce::Image argb (juce::Image::ARGB, 1, 1, true);
    argb.setPixelAt (0, 0, juce::Colour (0x8000ff00));
    desaturateImage (argb);
    EXPECT_EQ (argb.getPixelAt (0, 0).getAlpha(), 0x80);
    // Premultiplied storage at half alpha costs a few steps of precision.
    EXPECT_NEAR (argb.getPixelAt (0, 0).getFloatGreen(), 0.59f * 0.92f, 5.0f / 255.0f);

    juce::Image mask (juce::Image::SingleChannel, 3, 1, true);
    mask.setPixelAt (1, 0, juce::Colour (0x7f7f7f7f));
    const auto before = mask.createCopy();
    desaturateImage (mask);
    // A single-channel image holds no colour to remove, so its pixels must come back unchanged.
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ (mask.getPixelAt (x, 0), before.getPixelAt (x, 0));

    juce::Image null;
    desaturateImage (null);
    EXPECT_TRUE (null.isNull());
}

namespace
{
// Desaturation as a Colour per pixel, read and written through BitmapData.
void desaturateByColours (juce::Image& image)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
        {
            const auto c = data.getPixelColour (x, y);
            // These weights and the 0.92 and 0.98 factors must match desaturateImage, since the
            // test below allows no difference in the stored bytes.
            const auto l = 0.3f * c.getFloatRed() + 0.59f * c.getFloatGreen() + 0.11f * c.getFloatBlue();
            data.setPixelColour (x, y, juce::Colour::fromFloatRGBA (l * 0.92f, l * 0.92f, l * 0.98f, c.getFloatAlpha()));
        }
}
} // namespace

TEST (ThemeDrawing, DesaturateGivesThePixelsOfAColourPerPixel)
{
    // Every alpha, each with a spread of premultiplied channels up to it, and opaque pixels of every level.
    for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
    {
        juce::Image image (format, 256, 97, true);
        juce::Random random (7);
        {
            juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < data.height; ++y)
                for (int x = 0; x < data.width; ++x)
                {
                    // The image is 256 wide so that, in ARGB, the column number is the alpha and
                    // each value from 0 to 255 occurs.
                    const int a = format == juce::Image::ARGB ? x : 255;
                    // No channel may exceed its alpha, or the pixel would not be valid
                    // premultiplied data. Row 0 is a grey ramp: column 128 gives 128 x 128 / 255 =
                    // 64 in ARGB and 128 in RGB. The other rows are random from 0 to the alpha.
                    auto channel = [&] { return (juce::uint8) (y == 0 ? x * a / 255 : random.nextInt (a + 1)); };
                    const juce::PixelARGB p ((juce::uint8) a, channel(), channel(), channel());
                    if (format == juce::Image::ARGB)
                        *reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y)) = p;
                    else
                        reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x, y))->set (p);
                }
        }
        auto expected = image.createCopy();
        desaturateByColours (expected);
        desaturateImage (image);

        // The stored bytes, premultiplied as they are.
        const juce::Image::BitmapData got (image, juce::Image::BitmapData::readOnly), want (expected, juce::Image::BitmapData::readOnly);
        int differingRows = 0;
        // Compares the bytes of the pixels only, as a line may end in padding. Counting rows gives
        // one failure per format instead of one per pixel.
        for (int y = 0; y < got.height; ++y)
            differingRows += std::memcmp (got.getLinePointer (y), want.getLinePointer (y), (size_t) (got.width * got.pixelStride)) != 0 ? 1 : 0;
        EXPECT_EQ (differingRows, 0) << "format " << (int) format;
    }
}
