#include "ui/render/KeptShape.h"

#include "ui/render/detail/SoftwareClip.h"
#include "ui/render/detail/SolidRuns.h"

#include <cmath>
#include <optional>

namespace
{
using software_clip::Regions;
using software_clip::State;

bool sameRectangles (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b, juce::Point<int> shift = {})
{
    if (a.getNumRectangles() != b.getNumRectangles())
        return false;
    for (int i = 0; i < a.getNumRectangles(); ++i)
        if (a.getRectangle (i) + shift != b.getRectangle (i))
            return false;
    return true;
}

// A list's rectangles never overlap: two lists of one area hold the same pixels when their overlaps add
// up to all of it.
bool overlapsCover (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b, juce::Point<int> shift)
{
    const auto areaOf = [] (juce::Rectangle<int> r) { return (juce::int64) r.getWidth() * r.getHeight(); };
    juce::int64 areaA = 0, areaB = 0, overlap = 0;
    for (const auto& r : a)
        areaA += areaOf (r);
    for (const auto& r : b)
        areaB += areaOf (r);
    if (areaA != areaB)
        return false;
    for (const auto& r : a)
        for (const auto& q : b)
            overlap += areaOf ((r + shift).getIntersection (q));
    return overlap == areaA;
}

// The same pixels, however the rectangles cut them: a window merges the pieces of its repaint area into
// rectangles afresh at every paint, so the same clip comes cut otherwise from paint to paint.
bool samePixels (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b, juce::Point<int> shift)
{
    if (sameRectangles (a, b, shift))
        return true;
    if (a.getBounds() + shift != b.getBounds())
        return false;
    // The shapes of one paint ask about the same two clips (the last paint's and this one's): answered once.
    struct Answer
    {
        juce::RectangleList<int> a, b;
        juce::Point<int> shift;
        bool same = false;
    };
    thread_local Answer last;
    if (shift != last.shift || ! sameRectangles (a, last.a) || ! sameRectangles (b, last.b))
        last = { a, b, shift, overlapsCover (a, b, shift) };
    return last.same;
}

// Where to is from moved by whole device pixels, how far.
std::optional<juce::Point<int>> wholeShift (const juce::AffineTransform& from, const juce::AffineTransform& to)
{
    if (from.mat00 != to.mat00 || from.mat01 != to.mat01 || from.mat10 != to.mat10 || from.mat11 != to.mat11)
        return std::nullopt;
    const auto dx = to.mat02 - from.mat02, dy = to.mat12 - from.mat12;
    if (dx != std::round (dx) || dy != std::round (dy) || std::abs (dx) > 1.0e6f || std::abs (dy) > 1.0e6f)
        return std::nullopt;
    return juce::Point<int> ((int) dx, (int) dy);
}
} // namespace

// The renderer's region for the shape under the clip and transform it was made for; null where the
// shape lies outside that clip.
struct KeptShape::Table
{
    Regions::Base::Ptr region;
    juce::RectangleList<int> clip;
    juce::AffineTransform transform;
};

KeptShape::KeptShape() = default;
KeptShape::~KeptShape() = default;

void KeptShape::fill (juce::Graphics& g, const juce::Path& shape)
{
    if (shape != filled)
    {
        filled = shape;
        table.reset();
    }
    lay (g, filled);
}

void KeptShape::lay (juce::Graphics& g, const juce::Path& shape)
{
    keptLaid = false;
    auto* state = software_clip::stateOf (g);
    auto* clip = state != nullptr ? dynamic_cast<const Regions::RectangleListRegion*> (state->clip.get()) : nullptr;
    if (clip == nullptr || ! state->fillType.isColour())
    {
        g.fillPath (shape);
        return;
    }
    if (g.getInternalContext().isClipEmpty() || shape.isEmpty())
        return;

    const auto transform = state->transform.getTransform();
    const auto shift = table != nullptr ? wholeShift (table->transform, transform) : std::nullopt;
    if (shift && samePixels (table->clip, clip->clip, *shift))
    {
        // A window paints into an image of its repaint area: the same place moves with that area's corner.
        if (*shift != juce::Point<int>() && table->region != nullptr)
            table->region->translate (*shift);
        table->clip.offsetAll (*shift);
        table->transform = transform;
        keptLaid = true;
    }
    else
    {
        // As the renderer's fillPath makes it: the shape's table over the clip's bounds, cut to the clip.
        if (table == nullptr)
            table = std::make_unique<Table>();
        table->clip = clip->clip;
        table->transform = transform;
        table->region = software_clip::pathRegion (*state, shape, transform);
        // Kept for many paints, it keeps rows only as wide as its edges need (a thin line made over a
        // whole window would keep room for dozens of edges on every row).
        if (auto* edges = dynamic_cast<Regions::EdgeTableRegion*> (table->region.get()))
            edges->edgeTable.optimiseTable();
    }
    const auto colour = state->fillType.colour.getPixelARGB();
    if (table->region != nullptr && ! solid_runs::fill (*state, *table->region, colour))
        table->region->fillAllWithColour (*state, colour, false);
}

void KeptShape::stroke (juce::Graphics& g, const juce::Path& outline, const juce::PathStrokeType& type)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (outline != outlined || type != strokeType || scale != strokeScale)
    {
        outlined = outline;
        strokeType = type;
        strokeScale = scale;
        filled.clear();
        type.createStrokedPath (filled, outline, {}, scale);
        table.reset();
    }
    lay (g, filled);
}
