/*
 * Draws twelve equal cells and turns a press on one into a toggle of that pitch class in the
 * processor. Hit test and painting both work from the whole-pixel cellWidth(), so a press lands on
 * the cell drawn under it. A press changes the processor first, then tells the host and the owner,
 * and repaints last.
 */
#include "ui/pages/harmonic/HarmScaleNoteBar.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmSeqGridGeometry.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPaint.h"

HarmScaleNoteBar::HarmScaleNoteBar (QuarnelleAudioProcessor* p) : processor (p) {}

int HarmScaleNoteBar::cellAtX (int x) const noexcept
{
    // At a width of 250 the cells are 20 px wide: x = 130 gives cell 6, and the 10 px left over on
    // the right count as cell 11. The width is tested before it divides.
    const int cw = cellWidth();
    return cw <= 0 ? -1 : juce::jlimit (0, 11, x / cw);
}

void HarmScaleNoteBar::mouseDown (const juce::MouseEvent& e)
{
    const int cell = cellAtX (e.x);
    if (cell < 0 || processor == nullptr)
        return;

    processor->toggleHarmonicScaleNote (cell);
    processor->notifyHostOfStateChange();
    if (onChange)
        onChange();
    repaint();
}

void HarmScaleNoteBar::paint (juce::Graphics& g)
{
    using harmonic_paint::at;
    using harmonic_paint::displayColour;

    const int cw = cellWidth(), h = getHeight();
    // No cell has index -1, so without a processor or the parameter no cell is outlined.
    int key = -1;
    if (processor != nullptr)
        if (auto* value = processor->apvts.getRawParameterValue (ParamID::harmKey))
            key = (int) value->load();

    g.setFont (harmonic_paint::font (juce::jmin ((float) h * 0.5f, 11.0f), false));
    for (int i = 0; i < 12; ++i)
    {
        const bool enabled = processor != nullptr && processor->harmScaleToggles[(size_t) i];
        const float x = (float) (i * cw);
        const auto cell = juce::Rectangle<float> (x + 1.0f, 1.0f, (float) cw - 2.0f, (float) h - 2.0f);
        if (enabled)
            g.setColour (at (colour, i == key ? 0.8f : 0.55f));
        else if (harm_grid::isBlackKeyPitchClass (i))
            g.setColour (displayColour (juce::Colour (0xff0e0e1a)));
        else
            g.setColour (at (juce::Colour (0xff1a1a2e), 0.6f));
        g.fillRoundedRectangle (cell, 3.0f);

        if (i == key)
        {
            g.setColour (at (juce::Colour (0xffe6f7ff), enabled ? 0.5f : 0.2f));
            g.drawRoundedRectangle (x + 1.5f, 1.5f, (float) cw - 3.0f, (float) h - 3.0f, 3.0f, 1.0f);
        }

        g.setColour (enabled ? at (juce::Colour (0xffe6f7ff), 0.9f) : at (juce::Colour (0xff3a7aaa), 0.4f));
        g.drawText (harmonic_names::keyName (i), juce::Rectangle<float> (x, 0.0f, (float) cw, (float) h), juce::Justification::centred, false);
    }

    g.setColour (at (juce::Colour (0xff1e5b8f), 0.2f));
    g.drawRect (getLocalBounds(), 1);
}
