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
// The largest sum the eight copies of each pass can reach, once shifted.
constexpr int reachable = 8 * ((255 * factors[0]) / 256 + (255 * factors[1]) / 256 + (255 * factors[2]) / 256);
constexpr int ringRows = 2 * distances[0] + 1;

// One row's bytes scaled by a pass's factor, summed with their neighbours d pixels to the left and the
// right (nothing beyond the edges). The sum of three shifted bytes stays below 256.
constexpr int margin = 4 * distances[0];

void sumAcross (std::uint8_t* __restrict out, std::uint8_t* __restrict scaled, const std::uint8_t* __restrict in, int rowBytes,
                int shift, std::uint16_t factor)
{
    // scaled has a margin of zero bytes on both sides of the row.
    auto* row = scaled + margin;
    for (int i = 0; i < rowBytes; ++i)
        row[i] = (std::uint8_t) ((std::uint16_t) (in[i] * factor) >> 8);
    for (int i = 0; i < rowBytes; ++i)
        out[i] = (std::uint8_t) (row[i - shift] + row[i] + row[i + shift]);
}

// Adds the rows above, at and below a pixel row (any may be missing), less the unshifted copy itself.
void addPass (std::uint16_t* __restrict sum, const std::uint8_t* above, const std::uint8_t* __restrict at,
              const std::uint8_t* below, const std::uint8_t* __restrict in, int count, std::uint16_t factor)
{
    for (int i = 0; i < count; ++i)
        sum[i] = (std::uint16_t) (sum[i] + at[i] - ((std::uint16_t) (in[i] * factor) >> 8));
    if (above != nullptr)
        for (int i = 0; i < count; ++i)
            sum[i] = (std::uint16_t) (sum[i] + above[i]);
    if (below != nullptr)
        for (int i = 0; i < count; ++i)
            sum[i] = (std::uint16_t) (sum[i] + below[i]);
}
// What a summed channel becomes under the summed alpha, and that times the page's uncovered share:
// made once and shared, as the glows of both threads read them.
struct GlowTables
{
    std::vector<std::uint8_t> under, keep;

    GlowTables()
    {
        // Translucent draws over each other cover 1 - prod (1 - a), not the sum of a: the coverage of the
        // summed alpha S is 1 - exp (-S), and the colours are scaled alike.
        under.resize ((size_t) (reachable + 1) * (reachable + 1));
        for (int alpha = 0; alpha <= reachable; ++alpha)
        {
            float scale = 1.0f;
            if (const int step = std::min (scaleSteps, alpha * scaleSteps / maxSum); step > 0)
            {
                const double s = (double) step / scaleSteps * maxSum / 255.0;
                scale = (float) ((1.0 - std::exp (-s)) / s);
            }
            for (int c = 0; c <= reachable; ++c)
                under[(size_t) (alpha * (reachable + 1) + c)] = (std::uint8_t) std::min (255, (int) ((float) c * scale + 0.5f));
        }
        keep.resize (256 * 256);
        for (int u = 0; u < 256; ++u)
            for (int k = 0; k < 256; ++k)
                keep[(size_t) (u * 256 + k)] = (std::uint8_t) ((u * k + 127) / 255);
    }
};

const GlowTables& glowTables()
{
    static const GlowTables tables;
    return tables;
}
} // namespace

void TerminalGlow::build (const juce::Image& source, juce::Image& glowing)
{
    const int w = source.getWidth(), h = source.getHeight();
    if (glowing.getWidth() != w || glowing.getHeight() != h || glowing.getFormat() != juce::Image::ARGB)
        glowing = juce::Image (juce::Image::ARGB, w, h, false);
    if (w <= 0 || h <= 0)
        return;
    const auto& tables = glowTables();

    const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dst (glowing, juce::Image::BitmapData::writeOnly);
    const int rowBytes = w * 4;
    const auto rowSize = (size_t) rowBytes;
    sums.resize (rowSize);
    acrossRows.resize ((size_t) passes * ringRows * rowSize);
    scaledRow.assign (rowSize + 2 * (size_t) margin, 0);
    constexpr int a = juce::PixelARGB::indexA;

    // Each pass's copies, once shifted, are the same bytes at eight places: summed across a row once,
    // then down three of those rows, minus the copy that does not move.
    auto across = [&] (int p, int row) { return acrossRows.data() + ((size_t) p * ringRows + (size_t) (row % ringRows)) * rowSize; };
    for (int p = 0; p < passes; ++p)
        for (int row = 0; row < std::min (h, distances[p]); ++row)
            sumAcross (across (p, row), scaledRow.data(), src.getLinePointer (row), rowBytes, distances[p] * 4, (std::uint16_t) factors[p]);

    for (int y = 0; y < h; ++y)
    {
        const auto* page = src.getLinePointer (y);
        auto* sum = sums.data();
        std::fill (sum, sum + rowBytes, (std::uint16_t) 0);
        for (int p = 0; p < passes; ++p)
        {
            const int d = distances[p];
            const auto factor = (std::uint16_t) factors[p];
            if (y + d < h)
                sumAcross (across (p, y + d), scaledRow.data(), src.getLinePointer (y + d), rowBytes, d * 4, factor);
            addPass (sum, y - d >= 0 ? across (p, y - d) : nullptr, across (p, y), y + d < h ? across (p, y + d) : nullptr, page,
                     rowBytes, factor);
        }

        // The image itself goes over its glow here, so that the two reach the screen in one draw.
        auto* out = dst.getLinePointer (y);
        for (int x = 0; x < w; ++x)
        {
            const auto* s = sum + x * 4;
            const auto* q = page + x * 4;
            auto* o = out + x * 4;
            if (s[a] == 0 || q[a] == 255)
            {
                std::copy (q, q + 4, o);
                continue;
            }
            const auto* under = tables.under.data() + s[a] * (reachable + 1);
            if (q[a] == 0 && q[0] == 0 && q[1] == 0 && q[2] == 0)
            {
                // Nothing of the page here (most of the glow): the glow shows as it is.
                for (int c = 0; c < 4; ++c)
                    o[c] = under[s[c]];
                continue;
            }
            const auto* keep = tables.keep.data() + (255 - q[a]);
            for (int c = 0; c < 4; ++c)
                o[c] = (std::uint8_t) std::min (255, q[c] + keep[under[s[c]] * 256]);
        }
    }
}
