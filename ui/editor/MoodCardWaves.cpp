/*
 * Draws six overlapping translucent waves, the first three with a crest line. wavesOf samples the
 * curves; paintWavesByColumn turns them into layers in device pixels, blends them into a scratch
 * image and lays that down once, while paintWavesAsPaths does the job when the device view is
 * unknown. In each column the layers post events at the rows where their coverage changes, and the
 * sorted events drive the blending from top to bottom. Layers are stored in painting order and
 * remember their place on the curve, so columns must run left to right.
 */
#include "ui/editor/MoodCardWaves.h"

#include "ui/render/ClipAndDevice.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace mood_screen
{
namespace
{
using P = juce::Point<float>;

// Of row [r, r + 1], the mean share lying above a line that runs straight from ya to yb across a pixel
// (slope is 1 / (yb - ya), or 0 where the line is flat).
float meanShareAbove (float ya, float yb, float slope, float r)
{
    // The integral of u clamped to 0..1. The difference between both ends, divided by the line's
    // height change, is the mean share: from 10 to 12, row 10 gets (1.5 - 0) * 0.5 = 0.75 and row
    // 11 gets 0.25.
    auto ramp = [] (float u) { return u <= 0.0f ? 0.0f : u < 1.0f ? 0.5f * u * u : u - 0.5f; };
    if (slope == 0.0f)
        return juce::jlimit (0.0f, 1.0f, 0.5f * (ya + yb) - r);
    return (ramp (yb - r) - ramp (ya - r)) * slope;
}

// A premultiplied colour, 0 to 255 a channel, in the pixel's byte order.
#if defined(__SSE2__)
using Quad = __m128;
Quad quadOf (juce::Colour c, float alpha)
{
    // The arguments run from the highest lane to the lowest, so blue ends up first in memory and
    // alpha last.
    return _mm_set_ps (alpha, (float) c.getRed() * alpha / 255.0f, (float) c.getGreen() * alpha / 255.0f, (float) c.getBlue() * alpha / 255.0f);
}
Quad zeroQuad() { return _mm_setzero_ps(); }
// The colour is premultiplied, so cover alone scales it; keep is what the caller works out as
// still showing from below.
Quad over (Quad below, Quad colour, float cover, float keep) { return _mm_add_ps (_mm_mul_ps (colour, _mm_set1_ps (cover)), _mm_mul_ps (below, _mm_set1_ps (keep))); }
juce::uint32 pixelOf (Quad q)
{
    const auto ints = _mm_cvtps_epi32 (q);
    // Both packing steps saturate, which holds each channel within 0 to 255 without a separate
    // clamp.
    return (juce::uint32) _mm_cvtsi128_si32 (_mm_packus_epi16 (_mm_packs_epi32 (ints, ints), _mm_setzero_si128()));
}
#else
struct Quad
{
    float b, g, r, a;
};
Quad quadOf (juce::Colour c, float alpha)
{
    return { (float) c.getBlue() * alpha / 255.0f, (float) c.getGreen() * alpha / 255.0f, (float) c.getRed() * alpha / 255.0f, alpha };
}
Quad zeroQuad() { return {}; }
Quad over (Quad below, Quad c, float cover, float keep)
{
    return { c.b * cover + below.b * keep, c.g * cover + below.g * keep, c.r * cover + below.r * keep, c.a * cover + below.a * keep };
}
juce::uint32 pixelOf (Quad q)
{
    auto level = [] (float v) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (v)); };
    juce::PixelARGB p;
    p.setARGB (level (q.a), level (q.r), level (q.g), level (q.b));
    return p.getNativeARGB();
}
#endif

size_t lowestBit (juce::uint32 m)
{
#if defined(__GNUC__)
    return (size_t) __builtin_ctz (m);
#else
    // Isolates the lowest set bit and counts the ones below it: 12 gives 4, then 3, which has two
    // bits, so 2. The mask must not be 0; the loops that call this stop before that.
    return (size_t) juce::countNumberOfBits ((m & (0u - m)) - 1u);
#endif
}

// Stored in the two lowest bits of a packed event, so there is room for one more value at most.
enum class Covers : juce::uint32
{
    none,
    whole,
    partly
};

// A fill (below its curve down to the bottom, or up to it where the curve dips under) or a crest line,
// in device pixels, with where it stands in the column being worked out.
struct Layer
{
    std::vector<P> points;
    float from = 0.0f, to = 0.0f;
    bool crest = false;
    Quad colour {};
    float alpha = 0.0f;
    // The curve segment heightAt reached last. It only moves forward, which spares a search per
    // column but would give wrong heights if x went back.
    size_t segment = 0;

    bool on = false;
    float share = 0.0f, ya = 0.0f, yb = 0.0f, slope = 0.0f, half = 0.0f;
    int partialFrom = 0, partialTo = 0;

    // The curve's height at a device x; asked left to right.
    float heightAt (float x)
    {
        if (x <= points.front().x)
            return points.front().y;
        if (x >= points.back().x)
            return points.back().y;
        while (segment + 2 < points.size() && points[segment + 1].x <= x)
            ++segment;
        const auto a = points[segment], b = points[segment + 1];
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }

    void enterColumn (int column, float scale)
    {
        // Cuts the column to the layer's own span: a layer starting at 10.25 covers 0.75 of column
        // 10, and that share later scales its cover.
        const float lo = juce::jmax ((float) column, from), hi = juce::jmin ((float) column + 1.0f, to);
        on = hi > lo;
        if (! on)
            return;
        share = hi - lo;
        ya = heightAt (lo);
        yb = heightAt (hi);
        // Nearly level pieces are marked flat with 0, which keeps the division from blowing up.
        slope = std::abs (yb - ya) < 1.0e-3f ? 0.0f : 1.0f / (yb - ya);
        // In a sliver of a column the height change is divided by a tiny share, so the slope is
        // taken as level there.
        const float rise = share > 0.25f ? (yb - ya) / share : 0.0f;
        // A slanted line is taller measured vertically than across: at 45 degrees and a scale of
        // 2, half is 1.41 instead of 1.
        half = crest ? 0.5f * scale * std::sqrt (1.0f + rise * rise) : 0.0f;
        // Rounded outwards, so rows outside this range are either wholly covered or not touched by
        // the curve.
        partialFrom = (int) std::floor (juce::jmin (ya, yb) - half);
        partialTo = (int) std::ceil (juce::jmax (ya, yb) + half);
    }

    float cover (float row, float bottom) const
    {
        // A crest is what lies above its lower edge less what lies above its upper edge. A fill is
        // the difference between bottom and curve, made absolute so that it also holds where the
        // curve is the lower one: a level curve at 10.25 over a bottom at 20 covers 0.75 of row
        // 10.
        const float c = crest ? meanShareAbove (ya + half, yb + half, slope, row) - meanShareAbove (ya - half, yb - half, slope, row)
                              : std::abs (juce::jlimit (0.0f, 1.0f, bottom - row) - meanShareAbove (ya, yb, slope, row));
        return share * juce::jlimit (0.0f, 1.0f, c);
    }
};

// Where, down a column, a layer starts to cover rows wholly, partly or not at all: packed so that they
// sort by row, then by layer, then in the order they were made.
struct ColumnEvents
{
    std::vector<juce::uint32> packed;
    int top = 0, rows = 0;

    void add (int row, size_t layer, juce::uint32 order, Covers covers)
    {
        // Rows outside the box are clamped: events above it take effect at row 0, those below it
        // land on `rows`, which the painting loop never reaches.
        const auto at = (juce::uint32) juce::jlimit (0, rows, row - top);
        // Row from bit 12 up, layer in bits 4 to 11, order in bits 2 and 3, coverage in bits 0 and
        // 1. Plain integer sorting depends on this layout.
        packed.push_back ((at << 12) | ((juce::uint32) layer << 4) | (order << 2) | (juce::uint32) covers);
    }
    static int rowOf (juce::uint32 e) { return (int) (e >> 12); }
    static size_t layerOf (juce::uint32 e) { return (e >> 4) & 0xffu; }
    static Covers coversOf (juce::uint32 e) { return (Covers) (e & 3u); }
};

// Events may share a row, and then the last in order wins. With a curve over rows 10 to 12 and a
// bottom at 20.5, a fill turns partly at 10, whole at 12, partly at 20 and none at 21; with a
// bottom at exactly 20 the last two coincide and none prevails.
void addEvents (ColumnEvents& events, const Layer& l, size_t i, int bottomFrom, int bottomTo)
{
    const int pf = l.partialFrom, pt = l.partialTo;
    if (l.crest)
    {
        events.add (pf, i, 0, Covers::partly);
        events.add (pt, i, 1, Covers::none);
    }
    else if (pt <= bottomFrom)
    {
        events.add (pf, i, 0, Covers::partly);
        events.add (pt, i, 1, Covers::whole);
        events.add (bottomFrom, i, 2, Covers::partly);
        events.add (bottomTo, i, 3, Covers::none);
    }
    else if (pf >= bottomTo)
    {
        // The curve lies wholly under the bottom here, so the fill starts at the bottom edge and
        // ends at the curve.
        events.add (bottomFrom, i, 0, Covers::partly);
        events.add (bottomTo, i, 1, Covers::whole);
        events.add (pf, i, 2, Covers::partly);
        events.add (pt, i, 3, Covers::none);
    }
    else
    {
        // Curve and bottom edge meet in the same rows, so the whole stretch is worked out row by
        // row.
        events.add (juce::jmin (pf, bottomFrom), i, 0, Covers::partly);
        events.add (juce::jmax (pt, bottomTo), i, 1, Covers::none);
    }
}
} // namespace

Waves wavesOf (juce::Rectangle<int> area, juce::Colour accent, float t)
{
    const juce::Colour cyan (0xff00d4ff);
    const float x0 = (float) area.getX(), y0 = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    const int left = area.getX(), right = (int) (x0 + w);

    Waves waves;
    for (int j = 0; j < 6; ++j)
    {
        const float fj = (float) j;
        // Centre lines go from 0.22 to 0.72 of the height and swings from 0.16 to 0.385. With the
        // second sine adding up to half a swing, the later waves can pass the bottom.
        const float b = y0 + (0.1f * fj + 0.22f) * h, d = (0.045f * fj + 0.16f) * h;
        const float e = (0.025f * fj + 0.08f) * t, f = 0.008f * fj + 0.025f;

        auto& wave = waves[(size_t) j];
        wave.curve.reserve ((size_t) juce::jmax (0, (right - left) / 2 + 1));
        // With an odd width the last sample falls one short of the right edge: for 101 it is at
        // 100.
        for (int x = left; x <= right; x += 2)
        {
            const float dx = (float) (x - left);
            wave.curve.emplace_back ((float) x, b + d * std::sin (f * dx + e + 1.5f * fj) + 0.5f * d * std::sin (0.5f * f * dx - 0.7f * e));
        }

        const float alpha = juce::jmax (0.3f - 0.035f * fj, 0.05f);
        const auto colour = accent.interpolatedWith (cyan, juce::jmin (0.14f * fj, 1.0f));
        wave.fill = colour.withAlpha (alpha);
        // The transparent crest of the last three waves is what both painters test to leave the
        // line out.
        wave.crest = j < 3 ? colour.brighter (0.5f).withAlpha (0.5f * alpha) : juce::Colours::transparentBlack;
    }
    return waves;
}

void paintWavesAsPaths (juce::Graphics& g, juce::Rectangle<int> area, const Waves& waves)
{
    const auto bounds = area.toFloat();
    for (const auto& wave : waves)
    {
        if (wave.curve.empty())
            continue;
        juce::Path fill, crest;
        fill.startNewSubPath (bounds.getBottomLeft());
        crest.startNewSubPath (wave.curve.front());
        for (const auto& p : wave.curve)
        {
            fill.lineTo (p);
            crest.lineTo (p);
        }
        fill.lineTo (bounds.getBottomRight());
        fill.closeSubPath();

        g.setColour (wave.fill);
        g.fillPath (fill);
        if (! wave.crest.isTransparent())
        {
            g.setColour (wave.crest);
            g.strokePath (crest, juce::PathStrokeType (1.0f));
        }
    }
}

bool paintWavesByColumn (juce::Graphics& g, juce::Rectangle<int> area, const Waves& waves, juce::Image& scratch)
{
    const auto view = deviceViewOf (g);
    // Nothing has been drawn yet, so the caller can still fall back to paths.
    if (! view.known)
        return false;

    // A wave may dip under the bottom: the fill then runs up to it, as the path's winding does.
    float top = (float) area.getY(), under = (float) area.getBottom();
    for (const auto& wave : waves)
        for (const auto& p : wave.curve)
        {
            top = juce::jmin (top, p.y);
            under = juce::jmax (under, p.y);
        }
    const auto box = view.pixelsOf (juce::Rectangle<float> ((float) area.getX(), top, (float) area.getWidth(), under - top).expanded (2.0f));
    // True although nothing is drawn: no pixel is in view, and the fallback would be wasted work.
    if (box.isEmpty())
        return true;

    const float s = view.scale;
    const float bottom = view.toDevice (area.toFloat().getBottomLeft()).y;
    std::vector<Layer> layers;
    auto add = [&] (const Wave& wave, bool crest)
    {
        const auto colour = crest ? wave.crest : wave.fill;
        if (wave.curve.empty() || colour.isTransparent())
            return;
        Layer l;
        for (const auto& p : wave.curve)
            l.points.push_back (view.toDevice (p));
        if (crest)
        {
            l.from = l.points.front().x;
            l.to = l.points.back().x;
        }
        else
        {
            // The fill's last edge runs down to the bottom corner from the last point short of it.
            const auto corner = view.toDevice (area.toFloat().getBottomRight());
            if (l.points.back().x < corner.x)
                l.points.push_back (corner);
            l.from = view.toDevice (area.toFloat().getTopLeft()).x;
            l.to = corner.x;
        }
        l.crest = crest;
        // Kept as 0 to 1 for the blending factor, while the colour's channels run from 0 to 255.
        l.alpha = (float) colour.getAlpha() / 255.0f;
        l.colour = quadOf (colour, (float) colour.getAlpha());
        layers.push_back (std::move (l));
    };
    for (const auto& wave : waves)
    {
        // Fill before crest, wave by wave: this order becomes the bit order of the masks and so
        // the stacking order.
        add (wave, false);
        add (wave, true);
    }
    if (layers.empty())
        return true;

    auto laid = scratchPart (scratch, box, false);
    // Write-only data may hold anything at first, so the loops below must set every pixel of the
    // box, empty ones included.
    const juce::Image::BitmapData pixels (laid, juce::Image::BitmapData::writeOnly);
    const int bottomFrom = (int) std::floor (bottom), bottomTo = (int) std::ceil (bottom);
    ColumnEvents events;
    events.top = box.getY();
    events.rows = box.getHeight();
    std::vector<float> cover (layers.size());

    for (int column = box.getX(); column < box.getRight(); ++column)
    {
        events.packed.clear();
        for (size_t i = 0; i < layers.size(); ++i)
        {
            layers[i].enterColumn (column, s);
            if (layers[i].on)
                addEvents (events, layers[i], i, bottomFrom, bottomTo);
        }
        std::sort (events.packed.begin(), events.packed.end());
        std::fill (cover.begin(), cover.end(), 0.0f);
        juce::uint32 partly = 0, covering = 0;

        auto layered = [&]
        {
            auto q = zeroQuad();
            // Goes from the lowest bit up, which is from the back layer to the front; clearing the
            // lowest bit steps to the next.
            for (auto m = covering; m != 0; m &= m - 1)
            {
                const auto i = lowestBit (m);
                q = over (q, layers[i].colour, cover[i], 1.0f - layers[i].alpha * cover[i]);
            }
            return pixelOf (q);
        };

        auto* line = pixels.getPixelPointer (column - box.getX(), 0);
        const int stride = pixels.lineStride;
        size_t e = 0;
        for (int row = 0; row < events.rows;)
        {
            for (; e < events.packed.size() && ColumnEvents::rowOf (events.packed[e]) <= row; ++e)
            {
                const auto i = ColumnEvents::layerOf (events.packed[e]);
                // One bit per layer in a 32-bit mask, so 32 layers at most; wavesOf yields nine,
                // six fills and three crests.
                const auto bit = 1u << i;
                const auto covers = ColumnEvents::coversOf (events.packed[e]);
                // A partly covering layer sits in both masks: `covering` decides what is blended,
                // `partly` what needs its cover worked out anew on each row.
                partly = covers == Covers::partly ? partly | bit : partly & ~bit;
                covering = covers == Covers::none ? covering & ~bit : covering | bit;
                // Whole means whole in height only; the share still thins a layer in the column
                // where it starts or ends.
                cover[i] = covers == Covers::whole ? layers[i].share : 0.0f;
            }
            // Events up to this row are used up, so `next` lies further down and the loop moves
            // on.
            const int next = e < events.packed.size() ? ColumnEvents::rowOf (events.packed[e]) : events.rows;
            if (partly == 0)
            {
                // No cover changes before `next`, so one blended colour serves the whole run.
                const auto p = layered();
                for (; row < next; ++row)
                    *reinterpret_cast<juce::uint32*> (line + row * stride) = p;
                continue;
            }
            for (; row < next; ++row)
            {
                for (auto m = partly; m != 0; m &= m - 1)
                {
                    const auto i = lowestBit (m);
                    // Rows count from the top of the box here, while the layers hold device
                    // positions.
                    cover[i] = layers[i].cover ((float) (row + events.top), bottom);
                }
                *reinterpret_cast<juce::uint32*> (line + row * stride) = layered();
            }
        }
    }

    layDevicePixels (g, view, laid, box);
    return true;
}

void paintWaves (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, float animClock, juce::Image& scratch)
{
    // The waves overlap over most of the screen: worked out a column at a time, they go down once.
    const auto waves = wavesOf (area, accent, animClock);
    // Both painters take the same curves, so falling back does not compute them again.
    if (! paintWavesByColumn (g, area, waves, scratch))
        paintWavesAsPaths (g, area, waves);
}
} // namespace mood_screen
