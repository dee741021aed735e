/*
 * Checks the ordering, naming and scrolling rules behind the preset browser. The tag, folder row
 * and scroll tests pass literal names, rows and pixel numbers to free functions, so they share no
 * state. The date sort reads its keys out of preset files through a manager, so that test writes
 * real files under a fresh root and removes them at the end.
 */
#include "helpers/PresetFolders.h"
#include "presets/PresetListOrder.h"
#include "presets/PresetManager.h"
#include "presets/PresetTags.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

TEST (PresetTags, ListsHoldTheFolderNamesInOrderAndAreIndependentCopies)
{
    EXPECT_EQ (presetCategoryNames(), (juce::StringArray { "Echo", "Tape Echo", "Reverb", "Ambient", "Modulation", "Pitch",
                                                           "Harmonizer", "Drive", "Rhythmic" }));
    EXPECT_EQ (presetInstrumentNames(), (juce::StringArray { "Guitar", "Vocals", "Drums", "Synths", "Keys", "Bass" }));
    EXPECT_EQ (presetStageNames(), (juce::StringArray { "Delay", "Diffusion", "Texture", "Harmonic", "Mood", "Chop" }));

    auto first = presetCategoryNames();
    first.clear();
    EXPECT_EQ (presetCategoryNames().size(), 9);
}

TEST (PresetTags, ReservedNamesIgnoreCase)
{
    for (const auto* name : { "delay", "CHOP", "user presets", "Quarnelle presets", "echo", "bass" })
        EXPECT_TRUE (isReservedPresetFolderName (name)) << name;
    for (const auto* name : { "Delays", "My Pack", "" })
        EXPECT_FALSE (isReservedPresetFolderName (name)) << name;

    // A reserved name keeps its letter case and gains " (Pack)". Separators are dropped, so a/b\c
    // becomes abc, while "../.." and a name with a leading dot give an empty string.
    const std::pair<const char*, const char*> packs[] {
        { "delay", "delay (Pack)" }, { "Delays", "Delays" }, { "User Presets", "User Presets (Pack)" },
        { "../..", "" }, { "a/b\\c", "abc" }, { ".hidden", "" }, { "", "" },
    };
    for (const auto& [dropped, stored] : packs)
        EXPECT_EQ (makePackFolderName (dropped), stored) << dropped;

    // This check is narrower than the reserved names above: "echo" is reserved, yet an existing
    // root folder called "Echo" still counts as a pack.
    EXPECT_TRUE (isNonPackFolderName ("mood"));
    EXPECT_FALSE (isNonPackFolderName ("Echo")) << "a root folder named like a tag is still a pack";
}

TEST (PresetDateOrder, NewestFirstUndatedLastTiesKeepTheirOrder)
{
    const auto root = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    PresetManager manager (processor.apvts);

    const std::pair<const char*, const char*> files[] {
        { "alpha", "1000" }, { "Beta", "1000" }, { "undated", nullptr }, { "newest", "2000" }, { "zero", "0" },
    };
    juce::Array<PresetListEntry> entries;
    for (const auto& [name, date] : files)
    {
        juce::XmlElement xml ("PARAMETERS");
        if (date != nullptr)
            xml.setAttribute ("presetDate", date);
        root.getChildFile ("User Presets").createDirectory();
        xml.writeTo (root.getChildFile ("User Presets").getChildFile (juce::String (name) + ".qnpreset"));
        entries.add ({ "User Presets", name });
    }
    // No file stands behind this entry. It ties with the undated one and the one dated 0, so those
    // three must come out in the order they were added, which needs a stable sort.
    entries.add ({ "User Presets", "missing" });

    sortByPresetDate (entries, manager);

    juce::StringArray names;
    for (const auto& e : entries)
        names.add (e.name);
    EXPECT_EQ (names, (juce::StringArray { "newest", "alpha", "Beta", "undated", "zero", "missing" }));
    root.deleteRecursively();
}

TEST (PresetBrowserPlacement, FolderRowsSkipHeadingsAndKeepTheSelectionWhenNothingMatches)
{
    const std::vector<PresetFolderItem> rows {
        { "ALL", "", PresetFolderItem::all },
        { "EFFECT", "Quarnelle Presets/Echo", PresetFolderItem::heading },
        { "Echo", "Quarnelle Presets/Echo", PresetFolderItem::folder },
        { "USER", "User Presets", PresetFolderItem::user },
    };
    // The heading in row 1 carries the same path as the folder in row 2, so a search by path alone
    // would stop one row early.
    EXPECT_EQ (findFolderRow (rows, "Quarnelle Presets/Echo", -1), 2);
    EXPECT_EQ (findFolderRow (rows, "User Presets", 0), 3);
    EXPECT_EQ (findFolderRow (rows, "user presets", 1), 1);
}

TEST (PresetBrowserPlacement, SidebarScrollsASixPixelMarginAroundTheRow)
{
    // Sidebar from y = 100, 200 pixels visible, scrolled by 50.
    EXPECT_FLOAT_EQ (sidebarScrollToShowRow ({ 0, 80, 100, 30 }, 100, 200, 50.0f), 24.0f);  // above: top 30 - 6
    EXPECT_FLOAT_EQ (sidebarScrollToShowRow ({ 0, 290, 100, 30 }, 100, 200, 50.0f), 76.0f); // below: bottom 270 - 200 + 6
    EXPECT_FLOAT_EQ (sidebarScrollToShowRow ({ 0, 150, 100, 30 }, 100, 200, 50.0f), 50.0f); // visible
    EXPECT_FLOAT_EQ (sidebarScrollToShowRow ({ 0, 52, 100, 30 }, 100, 200, 50.0f), 0.0f);   // never negative
    EXPECT_FLOAT_EQ (sidebarScrollToShowRow ({ 0, 0, 0, 30 }, 100, 200, 50.0f), 50.0f);     // no area
}

TEST (PresetBrowserPlacement, PresetListScrollsTheRowAboveTheMiddle)
{
    // Row 10 starts at 340, 34 per row, and 120 is kept above it. Row 58 would give 1972 - 120 =
    // 1852 but is held at 1740, and content shorter than the view stays at 0.
    EXPECT_FLOAT_EQ (presetListScrollToRow (10, 300.0f, 2000.0f), 340.0f - 120.0f);
    EXPECT_FLOAT_EQ (presetListScrollToRow (1, 300.0f, 2000.0f), 0.0f);
    EXPECT_FLOAT_EQ (presetListScrollToRow (58, 300.0f, 2000.0f), 1740.0f);
    EXPECT_FLOAT_EQ (presetListScrollToRow (5, 300.0f, 100.0f), 0.0f);
}
