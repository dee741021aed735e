#include "ui/editor/EditorChrome.h"

#include "ui/kit/ThemeFonts.h"

EngineOffOverlay::EngineOffOverlay() : StandInPanel ("ENGINE OFF", juce::Colour (0xff9aa4b4)) {}

void EngineOffOverlay::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

ResizeGrip::ResizeGrip()
{
    setInterceptsMouseClicks (false, false);
}

void ResizeGrip::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0x809ee4ff));
    const auto w = (float) getWidth(), h = (float) getHeight();
    for (int i = 1; i <= 3; ++i)
    {
        const auto d = (float) i * 6.0f;
        g.drawLine (w - d, h - 3.0f, w - 3.0f, h - d, 1.2f);
    }
}

void DynIndicator::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (colour.withAlpha (0.25f + 0.75f * juce::jlimit (0.0f, 1.0f, level)));
    g.fillEllipse (area);
}

VeilOverlay::VeilOverlay()
{
    setInterceptsMouseClicks (false, false);
}

void VeilOverlay::paint (juce::Graphics& g)
{
    g.fillAll (colour.withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, amount)));
}
