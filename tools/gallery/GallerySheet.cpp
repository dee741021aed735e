/*
 * Paints a gallery sheet's backdrop, title and cell panels beneath the widgets, and the captions
 * above them. Both passes read the list that addCell fills, so a cell has to be added before
 * painting to appear.
 */
#include "GallerySheet.h"

#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"

void GallerySheet::paint (juce::Graphics& g)
{
    // Roughly the editor's own backdrop, so widgets are judged where they will live.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff070b14), 0.0f, juce::Colour (0xff0b1222),
                                                       (float) getHeight()));
    g.fillAll();

    g.setColour (Theme::iceText.withAlpha (0.85f));
    g.setFont (getThemeFont (12.0f, true));
    g.drawText (title.toUpperCase(), 16, 8, getWidth() - 32, 22, juce::Justification::centredLeft, true);
    g.setColour (Theme::steelBlue.withAlpha (0.35f));
    g.fillRect (16, 32, getWidth() - 32, 1);

    for (const auto& caption : captions)
    {
        g.setColour (juce::Colours::white.withAlpha (0.025f));
        g.fillRoundedRectangle (caption.area.toFloat().reduced (3.0f), 6.0f);
    }
}

// Runs after the child widgets have painted, so none of them can cover a caption.
void GallerySheet::paintOverChildren (juce::Graphics& g)
{
    g.setFont (getThemeFontPlain (10.5f, false));

    for (const auto& caption : captions)
    {
        g.setColour (Theme::steelBlue.brighter (0.4f).withAlpha (0.9f));
        g.drawText (caption.text, caption.area.withHeight (captionHeight).reduced (6, 0).translated (0, 4),
                    juce::Justification::centredLeft, true);
    }
}

juce::Rectangle<int> GallerySheet::addCell (juce::Rectangle<int> cell, const juce::String& caption)
{
    captions.push_back ({ cell, caption });
    // The strip cut off the top matches the caption, which is drawn 4 pixels down. A cell 136
    // pixels wide leaves 124 for its widget.
    return cell.withTrimmedTop (captionHeight + 4).reduced (6, 4);
}
