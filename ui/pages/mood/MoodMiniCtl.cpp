/*
 * Draws and drives a small tile showing one 0 to 100 parameter as a caption, a moving picture and
 * a reading. Painting stacks a kept under layer, the picture, then a kept over layer with outline
 * and reading, so an animation frame need not draw the layers again. A press either toggles the
 * sync box or records the value a drag starts from, and syncClick carries that choice to the later
 * drag and double-click handlers. Drags, wheel steps and resets write through mood_params with one
 * shared gesture object.
 */
#include "ui/pages/mood/MoodMiniCtl.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/pages/mood/MoodParameterAccess.h"

#include <cmath>

namespace
{
const juce::Colour miniTile { 0xff03060f };
const juce::Colour miniPale { 0xffeaf6ff };
} // namespace

MoodMiniCtl::MoodMiniCtl (QuarnelleAudioProcessor* p, const char* id, const juce::String& text)
    : processor (p), parameterId (id), caption (text)
{
}

MoodMiniCtl::~MoodMiniCtl()
{
    stopTimer();
}

float MoodMiniCtl::getDisplayValue()
{
    return processor != nullptr ? mood_params::shown (*processor, getParamId()) : 0.0f;
}

void MoodMiniCtl::setDisplayValue (float v)
{
    // The last argument is false while a drag holds the gesture open, so a wheel step made during
    // the drag is written within that gesture.
    if (processor != nullptr)
        mood_params::writePlain (*processor, gesture, getParamId(), juce::jlimit (0.0f, 100.0f, v), ! gesture.isOpen());
}

void MoodMiniCtl::nudgeValue (int steps)
{
    setDisplayValue (getDisplayValue() + 2.0f * (float) steps);
}

juce::Rectangle<int> MoodMiniCtl::syncBox (int width)
{
    return { width - 37, 3, 34, 12 };
}

juce::Rectangle<float> MoodMiniCtl::visualArea (int width, int height)
{
    // The 33 pixels are 18 above for the caption and 15 below for the reading: a tile 60 high
    // leaves a picture 27 high. Tiles under 43 high keep the minimum of 10.
    return { 7.0f, 18.0f, (float) width - 14.0f, (float) juce::jmax (10, height - 33) };
}

float MoodMiniCtl::animationTime (float rate) const
{
    return (float) (rate * editorAnimationTime (this));
}

void MoodMiniCtl::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

void MoodMiniCtl::setHovered (bool now)
{
    if (hovered == now)
        return;
    hovered = now;
    // The pointer lights the outline alone: a band round the edge as deep as its corners.
    const auto w = getWidth(), h = getHeight(), band = 6;
    // The four strips meet without overlapping: top and bottom span the full width, the sides only
    // the height between them.
    repaint (0, 0, w, band);
    repaint (0, h - band, w, band);
    repaint (0, band, band, h - 2 * band);
    repaint (w - band, band, band, h - 2 * band);
}

void MoodMiniCtl::timerCallback()
{
    // With the clock frozen neither the hook nor the repaint runs, so the picture holds its last
    // frame.
    if (isEditorClockFrozen (this))
        return;
    beforeFramePaint();
    repaint();
}

void MoodMiniCtl::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    if (w < 24 || h < 30)
        return;

    const bool active = hovered || isMouseButtonDown();
    const bool sync = hasSync();
    // Each layer is made again only for what it shows: a reading that moves leaves the tile and caption
    // kept, and the outline over the picture, the reading alone drawn again over it.
    const auto underLook = getCaption() + "\n" + (sync ? getSyncLabel() + (isSynced() ? "+" : "-") : juce::String());
    // The kept layer is not told when its caption or sync state changes, so a changed look string
    // has to clear it here, or the old caption would stay on screen.
    if (underLook != keptUnderLook)
    {
        keptUnderLook = underLook;
        under.clear();
    }
    if (active != keptActive)
    {
        // Stored before the layer is drawn, because paintOver reads keptActive for the outline's
        // strength. The value text needs no such clearing: it is passed to draw, which redraws the
        // text alone.
        keptActive = active;
        over.clear();
    }
    const auto area = getLocalBounds();
    under.draw (g, area, accentColour, [this] (juce::Graphics& lg, juce::Colour accent, bool text) { paintUnder (lg, accent, text); });
    if (keepsPicture())
    {
        // The step is floor (9 * t) for editor animation time t, so the picture is drawn again
        // nine times per unit of t, or sooner when the value or accent moves; paints in between
        // reuse the image.
        const MoodKeptPicture::Look look { (int) std::floor (30.0f * animationTime (0.3f)), getDisplayValue(), accentColour.getARGB() };
        picture.draw (g, area, look, [this, w, h] (juce::Graphics& pg) { drawVisual (pg, visualArea (w, h)); });
    }
    else if (! drawVisualAhead (g, area))
        drawVisual (g, visualArea (w, h));
    over.draw (g, area, accentColour, [this] (juce::Graphics& lg, juce::Colour accent, bool text) { paintOver (lg, accent, text); },
               getValueText());

    if (processor != nullptr && mood_params::gesturePlaying (*processor, getParamId()))
        drawGestureFrame (*this, g, { 0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f }, 5.0f, 1.0f);
}

void MoodMiniCtl::paintUnder (juce::Graphics& g, juce::Colour accent, bool text)
{
    const auto w = getWidth();
    const bool sync = hasSync();
    const auto box = syncBox (w).toFloat();
    const bool synced = sync && isSynced();
    // The layer calls this once for the shapes and once for the text, so each pass draws its own
    // part and leaves the other out.
    if (! text)
    {
        g.setColour (miniTile.withAlpha (0.45f));
        g.fillRoundedRectangle ({ 0.5f, 0.5f, (float) w - 1.0f, (float) getHeight() - 1.0f }, 5.0f);
        if (! sync)
            return;
        if (synced)
        {
            g.setColour (accent.withAlpha (0.22f));
            g.fillRoundedRectangle (box, 3.0f);
        }
        g.setColour (accent.withAlpha (synced ? 0.85f : 0.3f));
        g.drawRoundedRectangle (box, 3.0f, 1.0f);
        return;
    }
    g.setColour (accent.withAlpha (0.82f));
    drawTextShrunkToFit (g, getCaption(), sync ? juce::Rectangle<int> (3, 3, 34, 12) : juce::Rectangle<int> (2, 3, w - 4, 12),
                         juce::Justification::centred, 8.8f, 5.0f);
    if (sync)
    {
        g.setFont (getThemeFont (8.0f, true).withExtraKerningFactor (0.16f));
        g.setColour (synced ? miniPale : accent.withAlpha (0.55f));
        g.drawText (getSyncLabel(), box, juce::Justification::centred, false);
    }
}

void MoodMiniCtl::paintOver (juce::Graphics& g, juce::Colour accent, bool text)
{
    const auto w = getWidth(), h = getHeight();
    if (! text)
    {
        g.setColour (accent.withAlpha (keptActive ? 0.46f : 0.2f));
        g.drawRoundedRectangle ({ 0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f }, 5.0f, 1.0f);
        return;
    }
    g.setColour (miniPale.withAlpha (0.95f));
    drawTextShrunkToFit (g, getValueText(), { 2, h - 15, w - 4, 13 }, juce::Justification::centred, 9.6f, 5.0f);
}

void MoodMiniCtl::mouseDown (const juce::MouseEvent& e)
{
    // Closes a gesture that may still be open before a new press begins.
    gesture.end();
    const auto p = e.getPosition();
    // Uses the same rectangle paintUnder draws, so the clickable area matches the visible box. The
    // flag stands until the next press.
    syncClick = hasSync() && syncBox (getWidth()).contains (p);
    if (syncClick)
    {
        toggleSync();
        repaint();
        return;
    }
    dragStartValue = processor != nullptr ? mood_params::raw (*processor, getParamId()) : 0.0f;
}

void MoodMiniCtl::mouseDrag (const juce::MouseEvent& e)
{
    if (syncClick)
        return;
    const auto offset = e.getOffsetFromDragStart();
    const auto side = (float) juce::jmax (1, getWidth(), getHeight());
    // The offset is measured from the press and added to the value stored there, so moves do not
    // accumulate rounding. Right and up both raise it: on a tile whose longer side is 100, 20
    // right and 10 up add 30 / 100 * 140 = 42.
    if (processor != nullptr)
        mood_params::writePlain (*processor, gesture, getParamId(),
                                 juce::jlimit (0.0f, 100.0f, dragStartValue + (float) (offset.x - offset.y) / side * 140.0f), false);
}

void MoodMiniCtl::mouseUp (const juce::MouseEvent&)
{
    gesture.end();
}

void MoodMiniCtl::mouseDoubleClick (const juce::MouseEvent&)
{
    // A double click on the sync box has already toggled it through its presses and must not reset
    // the value as well.
    if (syncClick || processor == nullptr)
        return;
    gesture.end();
    mood_params::resetToDefault (*processor, gesture, getParamId());
}

void MoodMiniCtl::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Without this, an event with no vertical movement, such as a sideways scroll, would fall
    // through to the downward step.
    if (std::abs (wheel.deltaY) < 0.0001f)
        return;
    // Only the direction counts: each event moves the value by 2 however large its delta, and
    // setDisplayValue holds it within 0 to 100.
    nudgeValue (wheel.deltaY > 0.0f ? 1 : -1);
}
