/*
 * Fills a thick line by working out how much of each pixel its rectangle covers and blending the
 * colour at that strength. The four corners become edges in a grid the size of the line's box, a
 * running sum along each row turns the grid into levels from 0 to 255, and the levels are blended
 * inside each clip rectangle. The grid and the levels are kept per thread, so repeated lines reuse
 * their memory.
 */
#include "ui/render/LineQuads.h"

#include "ui/render/detail/ShadeRuns.h"

#include <cmath>
#include <vector>

namespace line_quads
{
namespace
{
// Signed area and cover of a closed outline, added into the cells it crosses row by row; a running
// sum along a row then gives each pixel's covered fraction. Cells are one wider than the outline's
// box, whose left edge is x = 0.
struct Accumulator
{
    int stride = 0, rows = 0;
    std::vector<float> cells;

    void reset (int width, int height)
    {
        // Two spare cells: an edge lying exactly on x = width has x0i = width and still writes to
        // row[x0i + 1].
        stride = width + 2;
        rows = height;
        cells.assign ((size_t) (stride * rows), 0.0f);
    }

    void edge (juce::Point<float> from, juce::Point<float> to)
    {
        // A level edge spans no rows, and its slope would divide by zero.
        if (from.y == to.y)
            return;
        // Downward edges add and upward ones subtract, so the running sum returns to zero past the
        // outline's far side.
        float dir = 1.0f;
        if (from.y > to.y)
        {
            std::swap (from, to);
            dir = -1.0f;
        }
        const float dxdy = (to.x - from.x) / (to.y - from.y);
        float x = from.x;
        const int firstRow = juce::jmax (0, (int) from.y), endRow = juce::jmin (rows, (int) std::ceil (to.y));
        for (int y = firstRow; y < endRow; ++y)
        {
            auto* row = cells.data() + (size_t) (y * stride);
            // The height of the edge inside this row, less than 1 where it starts or ends partway.
            const float dy = juce::jmin ((float) (y + 1), to.y) - juce::jmax ((float) y, from.y);
            const float xNext = x + dxdy * dy, d = dy * dir;
            const float x0 = juce::jmin (x, xNext), x1 = juce::jmax (x, xNext);
            const float x0Floor = std::floor (x0), x1Ceil = std::ceil (x1);
            const int x0i = juce::jmax (0, (int) x0Floor), x1i = juce::jmin (stride - 1, (int) x1Ceil);
            if (x1i <= x0i + 1)
            {
                // Within one pixel: split by where the edge crosses it on average.
                const float xm = 0.5f * (x + xNext) - x0Floor;
                // An upright edge at x = 2.25 through a whole row adds 0.75 to cell 2 and 0.25 to
                // cell 3: the sum reads 0.75, then 1 from there on.
                row[x0i] += d - d * xm;
                row[x0i + 1] += d * xm;
            }
            else
            {
                // Across several pixels the shares still add up to d. From x = 0.5 to 2.5 over a
                // whole row, s is 0.5, a0 and am are 0.0625, and cells 0 to 3 get 0.0625, 0.4375,
                // 0.4375 and 0.0625.
                const float s = 1.0f / (x1 - x0), x0f = x0 - x0Floor, x1f = x1 - x1Ceil + 1.0f;
                const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f), am = 0.5f * s * x1f * x1f;
                row[x0i] += d * a0;
                if (x1i == x0i + 2)
                    row[x0i + 1] += d * (1.0f - a0 - am);
                else
                {
                    const float a1 = s * (1.5f - x0f);
                    row[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi)
                        row[xi] += d * s;
                    const float a2 = a1 + (float) (x1i - x0i - 3) * s;
                    row[x1i - 1] += d * (1.0f - a2 - am);
                }
                row[x1i] += d * am;
            }
            x = xNext;
        }
    }
};
} // namespace

bool drawLine (juce::Graphics& g, juce::Line<float> line, float width, juce::Colour colour)
{
    auto* state = shade_runs::bytesState (g);
    if (state == nullptr)
        return false;

    // The rectangle Path::addLineSegment makes of the line, in the image's pixels.
    const auto offset = state->transform.offset.toFloat();
    const auto reversed = line.reversed();
    const float half = 0.5f * width;
    // Reversing the line also swaps its sides, so the corners run round the rectangle in order, as
    // the edges between neighbours need.
    const juce::Point<float> corners[] { line.getPointAlongLine (0, half) + offset, line.getPointAlongLine (0, -half) + offset,
                                         reversed.getPointAlongLine (0, half) + offset, reversed.getPointAlongLine (0, -half) + offset };
    const auto box = juce::Rectangle<float>::findAreaContainingPoints (corners, 4).getSmallestIntegerContainer();
    const auto pixel = colour.getPixelARGB();

    return shade_runs::overRgbRectangles (*state, [&] (const juce::RectangleList<int>& clip, const juce::Image::BitmapData& dest)
    {
        const auto reach = box.getIntersection (clip.getBounds()).getIntersection (state->image.getBounds());
        if (reach.isEmpty() || line.getLength() <= 0.0f || pixel.getAlpha() == 0)
            return;

        thread_local Accumulator area;
        area.reset (box.getWidth(), box.getHeight());
        const auto origin = box.getPosition().toFloat();
        for (int i = 0; i < 4; ++i)
            area.edge (corners[i] - origin, corners[(i + 1) % 4] - origin);

        // Each row's levels as the renderer's edge table would give them: 255 for a whole pixel.
        thread_local std::vector<juce::uint8> levels;
        // Zeroed in full, since only the rows within reach are filled below.
        levels.assign ((size_t) (box.getWidth() * box.getHeight()), 0);
        for (int y = reach.getY() - box.getY(); y < reach.getBottom() - box.getY(); ++y)
        {
            const auto* row = area.cells.data() + (size_t) (y * area.stride);
            auto* out = levels.data() + (size_t) (y * box.getWidth());
            float sum = 0.0f;
            // Starts at the box's left edge even where the clip begins further right, as the sum
            // needs every cell before it.
            for (int x = 0; x < box.getWidth(); ++x)
            {
                sum += row[x];
                // The sum's sign depends on which way round the corners run, so only its size
                // counts; the cap stops rounding errors from passing 255.
                out[x] = (juce::uint8) juce::roundToInt (juce::jmin (1.0f, std::abs (sum)) * 255.0f);
            }
        }

        for (const auto& r : clip)
        {
            const auto part = r.getIntersection (reach);
            for (int y = part.getY(); y < part.getBottom(); ++y)
            {
                auto* d = reinterpret_cast<juce::PixelRGB*> (dest.getLinePointer (y)) + part.getX();
                const auto* level = levels.data() + (size_t) ((y - box.getY()) * box.getWidth() + (part.getX() - box.getX()));
                for (int x = 0; x < part.getWidth(); ++x, ++d)
                {
                    if (level[x] == 255)
                        d->blend (pixel);
                    else if (level[x] != 0)
                        d->blend (pixel, level[x]);
                }
            }
        }
    });
}
} // namespace line_quads
