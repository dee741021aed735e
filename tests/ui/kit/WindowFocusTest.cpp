#include "ui/kit/RefocusGuard.h"
#include "ui/kit/WindowFocus.h"

#include <gtest/gtest.h>

#include <cstdint>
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
            putBack = follower.focusMoved (move, [&] { ++asked; return c.windowHoldsSystemFocus; }, 0);
        EXPECT_EQ (follower.isFocused(), c.focused) << c.name;
        EXPECT_EQ (asked, c.asked) << c.name;
        EXPECT_EQ (putBack, c.putBack) << c.name;
    }
}

// Under a window manager each press first takes the system's focus to the host's window and then brings
// it back: for that moment the window still counts as focused; a loss that lasts does not.
TEST (WindowFocusFollower, ALossCountsOnceItOutlastsAPressesHandOver)
{
    using Focus = WindowFocusFollower::Focus;
    constexpr auto moment = WindowFocusFollower::pressHandOverMs;
    const auto lostAt = [] (std::uint32_t ms)
    {
        WindowFocusFollower follower;
        follower.focusMoved (Focus::inWindow, {}, ms - 5000);
        follower.focusMoved (Focus::nowhere, [] { return false; }, ms);
        return follower;
    };

    EXPECT_FALSE (WindowFocusFollower().isFocusedOrHandingOver (100)); // never focused
    const auto follower = lostAt (10000);
    EXPECT_FALSE (follower.isFocused());
    EXPECT_TRUE (follower.isFocusedOrHandingOver (10000 + moment - 1));
    EXPECT_FALSE (follower.isFocusedOrHandingOver (10000 + moment));
    // The millisecond counter wraps around.
    EXPECT_TRUE (lostAt (0xfffffff0u).isFocusedOrHandingOver (0x20u));
    EXPECT_FALSE (lostAt (0xfffffff0u).isFocusedOrHandingOver (moment));

    // Later moves while the window is without the focus do not start the moment again.
    auto away = lostAt (10000);
    away.focusMoved (Focus::inAnotherWindow, {}, 10000 + moment);
    away.focusMoved (Focus::nowhere, [] { return true; }, 10000 + moment);
    EXPECT_FALSE (away.isFocusedOrHandingOver (10000 + moment + 1));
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
