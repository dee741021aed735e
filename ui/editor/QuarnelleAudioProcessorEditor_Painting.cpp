// The editor's own painting. Until the main page's night sky and cards land, a plain dark page
// with the engine cards as titled panels in the user's order.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"

namespace
{
const char* const engineNames[] { "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC", "MOOD" };
constexpr int cardCentres[] { 139, 294, 449, 604, 759 };
} // namespace

void QuarnelleAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff05070d));

    g.setColour (juce::Colour (0xffd8e6ff));
    g.setFont (getThemeFont (26.0f, true));
    g.drawText ("QUARNELLE", juce::Rectangle<int> (40, 14, 400, 40), juce::Justification::centredLeft);

    if (page.currentEngine >= 0)
    {
        g.setColour (juce::Colour (0xff0a0f1c));
        g.fillRect (page.pageBounds.expanded (8.0f));
        paintSwitchSlide (g);
        return;
    }

    for (size_t slot = 0; slot < cards.cardOrder.size(); ++slot)
    {
        const auto engine = (size_t) cards.cardOrder[slot];
        const juce::Rectangle<int> card (cardCentres[slot] - 70, 200, 140, 210);
        cards.cardBounds[slot] = card;
        paintStandInPanel (g, card.toFloat(), engineNames[engine], Theme::engineAccents[engine]);
    }
}

// The two page snapshots sliding past each other while a switch runs.
void QuarnelleAudioProcessorEditor::paintSwitchSlide (juce::Graphics& g)
{
    const auto& s = switching;
    if (s.pageSwitching == 0 || ! s.switchFromImage.isValid() || ! s.switchToImage.isValid())
        return;

    const float t = s.switchProgress, eased = t * t * (3.0f - 2.0f * t);
    const auto area = s.switchArea;
    const int shift = juce::roundToInt (eased * (float) area.getWidth()) * s.switchDirection;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);
    g.drawImage (s.switchFromImage, area.translated (-shift, 0).toFloat());
    g.drawImage (s.switchToImage, area.translated (s.switchDirection * area.getWidth() - shift, 0).toFloat());
}
