// The browser's sections, lists and layout over a small preset tree in the test's home folder.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/browser/PresetBrowser.h"

#include <gtest/gtest.h>

namespace
{
// What the fixture's write() puts into a preset file. The defaults give an undated preset that is
// no favourite and has all five engines active, and the small functions below each change one
// aspect.
struct Preset
{
    juce::String date;                 // empty: none
    bool favourite = false;
    std::vector<juce::String> bypassed; // bypass parameters written as 1; the others 0
    // False leaves the PARAM elements out altogether, which is not the same file as one with each
    // bypass written as 0.
    bool withBypassParameters = true;
};

Preset dated (const char* date, bool favourite = false)
{
    Preset p;
    p.date = date;
    p.favourite = favourite;
    return p;
}

// The empty date makes write() leave out the presetDate attribute.
Preset favourite()
{
    return dated ("", true);
}

// The ids must match the names listed in write(); one that does not is ignored there, and no
// engine is bypassed for it.
Preset bypassing (std::vector<juce::String> ids)
{
    Preset p;
    p.bypassed = std::move (ids);
    return p;
}

Preset withoutBypassParameters()
{
    Preset p;
    p.withBypassParameters = false;
    return p;
}

// Fixture that reads the browser's state after setting it directly instead of pressing. It starts
// with no presets: a test writes its own, calls rebuildFolderList() or open(), picks a section
// with showSection() and compares listed() or sidebarLabels() with what it expects.
class PresetBrowserModelTest : public ::testing::Test
{
protected:
    juce::File root = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    PresetBrowser browser { &processor };

    // The size comes first because the rectangles the layout test expects hold for 900 by 750.
    PresetBrowserModelTest() { browser.setBounds (0, 0, 900, 750); }
    void TearDown() override { root.deleteRecursively(); }

    // Writes a bare preset file, creating its folder if needed. The favourite flag is always
    // written, while the date and the bypass parameters can be missing. Files written after the
    // browser has read the tree need a rescan.
    void write (const juce::String& folder, const juce::String& name, const Preset& preset = Preset())
    {
        juce::XmlElement xml ("PARAMETERS");
        if (preset.date.isNotEmpty())
            xml.setAttribute ("presetDate", preset.date);
        xml.setAttribute ("presetFavorite", preset.favourite ? "1" : "0");
        if (preset.withBypassParameters)
            for (const auto* id : { "bypassDelay", "bypassDiffusion", "bypassTexture", "bypassHarmonic", "bypassMood" })
            {
                auto* param = xml.createNewChildElement ("PARAM");
                param->setAttribute ("id", id);
                const bool off = std::find (preset.bypassed.begin(), preset.bypassed.end(), juce::String (id))
                                 != preset.bypassed.end();
                // A value of 1 means the engine is bypassed, so an id in the bypassed list
                // switches its engine off.
                param->setAttribute ("value", off ? 1.0 : 0.0);
            }
        const auto file = root.getChildFile (folder).getChildFile (name + ".qnpreset");
        file.getParentDirectory().createDirectory();
        xml.writeTo (file);
    }

    // Headings and the placeholder are included, so a label's position is also its index in
    // sidebarEntries.
    juce::StringArray sidebarLabels() const
    {
        juce::StringArray labels;
        for (const auto& entry : browser.sidebarEntries)
            labels.add (entry.label);
        return labels;
    }

    // Gives -1 for a label that is not in the sidebar.
    int sectionIndex (const juce::String& label) const { return sidebarLabels().indexOf (label); }

    // Selects a section without a press. The list is marked dirty before resized(), so the layout
    // gathers the new section's presets instead of placing the old rows again.
    void showSection (const juce::String& label)
    {
        browser.selectedFolderIndex = sectionIndex (label);
        browser.listDirty = true;
        browser.resized();
    }

    // Joins folder and name with "|", so equal names in different folders stay apart and one
    // comparison checks contents and order.
    juce::StringArray listed() const
    {
        juce::StringArray names;
        for (const auto& row : browser.presetRows)
            names.add (row.folder + "|" + row.name);
        return names;
    }
};
} // namespace

TEST_F (PresetBrowserModelTest, WithoutPacksTheSidebarEndsInThePlaceholder)
{
    browser.rebuildFolderList();
    // The built-in sections appear even though the tree holds no presets. Counting from 0, Echo is
    // entry 3, Bass 18, USER 20, the PACKS heading 21 and the placeholder 22.
    const juce::StringArray expected { "ALL", "FAVORITES", "EFFECT", "Echo", "Tape Echo", "Reverb", "Ambient", "Modulation",
                                       "Pitch", "Harmonizer", "Drive", "Rhythmic", "INSTRUMENT", "Guitar", "Vocals",
                                       "Drums", "Synths", "Keys", "Bass", "YOURS", "USER", "PACKS", "DRAG A FOLDER HERE" };
    EXPECT_EQ (sidebarLabels(), expected);
    const auto& entries = browser.sidebarEntries;
    EXPECT_EQ (entries[3].folderPath, "Quarnelle Presets/Echo");
    EXPECT_EQ (entries[18].folderPath, "Quarnelle Presets/Bass");
    EXPECT_EQ (entries[20].folderPath, "User Presets");
    EXPECT_EQ (entries[20].kind, PresetFolderItem::user);
    EXPECT_EQ (entries[21].kind, PresetFolderItem::heading);
    EXPECT_EQ (entries[22].kind, PresetFolderItem::placeholder);
    EXPECT_TRUE (entries[22].folderPath.isEmpty());
}

TEST_F (PresetBrowserModelTest, OnlyVisibleFoldersHoldingPresetsThemselvesArePacks)
{
    // Two of these six become packs. "user presets" and "MOOD" are visible and hold a preset but
    // are left out by name, ".x" is hidden, and "Nested" has its preset one level further down.
    for (const auto* folder : { "user presets", "MOOD", ".x", "Nested/Inner", "zeta", "Alpha" })
        write (folder, "One");
    root.getChildFile ("Empty").createDirectory();
    root.getChildFile ("Empty").getChildFile ("notes.txt").replaceWithText ("not a preset");

    browser.rebuildFolderList();
    const auto labels = sidebarLabels();
    // The 22 entries up to and including the PACKS heading, plus two packs, make 24; the
    // placeholder gives way to them. The size is asserted because the labels are then read by
    // index.
    ASSERT_EQ (labels.size(), 24) << labels.joinIntoString (",");
    EXPECT_EQ (labels[21], "PACKS");
    EXPECT_EQ (labels[22], "Alpha");
    // zeta was written before Alpha, so the packs are ordered by name and not by creation.
    EXPECT_EQ (labels[23], "zeta");
    EXPECT_EQ (browser.sidebarEntries.back().folderPath, "zeta");
    EXPECT_FALSE (labels.contains ("DRAG A FOLDER HERE"));
}

// ALL lists factory presets, then packs, then the user's own, although the sidebar shows USER
// above PACKS. USER puts the newest date first (3000 before 1000) and then the undated presets by
// name, while the other sections go by name.
TEST_F (PresetBrowserModelTest, SectionsGatherTheirPresetsInOrder)
{
    write ("Quarnelle Presets/Echo", "b");
    write ("Quarnelle Presets/Echo", "A", favourite());
    write ("Quarnelle Presets/Guitar", "g");
    write ("Alpha", "pack one", favourite());
    write ("User Presets", "old", dated ("1000"));
    write ("User Presets", "new", dated ("3000", true));
    write ("User Presets", "undated b");
    write ("User Presets", "Undated a");

    struct Case
    {
        const char* section;
        juce::StringArray expected;
    };
    const Case cases[] {
        { "ALL", { "Quarnelle Presets/Echo|A", "Quarnelle Presets/Echo|b", "Quarnelle Presets/Guitar|g", "Alpha|pack one",
                   "User Presets|new", "User Presets|old", "User Presets|Undated a", "User Presets|undated b" } },
        { "FAVORITES", { "Quarnelle Presets/Echo|A", "Alpha|pack one", "User Presets|new" } },
        { "Echo", { "Quarnelle Presets/Echo|A", "Quarnelle Presets/Echo|b" } },
        { "Reverb", {} },
        { "USER", { "User Presets|new", "User Presets|old", "User Presets|Undated a", "User Presets|undated b" } },
    };
    browser.rebuildFolderList();
    for (const auto& c : cases)
    {
        showSection (c.section);
        EXPECT_EQ (listed(), c.expected) << c.section;
    }

    showSection ("ALL");
    // The rows are indexed below, so the test stops if the count is wrong. Row 0 is a factory
    // preset, row 3 the pack's and row 4 the first of the user's own.
    ASSERT_EQ (browser.presetRows.size(), 8u);
    EXPECT_FALSE (browser.presetRows[0].isUserOwned);
    EXPECT_TRUE (browser.presetRows[3].isUserOwned) << "a pack is the user's";
    EXPECT_TRUE (browser.presetRows[4].isUserOwned);
}

TEST_F (PresetBrowserModelTest, SearchMatchesNamesAndChipsKeepPresetsWithAnActiveEngine)
{
    write ("Quarnelle Presets/Echo", "Dark Hall");
    write ("User Presets", "Echo Chamber");
    write ("User Presets", "my ECHOES");
    browser.rebuildFolderList();
    showSection ("ALL");

    // The spaces are trimmed and case is ignored, so "my ECHOES" matches. "Dark Hall" does not,
    // though its folder is Echo, because only names are searched. The change notice travels
    // through the message queue, which is why the queue is run before the list is read.
    browser.searchBox.setText ("  ECHO ", true);
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (listed(), (juce::StringArray { "User Presets|Echo Chamber", "User Presets|my ECHOES" }));

    // The second half starts from an emptied tree; the rescan below makes the manager drop the old
    // presets and find the new ones.
    PresetFolders::resetRoot();
    write ("User Presets", "delay off mood on", bypassing ({ "bypassDelay" }));
    write ("User Presets", "both off", bypassing ({ "bypassDelay", "bypassMood" }));
    write ("User Presets", "no bypass parameters", withoutBypassParameters());
    root.getChildFile ("User Presets").getChildFile ("unreadable.qnpreset").replaceWithText ("not xml <<<");
    processor.presetManager.rescan();
    browser.searchBox.setText ({}, true);
    editor_harness::dispatchPendingMessages();
    // Chips 0 and 4 are delay and mood, and a preset stays if at least one chosen engine is
    // active. With delay off, mood is enough; with both off the preset goes, even though its other
    // engines are on. Missing bypass parameters count as active, and a file that cannot be parsed
    // is dropped.
    browser.engineFilters[0] = browser.engineFilters[4] = true;
    // Setting the filters directly does not tell the list, so it has to be marked dirty by hand.
    browser.listDirty = true;
    browser.resized();
    EXPECT_EQ (listed(), (juce::StringArray { "User Presets|delay off mood on", "User Presets|no bypass parameters" }));
}

TEST_F (PresetBrowserModelTest, LayoutAtTheEditorSize)
{
    for (int i = 0; i < 40; ++i)
        write ("User Presets", "p" + juce::String (i).paddedLeft ('0', 2));
    browser.rebuildFolderList();
    showSection ("USER");

    EXPECT_EQ (browser.headerArea, juce::Rectangle<int> (26, 26, 848, 46));
    EXPECT_EQ (browser.searchFrameArea, juce::Rectangle<int> (574, 34, 250, 30));
    // The text box sits 2 px inside its frame on each side: 250 - 4 = 246 wide and 30 - 4 = 26
    // high.
    EXPECT_EQ (browser.searchBox.getBounds(), juce::Rectangle<int> (576, 36, 246, 26));
    EXPECT_EQ (browser.folderButtonArea, juce::Rectangle<int> (144, 29, 28, 28));
    EXPECT_EQ (browser.closeButtonArea, juce::Rectangle<int> (840, 34, 30, 30));
    EXPECT_EQ (browser.saveButtonArea, juce::Rectangle<int> (26, 684, 150, 34));
    // The three columns fill the header's width with 18 px gaps: 210 + 18 + 302 + 18 + 300 = 848.
    EXPECT_EQ (browser.sidebarArea, juce::Rectangle<int> (26, 90, 210, 578));
    EXPECT_EQ (browser.listArea, juce::Rectangle<int> (254, 90, 302, 578));
    EXPECT_EQ (browser.detailArea, juce::Rectangle<int> (574, 90, 300, 578));
    // Both scroll bars are 4 px wide and end 1 px inside their column: 551 + 4 = 555, with the
    // list's edge at 556.
    EXPECT_EQ (browser.listScrollbarArea, juce::Rectangle<int> (551, 90, 4, 578));
    EXPECT_EQ (browser.sidebarScrollbarArea, juce::Rectangle<int> (231, 90, 4, 578));
    ASSERT_EQ (browser.engineFilterChipBounds.size(), 5u);
    EXPECT_EQ (browser.engineFilterChipBounds[4], juce::Rectangle<int> (486, 39, 52, 20));

    ASSERT_EQ (browser.sidebarRowBounds.size(), browser.sidebarEntries.size());
    // The first row starts 6 px below the sidebar's top, and rows are 32 px high with a 1 px gap,
    // so the second is at 96 + 33 = 129. A third row would start at 162; the heading's extra 22 px
    // put it at 184, and the row after it follows at once at 210.
    EXPECT_EQ (browser.sidebarRowBounds[0], juce::Rectangle<int> (26, 96, 210, 32));
    EXPECT_EQ (browser.sidebarRowBounds[1], juce::Rectangle<int> (26, 129, 210, 32));
    EXPECT_EQ (browser.sidebarRowBounds[2], juce::Rectangle<int> (26, 184, 210, 26)) << "a heading sits 22 px lower";
    EXPECT_EQ (browser.sidebarRowBounds[3], juce::Rectangle<int> (26, 210, 210, 32));
    EXPECT_EQ (browser.sidebarRowBounds.back().getHeight(), 26) << "the placeholder";
    // The content height is measured from the sidebar's top at 90 and leaves 10 px below the last
    // row.
    EXPECT_FLOAT_EQ (browser.sidebarContentHeight, (float) (browser.sidebarRowBounds.back().getBottom() - 90 + 10));

    ASSERT_EQ (browser.presetRows.size(), 40u);
    // The first row starts 34 px below the list's top and stops 10 px short of its right edge.
    // Rows are 30 px high and 34 px apart, so the second is at 158.
    EXPECT_EQ (browser.presetRows[0].bounds, juce::Rectangle<int> (254, 124, 292, 30));
    EXPECT_EQ (browser.presetRows[0].favouriteBounds, juce::Rectangle<int> (516, 131, 20, 20));
    EXPECT_EQ (browser.presetRows[0].menuBounds, juce::Rectangle<int> (490, 131, 20, 20));
    EXPECT_EQ (browser.presetRows[1].bounds.getY(), 158);
    EXPECT_FLOAT_EQ (browser.listContentHeight, 40 * 34 + 8.0f);
}

TEST_F (PresetBrowserModelTest, ScrollingBringsTheSelectionIntoViewWithinItsLimits)
{
    for (int i = 0; i < 40; ++i)
        write ("User Presets", "p" + juce::String (i).paddedLeft ('0', 2));
    browser.rebuildFolderList();
    showSection ("USER");

    // The aim is to put the selected row 40% of the way down the 578 px view, which is 231.2 px.
    // For p20 that gives 680 - 231.2 = 448.8. For p02 it would be 68 - 231.2, below zero, so the
    // scroll stays at 0. For p39 it would be 1094.8, so the limit of 1368 - 578 + 40 = 830
    // applies.
    const std::pair<const char*, float> cases[] {
        { "p02", 0.0f },                               // above the middle: the top
        { "p20", 20 * 34 - 0.4f * 578 },               // a little above the middle
        { "p39", 40 * 34 + 8 - 578 + 40.0f },          // clamped at the end
    };
    for (const auto& [name, scroll] : cases)
    {
        browser.selectedFolder = "User Presets";
        browser.selectedPreset = name;
        browser.scrollToCurrentPreset();
        EXPECT_FLOAT_EQ (browser.listScroll, scroll) << name;
    }
    // With a scroll of 830 the last row is at 90 - 830 + 34 + 1326 = 620, inside the view that
    // ends at 668.
    EXPECT_EQ (browser.presetRows[39].bounds.getY(), 90 - (int) browser.listScroll + 34 + 39 * 34) << "rows follow";

    browser.selectedPreset = "not listed";
    browser.scrollToCurrentPreset();
    // A selection that is not in the list leaves the scroll where it was, here at the end.
    EXPECT_FLOAT_EQ (browser.listScroll, cases[2].second);

    // The last instrument lies below the sidebar's view: it is scrolled up to 6 px above the bottom.
    browser.selectFolderAndPreset ("Quarnelle Presets/Bass", "Low");
    EXPECT_EQ (browser.selectedFolderIndex, sectionIndex ("Bass"));
    EXPECT_EQ (browser.selectedPreset, "Low");
    EXPECT_FLOAT_EQ (browser.listScroll, 0.0f);
    // Unscrolled, the Bass row would end at 752, so the sidebar moves up by 90 px to bring its
    // bottom to 662.
    EXPECT_EQ (browser.sidebarRowBounds[(size_t) browser.selectedFolderIndex].getBottom(), 90 + 578 - 6);
    // An empty folder means ALL, the first section.
    browser.selectFolderAndPreset ({}, "Low");
    EXPECT_EQ (browser.selectedFolderIndex, 0);
    EXPECT_EQ (browser.sidebarRowBounds[0].getY(), 90 + 6) << "scrolled back to the top";
    browser.selectFolderAndPreset ("Quarnelle Presets/Echo", "Low");
    browser.selectFolderAndPreset ("nowhere", "Low");
    EXPECT_EQ (browser.selectedFolderIndex, sectionIndex ("Echo")) << "no such section: it stays";
}

TEST_F (PresetBrowserModelTest, ReopeningKeepsTheSectionAndChipsAndClearsTheSearch)
{
    write ("User Presets", "Warm", dated ("5", true));
    processor.presetManager.currentFolder = "User Presets";
    processor.presetManager.currentName = "Warm";

    // The test has not built the sidebar itself: open() does that and selects the manager's
    // current preset.
    browser.open();
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (browser.selectedFolderIndex, 0);
    EXPECT_EQ (browser.selectedPreset, "Warm");

    browser.selectedFolderIndex = sectionIndex ("FAVORITES");
    browser.engineFilters[2] = true;
    browser.searchBox.setText ("wa", true);
    editor_harness::dispatchPendingMessages();
    // Escape is reported as used and closes the browser. The key sent after that returns false,
    // which leaves it to other components.
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (browser.isVisible());
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress ('a')));

    browser.open();
    EXPECT_EQ (browser.selectedFolderIndex, sectionIndex ("FAVORITES"));
    EXPECT_TRUE (browser.engineFilters[2]);
    EXPECT_TRUE (browser.searchBox.getText().isEmpty());
    // Warm passes both conditions that were kept: it is a favourite, and its bypass parameters are
    // all 0, so chip 2 lets it through.
    EXPECT_EQ (listed(), (juce::StringArray { "User Presets|Warm" }));

    // A heading is no section: the browser opens on ALL instead.
    browser.selectedFolderIndex = sectionIndex ("PACKS");
    browser.open();
    EXPECT_EQ (browser.selectedFolderIndex, 0);
}

// Runs in a real editor without the fixture, so it resets the preset root at the start and deletes
// it at the end itself.
TEST (PresetBrowserInTheEditor, OpenedItKeepsTheKeysAfterItsSnapshot)
{
    PresetFolders::resetRoot();
    editor_harness::EditorHarness::Options options;
    // JUCE gives the keyboard focus only to a component that is showing, so the editor has to be
    // on the desktop for the focus check.
    options.onDesktop = true;
    editor_harness::EditorHarness h (options);
    auto& browser = h.editor().presetBrowser;
    browser.open();
    EXPECT_TRUE (browser.isVisible());
    EXPECT_TRUE (browser.backdrop.isValid());
    // The snapshot is kept at a quarter of 900 by 750: 225 wide, and 187.5 rounded down to 187
    // high.
    EXPECT_EQ (browser.backdrop.getWidth(), 225);
    EXPECT_EQ (browser.backdrop.getHeight(), 187);
    // The true argument also accepts focus held by a child of the browser.
    EXPECT_TRUE (browser.hasKeyboardFocus (true));
    PresetFolders::root().deleteRecursively();
}
