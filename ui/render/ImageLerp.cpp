/*
 * Blends two pictures a pixel at a time: lerpImage checks the images and turns amount into a
 * weight, and lerpPixel mixes each pair of pixels by it. All four bytes of a pixel get the same
 * weight, so their order does not matter and a premultiplied colour stays within its alpha. No
 * pixel is written until every check has passed.
 */
#include "ui/render/ImageLerp.h"

#include <cmath>

namespace
{
// Two bytes per multiply, in the low bytes of each half: a byte times at most 256, plus the rounding
// half, stays within its sixteen bits.
inline juce::uint32 lerpPixel (juce::uint32 a, juce::uint32 b, juce::uint32 weight) noexcept
{
    constexpr juce::uint32 lanes = 0x00ff00ffu, half = 0x00800080u;
    const auto keep = 256u - weight;
    // Bytes 100 and 200 at weight 64 give (100 * 192 + 200 * 64 + 128) >> 8 = 125.
    const auto even = (((a & lanes) * keep + (b & lanes) * weight + half) >> 8) & lanes;
    const auto odd = ((((a >> 8) & lanes) * keep + ((b >> 8) & lanes) * weight + half) >> 8) & lanes;
    return even | (odd << 8);
}
} // namespace

bool lerpImage (const juce::Image& from, const juce::Image& to, float amount, juce::Image& into)
{
    const auto argbOfSize = [&into] (const juce::Image& image)
    { return image.isValid() && image.getFormat() == juce::Image::ARGB && image.getBounds() == into.getBounds(); };
    if (! argbOfSize (into) || ! argbOfSize (from) || ! argbOfSize (to))
        return false;

    // The limit keeps 256 - weight from wrapping below zero. An amount of 0.3 gives 77; weights 0
    // and 256 give back from and to exactly.
    const auto weight = (juce::uint32) juce::jlimit (0, 256, (int) std::lround (amount * 256.0f));
    const juce::Image::BitmapData a (from, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (to, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData out (into, juce::Image::BitmapData::writeOnly);
    if (a.pixelStride != 4 || b.pixelStride != 4 || out.pixelStride != 4)
        return false;
    for (int y = 0; y < out.height; ++y)
    {
        const auto* rowA = reinterpret_cast<const juce::uint32*> (a.getLinePointer (y));
        const auto* rowB = reinterpret_cast<const juce::uint32*> (b.getLinePointer (y));
        auto* row = reinterpret_cast<juce::uint32*> (out.getLinePointer (y));
        for (int x = 0; x < out.width; ++x)
            row[x] = lerpPixel (rowA[x], rowB[x], weight);
    }
    return true;
}
