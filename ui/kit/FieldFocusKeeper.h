#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A name field opened by a popup menu's choice takes the keyboard at once, but the window system hands
// the window its focus back a moment after the menu's own window has gone, and JUCE then gives the keys
// to whatever held them before the menu. For that moment the field takes them back, unless the mouse
// is pressed or the focus moves to a text field beside it (Tab in a form).
class FieldFocusKeeper final : private juce::FocusChangeListener,
                               private juce::MouseListener,
                               private juce::Timer
{
public:
    static constexpr int settleMs = 600;

    FieldFocusKeeper() = default;
    ~FieldFocusKeeper() override { stop(); }

    void keep (juce::Component& field)
    {
        stop();
        target = &field;
        active = true;
        auto& desktop = juce::Desktop::getInstance();
        desktop.addFocusChangeListener (this);
        desktop.addGlobalMouseListener (this);
        startTimer (settleMs);
        take();
    }

    void stop()
    {
        if (! active)
            return;
        active = false;
        stopTimer();
        auto& desktop = juce::Desktop::getInstance();
        desktop.removeFocusChangeListener (this);
        desktop.removeGlobalMouseListener (this);
        target = nullptr;
    }

    bool isKeeping() const noexcept { return active; }

private:
    void take()
    {
        if (target == nullptr || ! target->isShowing() || target->hasKeyboardFocus (false))
            return;
        auto* now = juce::Component::getCurrentlyFocusedComponent();
        if (now != nullptr && dynamic_cast<juce::TextEditor*> (now) != nullptr
            && now->getParentComponent() == target->getParentComponent())
            return;
        target->grabKeyboardFocus();
    }

    void globalFocusChanged (juce::Component*) override { take(); }
    void mouseDown (const juce::MouseEvent&) override { stop(); }
    void timerCallback() override
    {
        take();
        stop();
    }

    juce::Component::SafePointer<juce::Component> target;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (FieldFocusKeeper)
};
