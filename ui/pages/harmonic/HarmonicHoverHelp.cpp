/*
 * Turns a pointer position into help text and hover highlights for the panel. hoverTipAt picks the
 * tip by testing regions in a fixed order, popups first, and changes nothing. mouseMove sends that
 * tip to onHoverTip, updates the hover fields and asks for a repaint only if something changed;
 * mouseExit clears them. nameBoxChanged resends the tip when the name box changes state under a
 * resting pointer. In the integer hover fields -1 stands for nothing hovered.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/ActionButtons.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"

namespace
{
using Tip = std::pair<juce::String, juce::String>;

const Tip engineTip { "HARMONIC ENGINE", "Tuned resonators that pitch your signal into a key and scale. Hover any control for info." };

// Indexed by slider row from top to bottom in hoverTipAt, whose loop counts to 8, so the order and
// number of entries must match the rows.
const Tip rowTips[8] {
    { "AMOUNT", "How much harmonic layer you get. Start here - at zero the engine makes no sound at all." },
    { "DECAY", "How long each resonated note sustains after the input stops. Turn this up to hear the harmony." },
    { "SHIMMER", "Adds an octave-up sparkle layer on top of the resonators." },
    { "THICKEN", "Thickens the layer with a detuned copy spread across the stereo field." },
    { "MOVEMENT", "Slow drift across the resonators, so the pitched layer breathes instead of sitting still." },
    { "DISTANCE", "Places the pitched layer near or far - close is clear and present, far goes dark and wobbly." },
    { "GLIDE", "How quickly notes slide between pitches when the key or scale changes." },
    { "MIX", "Dry/wet balance for the whole Harmonic engine." },
};
} // namespace

// The first match wins, so whatever lies on top is tested before what it covers. Past the popup
// tests, a region that does not match falls through to the next, and the engine tip at the end
// means every position yields a tip. Moving a test can therefore change the answer for pixels that
// two regions share.
std::pair<juce::String, juce::String> HarmonicPS2Panel::hoverTipAt (juce::Point<int> p) const
{
    const int x = p.x, y = p.y, w = getWidth(), h = getHeight();
    // mouseMove switches on the same threshold, so the tip and the highlights change over to the
    // key setup together.
    if (keySetupAmount > 0.5f)
        return { "KEY SETUP", "Pick the key your track is in - HARMONIC tunes its resonators to it. DETECT can work it out from your audio." };
    // Tested before the plain open state, which also holds while the overwrite question is up.
    if (nameBox.open && nameBox.overwritePending)
        return { "OVERWRITE PRESET", "\"" + nameBox.pendingName + "\" already exists. Click OVERWRITE to replace it with "
                                         + (nameBox.renaming ? "the preset you are renaming" : "these settings")
                                         + ", or CANCEL to back out." };
    if (nameBox.open)
        return nameBox.renaming
                   ? Tip { "RENAME PRESET", "Type a new name and click RENAME to rename this user preset, or CANCEL to back out." }
                   : Tip { "SAVE PRESET", "Type a name and click SAVE to store these settings as a user preset, or CANCEL to back out." };
    if (library.libraryOpen)
        return { "PRESET LIST", "Harmonic presets. Click one to load it; click anywhere outside the list to close it." };
    if (keyPickerOpen)
        return keyPickerDetectArea.contains (p)
                   ? Tip { "DETECT KEY", "Listens to the audio coming into the plugin and works out what key it is in. Click, then play a few bars." }
                   : Tip { "KEY / SCALE", "Pick the root note on the keyboard and the scale below it. The resonators retune to those notes." };
    if (textureListOpen)
        return { "TEXTURE", "Background sample layered under the resonators. Pick one, or OFF for resonators alone." };
    if (previousPresetArea.contains (p))
        return { "PREVIOUS PRESET", "Loads the previous harmonic preset in the list." };
    if (nextPresetArea.contains (p))
        return { "NEXT PRESET", "Loads the next harmonic preset in the list." };
    if (browseButtonArea.contains (p))
        return { "BROWSE PRESETS", "Opens the full preset library, grouped by category." };
    if (presetNameArea.contains (p))
        return { "PRESET", "The loaded harmonic preset, its category, and where it sits in the library. Click to browse them all; the arrows "
                           "step through one at a time." };
    if (textureVolumeKnobArea.contains (p))
        return { "TEXTURE VOLUME", "Level of the background texture sample under the resonators. Drag up and down to set it." };
    if (textureSelectorArea.contains (p))
        return { "TEXTURE", "Background sample layered under the resonators. Click to open the list, scroll to step through them, or OFF "
                            "for resonators alone." };
    // Indices 0 to 2 have a tip here; any other result leaves the switch and the search goes on
    // below.
    switch (action_buttons::at (x, y, w, h))
    {
        case 0: return { "RANDOMIZE", "Randomise the harmonic engine only. No other engine is touched." };
        case 1: return { "RESET", "Return the harmonic engine to its defaults. No other engine is touched." };
        case 2:
            return { "GESTURE", "Records up to 10 seconds of your control moves and loops them back. Click to arm, click again to play. "
                                "Right-click clears it." };
        default: break;
    }
    if (x <= 185)
    {
        const int c = harmonic_layout::rowHeight (h);
        // Neighbouring rows overlap by three pixels, and the upper one wins because the loop
        // returns at its first match. With a row height of 50, row 0 takes y 71 to 123 and row 1,
        // whose own range starts at 121, gets 124 to 173. A point above or below the rows falls
        // through to the later tests.
        for (int i = 0; i < 8; ++i)
            if (y > 70 + i * c && y < 74 + (i + 1) * c)
                return rowTips[i];
    }
    if (keyButtonArea.contains (p))
        return { "KEY", "The key HARMONIC is tuned to - it only rings notes that belong to it, so this has to match your track. Click to "
                        "open the keyboard and scale picker." };
    if (vowelMixLabelArea.contains (p) || vowelMixKnobArea.contains (p))
        return { "VOWEL MIX", "How much vowel colouring is applied to the resonated signal. Drag the knob up and down." };
    if (motionRateLabelArea.contains (p) || motionRateKnobArea.contains (p))
        return { "MOTION RATE", "Speed of the vowel point's automatic motion. Drag the knob up and down." };
    if (motionSpinLabelArea.contains (p) || motionSpinKnobArea.contains (p))
        return { "MOTION SPIN", "Rotates the vowel motion path. At zero the shape stays upright." };
    if (motionRowArea.contains (p))
        return { "MOTION", "The path the vowel point travels on its own. Hover a shape to preview it in the pad below, click to use it." };
    // Both ends are exclusive: a panel of 800 by 600 gives x 196 to 783 and y 54 to 337.
    if (x > 195 && x < w - 16 && y > 53 && y < h - 262)
        return { "VISUALIZER", "Live picture of the resonator field: each ring is a voice, moving with what the engine is doing. Display only." };
    // The pad test below has no left limit, so the 14 columns of the margin must be answered
    // first.
    if (x < 14)
        return engineTip;
    const int padTop = harmonic_layout::padTop (h);
    if (y >= padTop && y < h - 134 && x < w - 14)
    {
        // A motion value of 0 means no path is running. Without a processor the value cannot be
        // read, and the pad gets the text for a point set by hand.
        const bool moving = processor != nullptr && (int) processor->apvts.getRawParameterValue (ParamID::harmVowelMotion)->load() != 0;
        return moving ? Tip { "VOWEL PAD", "Drag to move the vowel colour. With a MOTION running, the handles on the path set its width, height "
                                           "and rotation." }
                      : Tip { "VOWEL PAD", "Drag to set the vowel colour: left to right morphs the vowel, up and down sets how strong it is." };
    }
    if (x > 13 && x < w - 14 && y >= h - 99 && y < h - 14)
        return { "SCALE NOTES", "Click a key to switch that note in or out of the scale. Greyed keys are not resonated." };
    return engineTip;
}

void HarmonicPS2Panel::mouseMove (const juce::MouseEvent& e)
{
    if (windowLacksFocus())
        return;
    const auto p = e.getPosition();
    // Stores the new value and reports whether it differed. The callers combine it with |=, which
    // evaluates its right side even when dirty is already true; with || a field could miss its
    // update.
    auto changed = [] (auto& member, auto value)
    {
        const bool differs = member != value;
        member = value;
        return differs;
    };
    bool dirty = false;
    // Cleared without marking anything dirty: the row is looked up again below and compared with
    // lastPickerHover, so moving within one row causes no repaint on its account.
    keyPickerHoverItem = -1;
    int shape = -1;
    for (int k = 0; k < 5; ++k)
        if (motionShapeAreas[(size_t) k].contains (p))
            shape = k;
    dirty |= changed (hoveredMotionShape, shape);

    auto sendTip = [this, p]
    {
        if (onHoverTip)
        {
            const auto tip = hoverTipAt (p);
            onHoverTip (tip.first, tip.second);
        }
    };
    if (keySetupAmount > 0.5f)
    {
        dirty |= changed (keySetupHover, keySetupDetectArea.contains (p) ? 0 : keySetupConfirmArea.contains (p) ? 1 : -1);
        for (int j = 0; j < 5; ++j)
        {
            // Five rows, 36 pixels tall and 39 apart, leave gaps of three pixels that belong to no
            // row. Measured from the picker's top, row 0 takes 125 to 160, 161 to 163 hit nothing,
            // and row 1 starts at 164.
            const int top = keySetupPickerArea.getY() + 125 + 39 * j;
            if (p.x >= keySetupPickerArea.getX() + 10 && p.x < keySetupPickerArea.getRight() - 10 && p.y >= top && p.y < top + 36)
            {
                keyPickerHoverItem = j;
                break;
            }
        }
        sendTip();
        if (dirty || keyPickerHoverItem != lastPickerHover)
            repaintForPointer();
        // Updated only after the comparison above, which needs the previous row. The return then
        // keeps the controls handled further down from lighting up during key setup.
        lastPickerHover = keyPickerHoverItem;
        return;
    }
    sendTip();

    dirty |= changed (hoveredKnob, motionRateKnobArea.contains (p)    ? 0
                                   : motionSpinKnobArea.contains (p)  ? 1
                                   : vowelMixKnobArea.contains (p)    ? 2
                                   : textureVolumeKnobArea.contains (p) ? 3
                                                                        : -1);
    if (library.libraryOpen)
        dirty |= library.hover (p);
    if (textureListOpen)
    {
        int item = -1;
        for (int i = 0; i < 8; ++i)
            if (textureItemAreas[(size_t) i].contains (p))
                item = i;
        dirty |= changed (hoveredTextureItem, item);
    }
    // An open name box counts wherever the pointer is, while the two lists count only when the
    // pointer is over them. Over a popup the action button's highlight is put out, so a button
    // beneath it does not look clickable.
    const bool overPopup = (textureListOpen && textureListArea.contains (p))
                           || (library.libraryOpen && library.painted.areas.overlay.contains (p.toFloat())) || nameBox.open;
    if (! overPopup)
    {
        dirty |= changed (hoveredActionButton, action_buttons::at (p.x, p.y, getWidth(), getHeight()));
        if (keyPickerOpen)
        {
            for (int j = 0; j < 5; ++j)
            {
                // The same row spacing as in key setup, placed from the key button and the
                // picker's right edge: with keyPickerRight at 500 the rows span x 212 to 489.
                const int top = keyButtonArea.getBottom() + 131 + 39 * j;
                if (p.x >= keyPickerRight - 288 && p.x < keyPickerRight - 10 && p.y >= top && p.y < top + 36)
                {
                    keyPickerHoverItem = j;
                    break;
                }
            }
            dirty |= changed (keyPickerDetectHover, keyPickerDetectArea.contains (p));
        }
    }
    else
        dirty |= changed (hoveredActionButton, -1);
    dirty |= keyPickerHoverItem != lastPickerHover;
    lastPickerHover = keyPickerHoverItem;
    if (dirty)
        repaintForPointer();
}

// Asks for a repaint only if the timer is stopped, the window lacks focus, an overlay hides the
// panel or there is no processor. Otherwise the changed hover fields simply show at the next
// paint, so fast pointer moves add no repaints of their own.
void HarmonicPS2Panel::repaintForPointer()
{
    if (! isTimerRunning() || windowLacksFocus() || hiddenBeneathOverlay || processor == nullptr)
        repaint();
}

void HarmonicPS2Panel::nameBoxChanged()
{
    // 0 is closed, 1 is asking for a name, 2 is asking about an overwrite. Going 0 to 1, 1 to 2 or
    // 2 to 0 sends a new tip; 2 to 1 does not, nor does a call that finds the state unchanged.
    const int shown = ! nameBox.open ? 0 : nameBox.overwritePending ? 2 : 1;
    // Back from the question to the name is a failed store, whose own tip stands.
    const bool follow = shown != nameBoxShown && ! (nameBoxShown == 2 && shown == 1);
    // Recorded even when the tip is held back: after 2 to 1 it reads 1, so closing the box next is
    // seen as 1 to 0 and does send a tip.
    nameBoxShown = shown;
    // The pointer may rest where it clicked or typed Return: no move would bring the tip up to date.
    if (follow && onHoverTip)
    {
        const auto tip = hoverTipAt (getMouseXYRelative());
        onHoverTip (tip.first, tip.second);
    }
}

void HarmonicPS2Panel::mouseExit (const juce::MouseEvent&)
{
    // A pointer that leaves straight out of the window sends no move that would put these out.
    library.pointerLeft();
    // Read before the resets below, so that a pointer leaving with none of these lit asks for no
    // repaint.
    const bool wasLit = hoveredMotionShape != -1 || hoveredKnob != -1 || hoveredActionButton != -1 || hoveredTextureItem != -1
                        || keyPickerHoverItem != -1 || keyPickerDetectHover || keySetupHover != -1;
    hoveredMotionShape = hoveredKnob = hoveredActionButton = hoveredTextureItem = -1;
    // Cleared together, because a leftover lastPickerHover of 2 would make the next move report a
    // change where there is none.
    keyPickerHoverItem = lastPickerHover = -1;
    keyPickerDetectHover = false;
    keySetupHover = -1;
    if (wasLit)
        repaint();
}
