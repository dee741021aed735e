#include "helpers/XServerProbe.h"
#include "ui/kit/WindowSystemErrors.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// Under a trap, an error a vanished window causes on JUCE's own connection is taken; everything else
// reaches the host's handler as it did, and nothing reaches it once the last trap is gone.
TEST (WindowErrorTrap, TakesVanishedWindowErrorsOnJucesConnectionOnly)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";
    using x_server::Connection;

    struct Case
    {
        const char* name;
        std::function<void()> request;
        bool trapped;
        int reachesHost;
    };
    const Case cases[] {
        { "JUCE asks a dead window's parents", [] { x_server::askADeadWindowsParents (Connection::juce); }, true, 0 },
        { "JUCE focuses a window no longer shown", [] { x_server::focusAnUnshownWindow (Connection::juce); }, true, 0 },
        { "JUCE names an atom that does not exist", [] { x_server::nameANonexistentAtom (Connection::juce); }, true, 1 },
        { "the host asks a dead window's parents", [] { x_server::askADeadWindowsParents (Connection::other); }, true, 1 },
        { "the host focuses a window no longer shown", [] { x_server::focusAnUnshownWindow (Connection::other); }, true, 1 },
        { "no trap: JUCE asks a dead window's parents", [] { x_server::askADeadWindowsParents (Connection::juce); }, false, 1 },
    };

    for (const auto& c : cases)
    {
        const x_server::HostHandler host;
        const int takenBefore = WindowErrorTrap::errorsTaken();
        {
            std::optional<WindowErrorTrap> trap;
            if (c.trapped)
                trap.emplace();
            c.request();
        }
        EXPECT_EQ (host.errors(), c.reachesHost) << c.name;
        EXPECT_EQ (WindowErrorTrap::errorsTaken() - takenBefore, 1 - c.reachesHost) << c.name;
        EXPECT_TRUE (host.isCurrent()) << c.name;
    }
}

// JUCE's own walk up from the focused window (its focus-in and focus-out handling) meets a window the
// window manager has just destroyed: the walk ends (not a parent) and the host hears nothing.
TEST (WindowErrorTrap, JucesWalkFromADeadWindowEndsQuietly)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";

    juce::Component window;
    window.setBounds (0, 0, 40, 30);
    window.addToDesktop (0);
    const x_server::HostHandler host;
    {
        const WindowErrorTrap trap;
        EXPECT_FALSE (x_server::juceWalksUpFromADeadWindow (window.getPeer()->getNativeHandle()));
    }
    EXPECT_EQ (host.errors(), 0);

    // Without the trap the same walk reaches the host's handler, which in most hosts ends the process.
    EXPECT_FALSE (x_server::juceWalksUpFromADeadWindow (window.getPeer()->getNativeHandle()));
    EXPECT_EQ (host.errors(), 1);
}

// Traps nest (one per editor); the last one puts back the handler it found, unless something put its
// own over the trap meanwhile: that one stays.
TEST (WindowErrorTrap, TheLastTrapPutsBackWhatItFoundAndLeavesALaterHandler)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";

    const x_server::HostHandler host;
    {
        const WindowErrorTrap first;
        {
            const WindowErrorTrap second;
            EXPECT_FALSE (host.isCurrent());
        }
        EXPECT_TRUE (WindowErrorTrap::isInstalled());
        x_server::askADeadWindowsParents (x_server::Connection::juce);
        EXPECT_EQ (host.errors(), 0);
    }
    EXPECT_FALSE (WindowErrorTrap::isInstalled());
    EXPECT_TRUE (host.isCurrent());

    std::optional<WindowErrorTrap> trap;
    trap.emplace();
    const x_server::OtherHandler other;
    trap.reset();
    EXPECT_TRUE (other.isCurrent());
}
