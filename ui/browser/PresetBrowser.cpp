#include "ui/browser/PresetBrowser.h"

PresetBrowser::PresetBrowser (QuarnelleAudioProcessor* p) : StandInPanel ("PRESET BROWSER", juce::Colour (0xff9ee4ff)), processor (p) {}

std::map<juce::String, juce::Image>& PresetBrowser::categoryArtCache()
{
    static std::map<juce::String, juce::Image> cache;
    return cache;
}

void PresetBrowser::open()
{
    setVisible (true);
    toFront (true);
}

void PresetBrowser::mouseDown (const juce::MouseEvent& e)
{
    if (routeDialogClick && routeDialogClick (e.getPosition()))
        return;
}
