/*
 * Measures how long registered widgets take to paint. Sheets add entries to a process-wide
 * registry under their own address; a report later looks up the sheet, drives its entries through
 * animation time at two scales, prints the means and drops the entries. The registry holds plain
 * pointers, so the report must run while the sheet and its widgets are alive.
 */
#include "GalleryTiming.h"

#include "helpers/RepaintLog.h"

#include <map>
#include <vector>

namespace
{
struct AnimatedWidget
{
    juce::String name;
    juce::Component* widget;
    std::function<void (float)> tick;
    RepaintModel model;
};

std::map<const GallerySheet*, std::vector<AnimatedWidget>>& registry()
{
    static std::map<const GallerySheet*, std::vector<AnimatedWidget>> widgets;
    return widgets;
}

constexpr int warmUpFrames = 10, timedFrames = 90;

testing_repaint::Requests runTick (const AnimatedWidget& entry, float time)
{
    // The tick may still ask for repaints here, but nothing is recorded, as the whole widget
    // counts as dirty anyway.
    if (entry.model == RepaintModel::wholeWidget)
    {
        entry.tick (time);
        return { true, {} };
    }
    return testing_repaint::record (*entry.widget, [&] { entry.tick (time); });
}

struct Timing
{
    double meanMs = 0.0;
    double paintedShare = 0.0;
};

// Paints the widget as the editor's timer would drive it, one frame per 1/30 s of animation time.
Timing meanPaintMs (const AnimatedWidget& entry, float scale)
{
    auto& widget = *entry.widget;
    // The scaled size is at least 1 x 1, since an empty widget would otherwise ask for an image
    // without pixels; widgetPixels has the same floor because it is a divisor.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) widget.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) widget.getHeight() * scale)), true);

    double totalSeconds = 0.0, paintedPixels = 0.0;
    const auto widgetPixels = (double) juce::jmax (1, widget.getWidth() * widget.getHeight());

    for (int frame = 0; frame < warmUpFrames + timedFrames; ++frame)
    {
        const auto dirty = runTick (entry, (float) frame / 30.0f);
        image.clear (image.getBounds());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));

        // Tick and image clearing are already done, so the clock covers the clipping and the paint
        // alone. The dirty areas are in widget coordinates, which the transform on g maps to the
        // scaled image.
        const auto start = juce::Time::getHighResolutionTicks();
        if (dirty.whole)
            widget.paintEntireComponent (g, false);
        else if (! dirty.areas.isEmpty() && g.reduceClipRegion (dirty.areas))
            widget.paintEntireComponent (g, false);
        const auto seconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);

        if (frame >= warmUpFrames)
        {
            totalSeconds += seconds;
            paintedPixels += dirty.whole ? widgetPixels : (double) [&dirty]
            {
                juce::int64 sum = 0;
                for (const auto& r : dirty.areas)
                    sum += (juce::int64) r.getWidth() * r.getHeight();
                return sum;
            }();
        }
    }
    // Frames that asked for no repaint still count in both means. A 200 x 100 widget that repaints
    // one 50 x 40 area per frame gets 2000 / 20000 = 0.1, printed as 10.0 %.
    return { totalSeconds * 1000.0 / timedFrames, paintedPixels / (widgetPixels * timedFrames) };
}
} // namespace

void registerAnimatedWidget (const GallerySheet& sheet, const juce::String& name, juce::Component& widget,
                             std::function<void (float)> tick, RepaintModel model)
{
    registry()[&sheet].push_back ({ name, &widget, std::move (tick), model });
}

int reportPaintTimes (const GallerySheet& sheet, std::ostream& out)
{
    const auto found = registry().find (&sheet);
    if (found == registry().end())
        return 0;

    int overBudget = 0;
    for (const auto& entry : found->second)
    {
        const auto atOne = meanPaintMs (entry, 1.0f), atTwo = meanPaintMs (entry, 2.0f);
        const auto over = atOne.meanMs > paintBudgetMs;
        overBudget += over ? 1 : 0;
        out << "  " << sheet.title << " / " << entry.name << ": " << juce::String (atOne.meanMs, 3) << " ms @1x, "
            << juce::String (atTwo.meanMs, 3) << " ms @2x";
        if (entry.model == RepaintModel::dirtyRegionOnly)
            out << " (repaints " << juce::String (100.0 * atOne.paintedShare, 1) << " % of its area per frame)";
        out << (over ? "  OVER BUDGET" : "") << "\n";
    }
    // Only after the loop, because entry refers into the vector this removes.
    registry().erase (found);
    return overBudget;
}
