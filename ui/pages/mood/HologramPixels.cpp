/*
 * Distorts images by working straight on their pixel bytes. The glitches draw their randomness
 * from holoHash on a stepped time or a key, so the same input gives the same picture and a pattern
 * holds until its step changes. tear and dropouts change an image in place, while wobbleRows and
 * addReflection read one image and write another.
 */
#include "ui/pages/mood/HologramPixels.h"

#include "ui/kit/HoloDrawing.h"

#include <cmath>
#include <cstring>

namespace hologram_pixels
{
void tear (juce::Image::BitmapData& bits, float t, std::vector<juce::PixelARGB>& rowBuffer)
{
    const int w = bits.width, h = bits.height;
    const float k = std::floor (9.0f * t);
    // One hash per ninth of a unit of t decides whether this step tears at all. A row buffer
    // shorter than the image also ends it here, as the copy below needs a full row.
    if (holoHash (3.3f * k) <= 0.62f || (int) rowBuffer.size() < w)
        return;
    const int bands = holoHash (1.7f * k) < 0.5f ? 1 : 2;
    for (int m = 0; m < bands; ++m)
    {
        const float fm = (float) m;
        const int top = (int) (holoHash (13.0f * fm + 7.7f * k) * (float) (h - 20));
        const int height = 3 + (int) (12.0f * holoHash (7.0f * fm + 5.1f * k));
        const int shift = (int) ((holoHash (3.0f * fm + 11.3f * k) - 0.5f) * 10.0f);
        if (shift == 0)
            continue;
        for (int y = juce::jmax (top, 0); y < juce::jmin (top + height, h); ++y)
        {
            auto* row = reinterpret_cast<juce::PixelARGB*> (bits.getLinePointer (y));
            // The row is copied first because the blend writes into the pixels it would otherwise
            // read from.
            std::memcpy (rowBuffer.data(), row, (size_t) w * sizeof (juce::PixelARGB));
            // The limits keep x - shift inside the row: a shift of 3 starts at x = 3, and one of
            // -3 stops at w - 3.
            for (int x = juce::jmax (0, shift); x < juce::jmin (w, w + shift); ++x)
                row[x].blend (rowBuffer[(size_t) (x - shift)]);
        }
    }
}

void dropouts (juce::Image::BitmapData& bits, float t)
{
    const int w = bits.width, h = bits.height;
    const float k = std::floor (20.0f * t);
    for (int i = 0; i < 170; ++i)
    {
        const float fi = (float) i;
        // The size depends on i alone, so a square keeps its side of 1 or 2 px while it jumps
        // about.
        const int side = 1 + (int) (1.6f * holoHash (2.9f * fi));
        const int x0 = (int) (holoHash (9.1f * fi + k) * (float) (w - 3)), y0 = (int) (holoHash (4.7f * fi + k + 31.0f) * (float) (h - 3));
        if (x0 < 0 || y0 < 0)
            continue;
        const int factor = (int) ((1.0f - (holoHash (fi + k) * 0.5f + 0.35f)) * 256.0f);
        const int bytes = juce::jmin (side, w - x0) * bits.pixelStride;
        for (int y = y0; y < juce::jmin (y0 + side, h); ++y)
        {
            auto* line = bits.getLinePointer (y) + x0 * bits.pixelStride;
            // Alpha is scaled with the colours, so the pixel stays validly premultiplied.
            for (int b = 0; b < bytes; ++b)
                line[b] = (juce::uint8) ((line[b] * factor) >> 8);
        }
    }
}

void wobbleRows (const juce::Image::BitmapData& source, juce::Image::BitmapData& target, int key)
{
    const int w = juce::jmin (source.width, target.width), h = juce::jmin (source.height, target.height), stride = target.pixelStride;
    for (int r = 0; r < h; ++r)
    {
        // The integer division gives six rows one offset. The value before rounding lies within
        // 0.9 of zero, so it ends as -1, 0 or 1.
        const int off = (int) std::round ((holoHash ((float) (r / 6) * 6.0f * 0.37f + 7.7f * (float) key) - 0.5f) * 1.8f);
        auto* out = target.getLinePointer (r);
        const auto* in = source.getLinePointer (r);
        // Clears the column that the shifted copy leaves uncovered.
        std::memset (out, 0, (size_t) (target.width * stride));
        const int n = w - std::abs (off);
        if (n > 0)
            std::memcpy (out + juce::jmax (off, 0) * stride, in + juce::jmax (-off, 0) * stride, (size_t) (n * stride));
    }
}

void addReflection (const juce::Image::BitmapData& source, juce::Image::BitmapData& target, float floorY)
{
    const int w = juce::jmin (source.width, target.width), h = juce::jmin (source.height, target.height), stride = target.pixelStride;
    const int F = (int) floorY, G = juce::jmin (64, h - F);
    for (int k = 0; k < G; ++k)
    {
        // Equals floorY - k / 0.55, so the row 11 px under the floor shows the one 20 px above it.
        const int src = (int) ((1.55f * floorY - (float) (F + k)) / 0.55f);
        if (src < 0 || src >= h || F + k < 0)
            continue;
        // Starts at 41 / 256, about 16%, and fades out: with G = 64, k = 32 gives 21.
        const int scale = 41 - 41 * k / juce::jmax (G, 1);
        auto* out = target.getLinePointer (F + k);
        const auto* in = source.getLinePointer (src);
        for (int b = 0; b < w * stride; ++b)
            out[b] = (juce::uint8) juce::jmin (255, out[b] + in[b] * scale / 256);
    }
}
} // namespace hologram_pixels
