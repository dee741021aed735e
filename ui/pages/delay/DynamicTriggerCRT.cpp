#include "ui/pages/delay/DynamicTriggerCRT.h"

#include "ui/kit/Theme.h"
#include "ui/pages/StandInPanel.h"

void DynamicTriggerCRT::paint (juce::Graphics& g)
{
    paintStandInPanel (g, getLocalBounds().toFloat(), "DYNAMIC TRIGGER", Theme::delayAccent);
}
