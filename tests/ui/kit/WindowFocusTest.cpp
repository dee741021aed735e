#include "ui/kit/RefocusGuard.h"
#include "ui/kit/WindowFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The follower keeps what JUCE's focus moves say about the window. Only a move to nowhere while the
// window held the focus asks the window system (once); when the window still holds the system's
// focus, a field went away and the focus is to be put back.
TEST (WindowFocusFollower, KeepsWhatTheFocusMovesSay)
{
    using Focus = WindowFocusFollower::Focus;
    struct Case
    {
        const char* name;
        std::vector<Focus> moves;
        bool windowHoldsSystemFocus;
        bool focused;
        int asked;
        bool putBack; // what the last move said
    };
    const Case cases[] {
        { "never focused", {}, true, false, 0, false },
        { "focus came into the window", { Focus::inWindow }, false, true, 0, false },
        { "the window's focus-out", { Focus::inWindow, Focus::nowhere }, false, false, 1, false },
        { "a field in the window went away", { Focus::inWindow, Focus::nowhere }, true, true, 1, true },
        { "focus went to another window", { Focus::inWindow, Focus::inAnotherWindow }, true, false, 0, false },
        { "nowhere after another window", { Focus::inAnotherWindow, Focus::nowhere }, true, false, 0, false },
        { "focus came back", { Focus::inWindow, Focus::nowhere, Focus::inWindow }, false, true, 1, false },
        { "nowhere before anything", { Focus::nowhere }, true, false, 0, false },
    };

    for (const auto& c : cases)
    {
        WindowFocusFollower follower;
        int asked = 0;
        bool putBack = false;
        for (const auto move : c.moves)
            putBack = follower.focusMoved (move, [&] { ++asked; return c.windowHoldsSystemFocus; });
        EXPECT_EQ (follower.isFocused(), c.focused) << c.name;
        EXPECT_EQ (asked, c.asked) << c.name;
        EXPECT_EQ (putBack, c.putBack) << c.name;
    }
}

TEST (RefocusGuard, SwallowsOnePressAfterFocusReturnsUntilEightFocusedTicks)
{
    // u: a tick without focus, f: one with it, p: a press (1 where it is swallowed).
    const struct
    {
        const char* steps;
        const char* swallowed;
    } cases[] {
        { "pp", "00" },
        { "upp", "10" },
        { "ufffffffffp", "0" },  // nine focused ticks let it down
        { "uffffffffp", "1" },   // eight do not
        { "ufffuffffffffp", "1" },   // losing focus again starts the count over
    };
    for (const auto& c : cases)
    {
        RefocusGuard guard;
        std::string seen;
        for (const char* s = c.steps; *s != 0; ++s)
        {
            if (*s == 'u')
                guard.unfocusedTick();
            else if (*s == 'f')
                guard.focusedTick();
            else
                seen += guard.swallowsPress() ? '1' : '0';
        }
        EXPECT_EQ (seen, c.swallowed) << c.steps;
    }
}
