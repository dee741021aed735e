#include "helpers/MessagePump.h"
#include "helpers/XServerProbe.h"
#include "ui/kit/FieldFocusKeeper.h"
#include "ui/kit/PressedFieldKeeper.h"

#include <gtest/gtest.h>

namespace
{
// A window's content, as a page is: a press on its ground opens a name field and keeps it (a SAVE
// button's way), a search field sits beside it, and any field a press focused is kept.
struct FieldWindow final : juce::Component
{
    juce::TextEditor nameField, searchField;
    FieldFocusKeeper nameKeeper;
    PressedFieldKeeper pressedFields { *this };

    FieldWindow()
    {
        setWantsKeyboardFocus (true);
        addChildComponent (nameField);
        addAndMakeVisible (searchField);
        nameField.setBounds (10, 10, 120, 24);
        searchField.setBounds (10, 60, 120, 24);
        setSize (300, 120);
    }

    void mouseDown (const juce::MouseEvent&) override
    {
        nameField.setVisible (true);
        nameKeeper.keep (nameField);
    }
};
} // namespace

// In a host's window under a window manager, a press first takes the server's focus to the host's
// window; JUCE's press takes it back and JUCE's focus-in then hands its focus to the component that
// held it before the press. The field the press opened or clicked keeps the keys all the same, even
// from a field beside it; the next press or Tab ends the keeping.
TEST (FieldFocusKeeper, AFieldAPressFocusedKeepsTheKeysWhenItsWindowTakesTheFocusBack)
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
        { "the ground, which opens the name field", { 250.0f, 100.0f }, &window.nameField },
        { "into the search field", window.searchField.getBounds().getCentre().toFloat(), &window.searchField },
        { "the ground again", { 250.0f, 100.0f }, &window.nameField },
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
    const auto settled = [&window] { return ! window.nameKeeper.isKeeping() && ! window.pressedFields.isKeeping(); };
    for (const auto& step : steps)
    {
        ASSERT_TRUE (pressUnderAWindowManager (step.at)) << step.press;
        pumpUntil (settled, 5000);
        EXPECT_TRUE (step.keeps->hasKeyboardFocus (false)) << step.press;
    }

    // Tab moves on from a field that is being kept, as in a form.
    ASSERT_TRUE (pressUnderAWindowManager (steps[0].at));
    ASSERT_TRUE (window.nameField.hasKeyboardFocus (false));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    pumpUntil (settled, 5000);
    EXPECT_TRUE (window.searchField.hasKeyboardFocus (false));
}
