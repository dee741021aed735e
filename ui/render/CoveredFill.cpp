#include "ui/render/CoveredFill.h"

#include "ui/render/detail/SoftwareClip.h"

#include <cmath>
#include <limits>
#include <optional>

namespace
{
using software_clip::Regions;
using software_clip::State;

// The renderer's state where it can be drawn on straight: an image, a whole-pixel offset or a scale
// without a turn, a clip of rectangles; else null.
State* directState (juce::Graphics& g, const Regions::RectangleListRegion** rects = nullptr)
{
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || state->transform.isRotated || state->clip == nullptr)
        return nullptr;
    auto* list = dynamic_cast<const Regions::RectangleListRegion*> (state->clip.get());
    if (list == nullptr)
        return nullptr;
    if (rects != nullptr)
        *rects = list;
    return state;
}

// The device pixels an area of g's coordinates touches.
juce::Rectangle<int> devicePixels (const State& state, juce::Rectangle<int> area)
{
    if (state.transform.isOnlyTranslated)
        return area + state.transform.offset;
    return area.toFloat().transformedBy (state.transform.complexTransform).getSmallestIntegerContainer();
}

// The runs the renderer's edge table of a rectangle yields: each row's first pixel whole, the rest at
// the table's full level (under an opacity the two differ by a level).
struct RectangleRuns
{
    juce::Rectangle<int> area;

    template <typename Callback>
    void iterate (Callback& callback) const noexcept
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            callback.setEdgeTableYPos (y);
            callback.handleEdgeTablePixelFull (area.getX());
            if (area.getWidth() > 1)
                callback.handleEdgeTableLine (area.getX() + 1, area.getWidth() - 1, 255);
        }
    }
};
// An edge table's runs kept to spans of each row: to pieces (disjoint, in device pixels) of the
// clip, and within a radial glow's reach to the rim where it turns clear. A pixel keeps the level the
// table gives it: the renderer's own cut of a table by a clip's rectangles, at whole pixels, changes
// no level inside them, and its fills lay each pixel by its level alone (a clear colour laid at any
// level leaves a pixel as it was).
struct KeptRuns
{
    const juce::EdgeTable& edges;
    const std::vector<juce::Rectangle<int>>* pieces = nullptr;
    // Where reach > 0: only pixels nearer than its square root to (cx, cy) are laid.
    double cx = 0, cy = 0, reach = 0;

    template <typename Callback>
    struct Runs
    {
        Callback& callback;
        const KeptRuns& keep;
        std::vector<juce::Range<int>> spans {};

        void setEdgeTableYPos (int y)
        {
            callback.setEdgeTableYPos (y);
            spans.clear();
            auto within = juce::Range<int> (std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
            if (keep.reach > 0.0)
            {
                const double dy = (double) y - keep.cy, left = keep.reach - dy * dy;
                if (left <= 0.0)
                    return;
                // A pixel to spare either side of the rim: what lies past it is clear for certain.
                const double half = std::sqrt (left);
                within = { (int) std::floor (keep.cx - half) - 1, (int) std::ceil (keep.cx + half) + 2 };
            }
            if (keep.pieces == nullptr)
            {
                spans.push_back (within);
                return;
            }
            for (const auto& p : *keep.pieces)
                if (y >= p.getY() && y < p.getBottom())
                    if (const auto r = p.getHorizontalRange().getIntersectionWith (within); ! r.isEmpty())
                        spans.push_back (r);
        }
        bool inside (int x) const noexcept
        {
            for (const auto& s : spans)
                if (s.contains (x))
                    return true;
            return false;
        }
        void handleEdgeTablePixel (int x, int level) const noexcept
        {
            if (inside (x))
                callback.handleEdgeTablePixel (x, level);
        }
        void handleEdgeTablePixelFull (int x) const noexcept
        {
            if (inside (x))
                callback.handleEdgeTablePixelFull (x);
        }
        void handleEdgeTableLine (int x, int width, int level) const noexcept
        {
            for (const auto& s : spans)
            {
                const auto r = s.getIntersectionWith ({ x, x + width });
                if (! r.isEmpty())
                    callback.handleEdgeTableLine (r.getStart(), r.getLength(), level);
            }
        }
        void handleEdgeTableLineFull (int x, int width) const noexcept
        {
            for (const auto& s : spans)
            {
                const auto r = s.getIntersectionWith ({ x, x + width });
                if (! r.isEmpty())
                    callback.handleEdgeTableLineFull (r.getStart(), r.getLength());
            }
        }
    };

    template <typename Callback>
    void iterate (Callback& callback) const
    {
        Runs<Callback> runs { callback, *this };
        runs.spans.reserve (pieces != nullptr ? pieces->size() : 1);
        edges.iterate (runs);
    }
};

// Where a radial gradient's colours turn clear for good, as the renderer looks them up: the square of
// the distance from its centre past which every pixel takes a clear colour; 0 where none does.
double clearBeyond (const juce::ColourGradient& gradient)
{
    juce::HeapBlock<juce::PixelARGB> table;
    const int entries = gradient.createLookupTable ({}, table) - 1;
    if (entries < 1 || table[entries].getNativeARGB() != 0)
        return 0.0;
    int clear = entries;
    while (clear > 0 && table[clear - 1].getNativeARGB() == 0)
        --clear;
    // The renderer takes entry roundToInt (distance * entries / radius): from clear - 0.49 on, it is
    // clear or beyond.
    const auto diff = gradient.point1 - gradient.point2;
    const double radius = std::sqrt ((double) (diff.x * diff.x + diff.y * diff.y));
    if (radius <= 0.0)
        return 0.0;
    const double from = juce::jmax (0.0, ((double) clear - 0.49) * radius / entries);
    return from * from;
}

// Lays state's fill (colour or gradient) through edges kept to pieces (where given), as the
// renderer's fillShape does.
void fillThrough (State& state, const juce::EdgeTable& edges, const std::vector<juce::Rectangle<int>>* pieces)
{
    KeptRuns kept { edges, pieces };
    if (state.fillType.isColour())
    {
        if (pieces != nullptr)
            state.fillWithSolidColour (kept, state.fillType.colour.getPixelARGB(), false);
        else
            state.fillWithSolidColour (edges, state.fillType.colour.getPixelARGB(), false);
        return;
    }
    auto gradient = *state.fillType.gradient;
    gradient.multiplyOpacity (state.fillType.getOpacity());
    auto t = state.transform.getTransformWith (state.fillType.transform).translated (-0.5f, -0.5f);
    const bool isIdentity = t.isOnlyTranslation();
    if (isIdentity)
    {
        gradient.point1.applyTransform (t);
        gradient.point2.applyTransform (t);
        t = {};
        if (gradient.isRadial)
        {
            kept.cx = gradient.point1.x;
            kept.cy = gradient.point1.y;
            kept.reach = clearBeyond (gradient);
        }
    }
    state.fillWithGradient (kept, gradient, t, isIdentity);
}
} // namespace

// The renderer's own region type, kept out of the header.
struct CoveredFill::WholeClip : Regions::RectangleListRegion
{
    using RectangleListRegion::RectangleListRegion;
};

CoveredFill::CoveredFill (juce::Graphics& graphics) : g (graphics) {}

CoveredFill::~CoveredFill() = default;

bool CoveredFill::reaches() const { return directState (g) != nullptr; }

void CoveredFill::indexClip (const juce::RectangleList<int>& clip) const
{
    if (indexedClip == &clip && indexedCount == clip.getNumRectangles())
        return;
    indexedClip = &clip;
    indexedCount = clip.getNumRectangles();
    const auto bounds = clip.getBounds();
    indexedTop = bounds.getY();
    const int bands = bounds.getHeight() / bandRows + 1;
    bandStart.assign ((size_t) bands + 1, 0);
    for (const auto& r : clip)
        for (int b = (r.getY() - indexedTop) / bandRows; b <= (r.getBottom() - 1 - indexedTop) / bandRows; ++b)
            ++bandStart[(size_t) b + 1];
    for (size_t b = 1; b < bandStart.size(); ++b)
        bandStart[b] += bandStart[b - 1];
    byBand.resize ((size_t) bandStart.back());
    auto next = bandStart;
    for (const auto& r : clip)
        for (int b = (r.getY() - indexedTop) / bandRows; b <= (r.getBottom() - 1 - indexedTop) / bandRows; ++b)
            byBand[(size_t) next[(size_t) b]++] = r;
}

// The clip's pixels within r (device pixels), from the rectangles of the bands r reaches; a
// rectangle in several of them counts in the first of those r reaches.
juce::int64 CoveredFill::pixelsWithin (const juce::RectangleList<int>& clip, juce::Rectangle<int> r, bool stopWhenCovered) const
{
    r = r.getIntersection (clip.getBounds());
    if (r.isEmpty())
        return 0;
    indexClip (clip);
    const auto all = (juce::int64) r.getWidth() * r.getHeight();
    juce::int64 count = 0;
    const int first = (r.getY() - indexedTop) / bandRows, last = (r.getBottom() - 1 - indexedTop) / bandRows;
    for (int b = first; b <= last; ++b)
        for (int i = bandStart[(size_t) b]; i < bandStart[(size_t) b + 1]; ++i)
        {
            const auto& c = byBand[(size_t) i];
            const auto piece = c.getIntersection (r);
            if (piece.isEmpty() || (piece.getY() - indexedTop) / bandRows != b)
                continue;
            count += (juce::int64) piece.getWidth() * piece.getHeight();
            if (stopWhenCovered && count == all)
                return count;
        }
    return count;
}

juce::int64 CoveredFill::clipPixels (juce::Rectangle<int> area) const
{
    const Regions::RectangleListRegion* rects = nullptr;
    auto* state = directState (g, &rects);
    if (state == nullptr)
        return -1;
    return pixelsWithin (rects->clip, devicePixels (*state, area), false);
}

bool CoveredFill::covers (juce::Rectangle<int> area) const
{
    const Regions::RectangleListRegion* rects = nullptr;
    auto* state = directState (g, &rects);
    if (state == nullptr || area.isEmpty())
        return false;
    // The clip's rectangles never overlap: they cover the area when their pieces of it add up to it.
    const auto r = devicePixels (*state, area);
    return pixelsWithin (rects->clip, r, true) == (juce::int64) r.getWidth() * r.getHeight();
}

void CoveredFill::fillPath (const juce::Path& shape, juce::Rectangle<int> area)
{
    const Regions::RectangleListRegion* rects = nullptr;
    auto* state = directState (g, &rects);
    if (state == nullptr || ! (state->fillType.isColour() || state->fillType.isGradient()))
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (g.reduceClipRegion (area))
            g.fillPath (shape);
        return;
    }
    // The clip cut to area, and its bounds: where the renderer would make the path's edge table.
    const auto r = devicePixels (*state, area);
    pieces.clear();
    juce::Rectangle<int> bounds;
    for (const auto& c : rects->clip)
    {
        const auto piece = c.getIntersection (r);
        if (piece.isEmpty())
            continue;
        pieces.push_back (piece);
        bounds = bounds.isEmpty() ? piece : bounds.getUnion (piece);
    }
    if (pieces.empty())
        return;
    juce::EdgeTable edges (bounds, shape, state->transform.getTransformWith ({}));
    juce::int64 inPieces = 0;
    for (const auto& p : pieces)
        inPieces += (juce::int64) p.getWidth() * p.getHeight();
    const bool allIn = inPieces == (juce::int64) bounds.getWidth() * bounds.getHeight();
    fillThrough (*state, edges, allIn ? nullptr : &pieces);
}

void CoveredFill::fillEllipse (juce::Rectangle<float> ellipse, juce::Rectangle<int> area)
{
    path.clear();
    path.addEllipse (ellipse);
    fillPath (path, area);
}

void CoveredFill::fillRect (juce::Rectangle<float> r)
{
    auto* state = directState (g);
    if (state == nullptr || ! state->fillType.isColour())
    {
        g.fillRect (r);
        return;
    }
    if (whole == nullptr || whole->clip.getBounds() != state->image.getBounds())
        whole = std::make_unique<WholeClip> (state->image.getBounds());
    const auto device = state->transform.isOnlyTranslated ? state->transform.translated (r) : state->transform.transformed (r);
    whole->fillRectWithColour (*state, device, state->fillType.colour.getPixelARGB());
}

void CoveredFill::drawImageAt (const juce::Image& image, int x, int y, const juce::Image::BitmapData* pixels)
{
    auto* state = directState (g);
    if (state == nullptr || ! state->transform.isOnlyTranslated)
    {
        g.drawImageAt (image, x, y);
        return;
    }
    if (state->fillType.colour.isTransparent() || ! image.isValid())
        return;
    const auto at = juce::Point<int> (x, y) + state->transform.offset;
    const auto area = (pixels != nullptr ? juce::Rectangle<int> (at.x, at.y, pixels->width, pixels->height)
                                         : juce::Rectangle<int> (at.x, at.y, image.getWidth(), image.getHeight()))
                           .getIntersection (state->image.getBounds());
    if (area.isEmpty())
        return;
    if (target == nullptr || targetOf != state->image.getPixelData())
    {
        target = std::make_unique<juce::Image::BitmapData> (state->image, juce::Image::BitmapData::readWrite);
        targetOf = state->image.getPixelData();
    }
    std::optional<juce::Image::BitmapData> own;
    if (pixels == nullptr)
        pixels = &own.emplace (image, juce::Image::BitmapData::readOnly);
    RectangleRuns runs { area };
    juce::RenderingHelpers::EdgeTableFillers::renderImageUntransformed (runs, *target, *pixels, state->fillType.colour.getAlpha(), at.x, at.y, false);
}
