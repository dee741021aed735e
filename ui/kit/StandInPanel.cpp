/*
 * Paints a titled rounded panel, either directly or by way of a kept picture. At a pixel scale of
 * 1, with keepsPicture set, the picture is remade if the size, title or accent has changed, then
 * laid over the target; otherwise it is dropped and the panel drawn afresh. Both routes use the
 * same drawing function.
 */
#include "ui/kit/StandInPanel.h"

#include "ui/kit/ThemeFonts.h"

void paintStandInPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, juce::Colour accent)
{
    if (area.getWidth() < 2.0f || area.getHeight() < 2.0f)
        return;

    const auto box = area.reduced (1.0f);
    const auto corner = juce::jmin (10.0f, box.getHeight() * 0.3f);
    g.setColour (juce::Colour (0xf00a0d16));
    g.fillRoundedRectangle (box, corner);
    g.setColour (accent.withAlpha (0.55f));
    g.drawRoundedRectangle (box, corner, 1.2f);

    // A panel 20 high has a box of 18, so a title height of 9 and a font of 7.2.
    const auto titleHeight = juce::jlimit (8.0f, 16.0f, box.getHeight() * 0.5f);
    g.setColour (accent.brighter (0.4f));
    g.setFont (getThemeFont (titleHeight * 0.8f, true));
    g.drawFittedText (title, box.withHeight (juce::jmin (box.getHeight(), titleHeight * 2.2f)).toNearestInt().reduced (6, 0),
                      juce::Justification::centred, 1);
}

void StandInPanel::paint (juce::Graphics& g)
{
    if (! keepsPicture || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || getWidth() < 1 || getHeight() < 1)
    {
        // An empty picture has no width, so it cannot pass for current and the next paint at scale
        // 1 makes a new one.
        picture = {};
        pictureShade.forget();
        paintStandInPanel (g, getLocalBounds().toFloat(), title, accent);
        return;
    }
    if (! pictureIsCurrent())
        makePicture();
    pictureShade.layKept (g, picture);
}

bool StandInPanel::pictureIsCurrent() const
{
    return picture.getWidth() == getWidth() && picture.getHeight() == getHeight() && pictureTitle == title && pictureAccent == accent;
}

void StandInPanel::makePicture()
{
    picture = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
    {
        // The inner block ends this Graphics before the picture is used.
        juce::Graphics pg (picture);
        paintStandInPanel (pg, getLocalBounds().toFloat(), title, accent);
    }
    pictureTitle = title;
    pictureAccent = accent;
    pictureShade.forget();
}

void StandInPanel::preparePicture()
{
    if (! keepsPicture || getWidth() < 1 || getHeight() < 1 || pictureIsCurrent())
        return;
    makePicture();
    pictureShade.keepAhead (picture, picture.getBounds());
}
