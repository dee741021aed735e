// The MOOD/CHOP preset bar, its PRESET LIBRARY overlay and the name box. The painters also store
// the rectangles the mouse code tests.
#include "ui/pages/mood/MoodPresetBar.h"

#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/library/EngineLibraryOverlayPainting.h"
#include "ui/library/Favourites.h"
#include "ui/library/PresetNameDialogPainting.h"

#include <cmath>

namespace
{
constexpr float barHeight = 30.0f;

float barTextWidth (const juce::Font& font, const juce::String& text)
{
    return std::ceil (font.getStringWidthFloat (text));
}

// The arrow is 7 wide and 10 high whatever the size of r, which gives just the centre it is placed
// around.
void drawTriangle (juce::Graphics& g, juce::Rectangle<float> r, bool left, juce::Colour colour)
{
    const auto cx = r.getCentreX(), cy = r.getCentreY();
    juce::Path p;
    if (left)
        p.addTriangle (cx + 3.0f, cy - 5.0f, cx + 3.0f, cy + 5.0f, cx - 4.0f, cy);
    else
        p.addTriangle (cx - 3.0f, cy - 5.0f, cx - 3.0f, cy + 5.0f, cx + 4.0f, cy);
    g.setColour (colour);
    g.fillPath (p);
}

} // namespace

void MoodPresetBar::paint (juce::Graphics& g)
{
    // Both painters below read names, counts and indices from library, so this runs before either
    // of them; called between the two, it could leave bar and overlay showing different states.
    // The name box comes last to lie over both.
    library.followProcessor();
    paintBar (g);
    paintPresetLibrary (g);
    if (nameBox.open)
        paintNameDialog (g);
}

void MoodPresetBar::paintBar (juce::Graphics& g)
{
    barWidth = 330;
    const auto hue = accentColour.getHue();
    // The accent gives the hue alone; each tint keeps its own saturation and brightness, so the
    // three stay distinct from one another.
    const auto c1 = juce::Colour (0xff5fd0ff).withHue (hue), c2 = juce::Colour (0xff00d4ff).withHue (hue),
               c3 = juce::Colour (0xffb8f0ff).withHue (hue);
    const auto w = (float) barWidth;

    g.setColour (c2.withBrightness (0.16f).withAlpha (0.25f + 0.09f * std::sin (2.0f * clock)));
    g.fillRoundedRectangle (0.0f, 0.0f, w, barHeight, 4.0f);

    auto captionFont = getThemeFont (11.0f, true);
    captionFont.setExtraKerningFactor (0.18f);
    const auto captionWidth = barTextWidth (captionFont, "PRESET");
    g.setFont (captionFont);
    g.setColour (c1.withAlpha (0.78f));
    g.drawText ("PRESET", juce::Rectangle<float> (21.0f, 0.0f, captionWidth + 6.0f, barHeight), juce::Justification::centredLeft, false);

    // The layout runs on from the measured caption: with a caption 60 wide the arrows start at
    // 93.4 and 114.4, the separator stands at 138.4 and the name begins at 147.4. The rectangles
    // span the full bar height, well beyond the triangles drawn in them.
    previousButton = { captionWidth + 33.4f, 0.0f, 20.0f, barHeight };
    nextButton = previousButton.translated (21.0f, 0.0f);
    const auto breathe = 0.8f + 0.1f * std::sin (clock);
    for (auto [button, flash, left] : { std::tuple { previousButton, previousFlash, true }, std::tuple { nextButton, nextFlash, false } })
    {
        // A flash lasts 0.18 on clock's scale from the stored time. The lower bound keeps a stored
        // time that is ahead of clock from lighting the arrow.
        const bool flashing = clock - flash >= 0.0f && clock - flash < 0.18f;
        if (flashing)
        {
            g.setColour (c2.withAlpha (0.25f));
            g.fillRoundedRectangle (button.withSizeKeepingCentre (18.0f, 18.0f), 3.0f);
        }
        drawTriangle (g, button, left, c3.withAlpha (flashing ? 1.0f : breathe));
    }

    const auto separatorX = nextButton.getX() + 24.0f;
    g.setColour (c1.withAlpha (0.35f));
    g.fillRect (separatorX, 7.0f, 1.0f, 16.0f);

    const auto counterFont = getThemeFont (10.0f, true);
    const auto counter = library.counterText();
    const auto counterWidth = barTextWidth (counterFont, counter);
    g.setFont (counterFont);
    g.setColour (c3.withAlpha (0.62f));
    // The counter's right edge is fixed at 322, 8 inside the bar, so a longer text grows to the
    // left and takes its room from the name.
    g.drawText (counter, juce::Rectangle<float> (322.0f - counterWidth, 0.0f, counterWidth, barHeight), juce::Justification::centredRight, false);

    const auto nameX = separatorX + 9.0f;
    // The name ends 19 before the counter. With the name at 147.4 and a counter 30 wide that
    // leaves 125.6; the floor of 20 keeps the width positive when the counter is very wide.
    const auto nameWidth = juce::jmax (20.0f, 322.0f - counterWidth - 19.0f - nameX);
    nameArea = { nameX - 6.0f, 0.0f, w - (nameX - 6.0f), barHeight };
    const auto name = library.barName();
    const auto nameFont = getThemeFont (13.0f, true);
    {
        juce::Graphics::ScopedSaveState save (g);
        const juce::Rectangle<float> nameBounds (nameX, 0.0f, nameWidth, barHeight);
        g.reduceClipRegion (nameBounds.getSmallestIntegerContainer());
        const bool tooWide = barTextWidth (nameFont, name) > nameWidth;
        if (tooWide)
            g.setGradientFill ({ c3, nameX + nameWidth - 26.0f, 0.0f, c3.withAlpha (0.0f), nameX + nameWidth, 0.0f, false });
        else
            g.setColour (c3);
        g.setFont (nameFont);
        // The box is widened to the whole text because drawText leaves out glyphs that don't fit.
        // The clip set above does the cutting, at the point where the fade has reached zero.
        g.drawText (name, nameBounds.withWidth (juce::jmax (nameWidth, barTextWidth (nameFont, name))), juce::Justification::centredLeft, false);
    }

    juce::ColourGradient line (c2.withAlpha (0.0f), 0.0f, 0.0f, c2.withAlpha (0.0f), w, 0.0f, false);
    line.addColour (0.5, accentColour.withAlpha (0.8f));
    g.setGradientFill (line);
    g.fillRect (0.0f, barHeight, w, 1.0f);
}

void MoodPresetBar::paintPresetLibrary (juce::Graphics& g)
{
    const auto hue = accentColour.getHue();
    const EngineLibraryOverlay::Style style { EngineLibraryOverlay::Look::harmonic, juce::Colour (0xff00d4ff).withHue (hue),
                                              juce::Colour (0xff5fd0ff).withHue (hue), juce::Colour (0xffb8f0ff).withHue (hue) };
    EngineLibraryOverlay::Input in;
    in.origin = { 0, (int) barHeight };
    in.openness = libraryProgress;
    // The clamp keeps a tab number out of range from reading past tabNames.
    in.tabCaption = [] (int tab) { return MoodPresetLibrary::tabNames[juce::jlimit (0, MoodPresetLibrary::numTabs - 1, tab)]; };
    in.selectedTab = library.selectedTab;
    in.list = buildPresetLibraryList();
    in.displayName = [this] (int entry) { return library.displayName (entry); };
    in.isFavourite = [tag = juce::String (library.engineTag())] (const juce::String& name) { return isFavourite (tag.toRawUTF8(), name); };
    in.currentEntry = library.currentIndex;
    in.nameWithoutEntry = library.barName();
    in.factoryCount = library.factoryNames().size();
    in.total = library.totalCount();
    in.scrollOffset = library.scrollOffset;
    in.hoveredRow = hoverRow;

    const auto painted = paintEngineLibraryOverlay (g, style, in, libraryOpen);
    areas = painted.areas;
    scrollBar = painted.scrollBar;
    visibleRowCount = painted.visibleRows;
    listHeight = painted.listHeight;
    // Taken back only from a drawn overlay, so a frame that draws none leaves the list where it
    // was scrolled.
    if (painted.drawn)
        library.scrollOffset = painted.scrollOffset;
}

void MoodPresetBar::paintNameDialog (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (140.0f / 255.0f));
    auto centre = getLocalBounds().getCentre();
    // The card is centred on the parent when there is one, not on the narrow bar, and the point is
    // converted to this component's coordinates because g draws in them.
    if (auto* parent = getParentComponent())
        centre = getLocalPoint (parent, parent->getLocalBounds().getCentre());
    nameBox.box = juce::Rectangle<float> ((float) PresetNameDialog::cardWidth, (float) PresetNameDialog::cardHeight).withCentre (centre.toFloat());

    const auto asking = nameBox.overwritePending;
    const auto texts = PresetNameDialog::textsFor (nameBox.mode == PresetNameBoxLogic::Mode::rename, asking);
    const auto drawn = drawPresetNameDialog (g, nameBox.box.toNearestInt(), Theme::moodAccent, "MOOD", texts.title, texts.confirm,
                                             asking, nameBox.pendingName, clock);
    nameBox.confirmButton = drawn.confirm.toFloat();
    nameBox.cancelButton = drawn.cancel.toFloat();
    if (nameBox.editor != nullptr)
    {
        // While the overwrite question stands, the editor is hidden and keeps its last bounds;
        // afterwards it is placed on the drawn name field again.
        nameBox.editor->setVisible (! asking);
        if (! asking)
            nameBox.editor->setBounds (drawn.name);
    }
}
