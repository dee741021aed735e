#include "ui/pages/texture/TerminalGlow.h"

#include <algorithm>
#include <cmath>

namespace
{
// The opacities as the software renderer applies them to an image: each pixel's bytes times
// (round (255 a) + 1), shifted down by 8, so faint pixels lose what the shift drops.
constexpr int passes = 3;
constexpr int distances[passes] { 6, 3, 1 };
constexpr int factors[passes] { 8, 16, 27 };
constexpr int maxSum = 8 * 255 * passes;
constexpr int scaleSteps = 4096;

// One offset copy's share of a row; the bytes and the sums never overlap, so this vectorises.
void addScaled (std::uint16_t* __restrict sum, const std::uint8_t* __restrict in, int count, std::uint16_t factor)
{
    // 255 x 27 fits 16 bits: kept narrow, eight or more bytes go per instruction.
    for (int i = 0; i < count; ++i)
    {
        const auto scaled = (std::uint16_t) (in[i] * factor);
        sum[i] = (std::uint16_t) (sum[i] + (std::uint16_t) (scaled >> 8));
    }
}
} // namespace

void TerminalGlow::build (const juce::Image& source, juce::Image& glowing)
{
    const int w = source.getWidth(), h = source.getHeight();
    if (glowing.getWidth() != w || glowing.getHeight() != h || glowing.getFormat() != juce::Image::ARGB)
        glowing = juce::Image (juce::Image::ARGB, w, h, false);
    if (w <= 0 || h <= 0)
        return;

    // Translucent draws over each other cover 1 - prod (1 - a), not the sum of a: the coverage of the
    // summed alpha S is 1 - exp (-S), and the colours are scaled alike.
    if (coverageScale.empty())
    {
        coverageScale.resize (scaleSteps + 1);
        coverageScale[0] = 1.0f;
        for (int i = 1; i <= scaleSteps; ++i)
        {
            const double s = (double) i / scaleSteps * maxSum / 255.0;
            coverageScale[(size_t) i] = (float) ((1.0 - std::exp (-s)) / s);
        }
    }

    const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dst (glowing, juce::Image::BitmapData::writeOnly);
    const int rowBytes = w * 4;
    sums.resize ((size_t) rowBytes);
    constexpr int a = juce::PixelARGB::indexA;

    for (int y = 0; y < h; ++y)
    {
        auto* sum = sums.data();
        std::fill (sum, sum + rowBytes, (std::uint16_t) 0);
        for (int p = 0; p < passes; ++p)
        {
            const int d = distances[p];
            const auto factor = (std::uint16_t) factors[p];
            for (int dy = -d; dy <= d; dy += d)
            {
                const int sy = y - dy; // the copy drawn dy lower shows row y - dy here
                if (sy < 0 || sy >= h)
                    continue;
                const auto* in = src.getLinePointer (sy);
                for (int dx = -d; dx <= d; dx += d)
                {
                    if (dx == 0 && dy == 0)
                        continue;
                    const int shift = dx * 4;
                    const int from = std::max (0, shift), to = std::min (rowBytes, rowBytes + shift);
                    addScaled (sum + from, in + from - shift, to - from, factor);
                }
            }
        }

        // The image itself goes over its glow here, so that the two reach the screen in one draw.
        const auto* page = src.getLinePointer (y);
        auto* out = dst.getLinePointer (y);
        for (int x = 0; x < w; ++x)
        {
            const auto* s = sum + x * 4;
            const auto* p = page + x * 4;
            auto* o = out + x * 4;
            if (s[a] == 0 || p[a] == 255)
            {
                std::copy (p, p + 4, o);
                continue;
            }
            const float scale = coverageScale[(size_t) std::min (scaleSteps, s[a] * scaleSteps / maxSum)];
            const int keep = 255 - p[a];
            for (int c = 0; c < 4; ++c)
            {
                const int under = std::min (255, (int) ((float) s[c] * scale + 0.5f));
                o[c] = (std::uint8_t) std::min (255, p[c] + (under * keep + 127) / 255);
            }
        }
    }
}
