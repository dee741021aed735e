#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/kit/Theme.h"
#include "ui/kit/VisibilityTimerHooks.h"

DelayTerminalUI::DelayTerminalUI() : StandInPanel ("DELAY", Theme::delayAccent) {}

void DelayTerminalUI::setBindings (const DelayPanelBindings& b)
{
    bindings = b;
}

void DelayTerminalUI::setChainOrder (const int (&order)[6])
{
    std::copy (std::begin (order), std::end (order), chainOrder.begin());
}

void DelayTerminalUI::showNameDialog (bool rename, const juce::String& name)
{
    popupState.nameEditing = true;
    nameBoxRename = rename;
    nameBoxName = name;
    repaint();
}

void DelayTerminalUI::reloadUserPresets()
{
    userPresetNames = getUserPresetNames ? getUserPresetNames() : juce::StringArray();
}

void DelayTerminalUI::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

void DelayTerminalUI::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}
