#include "ui/editor/MoodCardWaves.h"

#include "ui/kit/DeviceView.h"

#include <algorithm>
#include <cmath>

namespace mood_screen
{
namespace
{
using P = juce::Point<float>;

// Of row [r, r + 1], the mean share lying above a line that runs straight from ya to yb across a pixel.
float meanShareAbove (float ya, float yb, float r)
{
    auto ramp = [] (float u) { return u <= 0.0f ? 0.0f : u < 1.0f ? 0.5f * u * u : u - 0.5f; };
    const float d = yb - ya;
    if (std::abs (d) < 1.0e-3f)
        return juce::jlimit (0.0f, 1.0f, 0.5f * (ya + yb) - r);
    return (ramp (yb - r) - ramp (ya - r)) / d;
}

// A fill (below its curve down to the bottom, or up to it where the curve dips under) or a crest line,
// in device pixels, with where it stands in the column being worked out.
struct Layer
{
    std::vector<P> points;
    float from = 0.0f, to = 0.0f;
    bool crest = false;
    // Premultiplied, 0 to 255.
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    size_t segment = 0;

    bool on = false;
    float share = 0.0f, ya = 0.0f, yb = 0.0f, half = 0.0f;
    int partialFrom = 0, partialTo = 0, bottomFrom = 0, bottomTo = 0;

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

    void enterColumn (int column, float bottom, float scale)
    {
        const float lo = juce::jmax ((float) column, from), hi = juce::jmin ((float) column + 1.0f, to);
        on = hi > lo;
        if (! on)
            return;
        share = hi - lo;
        ya = heightAt (lo);
        yb = heightAt (hi);
        const float slope = share > 0.25f ? (yb - ya) / share : 0.0f;
        half = crest ? 0.5f * scale * std::sqrt (1.0f + slope * slope) : 0.0f;
        partialFrom = (int) std::floor (juce::jmin (ya, yb) - half);
        partialTo = (int) std::ceil (juce::jmax (ya, yb) + half);
        bottomFrom = crest ? 0 : (int) std::floor (bottom);
        bottomTo = crest ? 0 : (int) std::ceil (bottom);
    }

    bool partialIn (int row) const
    {
        return (row >= partialFrom && row < partialTo) || (row >= bottomFrom && row < bottomTo);
    }

    // Over a row outside its partial rows: a fill covers it wholly between its curve and the bottom, a crest not at all.
    float wholeCover (int row, float bottom) const
    {
        const float centre = (float) row + 0.5f, curve = 0.5f * (ya + yb);
        return ! crest && (centre - curve) * (bottom - centre) > 0.0f ? share : 0.0f;
    }

    float cover (float row, float bottom) const
    {
        const float c = crest ? meanShareAbove (ya + half, yb + half, row) - meanShareAbove (ya - half, yb - half, row)
                              : std::abs (juce::jlimit (0.0f, 1.0f, bottom - row) - meanShareAbove (ya, yb, row));
        return share * juce::jlimit (0.0f, 1.0f, c);
    }
};

juce::PixelARGB layered (const std::vector<Layer>& layers, const float* cover)
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const float c = cover[i];
        if (c <= 0.0f)
            continue;
        const auto& l = layers[i];
        const float keep = 1.0f - l.alpha * c * (1.0f / 255.0f);
        r = l.red * c + r * keep;
        g = l.green * c + g * keep;
        b = l.blue * c + b * keep;
        a = l.alpha * c + a * keep;
    }
    auto level = [] (float v) { return (juce::uint8) juce::jlimit (0, 255, (int) (v + 0.5f)); };
    juce::PixelARGB p;
    p.setARGB (level (a), level (r), level (g), level (b));
    return p;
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
        const float b = y0 + (0.1f * fj + 0.22f) * h, d = (0.045f * fj + 0.16f) * h;
        const float e = (0.025f * fj + 0.08f) * t, f = 0.008f * fj + 0.025f;

        auto& wave = waves[(size_t) j];
        wave.curve.reserve ((size_t) juce::jmax (0, (right - left) / 2 + 1));
        for (int x = left; x <= right; x += 2)
        {
            const float dx = (float) (x - left);
            wave.curve.emplace_back ((float) x, b + d * std::sin (f * dx + e + 1.5f * fj) + 0.5f * d * std::sin (0.5f * f * dx - 0.7f * e));
        }

        const float alpha = juce::jmax (0.3f - 0.035f * fj, 0.05f);
        const auto colour = accent.interpolatedWith (cyan, juce::jmin (0.14f * fj, 1.0f));
        wave.fill = colour.withAlpha (alpha);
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
        const float a = (float) colour.getAlpha();
        l.alpha = a;
        l.red = (float) colour.getRed() * a / 255.0f;
        l.green = (float) colour.getGreen() * a / 255.0f;
        l.blue = (float) colour.getBlue() * a / 255.0f;
        layers.push_back (std::move (l));
    };
    for (const auto& wave : waves)
    {
        add (wave, false);
        add (wave, true);
    }
    if (layers.empty())
        return true;

    auto laid = scratchPart (scratch, box, false);
    const juce::Image::BitmapData pixels (laid, juce::Image::BitmapData::writeOnly);
    std::vector<int> marks;
    std::vector<float> cover (layers.size());
    std::vector<size_t> partial;

    for (int column = box.getX(); column < box.getRight(); ++column)
    {
        marks.assign ({ box.getY(), box.getBottom() });
        for (auto& l : layers)
        {
            l.enterColumn (column, bottom, s);
            if (l.on)
                marks.insert (marks.end(), { l.partialFrom, l.partialTo, l.bottomFrom, l.bottomTo });
        }
        for (auto& m : marks)
            m = juce::jlimit (box.getY(), box.getBottom(), m);
        std::sort (marks.begin(), marks.end());
        marks.erase (std::unique (marks.begin(), marks.end()), marks.end());

        auto* at = pixels.getPixelPointer (column - box.getX(), 0);
        const int stride = pixels.lineStride;
        // Between marks each layer covers a row wholly, not at all, or only partly all along.
        for (size_t k = 0; k + 1 < marks.size(); ++k)
        {
            const int from = marks[k], to = marks[k + 1];
            partial.clear();
            for (size_t i = 0; i < layers.size(); ++i)
            {
                const auto& l = layers[i];
                if (! l.on)
                    cover[i] = 0.0f;
                else if (l.partialIn (from))
                {
                    partial.push_back (i);
                    cover[i] = l.cover ((float) from, bottom);
                }
                else
                    cover[i] = l.wholeCover (from, bottom);
            }
            auto put = [&] (int row, juce::PixelARGB p) { *reinterpret_cast<juce::PixelARGB*> (at + (row - box.getY()) * stride) = p; };
            if (partial.empty())
            {
                const auto p = layered (layers, cover.data());
                for (int row = from; row < to; ++row)
                    put (row, p);
                continue;
            }
            for (int row = from; row < to; ++row)
            {
                if (row > from)
                    for (const auto i : partial)
                        cover[i] = layers[i].cover ((float) row, bottom);
                put (row, layered (layers, cover.data()));
            }
        }
    }

    layDevicePixels (g, view, laid, box);
    return true;
}
} // namespace mood_screen
