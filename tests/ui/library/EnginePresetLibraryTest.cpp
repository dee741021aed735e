/*
 * Drives the preset library overlay and its name box without files or a window, by filling their
 * callbacks with functions over an in-memory store. A host object ties the three together: library
 * actions reach the store or open the box, and the box saves and renames in the same store.
 * Overlay clicks need a paint first, since painting records the areas that clicks are tested
 * against. Changes made directly to the store need a reload before the library lists them.
 * Favourite marks live outside the host, so tests that set one also take it away again.
 */
#include "ui/library/EnginePresetLibrary.h"

#include "processor/StateAttributes.h"
#include "ui/library/Favourites.h"
#include "ui/library/PresetNameBox.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// An engine store in memory: what the library and the name box see of the files.
struct LibraryFakeStore
{
    juce::StringArray factory;
    std::map<juce::String, int> files; // name -> a content marker
    // Makes save, rename and delete fail while leaving the files untouched, so the error paths can
    // be tested and the same action tried again.
    bool failWrites = false;
    // Loads are only recorded, so a test can tell that an entry was loaded, and above all that
    // none was.
    juce::Array<int> factoryLoads;
    juce::StringArray userLoads;
    int nextContent = 1;

    juce::StringArray userNames() const
    {
        juce::StringArray names;
        for (const auto& [name, content] : files)
            names.add (name);
        // The map orders names by case, while the natural sort ignores it: "Mine" and "apple" come
        // out as apple, Mine. User indices in the tests depend on this order.
        names.sortNatural();
        return names;
    }
};

// The callbacks capture this, so a host has to stay where it was built; a copy would go on using
// the first one's store. The box is declared after the library because it is constructed with a
// reference to it.
struct LibraryHost
{
    LibraryFakeStore store;
    EnginePresetLibrary library;
    PresetNameBox box;
    juce::String processorName;
    juce::StringArray tips;

    LibraryHost (const EnginePresetLibrary::Member& lm, const PresetNameBox::Member& bm, juce::StringArray factory)
        : library (lm), box (bm, library)
    {
        store.factory = factory;
        auto& b = library.backend;
        b.factoryNames = [this] { return store.factory; };
        b.userNames = [this] { return store.userNames(); };
        b.loadFactory = [this] (int i) { store.factoryLoads.add (i); };
        b.loadUser = [this] (const juce::String& n) { store.userLoads.add (n); };
        b.deleteUser = [this] (const juce::String& n)
        {
            // The failure flag is tested first, so a failing store never reaches the erase. A name
            // that is not in the store also counts as kept.
            const bool gone = ! store.failWrites && store.files.erase (n) > 0;
            return PresetRemoval { gone ? PresetRemoval::Way::trashed : PresetRemoval::Way::kept };
        };
        b.playingName = [this] { return processorName; };
        // Writes the marker for "no current preset" rather than an empty name.
        b.forgetPlaying = [this] { processorName = StateAttr::noCurrentPreset; };
        b.openNameBox = [this] (bool rename, const juce::String& n) { box.show (rename, n); };
        b.onTip = [this] (const juce::String& t, const juce::String&) { tips.add (t); };

        auto& nb = box.backend;
        nb.exists = [this] (const juce::String& n) { return store.files.count (n) > 0; };
        nb.save = [this] (const juce::String& n)
        {
            if (store.failWrites)
                return false;
            // Saving over an existing name replaces its marker with a new number.
            store.files[n] = store.nextContent++;
            return true;
        };
        nb.rename = [this] (const juce::String& from, const juce::String& to)
        {
            // Equal names must be turned away, because copying an entry onto itself and then
            // erasing it would lose the preset. Checking that the old name exists also keeps the
            // map's [] below from creating an empty entry for it.
            if (store.failWrites || from == to || store.files.count (from) == 0)
                return false;
            store.files[to] = store.files[from];
            store.files.erase (from);
            return true;
        };
        nb.setProcessorName = [this] (const juce::String& n) { processorName = n; };
        nb.processorName = [this] { return processorName; };
        // Copies the library's callback, which therefore has to be set by now. Tips from the box
        // and the library land in one list.
        nb.onTip = b.onTip;
        // Comes last because the reload asks the backend for the user names.
        library.reloadUserPresets();
    }

    // Draws into an image that is thrown away, for the sake of the areas stored in
    // library.painted. It also sets the overlay open, so calling it again reopens one that a click
    // has closed.
    void paintOverlay()
    {
        juce::Image image (juce::Image::ARGB, 400, 300, true);
        juce::Graphics g (image);
        library.libraryOpen = true;
        library.libraryOpenness = 1.0f;
        library.paint (g, { 0, 0 });
    }

    // Slot counts painted rows from the top, not preset entries, and is valid only after
    // paintOverlay(). The point lies 40 pixels left of the row's centre.
    juce::Point<int> rowCentre (int slot) const
    {
        return library.painted.areas.rows[(size_t) slot].bounds.getCentre().toInt().translated (-40, 0);
    }

    // Sends characters with key code 0, the way text reaches the box, whereas key() sends a code
    // with no character, as for Return or Backspace.
    void type (const juce::String& text)
    {
        for (auto c : text)
            box.keyPressed (juce::KeyPress (0, {}, c));
    }
    void key (int code, juce::ModifierKeys mods = {}) { box.keyPressed (juce::KeyPress (code, mods, 0)); }
};

// Gives "D 0" to "D 19" for the stem "D", so a factory entry's index is also the number in its
// name.
juce::StringArray twentyNames (const char* stem)
{
    juce::StringArray names;
    for (int i = 0; i < 20; ++i)
        names.add (juce::String (stem) + " " + juce::String (i));
    return names;
}
} // namespace

TEST (EnginePresetLibrary, ListsAndNamesPerMember)
{
    LibraryHost delayHost (EnginePresetLibrary::delay, PresetNameBox::delay, twentyNames ("D"));
    delayHost.store.files = { { "Mine", 1 }, { "apple", 2 } };
    // The constructor's reload saw an empty store, so the two names just added need another one.
    delayHost.library.reloadUserPresets();
    // User presets follow the 20 factory entries: apple is 20 and Mine is 21.
    EXPECT_EQ (delayHost.library.getTotalPresetCount(), 22);
    EXPECT_EQ (delayHost.library.getPresetDisplayName (-1), "");
    EXPECT_EQ (delayHost.library.getPresetDisplayName (21), "Mine");

    // The made-up names say nothing about a category, so the delay's groups follow from the index
    // alone. Tab 5 holds the two user presets, and tab 6 is empty.
    const std::pair<int, std::vector<int>> delayTabs[] = {
        { 1, { 0, 1, 2 } }, { 2, { 10, 11, 12 } }, { 3, { 3, 4, 5, 17, 18, 19 } }, { 5, { 20, 21 } }, { 6, {} } };
    for (const auto& [tab, entries] : delayTabs)
    {
        delayHost.library.selectedLibraryTab = tab;
        EXPECT_EQ (delayHost.library.buildPresetLibraryList(), entries) << tab;
    }

    LibraryHost harmonicHost (EnginePresetLibrary::harmonic, PresetNameBox::harmonic, twentyNames ("H"));
    // For an index outside the list the harmonic member answers "Default", where the delay above
    // gives an empty name.
    EXPECT_EQ (harmonicHost.library.getPresetDisplayName (99), "Default");
}

TEST (EnginePresetLibrary, RevealPicksTheTabAndScrollsTheRowToTheMiddle)
{
    LibraryHost host (EnginePresetLibrary::delay, PresetNameBox::delay, twentyNames ("D"));
    // Entry 12 is third on tab 2, as in the table of the test above, so it shows without
    // scrolling.
    host.library.backend.currentIndex = [] { return 12; };
    host.library.revealCurrentPresetInLibrary();
    EXPECT_EQ (host.library.currentPresetIndex, 12);
    EXPECT_EQ (host.library.selectedLibraryTab, 2);
    EXPECT_EQ (host.library.libraryScrollOffset, 0);

    for (int i = 0; i < 12; ++i)
        host.store.files["User " + juce::String (i).paddedLeft ('0', 2)] = i;
    host.library.reloadUserPresets();
    // Set by hand because nothing is painted in this test, and the scroll position depends on how
    // many rows fit.
    host.library.painted.visibleRows = 9;
    host.library.currentPresetIndex = 30; // list position 10 on the "User" tab
    // The backend still answers 12, yet the tab and the offset follow 30: an index the library
    // already holds is kept.
    host.library.revealCurrentPresetInLibrary();
    EXPECT_EQ (host.library.selectedLibraryTab, 5);
    EXPECT_EQ (host.library.libraryScrollOffset, 114);
}

TEST (EnginePresetLibrary, ClicksPerMember)
{
    // The box always gets the delay member, since this test never opens it; the host just needs
    // one.
    for (const auto* member : { &EnginePresetLibrary::harmonic, &EnginePresetLibrary::texture, &EnginePresetLibrary::delay })
    {
        LibraryHost host (*member, PresetNameBox::delay, twentyNames ("P"));
        host.library.currentPresetIndex = 0;
        host.paintOverlay();
        // Stops here if the rows were not laid out, as the clicks below read slots 2 to 4.
        ASSERT_EQ (host.library.painted.visibleRows, 9);

        // A star toggles the mark and loads nothing.
        const auto star = host.library.painted.areas.rows[2].star.getCentre().toInt();
        EXPECT_TRUE (host.library.press (star, false, false));
        EXPECT_TRUE (isFavourite (member->favouriteWord, "P 2"));
        EXPECT_TRUE (host.store.factoryLoads.isEmpty());
        // Marks are kept by word and name outside the host, so this one has to be cleared again.
        toggleFavourite (member->favouriteWord, "P 2");

        // A row loads and keeps the overlay open; a double click loads and closes.
        host.library.press (host.rowCentre (3), false, false);
        EXPECT_EQ (host.store.factoryLoads, juce::Array<int> ({ 3 }));
        EXPECT_EQ (host.library.currentPresetIndex, 3);
        EXPECT_TRUE (host.library.libraryOpen);
        // The third argument marks a double click.
        host.library.press (host.rowCentre (4), false, true);
        EXPECT_EQ (host.library.currentPresetIndex, 4);
        EXPECT_FALSE (host.library.libraryOpen);

        // DELETE on a factory preset does nothing.
        host.paintOverlay();
        // Entry 4 is a factory preset, so the press must neither change the selection nor raise a
        // tip.
        host.library.press (host.library.painted.areas.remove.getCentre().toInt(), false, false);
        EXPECT_EQ (host.library.currentPresetIndex, 4);
        EXPECT_TRUE (host.tips.isEmpty());

        // A press outside is not the overlay's: the page closes it.
        EXPECT_FALSE (host.library.press ({ 390, 290 }, false, false));
    }
}

TEST (EnginePresetLibrary, DeletingTheCurrentUserPresetAppliesNothing)
{
    LibraryHost host (EnginePresetLibrary::harmonic, PresetNameBox::harmonic, twentyNames ("H"));
    host.store.files = { { "Only", 1 } };
    host.library.reloadUserPresets();
    // The first index after the 20 factory entries, which is "Only".
    host.library.currentPresetIndex = 20;
    host.processorName = "Only";
    host.library.deleteCurrentUserPreset();
    EXPECT_TRUE (host.store.files.empty());
    // The selection becomes empty instead of moving to a neighbour, which would change the sound
    // the user is hearing.
    EXPECT_EQ (host.library.currentPresetIndex, -1);
    EXPECT_TRUE (host.store.factoryLoads.isEmpty());
    EXPECT_EQ (host.processorName, StateAttr::noCurrentPreset);
    EXPECT_EQ (host.library.currentName(), "--");

    // Past the end nothing is loaded and nothing changes.
    host.library.loadEntry (40, true);
    EXPECT_EQ (host.library.currentPresetIndex, -1);
    EXPECT_TRUE (host.store.factoryLoads.isEmpty());

    // The delay forgets its cache; a failed delete says so.
    LibraryHost delayHost (EnginePresetLibrary::delay, PresetNameBox::delay, twentyNames ("D"));
    delayHost.store.files = { { "A", 1 } };
    delayHost.library.reloadUserPresets();
    delayHost.library.currentPresetIndex = 20;
    delayHost.store.failWrites = true;
    // The failed delete leaves entry 20 current, which is why the same call can succeed once
    // writes work again.
    delayHost.library.deleteCurrentUserPreset();
    EXPECT_EQ (delayHost.tips, juce::StringArray ({ "DELETE FAILED" }));
    delayHost.store.failWrites = false;
    delayHost.library.deleteCurrentUserPreset();
    EXPECT_EQ (delayHost.library.currentPresetIndex, -1);
    EXPECT_TRUE (delayHost.store.files.empty());
}

TEST (PresetNameBox, StatesPerMember)
{
    // Each row starts with "Mine" current and "Other" beside it, types a name and presses Return.
    // A taken name needs two presses: the first leaves the box open with the overwrite pending,
    // the second saves. Slashes, colons and outer spaces are dropped, so "  a/b:c  " is stored as
    // "abc".
    struct Case
    {
        const char* what;
        const EnginePresetLibrary::Member* lib;
        const PresetNameBox::Member* box;
        bool rename;
        const char* typed;       // appended to what the box starts with, after clearing it
        int returns;             // Return presses
        bool failWrites;
        bool open;               // after the presses
        bool pending;
        const char* file;        // a name the store should now hold ("" none)
        // Titles of the tips shown, joined by commas; empty means that no tip may appear.
        const char* tip;
    } cases[] = {
        { "save new", &EnginePresetLibrary::delay, &PresetNameBox::delay, false, "Fresh", 1, false, false, false, "Fresh", "" },
        { "save asks", &EnginePresetLibrary::delay, &PresetNameBox::delay, false, "Mine", 1, false, true, true, "Mine", "" },
        { "save overwrites", &EnginePresetLibrary::harmonic, &PresetNameBox::harmonic, false, "Mine", 2, false, false, false, "Mine", "" },
        { "cleaned name", &EnginePresetLibrary::texture, &PresetNameBox::texture, false, "  a/b:c  ", 1, false, false, false, "abc", "" },
        { "spaces, delay closes", &EnginePresetLibrary::delay, &PresetNameBox::delay, false, "   ", 1, false, false, false, "", "" },
        { "spaces, harmonic stays", &EnginePresetLibrary::harmonic, &PresetNameBox::harmonic, false, "   ", 1, false, true, false, "", "" },
        { "failed save stays open", &EnginePresetLibrary::delay, &PresetNameBox::delay, false, "Lost", 1, true, true, false, "", "SAVE FAILED" },
        { "rename", &EnginePresetLibrary::harmonic, &PresetNameBox::harmonic, true, "Renamed", 1, false, false, false, "Renamed", "" },
        { "rename same", &EnginePresetLibrary::delay, &PresetNameBox::delay, true, "Mine", 1, false, false, false, "Mine", "" },
        { "rename onto other asks", &EnginePresetLibrary::texture, &PresetNameBox::texture, true, "Other", 1, false, true, true, "Mine", "" },
        { "failed rename stays open", &EnginePresetLibrary::harmonic, &PresetNameBox::harmonic, true, "New", 1, true, true, false, "Mine", "RENAME FAILED" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LibraryHost host (*c.lib, *c.box, twentyNames ("F"));
        host.store.files = { { "Mine", 1 }, { "Other", 2 } };
        host.library.reloadUserPresets();
        host.library.currentPresetIndex = 20; // "Mine"
        host.processorName = "Mine";
        // Marks the starting preset, so a rename can be checked for taking the mark along.
        toggleFavourite (c.box->caption, "Mine");

        host.box.show (c.rename, {});
        ASSERT_TRUE (host.box.open);
        // The box is opened with an empty name, so "Mine" can only come from the current preset. A
        // rename starts with it, and a save does so just for members with that setting.
        EXPECT_EQ (host.box.typedText, c.rename || c.box->saveStartsWithCurrent ? "Mine" : "");
        // Each Backspace has to shorten the text, or this loop would not end.
        while (host.box.typedText.isNotEmpty())
            host.key (juce::KeyPress::backspaceKey);
        host.type (c.typed);
        host.store.failWrites = c.failWrites;
        for (int i = 0; i < c.returns; ++i)
            host.key (juce::KeyPress::returnKey);

        EXPECT_EQ (host.box.open, c.open);
        EXPECT_EQ (host.box.overwritePending, c.pending);
        if (juce::String (c.file).isNotEmpty())
        {
            EXPECT_EQ (host.store.files.count (c.file), 1u);
        }
        EXPECT_EQ (host.tips.joinIntoString (","), c.tip);

        // Picks the rows where a save or rename went through. Rows whose box stays open, and the
        // row of spaces that closes the delay's box, have no new current preset to check.
        if (! c.open && juce::String (c.file).isNotEmpty() && juce::String (c.typed).trim().isNotEmpty())
        {
            // The saved or renamed preset is current under the cleaned name, its favourite with it.
            EXPECT_EQ (host.library.getPresetDisplayName (host.library.currentPresetIndex), c.file);
            // Renaming "Mine" to itself is left out, as its mark has nowhere to move.
            if (c.rename && c.box->movesFavourite && juce::String (c.file) != "Mine")
            {
                EXPECT_TRUE (isFavourite (c.box->caption, c.file));
                EXPECT_FALSE (isFavourite (c.box->caption, "Mine"));
                toggleFavourite (c.box->caption, c.file);
            }
        }
        // Clears the mark where it stayed on the old name, so the next row's toggle sets it rather
        // than removing it.
        if (isFavourite (c.box->caption, "Mine"))
            toggleFavourite (c.box->caption, "Mine");
    }
}

TEST (PresetNameBox, DelayTypingRulesAndHeadings)
{
    LibraryHost host (EnginePresetLibrary::delay, PresetNameBox::delay, twentyNames ("D"));
    // A closed box does not take keys, so they remain free for the rest of the page.
    EXPECT_FALSE (host.box.keyPressed (juce::KeyPress ('a')));
    host.box.show (false, {});
    host.type (juce::String::repeatedString ("x", 30));
    // The 29th and 30th characters are dropped.
    EXPECT_EQ (host.box.typedText.length(), 28);
    host.box.keyPressed (juce::KeyPress (0, {}, 7));
    host.box.keyPressed (juce::KeyPress (0, {}, 127));
    EXPECT_EQ (host.box.typedText.length(), 28);
    // Escape with a modifier is not a cancel.
    host.key (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (host.box.open);

    juce::Image image (juce::Image::ARGB, 670, 500, true);
    {
        juce::Graphics g (image);
        host.box.paint (g, 670, 500, 0.0);
    }
    // The card is centred in the painted size: (670 - 320) / 2 = 175 and (500 - 172) / 2 = 164. It
    // is set by painting, so the presses below depend on the paint above.
    EXPECT_EQ (host.box.card, juce::Rectangle<int> (175, 164, 320, 172));
    // A press on the card does nothing, outside closes.
    EXPECT_TRUE (host.box.press ({ 200, 180 }));
    EXPECT_TRUE (host.box.open);
    // The press that closes the box is still taken by it; once closed, the box lets the same press
    // through.
    EXPECT_TRUE (host.box.press ({ 5, 5 }));
    EXPECT_FALSE (host.box.open);
    EXPECT_FALSE (host.box.press ({ 5, 5 }));

    EXPECT_STREQ (PresetNameDialog::textsFor (true, false).title, "RENAME_PRESET");
}

TEST (EnginePresetLibrary, AnswersArrivingAfterThePageClosedDoNothing)
{
    // Held by pointer so that the test can destroy it between the two calls.
    auto library = std::make_unique<EnginePresetLibrary> (EnginePresetLibrary::texture);
    int ran = 0;
    // The wrapped function outlives the library: the first call runs it, and the second, after the
    // reset, must do nothing, so the count stays at 1.
    const auto later = library->whileAlive ([&ran] (EnginePresetLibrary&) { ++ran; });
    later();
    library.reset();
    later();
    EXPECT_EQ (ran, 1);
}
