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
} // namespace

// Replays what a window manager does to a host's window: a press first takes the server's focus to the
// host's window; JUCE's press takes it back and JUCE's focus-in then hands its focus to the component
// that held it before the press. The form the press opened, or the field it clicked, keeps the keys all
// the same, even from a field beside it; Tab moves them on within the form.
TEST (KeyboardRuleReplay, AFieldAPressFocusedKeepsTheKeysWhenItsWindowTakesTheFocusBack)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";

    FieldWindow window;
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (testing_messages::pumpMessagesUntil ([peer] { return x_server::isViewable (peer->getNativeHandle()); }, 5000));
    // Runs JUCE's loop until done holds, stirring its connection so that it reads its focus events.
    const auto pumpUntil = [peer] (const std::function<bool()>& done, int timeoutMs)
    {
        int polls = 0;
        return testing_messages::pumpMessagesUntil ([&]
                                                    {
                                                        if (++polls % 50 == 0)
                                                            x_server::stirJucesConnection (peer->getNativeHandle());
                                                        return done != nullptr && done();
                                                    },
                                                    timeoutMs);
    };
    // JUCE reads the focus-in of its grab, so that the window's focus-outs reach its components.
    window.grabKeyboardFocus();
    pumpUntil (nullptr, 300);
    // Another client of the X server (a desktop's, run by hand) may take its focus meanwhile: grab until it holds.
    ASSERT_TRUE (pumpUntil ([&window]
                            {
                                if (! window.hasKeyboardFocus (false))
                                    window.grabKeyboardFocus();
                                return window.hasKeyboardFocus (false);
                            },
                            5000));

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
    auto ms = juce::Time::currentTimeMillis();
    const auto pressUnderAWindowManager = [&] (juce::Point<float> at)
    {
        x_server::focusTheRoot();
        if (! pumpUntil ([] { return juce::Component::getCurrentlyFocusedComponent() == nullptr; }, 5000))
            return false;
        ms += 1000;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at,
                                juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, ms);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, ms + 30);
        // JUCE's focus-in from its own grab puts its focus back where it was before the press.
        pumpUntil (nullptr, 300);
        return true;
    };
    for (const auto& step : steps)
    {
        ASSERT_TRUE (pressUnderAWindowManager (step.at)) << step.press;
        EXPECT_TRUE (pumpUntil ([&step] { return step.keeps->hasKeyboardFocus (false); }, 5000)) << step.press;
    }

    // Tab moves on within the form, and the next refocus leaves the keys there.
    ASSERT_TRUE (window.nameField.hasKeyboardFocus (false));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_TRUE (pumpUntil ([&window] { return window.authorField.hasKeyboardFocus (false); }, 5000));
    ASSERT_TRUE (pressUnderAWindowManager (window.form.getBounds().getTopLeft().toFloat() + window.authorField.getBounds().getCentre().toFloat()));
    EXPECT_TRUE (pumpUntil ([&window] { return window.authorField.hasKeyboardFocus (false); }, 5000));
    pumpUntil (nullptr, 300);
    EXPECT_TRUE (window.authorField.hasKeyboardFocus (false));
    EXPECT_EQ (window.rule.keptField(), &window.authorField);
}
