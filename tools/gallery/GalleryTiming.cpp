#include "GalleryTiming.h"

#include <map>
#include <vector>

namespace
{
struct AnimatedWidget
{
    juce::String name;
    juce::Component* widget;
    std::function<void (float)> setTime;
};

std::map<const GallerySheet*, std::vector<AnimatedWidget>>& registry()
{
    static std::map<const GallerySheet*, std::vector<AnimatedWidget>> widgets;
    return widgets;
}

constexpr int warmUpFrames = 10, timedFrames = 90;

// Paints the widget as the editor's timer would drive it, one frame per 1/30 s of animation time.
double meanPaintMs (const AnimatedWidget& entry, float scale)
{
    auto& widget = *entry.widget;
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) widget.getWidth() * scale)),
                       juce::jmax (1, juce::roundToInt ((float) widget.getHeight() * scale)), true);

    double totalSeconds = 0.0;
    for (int frame = 0; frame < warmUpFrames + timedFrames; ++frame)
    {
        entry.setTime ((float) frame / 30.0f);
        image.clear (image.getBounds());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));

        const auto start = juce::Time::getHighResolutionTicks();
        widget.paintEntireComponent (g, false);
        const auto seconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);
        if (frame >= warmUpFrames)
            totalSeconds += seconds;
    }
    return totalSeconds * 1000.0 / timedFrames;
}
} // namespace

void registerAnimatedWidget (const GallerySheet& sheet, const juce::String& name, juce::Component& widget,
                             std::function<void (float)> setAnimationTime)
{
    registry()[&sheet].push_back ({ name, &widget, std::move (setAnimationTime) });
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
        const auto over = atOne > paintBudgetMs;
        overBudget += over ? 1 : 0;
        out << "  " << sheet.title << " / " << entry.name << ": " << juce::String (atOne, 3) << " ms @1x, "
            << juce::String (atTwo, 3) << " ms @2x" << (over ? "  OVER BUDGET" : "") << "\n";
    }
    registry().erase (found);
    return overBudget;
}
