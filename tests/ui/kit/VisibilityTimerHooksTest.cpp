#include "ui/kit/VisibilityTimerHooks.h"

#include <gtest/gtest.h>

// Without asking the window system, a component is shown where isShowing says so for a window that is
// not minimised: every parent visible and the top one on the desktop.
TEST (ShownInWindow, AgreesWithIsShowingForAWindowThatIsNotMinimised)
{
    struct Case
    {
        const char* name;
        bool onDesktop, middleVisible, leafVisible;
    };
    for (const auto& c : { Case { "all shown", true, true, true }, Case { "parent hidden", true, false, true },
                           Case { "itself hidden", true, true, false }, Case { "off the desktop", false, true, true } })
    {
        juce::Component top, middle, leaf;
        top.setBounds (0, 0, 40, 40);
        top.addChildComponent (middle);
        middle.addChildComponent (leaf);
        middle.setVisible (c.middleVisible);
        leaf.setVisible (c.leafVisible);
        if (c.onDesktop)
        {
            top.addToDesktop (0);
            top.setVisible (true);
        }
        EXPECT_EQ (VisibilityTimer::shownInWindow (leaf), leaf.isShowing()) << c.name;
        EXPECT_EQ (VisibilityTimer::shownInWindow (leaf), c.onDesktop && c.middleVisible && c.leafVisible) << c.name;
    }
}
