#pragma once

#include "ui/kit/FieldFocusKeeper.h"

// Keeps the keys on a text field of a window that a press has just focused. In a host's window under
// a window manager, the manager takes the system's focus to the host's window as the press starts;
// JUCE's press takes it back, and JUCE's focus-in then puts its focus on the component that held it
// before the press, away from the field the press opened or clicked.
class PressedFieldKeeper final : private juce::MouseListener
{
public:
    explicit PressedFieldKeeper (juce::Component& windowContent) : owner (windowContent)
    {
        owner.addMouseListener (this, true);
    }

    ~PressedFieldKeeper() override { owner.removeMouseListener (this); }

    bool isKeeping() const noexcept { return keeper.isKeeping(); }

private:
    // Heard after the pressed component and the desktop's listeners: the press has placed the focus.
    void mouseDown (const juce::MouseEvent&) override
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (dynamic_cast<juce::TextEditor*> (focused) != nullptr && owner.isParentOf (focused))
            keeper.keep (*focused);
    }

    juce::Component& owner;
    FieldFocusKeeper keeper;

    JUCE_DECLARE_NON_COPYABLE (PressedFieldKeeper)
};
