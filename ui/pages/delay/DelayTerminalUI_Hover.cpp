#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/kit/EditorClock.h"
#include "ui/pages/delay/DelayHoverHelp.h"
#include "ui/pages/delay/DelayRepaintPlan.h"

void DelayTerminalUI::mouseMove (const juce::MouseEvent& e)
{
    const auto p = designPoint (e);
    library.hover (p.toInt());
    if (isEditorClockFrozen (this))
        return;

    const float s = scale();

    // A light that moves with the pointer repaints what it lights, not the page.
    const int tile = delay_hover::modeTileAt (p.x, p.y, s);
    if (tile != hoveredModeTile)
    {
        hoveredModeTile = tile;
        repaint (delay_repaint::onPage (delay_repaint::modeSelectReach, s));
    }
    if (eqPointerMove (eq, p.x, p.y, s))
        repaint (delay_repaint::onPage (delay_repaint::eqReach, s));

    // Over the open library the help does not follow the pointer.
    if (libraryOpen)
        return;

    const auto& tip = delay_hover::tipAt (p.x, p.y, s);
    const juce::String text (tip.text);
    if (text != lastTipText)
    {
        tipText = lastTipText = text;
        tipAge = 0.0f;
        tipSpans.clear();
        if (tip.spanWord != nullptr)
            tipSpans.push_back ({ tip.spanWord, juce::Colour (tip.spanColour) });
    }
    if (onTip)
    {
        const auto parts = delay_hover::split (text);
        onTip (parts.title, parts.body);
    }
}

void DelayTerminalUI::mouseExit (const juce::MouseEvent&)
{
    // A pointer that leaves straight out of the window sends no move that would put these out.
    library.pointerLeft();
    const bool tileWasLit = hoveredModeTile != -1;
    hoveredModeTile = -1;
    if (eqPointerLeft (eq) || tileWasLit)
        repaint();
}
