#include "ui/editor/EditorChrome.h"

#include "ui/kit/ThemeFonts.h"

MasterStrip::MasterStrip (QuarnelleAudioProcessor* p) : StandInPanel ("MIX  OUTPUT", juce::Colour (0xff9ee4ff)), processor (p) {}

TipBar::TipBar() : StandInPanel ({}, juce::Colour (0xff9ee4ff))
{
    setInterceptsMouseClicks (false, false);
}

void TipBar::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (2.0f);
    g.setColour (juce::Colour (0xc00a0d16));
    g.fillRoundedRectangle (area, 8.0f);
    g.setColour (accent.withAlpha (0.35f));
    g.drawRoundedRectangle (area, 8.0f, 1.0f);

    auto text = area.reduced (12.0f, 8.0f).toNearestInt();
    g.setColour (accent);
    g.setFont (getThemeFont (10.0f, true));
    g.drawFittedText (tipTitle, text.removeFromTop (18), juce::Justification::centredLeft, 1);
    g.setColour (juce::Colour (0xffc8d6e8));
    g.setFont (getThemeFont (8.5f, false));
    g.drawFittedText (tipBody, text, juce::Justification::topLeft, 2);
}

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
