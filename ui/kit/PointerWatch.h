#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where the pointer is over a component, as the mouse events to it and its children last placed it.
// getMouseXYRelative asks the window system on every call, a round trip too dear for each tick or
// paint; the pointer moves only with an event, and its screen position stays right however the
// component moves or scales beneath it.
class PointerWatch final : private juce::MouseListener
{
public:
    explicit PointerWatch (juce::Component& watched) : owner (watched) { owner.addMouseListener (this, true); }
    ~PointerWatch() override { owner.removeMouseListener (this); }

    // In the component's coordinates. Until the first event it asks the window system.
    juce::Point<int> position() const
    {
        return heard ? owner.getLocalPoint (nullptr, screen) : owner.getMouseXYRelative();
    }

private:
    void note (const juce::MouseEvent& e)
    {
        screen = e.getScreenPosition();
        heard = true;
    }
    void mouseMove (const juce::MouseEvent& e) override { note (e); }
    void mouseEnter (const juce::MouseEvent& e) override { note (e); }
    void mouseExit (const juce::MouseEvent& e) override { note (e); }
    void mouseDown (const juce::MouseEvent& e) override { note (e); }
    void mouseDrag (const juce::MouseEvent& e) override { note (e); }
    void mouseUp (const juce::MouseEvent& e) override { note (e); }

    juce::Component& owner;
    juce::Point<int> screen;
    bool heard = false;

    JUCE_DECLARE_NON_COPYABLE (PointerWatch)
};
