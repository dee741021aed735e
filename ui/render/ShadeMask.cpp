#include "ui/render/ShadeOverlay.h"

#include "ui/render/PixelQuads.h"
#include "ui/render/ShadeBytes.h"
#include "ui/render/detail/ShadeRuns.h"

#include <cstring>

namespace
{
using shade_runs::softwareState;
using shade_runs::walkClip;

// n bytes of an image mixed into a target's at a (0 to 255), rounded.
void mixRun (juce::uint8* out, const juce::uint8* s, int n, int a) noexcept
{
    for (int c = pixel_quads::mixBytes (out, s, n, a); c < n; ++c)
        out[c] = (juce::uint8) (((int) s[c] * a + (int) out[c] * (255 - a) + 127) / 255);
}

// An image of the target's own format mixed into it by a one-channel mask (or, without one, at one
// level): where the mask is full its pixels are copied, where clear the target's stay, and between the
// two each byte takes its share.
struct MaskedSource
{
    static constexpr bool mixesAtLevel = true;
    const juce::Image::BitmapData& image;
    const juce::Image::BitmapData* mask;
    juce::Point<int> maskOffset; // where the image's top left falls in the mask
    int width, height;
    int mixLevel = 255;

    template <typename Pixel>
    void row (Pixel* d, int y, int x, int w, int level = 255) const noexcept
    {
        constexpr int n = (int) sizeof (Pixel);
        auto* out = reinterpret_cast<juce::uint8*> (d);
        const auto* s = image.getPixelPointer (x, y);
        if (y + 1 < height)
            shade_bytes::prefetch (s + image.lineStride, w * n);
        if (mask == nullptr)
        {
            mixRun (out, s, w * n, level >= 255 ? mixLevel : (mixLevel * level + 127) / 255);
            return;
        }
        const auto* m = mask->getPixelPointer (x + maskOffset.x, y + maskOffset.y);
        const int step = mask->pixelStride;
        for (int i = 0; i < w;)
        {
            const int a = level >= 255 ? m[i * step] : (m[i * step] * level + 127) / 255;
            if (a == 255 || a == 0)
            {
                // Most of a row is one run of full pixels (copied whole) between clear ones (left).
                const int end = runEnd (m, step, i, w, (juce::uint8) m[i * step]);
                if (a == 255)
                    std::memcpy (out + i * n, s + i * n, (size_t) ((end - i) * n));
                i = level >= 255 ? end : i + 1;
                continue;
            }
            mixRun (out + i * n, s + i * n, n, a);
            ++i;
        }
    }

    // Where the run of mask bytes equal to value from i ends, eight at a time where they lie together.
    static int runEnd (const juce::uint8* m, int step, int i, int w, juce::uint8 value) noexcept
    {
        int end = i + 1;
        if (step == 1)
        {
            const auto all = 0x0101010101010101ull * value;
            for (juce::uint64 eight = 0; end + 8 <= w; end += 8)
            {
                std::memcpy (&eight, m + end, 8);
                if (eight != all)
                    break;
            }
        }
        while (end < w && m[end * step] == value)
            ++end;
        return end;
    }
};
} // namespace

bool ShadeOverlay::mixAtLevel (juce::Graphics& g, const juce::Image& image, juce::Point<int> imageAt, int level)
{
    auto* state = softwareState (g);
    if (state == nullptr || ! image.isValid() || image.getFormat() != state->image.getFormat())
        return false;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    MaskedSource src { pixels, nullptr, {}, image.getWidth(), image.getHeight(), juce::jlimit (0, 255, level) };
    if (image.getFormat() == juce::Image::RGB)
        return walkClip<juce::PixelRGB> (*state, src, imageAt);
    return walkClip<juce::PixelARGB> (*state, src, imageAt);
}

bool ShadeOverlay::mixThroughMask (juce::Graphics& g, const juce::Image& image, juce::Point<int> imageAt, const juce::Image& mask,
                                   juce::Point<int> maskAt)
{
    auto* state = softwareState (g);
    if (state == nullptr || ! image.isValid() || ! mask.isValid() || image.getFormat() != state->image.getFormat()
        || mask.getFormat() != juce::Image::SingleChannel)
        return false;
    if (! (mask.getBounds() + maskAt).contains (image.getBounds() + imageAt))
        return false;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData coverage (mask, juce::Image::BitmapData::readOnly);
    MaskedSource src { pixels, &coverage, imageAt - maskAt, image.getWidth(), image.getHeight() };
    if (image.getFormat() == juce::Image::RGB)
        return walkClip<juce::PixelRGB> (*state, src, imageAt);
    return walkClip<juce::PixelARGB> (*state, src, imageAt);
}
