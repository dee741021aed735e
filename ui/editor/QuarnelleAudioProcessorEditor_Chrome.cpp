// Hover help: whatever is under the mouse becomes the tip bar's title, body and hint.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "ui/editor/PageNavigation.h"

namespace
{
// Indexed by engine number, not by place on the screen. The order must match
// tipEngineDescriptions, and both need an entry for each engine from 0 to 4.
const char* const tipEngineNames[] { "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC", "MOOD" };
const char* const tipEngineDescriptions[] {
    "Tape, analog and digital delay with time drift, ducking and a 6-band feedback EQ. Audio flows left to right through the cards - drag one to change the order.",
    "Reverb built from a diffusion field - shape, size, decay and damping, plus infinite freeze capture. Audio flows left to right - drag a card to reorder.",
    "Pedalboard of textures: swell, warp, darkness, character, flanger and bloom. Audio flows left to right through the cards - drag one to change the order.",
    "Tuned resonators that pitch the signal into a key and scale, with vowel morphing. Audio flows left to right - drag a card to reorder the chain.",
    "Looping ambience and the CHOP beat-slicer, driven by an X/Y hologram pad. Audio flows left to right through the cards - drag one to change the order.",
};
} // namespace

void QuarnelleAudioProcessorEditor::setPanelTip (const juce::String& title, const juce::String& body, juce::Component* source)
{
    dropAndTips.tipTitle = title;
    dropAndTips.tipBody = body;
    // A call without a source keeps the one recorded before, and the new text then lives only as
    // long as the mouse stays over that earlier panel.
    if (source != nullptr)
        dropAndTips.panelTipSource = source;
}

void QuarnelleAudioProcessorEditor::showStatusReport (const juce::String& title, const juce::String& body)
{
    tipBar.setTip (title, body, {});
    // While the hold lasts, updateHoverTipAt returns early; without it the next hover update would
    // replace the report.
    tipHold.start (nowMs());
}

void QuarnelleAudioProcessorEditor::wireChromeCallbacks()
{
    masterStrip.onHoverTip = [this] (const juce::String& title, const juce::String& body) { setPanelTip (title, body, &masterStrip); };
    delayTerminal.onTip = [this] (const juce::String& title, const juce::String& body) { setPanelTip (title, body, &delayTerminal); };
    settingsButton.onClick = [this] { openSettingsPanel(); };
    diffusionField.onTip = [this] (const juce::String& title, const juce::String& body) { setPanelTip (title, body, &diffusionField); };
    moodPresetBar.isEditorDialogShowing = [this] { return dialog.open; };
}

void QuarnelleAudioProcessorEditor::updateHoverTip()
{
    updateHoverTipAt (pointerWatch.position().toFloat());
}

void QuarnelleAudioProcessorEditor::updateHoverTipAt (juce::Point<float> mouse)
{
    // During a hold only the animation goes on: the bar's phase and fade move, but its text is not
    // set.
    if (tipHold.holds (nowMs()))
    {
        tipBar.phase = mainPaint.animClock;
        tipBar.stepFade();
        return;
    }

    auto* under = getComponentAt (mouse.toInt());
    auto& source = dropAndTips.panelTipSource;
    // The panel tip goes when the mouse leaves the editor or moves to a component that is neither
    // the source nor inside it. A move between the source's own children keeps it.
    if (source != nullptr && (under == nullptr || (under != source.getComponent() && ! source->isParentOf (under))))
    {
        dropAndTips.tipTitle.clear();
        dropAndTips.tipBody.clear();
        source = nullptr;
    }

    juce::String title, body, hint;
    // A panel's own tip comes first: once it fills title, the tooltip walk and the fallbacks below
    // are skipped.
    if (dropAndTips.tipTitle.isNotEmpty())
    {
        title = dropAndTips.tipTitle;
        body = dropAndTips.tipBody;
    }

    // Climbs from the component under the mouse until a tooltip yields a title, so a child without
    // one shows its parent's. The walk ends at the editor itself and never asks the host's window.
    for (auto* c = under; c != nullptr && title.isEmpty(); c = c == this ? nullptr : c->getParentComponent())
    {
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
        {
            const auto parts = splitTooltip (client->getTooltip());
            title = parts.title;
            body = parts.body;
        }
    }

    // Below zero no engine page is open, so the logo and the cards can be tested by their bounds.
    if (title.isEmpty() && page.currentEngine < 0)
    {
        if (logo.logoBounds.contains (mouse.toInt()))
        {
            title = "POWER";
            body = "Click the QUARNELLE logo to bypass or enable the whole plugin. Dark letters mean bypassed.";
        }
        else
        {
            for (size_t slot = 0; slot < cards.cardBounds.size(); ++slot)
            {
                if (! cards.cardBounds[slot].contains (mouse.toInt()))
                    continue;
                // The slot is turned into the engine it holds: if slot 1 holds engine 3, HARMONIC
                // is shown. The limit keeps the index inside the two tables, so a 7 would read
                // entry 4.
                const auto engine = (size_t) juce::jlimit (0, 4, cards.cardOrder[slot]);
                title = tipEngineNames[engine];
                body = tipEngineDescriptions[engine];
                hint = "DOUBLE-CLICK = OPEN     CTRL + CLICK = MUTE     RIGHT-CLICK = SOLO";
                break;
            }
        }
    }

    // The corner zones are asked only after everything else, so a control that reaches into a
    // corner keeps its own tip.
    if (title.isEmpty() && getLocalBounds().toFloat().contains (mouse) && page_navigation::resizeCursorZone (mouse) != 0)
    {
        title = "RESIZE";
        body = "Drag any corner to scale the whole interface. The size is remembered between sessions.";
    }

    if (title.isEmpty())
    {
        title = "QUARNELLE";
        body = "Hover any control for info.";
    }

    tipBar.phase = mainPaint.animClock;
    tipBar.setTip (title, body, hint);
    tipBar.stepFade();
}
