#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A name field opened by a popup menu's choice takes the keyboard at once, but the window system hands
// the window its focus back a moment after the menu's own window has gone, and JUCE then gives the keys
// to whatever held them before the menu. A press does the same in a host's window under a window
// manager, which takes the focus to the host's window as the press starts. For that moment the field
// takes the keys back, unless the mouse is pressed again or Tab moves the focus on from it (in a form).
// The focus handed back may well be on a text field beside it.
class FieldFocusKeeper final : private juce::FocusChangeListener,
                               private juce::MouseListener,
                               private juce::KeyListener,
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
        // A field opened or clicked by a press is kept from inside that press: the desktop's mouse
        // listeners hear it after the component did, and it is not a press that ends the keeping.
        openingPress = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime();
        auto& desktop = juce::Desktop::getInstance();
        desktop.addFocusChangeListener (this);
        desktop.addGlobalMouseListener (this);
        field.addKeyListener (this);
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
        if (target != nullptr)
            target->removeKeyListener (this);
        target = nullptr;
    }

    bool isKeeping() const noexcept { return active; }

private:
    void take()
    {
        if (target != nullptr && target->isShowing() && ! target->hasKeyboardFocus (false))
            target->grabKeyboardFocus();
    }

    void globalFocusChanged (juce::Component*) override { take(); }
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (e.mouseDownTime != openingPress)
            stop();
    }
    // Heard before the field: Tab leaves the keeping before it moves the focus.
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        if (key.isKeyCode (juce::KeyPress::tabKey))
            stop();
        return false;
    }
    void timerCallback() override
    {
        take();
        stop();
    }

    juce::Component::SafePointer<juce::Component> target;
    bool active = false;
    juce::Time openingPress;

    JUCE_DECLARE_NON_COPYABLE (FieldFocusKeeper)
};
