// The editor tick, run every 33 ms: the steps that keep running without keyboard focus, then those
// that only a focused window needs.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorLists.h"

void QuarnelleAudioProcessorEditor::tick()
{
    tickClockFreeze();
    tickPendingScale();
    tickCardOrder();
    clickShield.setVisible (settingsPanelOpen || dialog.open);

    if (! isWindowFocused())
    {
        page.windowFocused = false;
        page.focusLostSinceClick = true;
        return;
    }
    page.windowFocused = true;
    tickFocused();
}

void QuarnelleAudioProcessorEditor::tickClockFreeze()
{
    const bool hasWindow = seams.windowFocused != nullptr || getPeer() != nullptr;

    if (hasWindow && ! isWindowFocused())
    {
        if (! clockFreeze.frozen)
        {
            clockFreeze.frozen = true;
            clockFreeze.frozenSeconds = nowMs() * 0.001;
        }
    }
    else
    {
        clockFreeze.frozen = false;
    }
}

void QuarnelleAudioProcessorEditor::tickPendingScale()
{
    if (! uiScalePending)
        return;
    uiScalePending = false;
    setUiScale (pendingUiScale, true);
}

void QuarnelleAudioProcessorEditor::tickCardOrder()
{
    if (cards.cardPressSlot >= 0)
        return;

    const auto order = processor->engineOrder.load();
    if (order == cards.cardOrder)
        return;

    cards.cardOrder = mergeEngineOrder (cards.cardOrder, order);
    cards.cardPush = {};
    cards.cardSlide = {};
    repaint();
}

void QuarnelleAudioProcessorEditor::tickFocused()
{
    mainPaint.animClock += 0.05f;
    holoLookAndFeel.animationPhase = mainPaint.animClock;

    for (auto* button : { &randomButton, &resetButton, &settingsButton })
    {
        if (button->flash <= 0.0f)
            continue;
        button->flash *= 0.92f;
        if (button->flash < 0.01f)
            button->flash = 0.0f;
        button->repaint();
    }

    applyMoodTint();
    tickCardAnimation();
    tickPageZoom();

    // The main page animates as a whole.
    if (page.currentEngine < 0)
        repaint();
}
