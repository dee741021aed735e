/*
 * Draws an ARGB image through a distorting transform straight into the bytes of the software
 * renderer's target. blendTransformed settles whether the target can be reached so, inverts the
 * image-to-target transform, and hands blendNearest one clipped rectangle at a time. There each
 * row is mapped back onto the image by its two ends alone, and a pair of Bresenham walkers, one
 * for x and one for y, step between them in 1/256ths of a source pixel.
 */
#include "ui/render/ShadeOverlay.h"

#include "ui/render/PixelQuads.h"
#include "ui/render/detail/ShadeRuns.h"

namespace
{
using shade_runs::Regions;
using shade_runs::softwareState;

// Steps from n1 to n2 in steps even shares, as the renderer walks a transformed image's line.
struct Bresenham
{
    // Between steps modulo stays at or below zero; passing zero is what earns n an extra 1.
    int n = 0, step = 0, modulo = 0, remainder = 0, numSteps = 1;

    // steps divides, so it must not be zero: blendNearest passes the width of a non-empty area.
    // From 0 to 10 in 4 steps, n runs 0, 2, 5, 7 and would reach 10 next.
    void set (int n1, int n2, int steps) noexcept
    {
        numSteps = steps;
        step = (n2 - n1) / numSteps;
        remainder = modulo = (n2 - n1) % numSteps;
        n = n1;
        // Brings the remainder into 1 to numSteps so that next() only has to add: from 0 to -10 in
        // 4 steps, step goes from -2 to -3 and the remainder from -2 to 2.
        if (modulo <= 0)
        {
            modulo += numSteps;
            remainder += numSteps;
            --step;
        }
        modulo -= numSteps;
    }

    void next() noexcept
    {
        modulo += remainder;
        n += step;
        if (modulo > 0)
        {
            modulo -= numSteps;
            ++n;
        }
    }
};

// Rows of the target each taking their pixels' nearest source pixels through an inverse transform.
template <typename Pixel>
void blendNearest (const juce::Image::BitmapData& dest, const juce::Image::BitmapData& src, const juce::AffineTransform& inverse,
                   juce::Rectangle<int> area)
{
    const int w = area.getWidth();
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        float x1 = (float) area.getX(), y1 = (float) y, x2 = (float) area.getRight(), y2 = (float) y;
        inverse.transformPoints (x1, y1, x2, y2);
        Bresenham bx, by;
        bx.set ((int) (x1 * 256.0f), (int) (x2 * 256.0f), w);
        by.set ((int) (y1 * 256.0f), (int) (y2 * 256.0f), w);
        auto* d = reinterpret_cast<Pixel*> (dest.getPixelPointer (area.getX(), y));
        auto sample = [&] () -> const juce::PixelARGB*
        {
            // The shift rounds down, so -128 (half a pixel before the image) gives -1 and is
            // rejected, not taken as column 0.
            const int sx = bx.n >> 8, sy = by.n >> 8;
            bx.next();
            by.next();
            return juce::isPositiveAndBelow (sx, src.width) && juce::isPositiveAndBelow (sy, src.height)
                       ? reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (sx, sy))
                       : nullptr;
        };
        int i = 0;
        if constexpr (sizeof (Pixel) == 4)
        {
            // Four at a time while all four fall on the image.
            for (; i + 4 <= w; i += 4)
            {
                // Braces evaluate in order, left to right, which the walkers rely on: each call
                // moves them on, even off the image.
                const juce::PixelARGB* q[4] { sample(), sample(), sample(), sample() };
                if (q[0] == nullptr || q[1] == nullptr || q[2] == nullptr || q[3] == nullptr
                    || ! pixel_quads::blendArgbFour (reinterpret_cast<juce::PixelARGB*> (d + i), q))
                {
                    // Reuses the four samples already taken, as the walkers are past them.
                    for (int k = 0; k < 4; ++k)
                        if (q[k] != nullptr)
                            d[i + k].blend (*q[k]);
                }
            }
        }
        for (; i < w; ++i)
            if (const auto* q = sample())
                d[i].blend (*q);
    }
}
} // namespace

bool ShadeOverlay::blendTransformed (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform)
{
    auto* state = softwareState (g);
    if (state == nullptr || ! state->transform.isOnlyTranslated || ! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    const auto format = state->image.getFormat();
    const auto toPixels = transform.translated (state->transform.offset.toFloat());
    // A transform that hardly distorts is laid down whole pixels as it is by the renderer.
    const bool nearlyMoved = std::abs (toPixels.mat01) < 0.002f && std::abs (toPixels.mat10) < 0.002f
                             && std::abs (toPixels.mat00 - 1.0f) < 0.002f && std::abs (toPixels.mat11 - 1.0f) < 0.002f;
    if ((format != juce::Image::RGB && format != juce::Image::ARGB) || nearlyMoved)
        return false;
    // True with nothing drawn: no clip or a flattened image leaves nothing to lay, and false would
    // send the caller to draw it another way.
    if (state->clip == nullptr || toPixels.isSingularity())
        return true;
    auto* rects = dynamic_cast<Regions::RectangleListRegion*> (state->clip.get());
    if (rects == nullptr)
        return false;

    const auto reach = image.getBounds().toFloat().transformedBy (toPixels).getSmallestIntegerContainer();
    const auto inverse = toPixels.inverted();
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    for (const auto& r : rects->clip)
    {
        // Staying within the target's bounds keeps blendNearest's unchecked pointers inside its
        // rows.
        const auto area = r.getIntersection (reach).getIntersection (state->image.getBounds());
        if (area.isEmpty())
            continue;
        if (format == juce::Image::RGB)
            blendNearest<juce::PixelRGB> (dest, src, inverse, area);
        else
            blendNearest<juce::PixelARGB> (dest, src, inverse, area);
    }
    return true;
}
