/*
 * Works out colours and the mood page's rectangles from its arguments and the theme's accent,
 * drawing nothing and keeping no state. The layout fixes the control row and the column widths
 * first, because the later sizes are derived from them.
 */
#include "ui/editor/EditorLayoutMath.h"

#include "ui/kit/Theme.h"

#include <cmath>

juce::Colour lightenTowardsWhite (juce::Colour c, float k)
{
    // k scales the distance to white: 1 keeps the channel, 0 gives 255. For v = 102 and k =
    // 0.8333333 the result, about 127.5, is cut to 127. A k above 1 could take the value below 0.
    auto channel = [k] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * k); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

KnobColours knobColoursFor (juce::Colour accent)
{
    return { accent, lightenTowardsWhite (accent, 0.8333333f), lightenTowardsWhite (accent, 0.7692308f) };
}

MoodTintShades moodTintShades (juce::Colour tint)
{
    // Only the tint's hue counts; saturation and brightness come from the lightened mood accent. A
    // grey tint reads as hue 0, red.
    const auto hue = tint.getHue();
    auto shade = [hue] (juce::Colour lightened)
    { return juce::Colour::fromHSV (hue, lightened.getSaturation(), lightened.getBrightness(), 1.0f); };

    const auto base = lightenTowardsWhite (Theme::moodAccent, 0.6897f);
    return { shade (lightenTowardsWhite (base, 0.8333f)), shade (base),
             shade (lightenTowardsWhite (Theme::moodAccent, 0.7692f)), shade (lightenTowardsWhite (base, 0.7692f)) };
}

MoodPageLayout computeMoodPageLayout (juce::Rectangle<int> box, bool chop)
{
    MoodPageLayout l;
    l.chop = chop;
    const int x0 = box.getX(), y0 = box.getY(), w = box.getWidth(), h = box.getHeight();
    const int cx = x0 + w / 2;

    l.visualiser = box;
    const int ry = y0 - (int) std::trunc ((double) h * -0.448) + 5;
    l.ry = ry;
    l.modeBar = { cx - 75, ry, 150, 22 };

    const int g = (w - 150) / 2;
    // g is the room on each side of the mode bar. The pieces join up: g = 164 gives 118 and g =
    // 222 gives 176.
    const int sw = g <= 163 ? 118 : (g < 223 ? g - 46 : 176);
    l.sideWidth = sw;
    l.moodMixFader = l.chopMixFader = { x0 + 12, ry, sw, 22 };
    const int rx = x0 + w - sw - 12;
    l.moodToneFader = { rx, ry, sw, 22 };
    l.seedBar = { rx + 50, ry, sw - 50, 22 };

    const int by = y0 + h - 16;
    // The columns share the width less three gaps of 12: w = 640 gives 350 on the left and 254 on
    // the right.
    const int lw = (int) std::trunc ((double) (w - 36) * 0.58);
    l.by = by;
    l.leftWidth = lw;

    // The right column is the same in both modes; only the knob pair under it changes.
    const int rx2 = x0 + lw + 24, rw = w - lw - 36;
    l.wetModeBar = { rx2 + 12, ry + 41, rw - 24, 26 };
    const int tw = (rw - 34) / 2;
    const int ks = juce::jlimit (52, 78, rw / 4);
    const int kh = (int) std::trunc ((double) ks * 1.24);
    // Unless the minimum of 96 applies, this puts the knobs' lower edge 22 above by.
    const int th = juce::jmax (by - ry - kh - 127, 96);
    l.tailTime = { rx2 + 12, ry + 75, tw, th };
    l.tailAmount = { rx2 + tw + 22, ry + 75, tw, th };

    const int knobY = ry + 75 + th + 30;
    const int centres[2] { rx2 + tw / 2 + 12, rx2 + tw / 2 + tw + 22 };
    for (size_t i = 0; i < 2; ++i)
    {
        const int x = centres[i] - ks / 2;
        l.knobs[i] = { x, knobY, ks, kh };
        l.knobCaptions[i] = { x - 6, knobY - 15, ks + 12, 14 };
    }

    if (chop)
    {
        l.laneCaption = "PATTERN";
        l.laneCaptionPosition = { rx - x0, ry - y0 + 5 };
        l.gridCaption = "GRID";
        l.gridCaptionX = 26;
        l.gridCaptionY = ry + 45 - y0;
        l.gridCaptionWidth = 50;

        l.chopGridBar = { x0 + 84, ry + 39, lw - 86, 26 };
        l.chopVoice = { x0 + 24, by - 103, lw - 24, 91 };

        const int top = ry + 73;
        // With 125 free, step is 20, so rows fall back to a pitch of 22 and the 7 too many is
        // split about the middle.
        const int step = (by - top - 113) / 6;
        const int pitch = step > 21 ? juce::jmin (step, 34) : 22;
        const int height = step > 21 ? juce::jmin (pitch - 4, 26) : 18;
        int y = ry + 29 + (by - 6 * pitch - top - 113) / 2 + 44;
        for (auto& fader : l.chopFaders)
        {
            fader = { x0 + 26, y, lw - 28, height };
            y += pitch;
        }
    }
    else
    {
        l.grainCaption = "GRAINS";
        int gh = (int) std::trunc ((double) (y0 + h - ry - 83) * 0.56);
        if (gh < 93)
            gh = 92;
        l.grainLane = { x0 + 26, ry + 55, lw - 28, gh };

        const int y = ry + 67 + gh;
        // Four controls with three gaps of 10 between them.
        const int mw = (lw - 28 - 30) / 4;
        const int mh = juce::jmax (by - y - 10, 66);
        for (int i = 0; i < 4; ++i)
            l.miniControls[(size_t) i] = { x0 + 26 + i * (mw + 10), y, mw, mh };
    }

    // The section values are offsets from the box's corner, unlike the rectangles, which include
    // x0 and y0.
    l.sectionLowerTop = ry - y0 + 29;
    l.sectionCaptionLine = ry - y0 + 37;
    l.sectionBottom = h - 16;
    l.sectionLeftCentre = lw / 2 + 12;
    l.sectionDivider = lw + 18;
    l.sectionRightEdge = chop ? 0 : w - 6;

    l.actionButtons = { x0 + w - 258, y0 + 12, 232, 30 };
    l.presetBar = { x0 + 10, y0 + 12, 360, 298 };
    return l;
}
