/*
 * Draws popup menus as plain components, so that they appear on a sheet without opening a window,
 * and builds a second sheet with an alert window and tooltips. Lists of items are paired with
 * look-and-feels; each pair becomes a preview that measures itself from its items on construction
 * and asks the same look-and-feel to draw the rows when painting. One list is read from a real
 * text editor's menu. Look-and-feels are owned before the previews that refer to them.
 */
#include "GalleryWidgets.h"

#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/kit/HoloPopupLookAndFeel.h"
#include "ui/kit/TerminalPopupLookAndFeel.h"
#include "ui/kit/TextValueEditor.h"
#include "ui/kit/TextureValueMenuLnF.h"

namespace
{
using sheet_margin::left, sheet_margin::top;

struct Item
{
    // Not explicit, so that a list can hold { "Rename..." } for an ordinary item; the flags are
    // set on a named item afterwards.
    Item (juce::String itemText = {}) : text (std::move (itemText)) {}

    juce::String text;
    bool separator = false, active = true, highlighted = false, ticked = false, header = false;
    juce::String shortcut;
};

Item separator()
{
    Item item;
    item.separator = true;
    return item;
}

// An open menu drawn by its look-and-feel, item by item as JUCE's menu window does.
struct MenuPreview : juce::Component
{
    MenuPreview (juce::LookAndFeel& l, std::vector<Item> i) : lnf (l), items (std::move (i))
    {
        // The menu is as wide as its widest row and as tall as all rows together, plus the border
        // on each side, with a minimum width of 160. Rows of 90 x 20 and 200 x 24 with a border of
        // 2 give 204 x 48.
        auto width = 0, height = 0;
        for (const auto& item : items)
        {
            const auto [w, h] = idealSize (item);
            width = juce::jmax (width, w);
            height += h;
        }
        const auto border = lnf.getPopupMenuBorderSize();
        setSize (juce::jmax (160, width + 2 * border), height + 2 * border);
    }

    std::pair<int, int> idealSize (const Item& item) const
    {
        auto w = 0, h = 0;
        // The -1 tells the look-and-feel that there is no standard item height, so it picks its
        // own.
        lnf.getIdealPopupMenuItemSize (item.text, item.separator, -1, w, h);
        // Room for the shortcut is added here, as the call above is only given the item's text.
        return { w + (item.shortcut.isNotEmpty() ? 40 : 0), h };
    }

    void paint (juce::Graphics& g) override
    {
        lnf.drawPopupMenuBackground (g, getWidth(), getHeight());
        const auto border = lnf.getPopupMenuBorderSize();
        auto y = border;

        for (const auto& item : items)
        {
            // Heights come from the same measurement as in the constructor, so the rows fill the
            // component between its borders; a header is measured like an ordinary item.
            const juce::Rectangle<int> area (border, y, getWidth() - 2 * border, idealSize (item).second);

            if (item.header)
                lnf.drawPopupMenuSectionHeader (g, area, item.text);
            else
                lnf.drawPopupMenuItem (g, area, item.separator, item.active, item.highlighted, item.ticked, false,
                                       item.text, item.shortcut, nullptr, nullptr);
            y += area.getHeight();
        }
    }

    // The look-and-feel is only referred to and must outlive the preview; the items are a copy, so
    // the caller's lists may go.
    juce::LookAndFeel& lnf;
    std::vector<Item> items;
};

// The items a TextValueEditor puts in its right-click menu, read from a real one with part of its text selected.
std::vector<Item> textValueEditorItems()
{
    struct MenuOpener : TextValueEditor
    {
        juce::PopupMenu build()
        {
            juce::PopupMenu menu;
            addPopupMenuItems (menu, nullptr);
            return menu;
        }
    } editor;
    // The selection is made before the menu is built, since the enabled state of its items can
    // depend on it.
    editor.setText ("Glass Hall", false);
    editor.setHighlightedRegion ({ 0, 5 });

    const auto menu = editor.build();
    std::vector<Item> items;
    // Walks the top level only, without entering submenus, and carries over text, separator and
    // enabled state; ticks and shortcuts stay at their defaults.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        Item item { it.getItem().text };
        item.separator = it.getItem().isSeparator;
        item.active = it.getItem().isEnabled;
        items.push_back (item);
    }
    return items;
}

juce::String star (const juce::String& name)
{
    // Made from the code point, because a juce::String built from a plain char literal expects
    // ASCII.
    return juce::String::charToString (0x2605) + " " + name;
}
} // namespace

std::unique_ptr<GallerySheet> makeMenuSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Popup menus");
    auto& holo = sheet->own<HoloPopupLookAndFeel>();
    auto& harmonic = sheet->own<HoloPopupLookAndFeel>();
    harmonic.accentColour = Theme::harmonicAccent;
    auto& terminal = sheet->own<TerminalPopupLookAndFeel>();
    auto& animated = sheet->own<TerminalPopupLookAndFeel>();
    animated.animated = true;
    auto& glass = sheet->own<GlassPopupLookAndFeel>();
    auto& texture = sheet->own<TextureValueMenuLnF>();

    Item header { "FACTORY" };
    header.header = true;
    Item favourite { star ("Night Drive") };
    Item ticked { "Tape Echo" };
    ticked.ticked = true;
    Item highlighted { "Glass Hall" };
    highlighted.highlighted = true;
    Item inactive { "Delete" };
    inactive.active = false;

    const std::vector<Item> presetItems { header, favourite, ticked, highlighted, separator(), { "Rename..." }, inactive };

    Item quarter { "1/4" };
    quarter.ticked = true;
    Item eighth { "1/8" };
    eighth.highlighted = true;
    Item dotted { "1/8 D" };
    dotted.active = false;
    const std::vector<Item> divisionItems { { "1/1" }, { "1/2" }, quarter, eighth, separator(), dotted, { "1/16" } };

    Item load { "Load" };
    Item save { "Save As..." };
    save.highlighted = true;
    Item greyedHighlight { "Export Pack" };
    greyedHighlight.highlighted = true;
    greyedHighlight.active = false;
    const std::vector<Item> glassItems { load, save, { "Rename" }, separator(), greyedHighlight, { "Show in Folder" } };

    Item fine { "Fine" };
    fine.highlighted = true;
    fine.shortcut = "Shift";
    Item coarse { "Coarse" };
    coarse.shortcut = "Ctrl";
    Item off { "Off" };
    off.active = false;
    const std::vector<Item> textureItems { coarse, fine, separator(), { "Reset" }, off };

    struct Menu
    {
        const char* caption;
        juce::LookAndFeel& lnf;
        const std::vector<Item>& items;
    };
    const auto nameEditorItems = textValueEditorItems();
    auto& editorLook = sheet->own<HoloLookAndFeel>();

    const Menu menus[] { { "Holo, delay accent", holo, presetItems },
                         { "Holo, harmonic accent", harmonic, presetItems },
                         { "Terminal", terminal, divisionItems },
                         { "Terminal, animated", animated, divisionItems },
                         { "Glass", glass, glassItems },
                         { "Texture value", texture, textureItems },
                         { "TextValueEditor, text selected", editorLook, nameEditorItems } };
    constexpr int numMenus = (int) std::size (menus);

    constexpr int cellWidth = 212, cellHeight = 250;
    // Rounds the rows up: 7 menus in 3 columns give (7 + 2) / 3 = 3 rows.
    sheet->setSize (left * 2 + cellWidth * 3, top + cellHeight * ((numMenus + 2) / 3) + 12);

    for (int i = 0; i < numMenus; ++i)
    {
        const auto area = sheet->addCell ({ left + (i % 3) * cellWidth, top + (i / 3) * cellHeight, cellWidth, cellHeight },
                                          menus[i].caption);
        auto& menu = sheet->own<MenuPreview> (menus[i].lnf, menus[i].items);
        // Only moved, as the preview has set its own size; the cell does not limit it, so a longer
        // list may need a larger cellHeight.
        menu.setTopLeftPosition (area.getX() + 8, area.getY() + 6);
        sheet->addAndMakeVisible (menu);
    }

    return sheet;
}

std::unique_ptr<GallerySheet> makeDialogSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Alert window and tooltips");
    auto& glass = sheet->own<GlassPopupLookAndFeel>();
    auto& lnf = sheet->own<HoloLookAndFeel>();

    constexpr int cellWidth = 440, cellHeight = 236;
    sheet->setSize (left * 2 + cellWidth * 2, top + cellHeight + 12);

    // An alert window measures itself against the screen: without a display it is left out.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
    {
        const auto alertArea = sheet->addCell ({ left, top, cellWidth, cellHeight }, "glass alert window");
        auto& alert = sheet->own<juce::AlertWindow> ("Rename preset", "Choose a new name for this preset.",
                                                    juce::MessageBoxIconType::NoIcon);
        // Set before the editor and buttons are added, because the window lays itself out again at
        // each addition, using its look-and-feel.
        alert.setLookAndFeel (&glass);
        alert.setOpaque (false); // the glass box has round corners and a soft shadow
        alert.addTextEditor ("name", "Night Drive");
        alert.addButton ("Cancel", 0);
        alert.addButton ("Rename", 1);
        // Centred with the width the window has after all its contents are in.
        alert.setTopLeftPosition (alertArea.getX() + (alertArea.getWidth() - alert.getWidth()) / 2,
                                  alertArea.getY() + 8);
        // As a child of the sheet it is painted with the sheet, not in a desktop window of its
        // own.
        sheet->addAndMakeVisible (alert);
    }
    else
    {
        // The cell keeps its place and says why it is empty, and the sheet size is the same either
        // way.
        sheet->addCell ({ left, top, cellWidth, cellHeight }, "glass alert window: needs a display");
    }

    const auto tipArea = sheet->addCell ({ left + cellWidth, top, cellWidth, cellHeight }, "tooltips");
    addTooltip (*sheet, *sheet, lnf, tipArea.withHeight (40), "Mix");
    addTooltip (*sheet, *sheet, lnf, tipArea.withTrimmedTop (48),
                "Feedback: how much of the echo returns into the line. Above 90 % the repeats build up; "
                "the safety limiter keeps them from running away.");

    return sheet;
}
