#include "ui/kit/TerminalPopupLookAndFeel.h"

#include "helpers/DesktopWindows.h"

#include <gtest/gtest.h>

namespace
{
void paintMenuBackground (juce::LookAndFeel& lnf)
{
    juce::Image image (juce::Image::ARGB, 120, 80, true);
    juce::Graphics g (image);
    lnf.drawPopupMenuBackground (g, 120, 80);
}
} // namespace

TEST (TerminalPopupLookAndFeel, AnimatedMenusRunTheRepaintTimerOnlyWhileOneIsOpen)
{
    TerminalPopupLookAndFeel still;
    paintMenuBackground (still);
    EXPECT_FALSE (still.isTimerRunning());

    TerminalPopupLookAndFeel animated;
    animated.animated = true;
    paintMenuBackground (animated);
    EXPECT_TRUE (animated.isTimerRunning());

    // A small window on the desktop stands for an open menu.
    juce::Component menu;
    menu.setSize (150, 120);
    testing_desktop::makeXErrorsNonFatal();
    menu.addToDesktop (0);
    menu.setVisible (true);
    animated.timerCallback();
    EXPECT_TRUE (animated.isTimerRunning());

    // Closing the last menu stops the timer on its next tick.
    menu.removeFromDesktop();
    animated.timerCallback();
    EXPECT_FALSE (animated.isTimerRunning());
}
