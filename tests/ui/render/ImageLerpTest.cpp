/*
 * Holds lerpImage to an integer blend worked out here byte by byte, and checks that it turns down
 * images that do not match. Two seeded random images serve as the ends. One test blends them at
 * five amounts into a new target; the other passes one mismatched image at a time and compares the
 * target with a copy taken before the call. Pixels are read through BitmapData, so premultiplied
 * bytes are compared as stored.
 */
#include "ui/render/ImageLerp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Premultiplied pixels over the whole byte range, clear and opaque ones among them.
juce::Image lerpEnd (juce::uint32 seed)
{
    juce::Image image (juce::Image::ARGB, 37, 11, true);
    juce::Random random ((juce::int64) seed);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Diagonals where x + y divides by 5 are clear and those where it divides by 7 are
            // opaque; at 0 and 35, which both divide, clear wins.
            const auto alpha = (x + y) % 5 == 0 ? 0 : (x + y) % 7 == 0 ? 255 : random.nextInt (256);
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), (juce::uint8) alpha));
        }
    return image;
}
} // namespace

// Each byte is its two ends blended in 256ths and rounded, the ends themselves at 0 and 1, and the
// result stays premultiplied (no colour byte above its alpha).
TEST (ImageLerp, BlendsEachByteOfTheTwoEnds)
{
    const auto from = lerpEnd (1), to = lerpEnd (2);
    for (const float amount : { 0.0f, 0.25f, 0.5f, 0.9f, 1.0f })
    {
        juce::Image into (juce::Image::ARGB, from.getWidth(), from.getHeight(), false);
        ASSERT_TRUE (lerpImage (from, to, amount, into));
        // The amount becomes a whole weight from 0 to 256, so 0.9 gives 230. Bytes 10 and 20 at
        // 0.25 have weight 64: (10 * 192 + 20 * 64 + 128) >> 8 is 13, the half rounded up.
        const auto weight = (int) std::lround (amount * 256.0f);
        const juce::Image::BitmapData a (from, juce::Image::BitmapData::readOnly), b (to, juce::Image::BitmapData::readOnly),
            out (into, juce::Image::BitmapData::readOnly);
        int wrong = 0, notPremultiplied = 0;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
            {
                const auto* pa = a.getPixelPointer (x, y);
                const auto* pb = b.getPixelPointer (x, y);
                const auto* po = out.getPixelPointer (x, y);
                for (int i = 0; i < 4; ++i)
                    wrong += po[i] != (pa[i] * (256 - weight) + pb[i] * weight + 128) >> 8;
                const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (po);
                // No colour exceeds alpha in either end, and all four bytes share one weight and
                // rounding, so a right blend cannot lift one above it.
                notPremultiplied += juce::jmax (pixel->getRed(), pixel->getGreen(), pixel->getBlue()) > pixel->getAlpha();
            }
        EXPECT_EQ (wrong, 0) << "at " << amount;
        EXPECT_EQ (notPremultiplied, 0) << "at " << amount;
        if (amount == 0.0f || amount == 1.0f)
        {
            for (int y = 0; y < out.height; ++y)
                EXPECT_EQ (std::memcmp (out.getLinePointer (y), (amount == 0.0f ? a : b).getLinePointer (y), (size_t) out.width * 4), 0);
        }
    }
}

// Ends or a target of another size or format are refused and the target left as it was.
TEST (ImageLerp, RefusesImagesThatDoNotMatch)
{
    const auto from = lerpEnd (1), to = lerpEnd (2);
    const juce::Image smaller (juce::Image::ARGB, 36, 11, true), rgb (juce::Image::RGB, 37, 11, true);
    for (const auto& [a, b, target] : { std::tuple (smaller, to, from.createCopy()), { from, rgb, from.createCopy() },
                                        { from, to, smaller.createCopy() }, { from, to, rgb.createCopy() } })
    {
        auto into = target;
        // Copying a juce::Image shares its pixels, so a plain copy would change along with into
        // and hide a stray write.
        const auto before = target.createCopy();
        EXPECT_FALSE (lerpImage (a, b, 0.5f, into));
        const juce::Image::BitmapData now (into, juce::Image::BitmapData::readOnly), was (before, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < now.height; ++y)
            EXPECT_EQ (std::memcmp (now.getLinePointer (y), was.getLinePointer (y), (size_t) (now.width * now.pixelStride)), 0);
    }
}
