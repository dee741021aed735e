#include "ui/render/PageBackdropPixels.h"

#include "ui/render/PixelQuads.h"

#include <vector>

namespace page_backdrop
{
namespace
{
// The renderer's sample positions along a line, in 1/256 pixel, stepped as it steps them.
struct Stepper
{
    int n = 0, numSteps = 1, step = 0, modulo = 0, remainder = 0;

    Stepper (int n1, int n2, int steps, int offset)
    {
        numSteps = steps;
        step = (n2 - n1) / numSteps;
        remainder = modulo = (n2 - n1) % numSteps;
        n = n1 + offset;
        if (modulo <= 0)
        {
            modulo += numSteps;
            remainder += numSteps;
            --step;
        }
        modulo -= numSteps;
    }

    int next()
    {
        const int at = n;
        modulo += remainder;
        n += step;
        if (modulo > 0)
        {
            modulo -= numSteps;
            ++n;
        }
        return at;
    }
};

// Where each destination pixel of a line of `count` samples the source (first pixel and weight of the
// second, 0..256), as the renderer's high quality resampling finds it for a scale of count / size.
// Each destination pixel blends source pixels first and first + 1, the second weighing weight of 256.
// Beyond the source's edges the edge pixel stands alone: weight 0 on the first edge, 256 on the last.
struct Taps
{
    std::vector<int> first, weight;
};

Taps tapsAlong (int count, int size, const juce::AffineTransform& inverse, bool alongX)
{
    Taps t;
    t.first.resize ((size_t) count);
    t.weight.resize ((size_t) count);
    const int last = size - 1;

    auto take = [&] (int i, int hiRes)
    {
        const int lo = hiRes >> 8;
        const bool between = juce::isPositiveAndBelow (lo, last);
        t.first[(size_t) i] = between ? lo : (lo < 0 ? 0 : last - 1);
        t.weight[(size_t) i] = between ? (hiRes & 255) : (lo < 0 ? 0 : 256);
    };

    if (alongX)
    {
        // The renderer fills a row as one run of whole pixels, x stepping along it, and then its last
        // pixel (only partly covered) on its own.
        auto run = [&] (int from, int length)
        {
            float x1 = (float) from + 0.5f, y1 = 0.5f, x2 = x1 + (float) length, y2 = 0.5f;
            inverse.transformPoints (x1, y1, x2, y2);
            Stepper s ((int) (x1 * 256.0f), (int) (x2 * 256.0f), length, -128);
            for (int i = from; i < from + length; ++i)
                take (i, s.next());
        };
        if (count > 1)
            run (0, count - 1);
        run (count - 1, 1);
    }
    else
    {
        // y stands still along a row: its first step is the row's.
        for (int i = 0; i < count; ++i)
        {
            float x1 = 0.5f, y1 = (float) i + 0.5f, x2 = 1.5f, y2 = y1;
            inverse.transformPoints (x1, y1, x2, y2);
            take (i, Stepper ((int) (y1 * 256.0f), (int) (y2 * 256.0f), 1, -128).next());
        }
    }
    return t;
}
} // namespace

juce::Image enlargeDimmed (const juce::Image& small, int w, int h, juce::uint8 dimAlpha)
{
    w = juce::jmax (1, w);
    h = juce::jmax (1, h);
    const auto source = small.convertedToFormat (juce::Image::ARGB);
    const int sw = source.getWidth(), sh = source.getHeight();
    const auto scale = juce::AffineTransform::scale ((float) w / (float) sw, (float) h / (float) sh);

    // The passes below know the renderer's fill of an image that reaches the window's right and
    // bottom edges, as an enlargement to the window does; where rounding leaves it short, the
    // renderer does the work.
    float right = (float) sw, bottom = (float) sh;
    scale.transformPoint (right, bottom);
    if (juce::roundToInt (256.0f * right) < w * 256 - 1 || juce::roundToInt (256.0f * bottom) < h * 256 || sw < 2 || sh < 2)
    {
        juce::Image out (juce::Image::ARGB, w, h, true);
        juce::Graphics g (out);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (source, scale);
        g.fillAll (juce::Colour ((juce::uint32) dimAlpha << 24));
        return out;
    }

    juce::Image out (juce::Image::ARGB, w, h, false);
    const auto inverse = scale.inverted();
    const auto across = tapsAlong (w, sw, inverse, true), down = tapsAlong (h, sh, inverse, false);

    const juce::Image::BitmapData src (source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dst (out, juce::Image::BitmapData::writeOnly);

    // A source row blended across, in 1/256 levels: the renderer's four-pixel average is this blended
    // again down, with nothing rounded between.
    std::vector<juce::uint16> rowA ((size_t) w * 4), rowB ((size_t) w * 4);
    int rowAIndex = -1, rowBIndex = -1;
    auto acrossRow = [&] (std::vector<juce::uint16>& row, int y)
    {
        const auto* line = src.getLinePointer (y);
        auto* r = row.data();
        for (int x = 0; x < w; ++x, r += 4)
        {
            const auto* p = line + across.first[(size_t) x] * 4;
            const auto fx = (juce::uint32) across.weight[(size_t) x], gx = 256u - fx;
            r[0] = (juce::uint16) (gx * p[0] + fx * p[4]);
            r[1] = (juce::uint16) (gx * p[1] + fx * p[5]);
            r[2] = (juce::uint16) (gx * p[2] + fx * p[6]);
            r[3] = (juce::uint16) (gx * p[3] + fx * p[7]);
        }
    };
    auto rowFor = [&] (int y) -> const juce::uint16*
    {
        if (y == rowAIndex)
            return rowA.data();
        if (y == rowBIndex)
            return rowB.data();
        // The rows come in order: the older of the two kept goes.
        if (rowAIndex < rowBIndex)
        {
            acrossRow (rowA, y);
            rowAIndex = y;
            return rowA.data();
        }
        acrossRow (rowB, y);
        rowBIndex = y;
        return rowB.data();
    };

    // Black at dimAlpha laid over each pixel, as a premultiplied blend does.
    const juce::uint32 keep = 256u - dimAlpha;
    const int a = juce::PixelARGB::indexA;
    auto put = [&] (juce::uint8* pixel, const juce::uint32 (&v)[4])
    {
        for (int c = 0; c < 4; ++c)
            pixel[c] = (juce::uint8) ((v[c] * keep) >> 8);
        pixel[a] = (juce::uint8) juce::jmin (255u, dimAlpha + ((v[a] * keep) >> 8));
    };

    for (int y = 0; y < h; ++y)
    {
        const int top = down.first[(size_t) y];
        const auto fy = (juce::uint32) down.weight[(size_t) y], gy = 256u - fy;
        const auto* upper = rowFor (top);
        const auto* lower = rowFor (top + 1);
        auto* line = dst.getLinePointer (y);
        int x = 0;
#if QUARNELLE_ARGB_QUADS
        // Four pixels a step, the same sums split in high and low bytes so that they fit 16 bits:
        // (32768 + gy u + fy l) >> 16 is ((gy uh + fy lh) + ((gy ul + fy ll) >> 8) + 128) >> 8.
        {
            const auto gyv = _mm_set1_epi16 ((short) gy), fyv = _mm_set1_epi16 ((short) fy), low = _mm_set1_epi16 (0xff);
            const auto half = _mm_set1_epi16 (128), keepv = _mm_set1_epi16 ((short) keep);
            const auto alphaAdd = _mm_set_epi16 ((short) (a == 3 ? dimAlpha : 0), (short) (a == 2 ? dimAlpha : 0), (short) (a == 1 ? dimAlpha : 0),
                                                 (short) (a == 0 ? dimAlpha : 0), (short) (a == 3 ? dimAlpha : 0), (short) (a == 2 ? dimAlpha : 0),
                                                 (short) (a == 1 ? dimAlpha : 0), (short) (a == 0 ? dimAlpha : 0));
            auto twoPixels = [&] (int at)
            {
                const auto u = _mm_loadu_si128 ((const __m128i*) (upper + at)), l = _mm_loadu_si128 ((const __m128i*) (lower + at));
                const auto high = _mm_add_epi16 (_mm_mullo_epi16 (gyv, _mm_srli_epi16 (u, 8)), _mm_mullo_epi16 (fyv, _mm_srli_epi16 (l, 8)));
                const auto lowSum = _mm_add_epi16 (_mm_mullo_epi16 (gyv, _mm_and_si128 (u, low)), _mm_mullo_epi16 (fyv, _mm_and_si128 (l, low)));
                const auto v = _mm_srli_epi16 (_mm_add_epi16 (_mm_add_epi16 (high, _mm_srli_epi16 (lowSum, 8)), half), 8);
                return _mm_add_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (v, keepv), 8), alphaAdd);
            };
            for (; x + 4 <= w - 1; x += 4)
                _mm_storeu_si128 ((__m128i*) (line + x * 4), _mm_packus_epi16 (twoPixels (x * 4), twoPixels (x * 4 + 8)));
        }
#endif
        for (; x < w; ++x)
        {
            const int i = x * 4;
            juce::uint32 v[4];
            for (int c = 0; c < 4; ++c)
                v[c] = (32768u + gy * upper[i + c] + fy * lower[i + c]) >> 16;
            // Edge tables stop a step short of their right limit: the last column is laid down at
            // 254 of 255.
            if (x == w - 1)
                for (auto& c : v)
                    c = (c * 254u) >> 8;
            put (line + i, v);
        }
    }
    return out;
}
} // namespace page_backdrop
