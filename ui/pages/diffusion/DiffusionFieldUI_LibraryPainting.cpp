// The diffusion page's preset bar, library overlay and name box. The painters also store the
// rectangles the mouse code tests.
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/library/EngineLibraryOverlayPainting.h"
#include "ui/library/Favourites.h"
#include "ui/library/PresetNameDialogPainting.h"

namespace
{
// Also the colour of the bar's preset name while the library is open or the pointer is over the
// name.
constexpr juce::uint32 lightTint = 0xfff5e0f2;
// The page's own ground, under the library's translucent frame.
constexpr juce::uint32 libraryGround = 0xff050008;

// The extra kerning is a share of the font height, so 0.18 at 11 px adds about 2 px after each
// letter. Widths for text in this font have to be measured with it, as paintPresetBar() does for
// the caption.
juce::Font kernedCaptionFont()
{
    auto f = getThemeFont (11.0f, true);
    f.setExtraKerningFactor (0.18f);
    return f;
}

// Drops characters from the end, adding "...", until the text fits (two characters at least stay).
juce::String fitWithEllipsis (const juce::String& text, const juce::Font& font, float width)
{
    if (font.getStringWidthFloat (text) <= width)
        return text;
    auto base = text;
    // The dots are measured along with the shortened text, so it is the string handed back that is
    // compared with the width.
    while (base.length() >= 2 && font.getStringWidthFloat (base + "...") > width)
        base = base.dropLastCharacters (1);
    return base + "...";
}

void drawArrow (juce::Graphics& g, juce::Rectangle<float> r, bool left, juce::Colour colour)
{
    // The tip lies 4.34 px from the centre and the base 3.1 px on the other side, making a
    // triangle 7.44 px wide and 12.4 px high whatever the size of the rectangle. The rectangle is
    // the larger area that takes the mouse.
    const auto cx = r.getCentreX(), cy = r.getCentreY();
    juce::Path p;
    if (left)
        p.addTriangle (cx + 3.1f, cy - 6.2f, cx + 3.1f, cy + 6.2f, cx - 4.34f, cy);
    else
        p.addTriangle (cx - 3.1f, cy - 6.2f, cx - 3.1f, cy + 6.2f, cx + 4.34f, cy);
    g.setColour (colour);
    g.fillPath (p);
}

// Rounded up to a whole pixel, so a box built from the width does not fall a fraction short of its
// text.
float libraryTextWidth (const juce::Font& font, const juce::String& text)
{
    return std::ceil (font.getStringWidthFloat (text));
}
} // namespace

// Lays the bar out from both ends towards the middle: caption and previous arrow from the left,
// counter and next arrow from the right, and the name in what is left. Each stored rectangle is
// set before its hover test, so the highlight follows this paint's geometry.
void DiffusionFieldUI::paintPresetBar (juce::Graphics& g, juce::Rectangle<float> b)
{
    const auto accentC = getAccentColour();
    g.setColour (juce::Colour (0xff0f0414));
    g.fillRoundedRectangle (b, 4.0f);
    g.setColour (accentC.withAlpha (0.5f));
    g.drawRoundedRectangle (b, 4.0f, 1.0f);

    const auto captionFont = kernedCaptionFont();
    const auto captionWidth = libraryTextWidth (captionFont, "PRESET");
    g.setFont (captionFont);
    g.setColour (accentC.withAlpha (242.0f / 255.0f));
    g.drawText ("PRESET", juce::Rectangle<float> (b.getX() + 8.0f, b.getY(), captionWidth + 4.0f, b.getHeight()),
                juce::Justification::centredLeft, false);

    const auto counterFont = getThemeFont (11.0f, true);
    // The box is measured on a fixed sample rather than the counter's own text, so the next arrow
    // does not shift as the digits change.
    const auto counterBox = libraryTextWidth (counterFont, "00/00");
    const auto counterX = b.getRight() - 8.0f - counterBox;
    g.setFont (counterFont);
    g.setColour (accentC.withAlpha (199.0f / 255.0f));
    g.drawText (DiffusionLibrary::counterText (userSlots, presetLibrary.current),
                juce::Rectangle<float> (counterX, b.getY(), counterBox + 3.0f, b.getHeight()), juce::Justification::centredRight, false);

    // The caption starts 8 px into the bar, so an offset of 16 px leaves 8 px between it and the
    // arrow. The next arrow keeps the same gap to the counter: 25 px back, less its width of 17.
    barPrevious = { b.getX() + captionWidth + 16.0f, b.getY(), 17.0f, b.getHeight() };
    barNext = { counterX - 25.0f, b.getY(), 17.0f, b.getHeight() };
    drawArrow (g, barPrevious, true, accentC.withAlpha (barPrevious.contains (mouse) ? 1.0f : 0.8f));
    drawArrow (g, barNext, false, accentC.withAlpha (barNext.contains (mouse) ? 1.0f : 0.8f));

    // The name keeps 5 px from both arrows. With the arrows' left edges 200 px apart it is 173 px
    // wide and runs from 22 to 195. The floor of 30 px applies when the bar is too narrow for
    // that.
    barName = { barPrevious.getX() + 22.0f, b.getY(), juce::jmax (30.0f, barNext.getX() - barPrevious.getX() - 27.0f), b.getHeight() };
    const auto name = barPresetName();
    const auto nameFont = getThemeFont (13.5f, true);
    g.setFont (nameFont);
    g.setColour (libraryOpen || barName.contains (mouse) ? juce::Colour (lightTint) : accentC.interpolatedWith (juce::Colours::white, 0.55f));
    g.drawText (fitWithEllipsis (name, nameFont, barName.getWidth()), barName, juce::Justification::centred, false);
}

// Empty when the library is closed and its fade has run out. paint() cuts this area out of the
// page and paintPresetLibrary() fills it, so both must ask with the same bar and the same
// openness, or a gap or an overlap would appear.
juce::Rectangle<int> DiffusionFieldUI::libraryBounds (juce::Rectangle<float> bar, float openness) const
{
    if (! (openness > 0.001f || libraryOpen))
        return {};
    auto x = (int) bar.getX();
    // A library that would end within 30 px of the page's right edge starts 350 px from that edge
    // instead. On a page 340 px wide that gives -10, and the lower limit of 8 below takes over.
    if (x + EngineLibraryOverlay::width > getWidth() - 30)
        x = getWidth() - 350;
    const auto top = (int) bar.getBottom();
    return { juce::jmax (8, x), top, EngineLibraryOverlay::width, EngineLibraryOverlay::heightFor (top, openness) };
}

// Runs on each paint, open or not. It gathers the page's preset state into one input, lets the
// shared painter draw it, and keeps the returned areas and sizes for the mouse code.
void DiffusionFieldUI::paintPresetLibrary (juce::Graphics& g, juce::Rectangle<float> bar)
{
    const auto accentC = getAccentColour();
    const EngineLibraryOverlay::Style style { EngineLibraryOverlay::Look::texture, accentC,
                                              accentC.interpolatedWith (juce::Colours::white, 2.0f / 7.0f), juce::Colour (lightTint) };
    const auto bounds = libraryBounds (bar, libraryFade);
    const auto current = presetLibrary.current.entry();
    // The page leaves the library's area unpainted: its own ground covers it whole, so no frame of the
    // field beneath can show through or cut it.
    g.setColour (juce::Colour (libraryGround));
    g.fillRect (bounds);

    EngineLibraryOverlay::Input in;
    in.origin = bounds.getPosition();
    in.openness = libraryFade;
    // The clamp keeps the lookup inside tabNames whatever index the painter asks for.
    in.tabCaption = [] (int tab) { return DiffusionLibrary::tabNames[juce::jlimit (0, DiffusionLibrary::numTabs - 1, tab)]; };
    in.selectedTab = presetLibrary.selectedTab;
    in.list = buildPresetLibraryList();
    in.displayName = [this] (int entry) { return getPresetDisplayName (entry); };
    in.isFavourite = [] (const juce::String& name) { return isFavourite (DiffusionLibrary::favouriteTag, name); };
    in.currentEntry = current;
    in.nameWithoutEntry = barPresetName();
    in.factoryCount = DiffusionSlots::firstUserEntry;
    // Entries run to the last slot whether or not the slots between are filled; with no current
    // preset the footer names none.
    in.total = current >= 0 ? DiffusionSlots::firstUserEntry + numUserSlots : 0;
    in.scrollOffset = presetLibrary.scrollOffset;
    in.hoveredRow = hoverRow;

    const auto painted = paintEngineLibraryOverlay (g, style, in, libraryOpen);
    libraryAreas = painted.areas;
    libraryScroll = painted.scrollBar;
    visibleRowCount = painted.visibleRows;
    listHeight = painted.listHeight;
    // The painter hands back the scroll offset it used. It is taken over only if something was
    // drawn, so painting a closed library leaves the stored position as it was.
    if (painted.drawn)
        presetLibrary.scrollOffset = painted.scrollOffset;
}

// Dims the whole page, then draws the card and keeps its rectangles as floats for the mouse code.
// The name itself is typed in a separate editor component, which is placed over the field the card
// painter reports.
void DiffusionFieldUI::paintNameDialog (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (140.0f / 255.0f));
    const auto& box = presetLibrary.nameBox;
    const auto card = PresetNameDialog::cardBounds (getWidth(), getHeight());
    nameBoxBounds = card.toFloat();
    // Renaming asks in the words of a save.
    const auto texts = PresetNameDialog::textsFor (false, box.overwritePending);
    const auto drawn = drawPresetNameDialog (g, card, getAccentColour(), "DIFFUSION", texts.title, texts.confirm, box.overwritePending,
                                             box.pendingName, clock);
    nameConfirmButton = drawn.confirm.toFloat();
    nameCancelButton = drawn.cancel.toFloat();
    // The editor may not exist, and then the card is drawn without it. While the overwrite
    // question stands there is nothing to type, so the editor is hidden and keeps its old bounds.
    if (nameEditor != nullptr)
    {
        nameEditor->setVisible (! box.overwritePending);
        if (! box.overwritePending)
            nameEditor->setBounds (drawn.name);
    }
}
