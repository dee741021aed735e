#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What should hold a window's keys now, as its owner sees it: an open dialog, name field or browser,
// else the window's content.
struct KeyHolder
{
    // Where the keys go when they are put back.
    juce::Component* take = nullptr;
    // Focus anywhere inside this is the holder's own (a form's other fields, a browser's search box);
    // null: only `take` itself holds them (a dialog that reads its keys before any child could).
    juce::Component* region = nullptr;
};

// A window's content told of a field opening inside it that no holder names (a knob's value text). A
// field that opens on a press's release, while a window manager still has the system's focus elsewhere,
// is given no focus by JUCE; it holds the keys all the same once the window has them back.
class OpenedFieldListener
{
public:
    virtual ~OpenedFieldListener() = default;
    virtual void fieldOpened (juce::TextEditor&) = 0;
};

// Tells the field's window content, if it listens.
void tellFieldOpened (juce::TextEditor&);

// One rule for a window's keyboard: whatever should hold the keys gets them back whenever the window
// system or a menu moves the focus, whatever order they move it in.
//
// A window manager takes the system's focus to the host's window as a press starts and hands it back
// as menus close; JUCE then gives its own focus to whatever held it before, which is seldom what the
// press or the menu's choice just opened. So every move of the focus is checked against the holder,
// and a text field the user pressed or is typing in keeps the keys until the user presses elsewhere or
// it closes.
//
// A menu of the window's own is the one moment the window may hand the system's focus away without
// the user leaving it: while one is shown, and for a moment after it closes with the pointer still
// over the window, the window counts as focused and takes the system's focus back if it went.
class KeyboardRule final : private juce::FocusChangeListener,
                           private juce::MouseListener
{
public:
    struct Window
    {
        // What should hold the keys now.
        std::function<KeyHolder()> holder;
        // Whether the window holds the system's focus, from JUCE's focus events (no window-system call).
        std::function<bool()> focused;
    };

    KeyboardRule (juce::Component& content, Window);
    ~KeyboardRule() override;

    // Once per tick of the window: notices its menus opening and closing, and puts the keys back.
    void tick();
    // From the content's own focus callback (focusOfChildComponentChanged), as the focus moves: JUCE
    // tells the desktop only a message later, after a window manager's refocus may have moved it on.
    void focusMoved (juce::Component::FocusChangeType);
    // A field opened inside the window, which keeps the keys as one the user typed in does.
    void fieldOpened (juce::TextEditor&);
    // A menu of the window's own is shown, or has just closed with the pointer over the window.
    bool ownMenuMoment() const noexcept { return menuShown || settleTicks > 0; }
    // The field that keeps the keys, if any.
    juce::Component* keptField() const noexcept { return field.getComponent(); }

    // Ticks after a menu closes during which the window takes the system's focus back.
    static constexpr int settleTicksAfterMenu = 20;
    // How long after losing the focus its return is taken for the window system's.
    static constexpr juce::uint32 restoreWithinMs = 2000;

private:
    void globalFocusChanged (juce::Component*) override;
    void mouseDown (const juce::MouseEvent&) override;

    // The window holds the system's focus, or has just lost it to a menu of its own.
    bool mayTakeKeys() const { return window.focused() || settleTicks > 0; }
    void keep (juce::TextEditor&);
    // The field a user can type in that a press on this component went into, if any.
    juce::TextEditor* typingFieldAt (juce::Component*) const;
    void putBack();
    juce::Component* wantedFocus (const KeyHolder&) const;
    bool pointerOverWindow() const;
    // Component::isShowing, asking the window system only when the window lacks the focus.
    bool shows (const juce::Component&) const;
    void postCheck();

    juce::Component& content;
    Window window;
    juce::Component::SafePointer<juce::Component> field;
    juce::Time fieldPress;
    // What held the focus when the window last lost it: JUCE gives it back there as the window regains
    // the system's focus, which is no choice of the user's, even where a press has moved on since.
    juce::Component::SafePointer<juce::Component> lostFrom;
    juce::uint32 lostAtMs = 0;
    juce::Component::SafePointer<juce::Component> lastSeen;
    bool menuShown = false;
    int settleTicks = 0;
    bool checkPosted = false;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (KeyboardRule)
};

// Whether a JUCE popup menu is on the desktop (its own window: temporary, and taking clicks).
bool isPopupMenuShown();
