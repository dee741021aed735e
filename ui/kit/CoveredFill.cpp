#include "ui/kit/CoveredFill.h"

namespace
{
using software_clip::Regions;
using software_clip::State;

// The renderer's state where it can be drawn on straight: an image, a whole-pixel offset, a clip of
// rectangles; else null.
State* directState (juce::Graphics& g, const Regions::RectangleListRegion** rects = nullptr)
{
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || ! state->transform.isOnlyTranslated || state->clip == nullptr)
        return nullptr;
    auto* list = dynamic_cast<const Regions::RectangleListRegion*> (state->clip.get());
    if (list == nullptr)
        return nullptr;
    if (rects != nullptr)
        *rects = list;
    return state;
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
} // namespace

CoveredFill::CoveredFill (juce::Graphics& graphics) : g (graphics) {}

CoveredFill::~CoveredFill() = default;

bool CoveredFill::covers (juce::Rectangle<int> area) const
{
    const Regions::RectangleListRegion* rects = nullptr;
    auto* state = directState (g, &rects);
    if (state == nullptr || area.isEmpty())
        return false;
    const auto r = area + state->transform.offset;
    // The clip's rectangles never overlap: they cover the area when their pieces of it add up to it.
    auto left = (juce::int64) r.getWidth() * r.getHeight();
    for (const auto& c : rects->clip)
    {
        const auto piece = c.getIntersection (r);
        left -= (juce::int64) piece.getWidth() * piece.getHeight();
        if (left == 0)
            return true;
    }
    return false;
}

void CoveredFill::fillPath (const juce::Path& shape, juce::Rectangle<int> area)
{
    auto* state = directState (g);
    if (state == nullptr || ! (state->fillType.isColour() || state->fillType.isGradient()))
    {
        g.fillPath (shape);
        return;
    }
    // The edge table the renderer makes under a clip cut to area, with the fill it lays through it.
    const auto trans = state->transform.getTransformWith ({});
    juce::EdgeTable edges (area + state->transform.offset, shape, trans);
    if (state->fillType.isColour())
    {
        state->fillWithSolidColour (edges, state->fillType.colour.getPixelARGB(), false);
        return;
    }
    auto gradient = *state->fillType.gradient;
    gradient.multiplyOpacity (state->fillType.getOpacity());
    auto t = state->transform.getTransformWith (state->fillType.transform).translated (-0.5f, -0.5f);
    const bool isIdentity = t.isOnlyTranslation();
    if (isIdentity)
    {
        gradient.point1.applyTransform (t);
        gradient.point2.applyTransform (t);
        t = {};
    }
    state->fillWithGradient (edges, gradient, t, isIdentity);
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
        whole = std::make_unique<Regions::RectangleListRegion> (state->image.getBounds());
    whole->fillRectWithColour (*state, state->transform.translated (r), state->fillType.colour.getPixelARGB());
}

void CoveredFill::drawImageAt (const juce::Image& image, int x, int y)
{
    auto* state = directState (g);
    if (state == nullptr)
    {
        g.drawImageAt (image, x, y);
        return;
    }
    if (state->fillType.colour.isTransparent() || ! image.isValid())
        return;
    const auto at = juce::Point<int> (x, y) + state->transform.offset;
    const auto area = juce::Rectangle<int> (at.x, at.y, image.getWidth(), image.getHeight()).getIntersection (state->image.getBounds());
    if (area.isEmpty())
        return;
    RectangleRuns runs { area };
    state->renderImageUntransformed (runs, image, state->fillType.colour.getAlpha(), at.x, at.y, false);
}
