#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Catches the repaint requests that reach a component (its own and its children's) while `action` runs,
// where a window would collect them. Nothing is painted.
namespace testing_repaint
{
struct Requests
{
    bool whole = false;
    juce::RectangleList<int> areas;
};

inline Requests record (juce::Component& component, const std::function<void()>& action)
{
    struct Log : juce::CachedComponentImage
    {
        explicit Log (Requests& r) : requests (r) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            requests.whole = true;
            return false;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            requests.areas.add (area);
            return false;
        }
        void releaseResources() override {}

        Requests& requests;
    };

    Requests requests;
    component.setCachedComponentImage (new Log (requests));
    requests = {}; // installing the log asks for a whole repaint itself
    action();
    component.setCachedComponentImage (nullptr);
    requests.areas.clipTo (component.getLocalBounds());
    return requests;
}
} // namespace testing_repaint
