// The diffusion page's preset bar, library overlay and name box. The painters also store the
// rectangles the mouse code tests.
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/library/FavouriteStar.h"
#include "ui/library/Favourites.h"
#include "ui/library/FolderIcon.h"
#include "ui/library/LibraryScrolling.h"

namespace
{
constexpr juce::uint32 lightTint = 0xfff5e0f2;
constexpr float overlayWidth = 320.0f, overlayHeight = 232.0f;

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
    while (base.length() >= 2 && font.getStringWidthFloat (base + "...") > width)
        base = base.dropLastCharacters (1);
    return base + "...";
}

void drawArrow (juce::Graphics& g, juce::Rectangle<float> r, bool left, juce::Colour colour)
{
    const auto cx = r.getCentreX(), cy = r.getCentreY();
    juce::Path p;
    if (left)
        p.addTriangle (cx + 3.1f, cy - 6.2f, cx + 3.1f, cy + 6.2f, cx - 4.34f, cy);
    else
        p.addTriangle (cx - 3.1f, cy - 6.2f, cx - 3.1f, cy + 6.2f, cx + 4.34f, cy);
    g.setColour (colour);
    g.fillPath (p);
}

// Stand-in until the shared name-box painter lands.
struct NameDialogAreas
{
    juce::Rectangle<int> textField, confirm, cancel;
};
NameDialogAreas drawPresetNameDialog (juce::Graphics& g, juce::Rectangle<int> box, juce::Colour accent, const juce::String& caption,
                                      const juce::String& title, const juce::String& button, bool asking, const juce::String& pending)
{
    g.setColour (juce::Colour (0xf00c0812));
    g.fillRoundedRectangle (box.toFloat(), 8.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (box.toFloat(), 8.0f, 1.0f);
    g.setFont (getThemeFont (10.0f, true));
    g.drawText (caption, box.withHeight (24).reduced (14, 0), juce::Justification::centredLeft);
    g.setFont (getThemeFont (13.0f, true));
    g.setColour (juce::Colours::white);
    g.drawText (title, box.withTrimmedTop (24).withHeight (24).reduced (14, 0), juce::Justification::centredLeft);
    NameDialogAreas a;
    a.textField = { box.getX() + 16, box.getY() + 66, box.getWidth() - 32, 28 };
    if (asking)
        g.drawFittedText ("\"" + pending + "\" already exists.\nOverwrite it?", a.textField.withHeight (40), juce::Justification::centredLeft, 2);
    else
    {
        g.setColour (accent.withAlpha (0.4f));
        g.drawRect (a.textField);
    }
    a.confirm = { box.getX() + 16, box.getBottom() - 44, 130, 28 };
    a.cancel = { box.getRight() - 146, box.getBottom() - 44, 130, 28 };
    g.setColour (accent);
    g.drawRect (a.confirm);
    g.drawText (button, a.confirm, juce::Justification::centred);
    g.drawRect (a.cancel);
    g.drawText ("CANCEL", a.cancel, juce::Justification::centred);
    return a;
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    return std::ceil (font.getStringWidthFloat (text));
}
} // namespace

void DiffusionFieldUI::paintPresetBar (juce::Graphics& g, juce::Rectangle<float> b)
{
    const auto accentC = getAccentColour();
    g.setColour (juce::Colour (0xff0f0414));
    g.fillRoundedRectangle (b, 4.0f);
    g.setColour (accentC.withAlpha (0.5f));
    g.drawRoundedRectangle (b, 4.0f, 1.0f);

    const auto captionFont = kernedCaptionFont();
    const auto captionWidth = textWidth (captionFont, "PRESET");
    g.setFont (captionFont);
    g.setColour (accentC.withAlpha (242.0f / 255.0f));
    g.drawText ("PRESET", juce::Rectangle<float> (b.getX() + 8.0f, b.getY(), captionWidth + 4.0f, b.getHeight()),
                juce::Justification::centredLeft, false);

    const auto counterFont = getThemeFont (11.0f, true);
    const auto counterBox = textWidth (counterFont, "00/00");
    const auto counterX = b.getRight() - 8.0f - counterBox;
    g.setFont (counterFont);
    g.setColour (accentC.withAlpha (199.0f / 255.0f));
    g.drawText (DiffusionLibrary::counterText (userSlots, presetLibrary.current),
                juce::Rectangle<float> (counterX, b.getY(), counterBox + 3.0f, b.getHeight()), juce::Justification::centredRight, false);

    barPrevious = { b.getX() + captionWidth + 16.0f, b.getY(), 17.0f, b.getHeight() };
    barNext = { counterX - 25.0f, b.getY(), 17.0f, b.getHeight() };
    drawArrow (g, barPrevious, true, accentC.withAlpha (barPrevious.contains (mouse) ? 1.0f : 0.8f));
    drawArrow (g, barNext, false, accentC.withAlpha (barNext.contains (mouse) ? 1.0f : 0.8f));

    barName = { barPrevious.getX() + 22.0f, b.getY(), juce::jmax (30.0f, barNext.getX() - barPrevious.getX() - 27.0f), b.getHeight() };
    const auto entry = presetLibrary.current.entry();
    const auto name = entry >= 0 ? getPresetDisplayName (entry) : juce::String ("--");
    const auto nameFont = getThemeFont (13.5f, true);
    g.setFont (nameFont);
    g.setColour (libraryOpen || barName.contains (mouse) ? juce::Colour (lightTint) : accentC.interpolatedWith (juce::Colours::white, 0.55f));
    g.drawText (fitWithEllipsis (name, nameFont, barName.getWidth()), barName, juce::Justification::centred, false);
}

void DiffusionFieldUI::paintPresetLibrary (juce::Graphics& g, juce::Rectangle<float> bar)
{
    if (libraryFade <= 0.001f && ! libraryOpen)
    {
        // Nothing drawn, nothing to hit.
        libraryAreas = {};
        libraryScroll = {};
        visibleRowCount = 0;
        return;
    }

    const auto t = juce::jlimit (0.0f, 1.0f, libraryFade);
    const auto eased = (3.0f - 2.0f * t) * t * t;
    auto x = bar.getX();
    if (x + overlayWidth > (float) getWidth() - 30.0f)
        x = (float) getWidth() - 350.0f;
    x = juce::jmax (8.0f, x);
    const auto y = bar.getBottom();
    const auto h = (float) (int) (eased * overlayHeight + y) - y;
    const juce::Rectangle<float> area (x, y, overlayWidth, h);
    libraryAreas = {};
    libraryAreas.overlay = area;
    libraryScroll = {};

    const auto accentC = getAccentColour();
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (area.getSmallestIntegerContainer());
        g.setGradientFill ({ accentC.withBrightness (0.11f).withAlpha (0.97f), x, y,
                             accentC.withBrightness (0.045f).withAlpha (0.95f), x, y + overlayHeight, false });
        g.fillRect (area);
        g.setGradientFill ({ juce::Colours::white.withAlpha (0.06f), x, y, juce::Colours::transparentWhite, x, y + 42.0f, false });
        g.fillRect (area.withHeight (42.0f));
        g.setColour (juce::Colours::black.withAlpha (0.05f));
        for (auto ly = y; ly < area.getBottom(); ly += 3.0f)
            g.fillRect (x, ly, overlayWidth, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.2f));
        g.drawRect (area, 1.0f);
        g.setColour (accentC.withAlpha (0.85f));
        const auto r = area.getRight(), bt = area.getBottom();
        constexpr float arm = 12.0f, thick = 1.5f;
        g.fillRect (x, y, arm, thick);
        g.fillRect (x, y, thick, arm);
        g.fillRect (r - arm, y, arm, thick);
        g.fillRect (r - thick, y, thick, arm);
        g.fillRect (x, bt - thick, arm, thick);
        g.fillRect (x, bt - arm, thick, arm);
        g.fillRect (r - arm, bt - thick, arm, thick);
        g.fillRect (r - thick, bt - arm, thick, arm);
    }

    const auto e = juce::jlimit (0.0f, 1.0f, (eased - 0.82f) / 0.18f);
    if (e <= 0.01f)
        return;

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    const auto at = [x, y] (float rx, float ry, float rw, float rh) { return juce::Rectangle<float> (x + rx, y + ry, rw, rh); };
    const auto light = accentC.interpolatedWith (juce::Colours::white, 2.0f / 7.0f);
    const auto fade = [e] (juce::Colour c, float alpha = 1.0f) { return c.withMultipliedAlpha (alpha * e); };

    g.setColour (fade (accentC));
    for (int k = 0; k < 3; ++k)
        g.fillRect (at (12.0f, 9.0f + 4.0f * (float) k, 10.0f, 2.0f));
    g.setFont (getThemeFont (11.0f, true));
    g.setColour (fade (light));
    g.drawText ("PRESET LIBRARY", at (28, 7, 280, 14), juce::Justification::centredLeft, false);
    g.setColour (fade (accentC, 0.4f));
    g.fillRect (at (0, 26, 320, 1));

    g.setFont (getThemeFont (11.0f, false));
    for (int k = 0; k < DiffusionLibrary::numTabs; ++k)
    {
        const auto row = at (0, 32.0f + 20.0f * (float) k, 96, 20);
        libraryAreas.tabs.push_back (row);
        const bool selected = k == presetLibrary.selectedTab;
        if (selected)
        {
            g.setColour (fade (accentC, 0.15f));
            g.fillRect (row);
        }
        g.setColour (fade (selected ? light : accentC, selected ? 1.0f : 0.7f));
        g.drawText ((selected ? "> " : "  ") + juce::String (DiffusionLibrary::tabNames[k]), at (8, 32.0f + 20.0f * (float) k, 88, 20),
                    juce::Justification::centredLeft, false);
    }
    g.setColour (fade (accentC, 0.3f));
    g.fillRect (at (96, 26, 1, 158));

    // The list.
    const auto list = buildPresetLibraryList();
    const auto rows = (int) list.size();
    auto& offset = presetLibrary.scrollOffset;
    offset = LibraryScrolling::clampOffset (offset, rows, listHeight);
    const auto listArea = at (102, 32, 214, (float) listHeight);
    libraryAreas.list = listArea;
    const auto first = LibraryScrolling::firstVisibleRow (offset);
    visibleRowCount = LibraryScrolling::visibleRowCount (rows, offset, listHeight);
    const auto currentEntry = presetLibrary.current.entry();
    {
        juce::Graphics::ScopedSaveState listClip (g);
        g.reduceClipRegion (listArea.getSmallestIntegerContainer());
        g.setFont (getThemeFont (12.0f, false));
        for (int k = 0; k < visibleRowCount; ++k)
        {
            const auto entry = list[(size_t) (first + k)];
            const auto top = (float) LibraryScrolling::rowTop (32, offset, k);
            const auto rowBounds = at (104, top, 208, 19).getIntersection (listArea);
            const bool current = entry == currentEntry;
            if (current || k == hoverRow)
            {
                g.setColour (fade (accentC, current ? 0.15f : 0.14f));
                g.fillRect (rowBounds);
            }
            const auto name = getPresetDisplayName (entry);
            g.setColour (fade (current ? juce::Colour (lightTint) : light, current ? 1.0f : 0.85f));
            g.drawText (name, at (110, top, 170, 19), juce::Justification::centredLeft, true);
            const auto star = drawFavouriteStar (g, (int) (x + 282.0f), (int) (y + top + 9.0f), fade (light),
                                                 isFavourite (DiffusionLibrary::favouriteTag, name));
            if (current)
            {
                g.setColour (fade (light));
                g.drawText (juce::String::fromUTF8 ("\xe2\x97\x8f"), at (296, top, 14, 19), juce::Justification::centred, false);
            }
            libraryAreas.rows.push_back ({ rowBounds, star.toFloat(), entry });
        }
    }

    if (LibraryScrolling::maxOffset (rows, listHeight) > 0)
    {
        const auto thumb = LibraryScrolling::thumbHeight (rows, listHeight);
        libraryScroll = { x + 306.0f, y + 32.0f, 17.0f, (float) listHeight, thumb, LibraryScrolling::maxOffset (rows, listHeight) };
        g.setColour (fade (accentC, 0.08f));
        g.fillRect (at (313, 32, 3, (float) listHeight));
        g.setColour (fade (accentC, 0.55f));
        g.fillRect (juce::Rectangle<float> (x + 313.0f, LibraryScrolling::thumbTop (y + 32.0f, rows, listHeight, offset), 3.0f, thumb));
    }

    g.setColour (fade (accentC, 0.3f));
    g.fillRect (at (0, 187, 320, 1));

    // Footer.
    const auto buttonFont = getThemeFont (11.0f, true);
    const auto importFont = getThemeFont (9.0f, false);
    g.setFont (buttonFont);
    const auto saveW = textWidth (buttonFont, "SAVE");
    libraryAreas.save = at (12, 201, saveW, 16);
    g.setColour (fade (light));
    g.drawText ("SAVE", libraryAreas.save, juce::Justification::centredLeft, false);

    const bool userCurrent = currentIsUser && currentUserSlot >= 0;
    libraryAreas.remove = at (12 + saveW + 14, 201, textWidth (buttonFont, "DELETE"), 16);
    g.setColour (fade (juce::Colour (0xffff6a6a), userCurrent ? 1.0f : 0.35f));
    g.drawText ("DELETE", libraryAreas.remove, juce::Justification::centredLeft, false);

    const auto importW = textWidth (importFont, "IMPORT");
    libraryAreas.import = at (308 - importW, 201, importW, 16);
    const auto currentName = currentEntry >= 0 ? getPresetDisplayName (currentEntry) : juce::String ("--");
    const auto nameX = libraryAreas.remove.getRight() + 14.0f;
    const auto nameW = juce::jmin (juce::jmax (20.0f, libraryAreas.import.getX() - nameX - 14.0f), textWidth (buttonFont, currentName));
    g.setColour (fade (light, 0.7f));
    g.drawText (currentName, juce::Rectangle<float> (nameX, y + 201.0f, nameW, 16.0f), juce::Justification::centredLeft, true);

    g.setFont (importFont);
    g.setColour (fade (light));
    g.drawText ("IMPORT", libraryAreas.import, juce::Justification::centredLeft, false);
    libraryAreas.folder = drawFolderIcon (g, (int) (libraryAreas.import.getX() - 8.0f), (int) (y + 201.0f), fade (light)).toFloat();
}

void DiffusionFieldUI::paintNameDialog (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (140.0f / 255.0f));
    const auto& box = presetLibrary.nameBox;
    nameBoxBounds = { (float) getWidth() / 2.0f - 160.0f, (float) getHeight() / 2.0f - 86.0f, 320.0f, 172.0f };
    const auto asking = box.overwritePending;
    const auto drawn = drawPresetNameDialog (g, nameBoxBounds.toNearestInt(), getAccentColour(), "DIFFUSION",
                                             asking ? "OVERWRITE?" : "SAVE_PRESET", asking ? "OVERWRITE" : "SAVE", asking,
                                             box.pendingName);
    nameConfirmButton = drawn.confirm.toFloat();
    nameCancelButton = drawn.cancel.toFloat();
    if (nameEditor != nullptr)
    {
        nameEditor->setVisible (! asking);
        if (! asking)
            nameEditor->setBounds (drawn.textField);
    }
}
