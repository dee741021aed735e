// What the tip bar says about the point under the mouse.
#include "ui/pages/texture/TextureTerminalPanel.h"

#include "ui/kit/EditorClock.h"
#include "ui/pages/texture/TextureTexts.h"

// The first area holding p wins: action buttons, preset row, reels and heads, then the registered
// elements. A point on none of them gets the general text, so there is a tip for every position.
std::pair<juce::String, juce::String> TextureTerminalPanel::hoverTipAt (juce::Point<int> p) const
{
    if (actionButtonAreas[0].contains (p))
        return { "RANDOMIZE", "Randomise the texture engine only. No other engine is touched." };
    if (actionButtonAreas[1].contains (p))
        return { "RESET", "Return the texture engine to its defaults. No other engine is touched." };
    if (actionButtonAreas[2].contains (p))
        return { "GESTURE", "Records up to 10 seconds of your control moves and loops them back. Click to arm, click again to play. Right-click clears it." };
    if (previousButtonArea.contains (p))
        return { "PREVIOUS PRESET", "Loads the previous texture preset in the list." };
    if (nextButtonArea.contains (p))
        return { "NEXT PRESET", "Loads the next texture preset in the list." };
    if (presetNameArea.contains (p))
        return { "PRESET", "The loaded texture preset and where it sits in the library. Click the name to browse them all; the arrows step through one at a time." };
    // These texts must keep to the parameters reelParameterId() gives: RATE for the left reel,
    // DRIFT for the right and MANUAL for the heads.
    switch (texture_layout::reelAt (p))
    {
        case texture_layout::leftReel:
            return { "RATE (LEFT REEL)", "Grab the reel and drag up or down to set the flanger LFO speed, 0.1 Hz to 8 Hz. The reels spin faster as you raise it. Same parameter as the RATE bar." };
        case texture_layout::rightReel:
            return { "DRIFT (RIGHT REEL)", "Grab the reel and drag up or down to set the bloom drift. The ghost tape separates from the main path as you raise it. Same parameter as the DRIFT bar." };
        case texture_layout::headStack:
            return { "MANUAL (HEAD STACK)", "Grab the heads and drag up or down to move the flanger comb centre. The lit head slides across the stack. Same parameter as the MANUAL bar." };
        default: break;
    }
    const int element = texture_layout::elementAt (elements, p);
    if (element >= 0)
    {
        auto tip = texture_texts::elementTip (element);
        // An element whose tip has no title falls through to the general text.
        if (tip.first.isNotEmpty())
            return tip;
    }
    return { "TEXTURE ENGINE", "Hover any control for info." };
}

void TextureTerminalPanel::mouseMove (const juce::MouseEvent& e)
{
    // While the clock is frozen, the tip and the hovered reel stay as they were.
    if (isEditorClockFrozen (this))
        return;
    const auto p = e.getPosition();
    if (library.libraryOpen && library.hover (p))
        repaintForPointer();
    // The return keeps controls lying under the open list from replacing its tip with theirs.
    if (library.libraryOpen && library.painted.areas.overlay.contains (p.toFloat()))
    {
        sendTip ("PRESET LIST", "Click a preset to load it; double-click loads it and closes the list. Click anywhere outside the list "
                                "to close it.");
        return;
    }
    const auto tip = hoverTipAt (p);
    sendTip (tip.first, tip.second);

    // With the list open no reel counts as hovered, even where the pointer is outside the overlay.
    // The -1 equals noReel.
    const int hover = library.libraryOpen ? -1 : texture_layout::reelAt (p);
    // Only a change of reel asks for a repaint, not every movement within one.
    if (hover != reelHover)
    {
        reelHover = hover;
        repaintForPointer();
    }
}

// Asks for a repaint when the timer is stopped or the window lacks focus. With the timer running
// in a focused window it asks for nothing, and the change shows at the next repaint requested
// elsewhere.
void TextureTerminalPanel::repaintForPointer()
{
    if (! isTimerRunning() || ! isEditorWindowFocused (this))
        repaint();
}

void TextureTerminalPanel::mouseExit (const juce::MouseEvent&)
{
    library.pointerLeft();
    // The repaint is requested directly here, whatever the timer and focus, but only if a reel or
    // the heads were hovered.
    if (reelHover != -1)
    {
        reelHover = -1;
        repaint();
    }
}
