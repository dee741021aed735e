#include "helpers/MessagePump.h"
#include "helpers/XServerProbe.h"
#include "ui/kit/KeyboardRule.h"

#include <gtest/gtest.h>

namespace
{
// A window's content, as the editor is: a press on its ground opens a name form (a SAVE button's way)
// that closes on a press outside it, and a search field sits beside it. While the form is open it holds
// the keys, anywhere in it; otherwise the window does, and the field the user typed in keeps them.
struct FieldWindow final : juce::Component
{
    juce::Component form;
    juce::TextEditor nameField, authorField, searchField;
    KeyboardRule rule { *this,
                        { [this] { return form.isVisible() ? KeyHolder { &nameField, &form } : KeyHolder { this, this }; },
                          [this] { return getPeer() != nullptr && getPeer()->isFocused(); } } };

    FieldWindow()
    {
        setWantsKeyboardFocus (true);
        form.setFocusContainerType (FocusContainerType::keyboardFocusContainer);
        form.addAndMakeVisible (nameField);
        form.addAndMakeVisible (authorField);
        addChildComponent (form);
        addAndMakeVisible (searchField);
        form.setBounds (10, 10, 140, 64);
        nameField.setBounds (0, 0, 120, 24);
        authorField.setBounds (0, 34, 120, 24);
        searchField.setBounds (160, 60, 120, 24);
        setSize (300, 120);
        addMouseListener (this, true);
    }

    // The fields die after the rule: none may hold the focus then.
    ~FieldWindow() override { unfocusAllComponents(); }

    void focusOfChildComponentChanged (FocusChangeType cause) override { rule.focusMoved (cause); }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (form.isParentOf (e.eventComponent))
            return;
        form.setVisible (e.eventComponent == this);
        if (form.isVisible())
            nameField.grabKeyboardFocus();
    }
};
// The window on the X server, focused, with JUCE's loop run as a host runs it and presses made as a
// window manager lets them arrive.
struct ReplayedWindow
{
    FieldWindow window;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 ms = juce::Time::currentTimeMillis();

    bool show()
    {
        window.addToDesktop (0);
        window.setVisible (true);
        peer = window.getPeer();
        if (peer == nullptr || ! testing_messages::pumpMessagesUntil ([this] { return x_server::isViewable (peer->getNativeHandle()); }, 5000))
            return false;
        // JUCE reads the focus-in of its grab, so that the window's focus-outs reach its components.
        window.grabKeyboardFocus();
        pumpUntil (nullptr, 300);
        // Another client of the X server (a desktop's, run by hand) may take its focus meanwhile: grab until it holds.
        return pumpUntil ([this]
                          {
                              if (! window.hasKeyboardFocus (false))
                                  window.grabKeyboardFocus();
                              return window.hasKeyboardFocus (false);
                          },
                          5000);
    }

    // Runs JUCE's loop until done holds, stirring its connection so that it reads its focus events.
    bool pumpUntil (const std::function<bool()>& done, int timeoutMs)
    {
        int polls = 0;
        return testing_messages::pumpMessagesUntil ([&]
                                                    {
                                                        if (++polls % 50 == 0)
                                                            x_server::stirJucesConnection (peer->getNativeHandle());
                                                        return done != nullptr && done();
                                                    },
                                                    timeoutMs);
    }

    // A press first takes the server's focus to the host's window; JUCE's press takes it back and
    // JUCE's focus-in then hands its focus to the component that held it before the press.
    bool pressUnderAWindowManager (juce::Point<float> at)
    {
        x_server::focusTheRoot();
        if (! pumpUntil ([] { return juce::Component::getCurrentlyFocusedComponent() == nullptr; }, 5000))
            return false;
        ms += 1000;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, ms);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, ms + 30);
        pumpUntil (nullptr, 300);
        return true;
    }
};
} // namespace

// Replays what a window manager does to a host's window. The form the press opened, or the field it
// clicked, keeps the keys all the same, even from a field beside it; Tab moves them on within the form.
TEST (KeyboardRuleReplay, AFieldAPressFocusedKeepsTheKeysWhenItsWindowTakesTheFocusBack)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";

    ReplayedWindow replay;
    ASSERT_TRUE (replay.show());
    auto& window = replay.window;

    struct Step
    {
        const char* press;
        juce::Point<float> at;
        juce::TextEditor* keeps;
    };
    const Step steps[] {
        { "the ground, which opens the name form", { 250.0f, 20.0f }, &window.nameField },
        { "into the search field, which closes it", window.searchField.getBounds().getCentre().toFloat(), &window.searchField },
        { "the ground again", { 250.0f, 20.0f }, &window.nameField },
    };
    for (const auto& step : steps)
    {
        ASSERT_TRUE (replay.pressUnderAWindowManager (step.at)) << step.press;
        EXPECT_TRUE (replay.pumpUntil ([&step] { return step.keeps->hasKeyboardFocus (false); }, 5000)) << step.press;
    }

    // Tab moves on within the form, and the next refocus leaves the keys there.
    ASSERT_TRUE (window.nameField.hasKeyboardFocus (false));
    replay.peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_TRUE (replay.pumpUntil ([&window] { return window.authorField.hasKeyboardFocus (false); }, 5000));
    ASSERT_TRUE (replay.pressUnderAWindowManager (window.form.getBounds().getTopLeft().toFloat() + window.authorField.getBounds().getCentre().toFloat()));
    EXPECT_TRUE (replay.pumpUntil ([&window] { return window.authorField.hasKeyboardFocus (false); }, 5000));
    replay.pumpUntil (nullptr, 300);
    EXPECT_TRUE (window.authorField.hasKeyboardFocus (false));
    EXPECT_EQ (window.rule.keptField(), &window.authorField);
}

// A window that comes to the front on every press (JUCE's VST3 wrapper's does) hands JUCE's focus to its
// content first, so that the field under the press gets it only as a move within the window. The field
// pressed into keeps the keys through JUCE's focus-in all the same: the search field, and the form's
// second field with the first holding the focus.
TEST (KeyboardRuleReplay, AFieldPressedInAWindowThatComesToTheFrontKeepsTheKeys)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";

    ReplayedWindow replay;
    replay.window.setBroughtToFrontOnMouseClick (true);
    ASSERT_TRUE (replay.show());
    auto& window = replay.window;

    ASSERT_TRUE (replay.pressUnderAWindowManager (window.searchField.getBounds().getCentre().toFloat()));
    EXPECT_TRUE (replay.pumpUntil ([&window] { return window.searchField.hasKeyboardFocus (false); }, 5000));
    replay.pumpUntil (nullptr, 300);
    EXPECT_TRUE (window.searchField.hasKeyboardFocus (false));

    ASSERT_TRUE (replay.pressUnderAWindowManager ({ 250.0f, 20.0f }));
    ASSERT_TRUE (replay.pumpUntil ([&window] { return window.nameField.hasKeyboardFocus (false); }, 5000));
    ASSERT_TRUE (replay.pressUnderAWindowManager (window.form.getBounds().getTopLeft().toFloat() + window.authorField.getBounds().getCentre().toFloat()));
    EXPECT_TRUE (replay.pumpUntil ([&window] { return window.authorField.hasKeyboardFocus (false); }, 5000));
    replay.pumpUntil (nullptr, 300);
    EXPECT_TRUE (window.authorField.hasKeyboardFocus (false));
}
