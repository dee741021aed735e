#include "ui/render/GradientStack.h"

#include "ui/render/ArgbBlend.h"
#include "ui/render/detail/SoftwareClip.h"

#include <memory>

namespace
{
using software_clip::Regions;
namespace Iterators = juce::RenderingHelpers::GradientPixelIterators;

// One fill as the renderer would set it up: its lookup table and the iterator giving each pixel's
// colour, over its rectangle in device pixels.
struct Prepared
{
    juce::Rectangle<int> area;
    juce::HeapBlock<juce::PixelARGB> table;
    std::unique_ptr<Iterators::Linear> linear;
    std::unique_ptr<Iterators::Radial> radial;
    std::unique_ptr<Iterators::TransformedRadial> scaledRadial;

    // toDevice: the graphics' transform (a translation or a scale, no rotation), as fillShape takes it.
    Prepared (juce::ColourGradient gradient, juce::Rectangle<int> deviceArea, juce::AffineTransform toDevice) : area (deviceArea)
    {
        // As fillShape: the pixel centres, the points moved where the transform is a translation.
        auto t = toDevice.translated (-0.5f, -0.5f);
        const bool translated = t.isOnlyTranslation();
        if (translated)
        {
            gradient.point1.applyTransform (t);
            gradient.point2.applyTransform (t);
            t = {};
        }
        const int entries = gradient.createLookupTable (t, table);
        // The renderer's gradient filler hands its iterator one entry fewer.
        if (gradient.isRadial && translated)
            radial = std::make_unique<Iterators::Radial> (gradient, t, table, entries - 1);
        else if (gradient.isRadial)
            scaledRadial = std::make_unique<Iterators::TransformedRadial> (gradient, t, table, entries - 1);
        else
            linear = std::make_unique<Iterators::Linear> (gradient, t, table, entries - 1);
    }

    void setY (int y) noexcept
    {
        if (radial != nullptr)
            radial->setY (y);
        else if (scaledRadial != nullptr)
            scaledRadial->setY (y);
        else
            linear->setY (y);
    }

};

// The clip's runs, each blended with the fills whose rectangles it crosses, in their order: every
// pixel goes through the same blends, with the same coverage, as the fills laid one by one.
template <typename PixelType>
struct StackRuns : software_clip::RowsOfLines<StackRuns<PixelType>>
{
    const juce::Image::BitmapData& dest;
    std::vector<Prepared*>& fills;
    std::vector<Prepared*> row;
    // A fill's colours along a run: as wide as the target.
    mutable std::vector<juce::PixelARGB> colours;
    juce::uint8* line = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = dest.getLinePointer (y);
        row.clear();
        for (auto* f : fills)
            if (y >= f->area.getY() && y < f->area.getBottom())
            {
                f->setY (y);
                row.push_back (f);
            }
    }

    // One fill's colours along a run, blended in a pass four pixels at a time where fully covered,
    // a pixel at a time at the run's level otherwise.
    template <bool full, typename Colour>
    void blendRun (PixelType* d, int stride, int x0, int x1, juce::uint32 level, Colour&& colour) const noexcept
    {
        if constexpr (full)
        {
            auto* out = colours.data();
            for (int px = x0; px < x1; ++px)
                *out++ = colour (px);
            blendRow (d, colours.data(), x1 - x0);
        }
        else
        {
            for (int px = x0; px < x1; ++px, d = juce::addBytesToPointer (d, stride))
                d->blend (colour (px), level);
        }
    }

    template <bool full>
    void run (int x, int w, juce::uint32 level) const noexcept
    {
        for (auto* f : row)
        {
            const int x0 = juce::jmax (x, f->area.getX()), x1 = juce::jmin (x + w, f->area.getRight());
            if (x0 >= x1)
                continue;
            auto* d = reinterpret_cast<PixelType*> (line + x0 * dest.pixelStride);
            const int stride = dest.pixelStride;
            if (f->radial != nullptr)
            {
                const auto& radial = *f->radial;
                blendRun<full> (d, stride, x0, x1, level, [&radial] (int px) { return radial.getPixel (px); });
            }
            else if (f->scaledRadial != nullptr)
            {
                const auto& radial = *f->scaledRadial;
                blendRun<full> (d, stride, x0, x1, level, [&radial] (int px) { return radial.getPixel (px); });
            }
            else if (f->linear->vertical)
            {
                // One colour along the whole row; a clear one changes nothing.
                const auto colour = f->linear->linePix;
                if (colour.getNativeARGB() != 0)
                    blendRun<full> (d, stride, x0, x1, level, [colour] (int) { return colour; });
            }
            else
            {
                const auto& linear = *f->linear;
                blendRun<full> (d, stride, x0, x1, level, [&linear] (int px) { return linear.getPixel (px); });
            }
        }
    }

    void handleEdgeTablePixel (int x, int level) const noexcept { run<false> (x, 1, (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { run<true> (x, 1, 255); }
    void handleEdgeTableLine (int x, int w, int level) const noexcept
    {
        if (level < 0xff)
            run<false> (x, w, (juce::uint32) level);
        else
            run<true> (x, w, 255);
    }
    void handleEdgeTableLineFull (int x, int w) const noexcept { run<true> (x, w, 255); }
};

template <typename PixelType>
void walkClip (Regions::Base& clip, const juce::Image::BitmapData& dest, std::vector<Prepared*>& fills, juce::Rectangle<int> reach)
{
    StackRuns<PixelType> runs { {}, dest, fills, {}, {} };
    runs.row.reserve (fills.size());
    runs.colours.resize ((size_t) juce::jmax (1, dest.width));
    software_clip::walk (clip, reach, runs);
}
} // namespace

void GradientStack::add (juce::ColourGradient gradient, juce::Rectangle<int> area)
{
    // An empty one too: scaled, the renderer's own fill of it is not always empty.
    layers.push_back ({ std::move (gradient), area });
}

void GradientStack::fill (juce::Graphics& g) const
{
    if (layers.empty() || fillInOnePass (g))
        return;
    for (const auto& layer : layers)
    {
        g.setGradientFill (layer.gradient);
        g.fillRect (layer.area);
    }
}

bool GradientStack::fillInOnePass (juce::Graphics& g) const
{
    auto* state = software_clip::stateOf (g);
    // A scale (mirrored or not) fills the rectangle it takes the area to, as fillRect does.
    if (state == nullptr || ! state->image.isValid() || state->transform.isRotated)
        return false;
    const auto format = state->image.getFormat();
    if (format != juce::Image::ARGB && format != juce::Image::RGB)
        return false;
    if (state->clip == nullptr)
        return true;
    auto& clip = *state->clip;
    if (dynamic_cast<Regions::RectangleListRegion*> (&clip) == nullptr && dynamic_cast<Regions::EdgeTableRegion*> (&clip) == nullptr)
        return false;

    const auto& transform = state->transform;
    const auto toDevice = transform.getTransformWith ({});
    const auto bounds = clip.getClipBounds();
    std::vector<std::unique_ptr<Prepared>> prepared;
    std::vector<Prepared*> fills;
    juce::Rectangle<int> reach;
    for (const auto& layer : layers)
    {
        const auto area = (transform.isOnlyTranslated ? transform.translated (layer.area) : transform.transformed (layer.area)).getIntersection (bounds);
        if (area.isEmpty())
            continue;
        prepared.push_back (std::make_unique<Prepared> (layer.gradient, area, toDevice));
        fills.push_back (prepared.back().get());
        reach = reach.isEmpty() ? area : reach.getUnion (area);
    }
    if (fills.empty())
        return true;

    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    if (format == juce::Image::ARGB)
        walkClip<juce::PixelARGB> (clip, dest, fills, reach);
    else
        walkClip<juce::PixelRGB> (clip, dest, fills, reach);
    return true;
}
