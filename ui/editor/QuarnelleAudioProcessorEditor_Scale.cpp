// The interface scale: one transform on the fixed design size, remembered in "settings.xml", changed
// by the size menu, the settings panel and the corner grip.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/CornerGrip.h"
#include "ui/editor/UiScaleFile.h"

void QuarnelleAudioProcessorEditor::setUiScale (float scale, bool save)
{
    uiScale = scale;
    sizeMenu.currentScale = scale;
    sizeMenu.repaint();
    processor->uiScale = scale;

    if (save)
        UiScaleFile::write (UiScaleFile::locate(), scale);

    // The editor's transform belongs to AudioProcessorEditor, which tells the host about the new size.
    AudioProcessorEditor::setScaleFactor (hostScale * scale);
    setBounds (getX(), getY(), designWidth, designHeight);
}

void QuarnelleAudioProcessorEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    AudioProcessorEditor::setScaleFactor (hostScale * uiScale);
}

bool QuarnelleAudioProcessorEditor::beginCornerResize (juce::Point<float> designPosition, juce::Point<int> screenPosition)
{
    const auto corner = CornerGrip::cornerAt (designPosition);
    if (corner == CornerGrip::none)
        return false;

    resizing.corner = corner;
    resizing.startScale = uiScale;
    resizing.startPosition = screenPosition;
    return true;
}

void QuarnelleAudioProcessorEditor::dragCornerResize (juce::Point<int> screenPosition)
{
    if (resizing.corner == CornerGrip::none)
        return;

    const auto scale = CornerGrip::dragScale (resizing.corner, resizing.startScale, screenPosition - resizing.startPosition);
    if (std::abs (scale - uiScale) > CornerGrip::minStep)
        setUiScale (scale, false);
}

void QuarnelleAudioProcessorEditor::endCornerResize()
{
    resizing.corner = CornerGrip::none;
    setUiScale (CornerGrip::releaseScale (uiScale), true);
}

void QuarnelleAudioProcessorEditor::startTicking()
{
    if (! seams.manualTick && ! isTimerRunning())
        startTimer (33);
}

void QuarnelleAudioProcessorEditor::visibilityChanged()
{
    if (! isVisible())
        stopTimer();
    else
        startTicking();
}

void QuarnelleAudioProcessorEditor::parentHierarchyChanged()
{
    if (! isShowing())
    {
        stopTimer();
        return;
    }

    startTicking();

    // Once per editor: take the keyboard focus when the window does not hold it, so the clock runs.
    if (keyboardFocusGrabbed)
        return;
    if (getPeer() == nullptr)
        return;
    if (! hasKeyboardFocus (true))
        grabKeyboardFocus();
    keyboardFocusGrabbed = true;
}
