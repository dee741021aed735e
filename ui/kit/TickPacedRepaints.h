#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Holds a component's repaint requests (its own and its children's) until the owner's next tick, so that a
// control a hand drags, which is asked to repaint on every mouse event, goes to the window once a frame,
// in the same paint as the rest of that frame. It holds only while the owner ticks it (a tick not seen for
// staleMs lets requests through as they come): a component no one ticks repaints as before. Painting is
// the component's own, unchanged.
class TickPacedRepaints final : public juce::CachedComponentImage,
                                private juce::Timer
{
public:
    explicit TickPacedRepaints (juce::Component& component) : owner (component) {}

    // Ticks the pacing of a component's repaints, giving it one on its first tick; a component with
    // another cached image is left as it is.
    static void tickOn (juce::Component&);

    // Passes on what was held; from now until staleMs from now, requests wait for the next tick.
    void tick();
    // Passes on what was held, and lets requests through from now on until the next tick.
    void release();
    bool holds() const;

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override {}

    static constexpr juce::uint32 staleMs = 100;

private:
    void passOn();
    void timerCallback() override;

    juce::Component& owner;
    juce::uint32 lastTickMs = 0;
    bool ticked = false, passing = false, wholeHeld = false;
    juce::RectangleList<int> held;
};
