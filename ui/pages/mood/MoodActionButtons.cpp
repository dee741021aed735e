/*
 * Lays out, paints and serves three text buttons, the last with an animated icon. The rectangles
 * are worked out afresh from the component's size and the label widths, and painting and hit
 * testing both take them from getButtonBounds, so they agree. The timer advances glowClock and
 * repaints, which pulses or spins the icon, while the icon's state is asked of the callbacks
 * during each paint. Mouse moves keep the hovered index, and a press runs the matching callback if
 * one is set.
 */
#include "ui/pages/mood/MoodActionButtons.h"

#include "ui/kit/EditorClock.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"

#include <cmath>

namespace
{
const char* const actionLabels[] { "RANDOM", "RESET", "GESTURE" };
const juce::Colour recordingRed { 0xffff4444 };

// Measuring in getButtonBounds and drawing in paint share this font; with two different ones the
// labels would no longer fit their boxes.
juce::Font actionFont()
{
    return getThemeFont (12.0f, true);
}

// The accent's hue at the saturation and brightness of a reference colour.
juce::Colour onAccentHue (juce::Colour accent, juce::Colour reference)
{
    // Opaque whatever the accent's alpha. A grey accent has hue 0, which gives a red.
    return juce::Colour::fromHSV (accent.getHue(), reference.getSaturation(), reference.getBrightness(), 1.0f);
}

// Angles are in radians, clockwise from twelve o'clock, as JUCE's arcs take them.
void strokeActionArc (juce::Graphics& g, juce::Point<float> c, float radius, float from, float to, float width)
{
    juce::Path arc;
    arc.addCentredArc (c.x, c.y, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

MoodActionButtons::MoodActionButtons()
{
    startTimer (VisibilityTimer::intervalMs);
}

MoodActionButtons::~MoodActionButtons()
{
    stopTimer();
}

std::array<juce::Rectangle<int>, 3> MoodActionButtons::buttonBounds (int W, int H, std::array<int, 3> widths)
{
    // With W = 300 and widths 50, 40 and 55, the last box is 220..300, the middle one 167..217 and
    // the first 104..164. The constants 38 and 41 hold the extra widths (25 and 10) plus the 3 px
    // gaps, so they must change together.
    const auto [a, b, c] = widths;
    const auto y = (H - 30) / 2;
    return { juce::Rectangle<int> (W - c - b - (a + 10) - 41, y, a + 10, 30), juce::Rectangle<int> (W - c - b - 38, y, b + 10, 30),
             juce::Rectangle<int> (W - (c + 25), y, c + 25, 30) };
}

juce::Rectangle<int> MoodActionButtons::getButtonBounds (int index) const
{
    const auto font = actionFont();
    std::array<int, 3> widths {};
    for (size_t i = 0; i < 3; ++i)
        widths[i] = (int) font.getStringWidthFloat (actionLabels[i]);
    // An index outside 0..2 is clamped, so -1 gives the first button's box rather than an empty
    // one.
    return buttonBounds (getWidth(), getHeight(), widths)[(size_t) juce::jlimit (0, 2, index)];
}

int MoodActionButtons::getButtonAt (int x, int y) const
{
    for (int i = 0; i < 3; ++i)
        if (getButtonBounds (i).contains (x, y))
            return i;
    // The gaps between the boxes belong to no button.
    return -1;
}

bool MoodActionButtons::showsCountdown (float progress)
{
    return 1.0f - progress > 0.001f;
}

void MoodActionButtons::visibilityChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

void MoodActionButtons::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

void MoodActionButtons::timerCallback()
{
    if (! isEditorWindowFocused (this))
        return;
    // A fixed step for each tick, not measured time: the icon slows if ticks come late and stands
    // still while the window is out of focus.
    glowClock += 0.016f;
    repaint();
}

void MoodActionButtons::paint (juce::Graphics& g)
{
    const auto colour0 = onAccentHue (accentColour, juce::Colour (0xff4488ff));
    const auto colour1 = onAccentHue (accentColour, juce::Colour (0xff5fd0ff));
    const juce::Colour colours[] { colour0, colour1, colour1 };
    g.setFont (actionFont());

    for (int i = 0; i < 3; ++i)
    {
        const auto r = getButtonBounds (i);
        bool recording = false, playing = false;
        auto text = colours[i];
        if (i == 2)
        {
            recording = isRecording && isRecording();
            // Recording wins over playing, and an unset callback counts as false.
            playing = ! recording && hasGesture && hasGesture() && isPlaying && isPlaying();
            if (recording)
                text = recordingRed;
            else if (playing)
                text = juce::Colours::white;
            paintGestureIcon (g, { (float) r.getX() + 7.0f, (float) r.getY() + 15.0f }, recording, playing, colours[2]);
        }
        // The icon's widest ring reaches about 16 px from the left edge, so the label starts at
        // 18.
        const auto labelStart = r.getX() + (i == 2 ? 18 : 0);
        g.setColour (text.withAlpha (hovered == i ? 1.0f : 0.82f));
        g.drawText (actionLabels[i], juce::Rectangle<int> (labelStart, r.getY(), r.getRight() - labelStart, 30),
                    juce::Justification::centredLeft, true);
    }
}

void MoodActionButtons::paintGestureIcon (juce::Graphics& g, juce::Point<float> c, bool recording, bool playing, juce::Colour idle)
{
    const auto g0 = glowClock;
    if (recording)
    {
        // Swings between 0 and 1 and drives both the halo's and the ring's alpha.
        const auto d = 0.5f + 0.5f * std::sin (6.0f * g0);
        g.setColour (recordingRed.withAlpha (0.25f + 0.2f * d));
        g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (c));
        g.setColour (recordingRed.withAlpha ((juce::uint8) 0xe6));
        g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (c));
        const auto progress = getRecordProgress ? getRecordProgress() : 0.0f;
        if (showsCountdown (progress))
        {
            g.setColour (recordingRed.withAlpha (0.7f + 0.3f * d));
            const auto halfPi = juce::MathConstants<float>::halfPi;
            // The ring starts at nine o'clock and shrinks as progress grows: at 0.25 it sweeps 270
            // degrees and ends at six o'clock.
            strokeActionArc (g, c, 8.1f, -halfPi, (1.0f - progress) * juce::MathConstants<float>::twoPi - halfPi, 1.6f);
        }
    }
    else if (playing)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
        g.fillEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre (c));
        // A quarter arc that makes one turn for every 2 units of glowClock, which is 125 ticks.
        const auto a = std::fmod (juce::MathConstants<float>::pi * g0, juce::MathConstants<float>::twoPi);
        strokeActionArc (g, c, 6.0f, a, a + juce::MathConstants<float>::halfPi, 1.4f);
    }
    else
    {
        g.setColour (idle.withAlpha ((juce::uint8) 0xb2));
        g.drawEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (c), 1.0f);
    }
}

void MoodActionButtons::mouseMove (const juce::MouseEvent& e)
{
    if (isEditorClockFrozen (this))
        return;
    const auto now = getButtonAt (e.x, e.y);
    if (now != hovered)
    {
        hovered = now;
        repaint();
    }
}

void MoodActionButtons::mouseExit (const juce::MouseEvent&)
{
    // Not held back by the frozen clock as mouseMove is, so a highlight cannot outlast the
    // pointer's leaving.
    if (hovered != -1)
    {
        hovered = -1;
        repaint();
    }
}

void MoodActionButtons::mouseDown (const juce::MouseEvent& e)
{
    const auto i = getButtonAt (e.x, e.y);
    if (i < 0)
        return;
    // A pointer picks the callback without copying it. The right button matters on GESTURE alone;
    // elsewhere it acts like the left.
    const std::function<void()>* action = &onRandom;
    if (i == 1)
        action = &onReset;
    else if (i == 2)
        action = e.mods.isRightButtonDown() ? &onGestureClear : &onGesture;
    if (*action)
        (*action)();
    repaint();
}
