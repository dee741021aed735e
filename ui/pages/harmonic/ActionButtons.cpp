/*
 * Lays out a row of three buttons from the measured widths of their labels and finds the one under
 * a point; at tests the rectangles from bounds, so hits match the layout.
 */
#include "ui/pages/harmonic/ActionButtons.h"

#include "ui/kit/ThemeFonts.h"

namespace action_buttons
{
namespace
{
struct Widths
{
    int random, reset, gesture;
};

const Widths& labelWidths()
{
    // Measured once, on the first call, and kept from then on.
    static const Widths widths = []
    {
        const auto font = getHarmonicThemeFont (13.0f, true);
        return Widths { (int) font.getStringWidthFloat ("RANDOM") + 10, (int) font.getStringWidthFloat ("RESET") + 10,
                        (int) font.getStringWidthFloat ("GESTURE") + 23 };
    }();
    return widths;
}
} // namespace

juce::Rectangle<int> bounds (int index, int w, int h)
{
    const auto& wd = labelWidths();
    // The 34 is two gaps of 5 px plus the 24 px margin on the right.
    const int y = h - 292, x0 = w - wd.gesture - wd.reset - wd.random - 34;
    switch (index)
    {
        case 0: return { x0, y, wd.random, 24 };
        case 1: return { x0 + wd.random + 5, y, wd.reset, 24 };
        case 2: return { x0 + wd.random + wd.reset + 10, y, wd.gesture, 24 };
        default: return {};
    }
}

int at (int x, int y, int w, int h)
{
    for (int i = 0; i < 3; ++i)
        if (bounds (i, w, h).contains (x, y))
            return i;
    return -1;
}
} // namespace action_buttons
