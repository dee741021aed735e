/*
 * Draws a horizontal fader for one parameter of the processor and turns mouse input into gestures
 * on it. The value isn't held here: paints and readings ask mood_params::shown each time, and
 * presses, drags and wheel steps write through writePlain with the shared gesture member. The
 * timer compares the live value and accent with what the last paint recorded and repaints when
 * they differ or a gesture's dot pulses. Track, caption and reading come from a kept layer that is
 * cleared when the look string changes.
 */
#include "ui/pages/mood/MoodStripFader.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/pages/mood/MoodColours.h"
#include "ui/pages/mood/MoodLaneMath.h"
#include "ui/pages/mood/MoodParameterAccess.h"

#include <cmath>

MoodStripFader::MoodStripFader (QuarnelleAudioProcessor* p, const char* id, const juce::String& text, bool isHiCut)
    : processor (p), parameterId (id), caption (text), hiCut (isHiCut)
{
}

MoodStripFader::~MoodStripFader()
{
    stopTimer();
}

int MoodStripFader::captionWidth() const
{
    return mood_lane::faderGeometry (getWidth(), getHeight(), captionColumnWidth, caption, hiCut).captionWidth;
}

juce::String MoodStripFader::getValueText() const
{
    return mood_lane::faderValueText (processor != nullptr ? mood_params::shown (*processor, parameterId) : 0.0f, hiCut);
}

void MoodStripFader::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this, 50);
}

void MoodStripFader::setHovered (bool now)
{
    // mouseMove calls this on every move, so without the early return each one would repaint the
    // caption.
    if (hovered == now)
        return;
    hovered = now;
    // The pointer lights the caption alone.
    repaint (0, 0, captionWidth(), getHeight());
}

void MoodStripFader::timerCallback()
{
    if (isEditorClockFrozen (this) || processor == nullptr)
        return;
    // Nothing moves on a fader but its value and a playing gesture's pulsing dot.
    const auto shown = mood_params::shown (*processor, parameterId);
    const bool pulsing = mood_params::gesturePlaying (*processor, parameterId);
    // pulsedLastTick asks for one more paint after a gesture stops, which removes the last dot.
    if (pulsing || pulsedLastTick || shown != paintedValue || accentColour != paintedAccent)
        repaint();
    pulsedLastTick = pulsing;
}

void MoodStripFader::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    if (W < 60 || H < 10 || processor == nullptr)
        return;

    const auto v = mood_params::shown (*processor, parameterId);
    paintedValue = v;
    paintedAccent = accentColour;
    const bool active = hovered || isMouseButtonDown();
    // The key holds the value, the active state and the caption's settings; accent and bounds go
    // to kept.draw as arguments.
    const auto look = juce::String (v) + (active ? "A" : "") + caption + juce::String (captionColumnWidth) + (captionRightAligned ? "R" : "")
                      + juce::String (captionFontHeight);
    if (look != keptLook)
    {
        keptLook = look;
        kept.clear();
    }
    kept.draw (g, getLocalBounds(), accentColour, [this, v] (juce::Graphics& lg, juce::Colour accent, bool text) { paintFader (lg, v, accent, text); });

    if (mood_params::gesturePlaying (*processor, parameterId))
    {
        const auto f = mood_lane::faderGeometry (W, H, captionColumnWidth, caption, hiCut);
        // The dot takes the free side of the caption column: the left edge for a right-aligned
        // caption, otherwise 5 before the column's end.
        drawGestureDot (*this, g, captionRightAligned ? 4.0f : (float) f.captionWidth - 5.0f, (float) H / 2.0f, 2.7f);
    }
}

void MoodStripFader::paintFader (juce::Graphics& g, float v, juce::Colour accent, bool text)
{
    const auto W = getWidth(), H = getHeight();
    const auto f = mood_lane::faderGeometry (W, H, captionColumnWidth, caption, hiCut);
    if (text)
    {
        const bool active = hovered || isMouseButtonDown();
        const auto captionBoxWidth = f.captionWidth - (captionRightAligned ? 4 : 0);
        auto font = getThemeFont (captionFontHeight, true).withExtraKerningFactor (0.1f);
        const auto room = (float) juce::jmax (captionBoxWidth - 8, 16);
        const auto textWidth = font.getStringWidthFloat (caption);
        // A caption that is too wide is set smaller in proportion, down to a height of 7. With
        // room 42, a caption 48 wide at 9.2 comes out at 8.05, while one 60 wide would need 6.44
        // and gets 7.
        if (textWidth > room && textWidth > 0.1f)
            font = getThemeFont (juce::jmax (room * captionFontHeight / textWidth, 7.0f), true).withExtraKerningFactor (0.1f);
        g.setFont (font);
        g.setColour (accent.withAlpha (active ? 0.95f : 0.82f));
        g.drawText (caption, juce::Rectangle<int> (0, 0, captionBoxWidth, H),
                    captionRightAligned ? juce::Justification::centredRight : juce::Justification::centredLeft, false);

        g.setFont (getThemeFont (9.7f, true));
        g.setColour (mood_colours::pale.withAlpha ((juce::uint8) 0xf5));
        g.drawText (mood_lane::faderValueText (v, hiCut), juce::Rectangle<int> (W - f.valueWidth, 0, f.valueWidth, H),
                    juce::Justification::centredRight, false);
        return;
    }

    const juce::Rectangle<float> track (f.trackX, f.trackY, f.trackLength, 8.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x1f));
    g.fillRoundedRectangle (track, 4.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x2e));
    g.drawRoundedRectangle (track, 4.0f, 1.0f);

    const auto u = juce::jlimit (0.0f, 1.0f, v / 100.0f);
    if (u > 0.005f)
    {
        // The gradient spans the whole track and not the filled part, so a point on it keeps its
        // colour as the value moves.
        g.setGradientFill ({ accent.withAlpha ((juce::uint8) 0x80), f.trackX, 0.0f,
                             mood_colours::lightened (accent, 0.7142857f).withAlpha ((juce::uint8) 0xf2), f.trackX + f.trackLength, 0.0f,
                             false });
        g.fillRoundedRectangle (track.withWidth (f.trackLength * u), 4.0f);
    }
    g.setColour (accent.interpolatedWith (mood_colours::pale, 0.72f));
    // The thumb is centred on the value and stands 4 above and below the track, which is 8 high:
    // on a track 100 long, a value of 25 puts it from 23 to 27.
    g.fillRoundedRectangle (f.trackX + f.trackLength * u - 2.0f, f.trackY - 4.0f, 4.0f, 16.0f, 2.0f);
}

void MoodStripFader::setValueFromX (float x)
{
    if (processor == nullptr)
        return;
    const auto f = mood_lane::faderGeometry (getWidth(), getHeight(), captionColumnWidth, caption, hiCut);
    mood_params::writePlain (*processor, gesture, parameterId, mood_lane::faderValueAt (f, x), false);
}

void MoodStripFader::mouseDown (const juce::MouseEvent& e)
{
    // Closes a gesture that is still open, so the drag starts its own.
    gesture.end();
    setValueFromX (e.position.x);
}

void MoodStripFader::mouseDrag (const juce::MouseEvent& e)
{
    setValueFromX (e.position.x);
}

void MoodStripFader::mouseUp (const juce::MouseEvent&)
{
    gesture.end();
}

void MoodStripFader::mouseDoubleClick (const juce::MouseEvent&)
{
    if (processor == nullptr)
        return;
    // JUCE calls this after the second press and release, which have already moved the value to
    // the pointer; the reset then replaces it.
    gesture.end();
    mood_params::resetToDefault (*processor, gesture, parameterId);
}

void MoodStripFader::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A purely sideways scroll has a deltaY of 0 and would otherwise count as a step down.
    if (std::abs (wheel.deltaY) <= 0.0001f || processor == nullptr)
        return;
    // The size of the wheel movement doesn't matter: each event moves the value by 2, and from 99
    // a step up stops at 100.
    const auto v = mood_params::shown (*processor, parameterId) + (wheel.deltaY > 0.0f ? 2.0f : -2.0f);
    mood_params::writePlain (*processor, gesture, parameterId, juce::jlimit (0.0f, 100.0f, v), true);
}
