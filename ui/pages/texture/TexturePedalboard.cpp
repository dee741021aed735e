/*
 * Implements the pedalboard's titled panels, which leave their look to StandInPanel. The canvas
 * and the pedals hand their visibility changes to the VisibilityTimer helpers, and their timer
 * callbacks just repaint.
 */
#include "ui/pages/texture/TexturePedalboard.h"

#include "ui/kit/Theme.h"
#include "ui/kit/VisibilityTimerHooks.h"

TexturePedalboardCanvas::TexturePedalboardCanvas() : StandInPanel ("PEDALBOARD", Theme::textureAccent) {}

void TexturePedalboardCanvas::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

void TexturePedalboardCanvas::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

TextureNeonPanel::TextureNeonPanel() : StandInPanel ("TEXTURE PEDALS", Theme::textureAccent) {}

TexturePedal::TexturePedal (const juce::String& pedalName, const juce::String& stageName, int pedalKind)
    : StandInPanel (pedalName, Theme::textureAccent), name (pedalName), stage (stageName), kind (pedalKind)
{
}

void TexturePedal::setOn()
{
    // Works in one direction: calling it again on a lit pedal changes nothing but still repaints.
    isOn = true;
    repaint();
}

void TexturePedal::mouseDown (const juce::MouseEvent& e)
{
    // Left clicks have no effect here, and a right click without a handler is ignored.
    if (e.mods.isPopupMenu() && onRightClick)
        onRightClick();
}

void TexturePedal::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

void TexturePedal::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}
