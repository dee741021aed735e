// The preset bar in the real editor, its dialog and name requests answered by the test, over a
// preset tree in the test's home folder.
#include "helpers/DesktopTrash.h"
#include "helpers/EditorHarness.h"
#include "helpers/HostChangeLog.h"
#include "helpers/PresetFolders.h"
#include "presets/PresetManager.h"
#include "presets/PresetTags.h"
#include "processor/ParameterIds.h"
#include "ui/browser/PresetNameProblems.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace
{
using namespace preset_bar_menu;

// Wraps the real editor so a test can act as the user. The constructor swaps the bar's four
// callbacks for recorders: loads and browser requests are counted, while dialogs and name requests
// are stored with their callbacks, which the test calls later as the answer. Tests drive the bar
// through press(), paintBar() or handleMenuResult() and check the manager, the files and the
// recorded requests.
class PresetBarTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order, so the preset tree is reset before the harness
    // builds the editor and its preset manager. Moving this below h would start them on whatever
    // an earlier test left.
    juce::File root = PresetFolders::resetRoot();
    juce::File user = root.getChildFile ("User Presets");
    editor_harness::EditorHarness h;
    // Both references point into h and must stay declared after it.
    PresetBar& bar = h.editor().presetBar;
    PresetManager& manager = h.processor().presetManager;

    struct Question
    {
        juce::String title, body;
        juce::StringArray buttons;
        // Takes the index of the button in buttons: with "Replace" and "Cancel", 0 replaces and 1
        // cancels.
        std::function<void (int)> answer;
    };
    std::vector<Question> questions;
    struct NameRequest
    {
        juce::String title, initial;
        // May be called more than once, as a form that stays open would: tests send several names
        // through one request.
        PresetBar::NameCallback done;
    };
    std::vector<NameRequest> nameRequests;
    // Running totals for the whole test. Init raises no load, and neither does an arrow press that
    // finds nothing to load.
    int loads = 0, browserOpens = 0;

    PresetBarTest()
    {
        bar.onPresetLoaded = [this] { ++loads; };
        bar.onOpenBrowser = [this] { ++browserOpens; };
        // Only stores the question and returns, so the bar's code carries on before there is an
        // answer, and a test can look at the state in between.
        bar.requestChoiceDialog = [this] (const juce::String& t, const juce::String& b, const juce::StringArray& buttons,
                                          std::function<void (int)> answer) { questions.push_back ({ t, b, buttons, std::move (answer) }); };
        bar.requestName = [this] (const juce::String& t, const juce::String& initial, PresetBar::NameCallback done)
        { nameRequests.push_back ({ t, initial, std::move (done) }); };
    }

    // Runs while h is still alive, since the fixture's members are destroyed only after TearDown.
    // The folder therefore goes while the editor and manager still exist.
    void TearDown() override { root.deleteRecursively(); }

    // The raw value is in the parameter's own units, here percent, so it compares directly with
    // what setMix was given. The parameter's getValue() would be 0 to 1.
    float mix() { return h.processor().apvts.getRawParameterValue (ParamID::globalMix)->load(); }
    void setMix (float percent)
    {
        auto* p = h.processor().apvts.getParameter (ParamID::globalMix);
        p->setValueNotifyingHost (p->convertTo0to1 (percent));
    }

    // A whole preset holding the mix, so a load shows which one it was.
    void save (const juce::String& folder, const juce::String& name, float mixPercent, bool favourite = false)
    {
        // The mix goes first because the save takes the sound as it stands. Saving also makes the
        // preset the current one, which the arrow and Save As tests rely on.
        setMix (mixPercent);
        // A failed assertion here returns from save() only; the calling test runs on.
        ASSERT_TRUE (manager.quickSavePreset (folder, name));
        if (favourite)
            manager.toggleFavourite (folder, name);
    }

    // Each paint counts as one frame: it steps the bar's fades and the countdown to its next
    // comparison of the sound, so the number of times matters. It also lays out the areas that
    // press() needs.
    void paintBar (int times = 1, int width = 340, int height = 48)
    {
        bar.setSize (width, height);
        // At least one pixel high, so that there is a valid image to draw into.
        juce::Image image (juce::Image::ARGB, width, juce::jmax (1, height), true);
        juce::Graphics g (image);
        for (int i = 0; i < times; ++i)
            bar.paint (g);
    }

    // Calls mouseDown directly with a single left click in the bar's own coordinates. The bar
    // matches it against the areas of its last paint, so paint before pressing an arrow or the
    // name.
    void press (juce::Point<int> p)
    {
        bar.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(),
                                         juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &bar, &bar,
                                         juce::Time::getCurrentTime(), p.toFloat(), juce::Time::getCurrentTime(), 1, false));
    }

    // Searches depth first and returns the first exact match, indent included: a user preset is "
    // Pad", not "Pad". The pointer leads into the given items and is valid only while that menu
    // lives.
    static const Item* find (const std::vector<Item>& items, const juce::String& text)
    {
        for (const auto& item : items)
        {
            if (item.text == text)
                return &item;
            if (const auto* inside = find (item.children, text))
                return inside;
        }
        return nullptr;
    }

    // This level only; submenus are left out.
    static std::vector<juce::String> texts (const std::vector<Item>& items)
    {
        std::vector<juce::String> out;
        for (const auto& item : items)
            out.push_back (item.text);
        return out;
    }
};
} // namespace

TEST_F (PresetBarTest, AreasComeFromEachPaint)
{
    paintBar();
    // The name spans the 340 pixels less a margin of 2 at each side. The arrows, 22 wide with a
    // gap of 4, run from 146 to 194, centred on 170, the middle of the bar.
    EXPECT_EQ (bar.nameArea, juce::Rectangle<int> (2, 2, 336, 25));
    EXPECT_EQ (bar.previousArea, juce::Rectangle<int> (146, 27, 22, 19));
    EXPECT_EQ (bar.nextArea, juce::Rectangle<int> (172, 27, 22, 19));

    // Four pixels high: nothing to draw into, and every press asks for the browser.
    bar.setSize (340, 4);
    // Its own image rather than paintBar(), because the pixels are checked: it starts transparent,
    // so any alpha would be something the bar drew.
    juce::Image image (juce::Image::ARGB, 340, 4, true);
    {
        juce::Graphics g (image);
        bar.paint (g);
    }
    EXPECT_TRUE (bar.nameArea.isEmpty() && bar.previousArea.isEmpty() && bar.nextArea.isEmpty());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 340; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    press ({ 150, 2 });
    EXPECT_EQ (browserOpens, 1);
}

TEST_F (PresetBarTest, TheSoundIsComparedOnTheFirstPaintThenOnEverySixth)
{
    // Takes the present sound as the clean one. The zero countdown below then makes the very next
    // paint compare.
    bar.resetChangeTracking();
    bar.modifiedCheckCountdown = 0;
    paintBar();
    EXPECT_FALSE (bar.modified);

    setMix (12.0f);
    // The paint above compared and restarted the countdown. These five do not look, and the one
    // after them is the sixth, which does.
    paintBar (5);
    EXPECT_FALSE (bar.modified) << "not looked at yet";
    paintBar();
    EXPECT_TRUE (bar.modified);

    // A change below a thousandth of the range is no change.
    bar.resetChangeTracking();
    auto* p = h.processor().apvts.getParameter (ParamID::globalMix);
    p->setValueNotifyingHost (p->getValue() + 0.0001f);
    EXPECT_EQ (bar.computeParameterHash(), bar.cleanFingerprint);
}

TEST_F (PresetBarTest, ArrowsStepAndMarkCleanOnlyWhenALoadSucceeds)
{
    save ("User Presets", "A", 10.0f);
    save ("User Presets", "B", 20.0f);
    paintBar();
    // Neither preset holds 55, so a mix of 10 or 20 afterwards can only come from a load.
    setMix (55.0f);

    press (bar.nextArea.getCentre());
    EXPECT_EQ (manager.currentName.get(), "A") << "after B the list wraps";
    EXPECT_FLOAT_EQ (mix(), 10.0f);
    EXPECT_EQ (loads, 1);
    EXPECT_EQ (bar.cleanFingerprint, bar.computeParameterHash());
    press (bar.previousArea.getCentre());
    EXPECT_EQ (manager.currentName.get(), "B");
    EXPECT_EQ (loads, 2);

    // Nothing loadable: no load reported, and the sound keeps its difference from the last clean point.
    user.deleteRecursively();
    setMix (77.0f);
    // Set by hand, as no paint has compared the sound since the mix moved. A successful load would
    // clear it and move the clean point to 77; the clean point must stay at B's sound.
    bar.modified = true;
    press (bar.nextArea.getCentre());
    EXPECT_EQ (loads, 2);
    EXPECT_TRUE (bar.modified);
    EXPECT_NE (bar.cleanFingerprint, bar.computeParameterHash());
    // A press on an arrow that finds nothing to load does not fall through to the browser, as a
    // press on the name does.
    EXPECT_EQ (browserOpens, 0);
    press (bar.nameArea.getCentre());
    EXPECT_EQ (browserOpens, 1);
}

TEST_F (PresetBarTest, TheMenuAsDataAfterInit)
{
    // Delivers what building the editor left queued before the log starts, so that it is not
    // counted in the single state change expected below.
    editor_harness::dispatchPendingMessages();
    HostChangeLog host (h.processor());
    save ("Quarnelle Presets/Echo", "Slap", 30.0f, true);
    save ("Quarnelle Presets/Echo", "Tape", 31.0f);
    // Differs from the default order checked below, so Init has an order to change and something
    // to tell the host.
    h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });
    auto* harmonic = h.processor().apvts.getParameter (ParamID::bypassHarmonic);
    // The parameter is a bypass, so 0 switches the engine on. Init leaves this one on, but brings
    // the delay, bypassed just below, back to its default of 0.
    harmonic->setValueNotifyingHost (0.0f);
    auto* delay = h.processor().apvts.getParameter (ParamID::bypassDelay);
    delay->setValueNotifyingHost (1.0f);

    // Init, Save As and overwrite need no entry from the menu's lists, so an empty menu will do
    // for them.
    bar.handleMenuResult (initId, {});
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (manager.currentName.get(), "Default");
    EXPECT_TRUE (manager.currentFolder.get().isEmpty());
    EXPECT_EQ (h.processor().engineOrder.load(), (std::array<int, 5> { 3, 2, 4, 0, 1 }));
    EXPECT_EQ (harmonic->getValue(), 0.0f) << "an engine off by default keeps its switch";
    EXPECT_EQ (delay->getValue(), 0.0f);
    EXPECT_FLOAT_EQ (h.processor().apvts.getParameter (ParamID::globalMix)->getValue(),
                     h.processor().apvts.getParameter (ParamID::globalMix)->getDefaultValue());
    EXPECT_EQ (host.stateChanges.load(), 1) << "the order is news to the host";
    EXPECT_EQ (loads, 0);
    EXPECT_EQ (bar.cleanFingerprint, bar.computeParameterHash());

    const auto menu = build (manager, presetCategoryNames());
    // The checks below index into this list: 5 is the favourite Slap, 8 the Echo category, 9 the
    // empty Tape Echo.
    const std::vector<juce::String> top { "Save As new preset...", "Save (overwrite current)", "Init / Default", "",
                                          juce::String::fromUTF8 ("\xe2\x98\x85 FAVORITES"), "   Slap", "",
                                          "FACTORY PRESETS", "   Echo", "   Tape Echo", "   Reverb", "   Ambient",
                                          "   Modulation", "   Pitch", "   Harmonizer", "   Drive", "   Rhythmic", "",
                                          "USER PRESETS", "   (empty)" };
    EXPECT_EQ (texts (menu.items), top);
    EXPECT_FALSE (menu.items[1].enabled) << "overwrite needs a user preset";
    // Ticked because the current preset is now Default with no folder.
    EXPECT_TRUE (menu.items[2].ticked);
    EXPECT_FALSE (menu.items.back().enabled);
    EXPECT_EQ (menu.items[5].id, favouriteBase);

    // The favourite is listed twice, and both items load the same file.
    const auto& echo = menu.items[8].children;
    ASSERT_EQ (echo.size(), 2u);
    EXPECT_EQ (echo[0].id, factoryBase);
    EXPECT_EQ (echo[1].id, factoryBase + 1);
    EXPECT_EQ (texts (menu.items[9].children), (std::vector<juce::String> { "(empty)" }));
    EXPECT_EQ (menu.items[9].children[0].id, noId);
    for (const int id : { favouriteBase, factoryBase })
    {
        // Moved away before each round, so that 30 proves this very item loaded the file rather
        // than the one before it.
        setMix (90.0f);
        bar.handleMenuResult (id, menu);
        EXPECT_EQ (manager.currentFolder.get(), "Quarnelle Presets/Echo") << id;
        EXPECT_EQ (manager.currentName.get(), "Slap") << id;
        EXPECT_FLOAT_EQ (mix(), 30.0f) << id;
    }
    EXPECT_EQ (loads, 2);
    // Ticks are set when the menu is built, so the load shows only in a new one.
    const auto again = build (manager, presetCategoryNames());
    EXPECT_TRUE (again.items[5].ticked);
    EXPECT_TRUE (again.items[8].children[0].ticked);
}

TEST_F (PresetBarTest, EachMenuResultDoesItsOneThing)
{
    const DesktopTrash trash; // the delete at the end asks nothing
    save ("User Presets", "Keys", 40.0f);
    save ("User Presets", "Pad", 41.0f);
    manager.currentFolder = "User Presets";
    manager.currentName = "Pad";
    const auto menu = build (manager, presetCategoryNames());
    const auto* pad = find (menu.items, "   Pad");
    ASSERT_NE (pad, nullptr);
    EXPECT_EQ (texts (pad->children), (std::vector<juce::String> { "Load", "Add to favorites", "Rename...", "Delete" }));
    EXPECT_TRUE (pad->children[0].ticked);
    EXPECT_TRUE (menu.items[1].enabled) << "overwrite";

    struct Case
    {
        // The rows run in order on one state, and expectLoads is the total so far, not the row's
        // own count. After the second row has loaded Keys, each later row must leave 40 and one
        // load untouched.
        int id;
        const char* expectCurrent;
        float expectMix;
        int expectLoads;
    };
    // Neither preset holds 5, so a dismissed menu that loaded something would show.
    setMix (5.0f);
    const Case cases[] {
        { 0, "Pad", 5.0f, 0 },                  // dismissed
        { userLoadBase, "Keys", 40.0f, 1 },     // load
        { userLoadBase + 7, "Keys", 40.0f, 1 }, // past the list
        { 7500, "Keys", 40.0f, 1 },             // no such range
        { factoryBase + 5, "Keys", 40.0f, 1 },  // an empty category
    };
    for (const auto& c : cases)
    {
        bar.handleMenuResult (c.id, menu);
        EXPECT_EQ (manager.currentName.get(), c.expectCurrent) << c.id;
        EXPECT_FLOAT_EQ (mix(), c.expectMix) << c.id;
        EXPECT_EQ (loads, c.expectLoads) << c.id;
    }

    // Entry 1 is Pad while Keys is current: the toggle follows the menu entry, not the current
    // preset, and loads nothing.
    bar.handleMenuResult (favouriteToggleBase + 1, menu);
    EXPECT_TRUE (manager.isFavourite ("User Presets", "Pad"));
    EXPECT_EQ (loads, 1);

    setMix (66.0f);
    bar.modified = true;
    bar.handleMenuResult (overwriteId, menu);
    EXPECT_FALSE (bar.modified);
    // Moves the sound off 66 so that loading Keys again, entry 0, shows what the overwrite put in
    // the file: 66 instead of its first 40.
    setMix (1.0f);
    bar.handleMenuResult (userLoadBase, menu);
    EXPECT_FLOAT_EQ (mix(), 66.0f) << "the current preset, Keys, was written again";

    bar.handleMenuResult (deleteBase, menu);
    EXPECT_FALSE (user.getChildFile ("Keys.qnpreset").exists());
    EXPECT_TRUE (questions.empty());
}

// One click, no question: the preset goes to the desktop's trash; with none to be had it is erased
// and the user is told it is gone for good.
TEST_F (PresetBarTest, DeleteMovesThePresetToTheTrashOrSaysItIsGone)
{
    // The save in each round puts back the file the round before deleted, and the trash lives for
    // one round only, so the second starts without the first one's.
    for (const bool withTrash : { true, false })
    {
        questions.clear();
        save ("User Presets", "Pad", 41.0f);
        const auto file = user.getChildFile ("Pad.qnpreset");
        const DesktopTrash trash (withTrash);

        // Built after the save, so that Pad is entry 0 of the menu's own list.
        bar.handleMenuResult (deleteBase, build (manager, presetCategoryNames()));
        EXPECT_FALSE (file.exists()) << withTrash;
        EXPECT_EQ (trash.holds (file), withTrash);
        ASSERT_EQ (questions.size(), withTrash ? 0u : 1u);
        if (! withTrash)
        {
            EXPECT_EQ (questions[0].title, "DELETED FOR GOOD");
            EXPECT_TRUE (questions[0].body.contains ("\"Pad\"")) << questions[0].body;
            EXPECT_EQ (questions[0].buttons, juce::StringArray ({ "OK" }));
        }
    }
}

TEST_F (PresetBarTest, SaveAsAsksUnderTheCleanedNameAndReportsAFailedWrite)
{
    save ("User Presets", "ab", 10.0f);
    bar.handleMenuResult (saveAsId, {});
    ASSERT_EQ (nameRequests.size(), 1u);
    EXPECT_EQ (nameRequests[0].title, "Save Preset");
    EXPECT_EQ (nameRequests[0].initial, "ab");

    // Typed names are cleaned before the question; blank ones do nothing.
    setMix (50.0f);
    nameRequests[0].done (" \t ");
    EXPECT_TRUE (questions.empty());
    // The outer spaces and the slash go, which leaves "ab", a name already taken, so the bar asks
    // before it writes.
    nameRequests[0].done ("  a/b ");
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0].title, "Preset already exists");
    EXPECT_EQ (questions[0].body, "\"ab\" is already in USER.\nReplace it?");
    EXPECT_EQ (questions[0].buttons, (juce::StringArray { "Replace", "Cancel" }));
    bar.modified = true;
    // One stored question is answered twice, Cancel and then Replace, to show that only the second
    // writes and clears the mark.
    questions[0].answer (1);
    EXPECT_TRUE (bar.modified) << "Cancel";
    questions[0].answer (0);
    EXPECT_FALSE (bar.modified);
    manager.rescan();
    // With the live mix at 1, the 50 read after the load must come from the file, which held 10
    // before the Replace.
    setMix (1.0f);
    ASSERT_TRUE (manager.loadPreset ("User Presets", "ab"));
    EXPECT_FLOAT_EQ (mix(), 50.0f);

    // A write that cannot land is said in the name form, which shows again; it is no clean point.
    user.deleteRecursively();
    user.replaceWithText ("in the way");
    bar.modified = true;
    nameRequests[0].done ("Fresh");
    EXPECT_TRUE (bar.modified);
    // Still only the Replace question from above: this failure adds no dialog. The panel checked
    // next is the editor's own, not the recorded request.
    EXPECT_EQ (questions.size(), 1u);
    EXPECT_TRUE (h.editor().presetNamePanel.isVisible());
    EXPECT_EQ (h.editor().presetNamePanel.problem, preset_name_problems::notSaved);
    // Without a form (the menu's overwrite) it is a message.
    manager.currentFolder = "User Presets";
    // The name is still "ab" from the load above, and with the folder set there is a user preset
    // to overwrite. The write meets the same blocked path.
    bar.handleMenuResult (overwriteId, {});
    ASSERT_EQ (questions.size(), 2u);
    EXPECT_EQ (questions[1].title, "Preset not saved");
    EXPECT_EQ (questions[1].buttons, (juce::StringArray { "OK" }));
    EXPECT_TRUE (bar.modified);
}

TEST_F (PresetBarTest, RenamesKeepBothPresetsOnATakenNameAndRenameACaseChangeInPlace)
{
    save ("User Presets", "Lead", 10.0f);
    save ("User Presets", "pad", 20.0f, true);
    const auto menu = build (manager, presetCategoryNames());
    ASSERT_EQ (menu.userNames, (juce::StringArray { "Lead", "pad" }));

    // Entry 1 of userNames is "pad"; the request keeps that preset for every name sent through it
    // below.
    bar.handleMenuResult (renameBase + 1, menu);
    ASSERT_EQ (nameRequests.size(), 1u);
    EXPECT_EQ (nameRequests[0].title, "Rename Preset");
    EXPECT_EQ (nameRequests[0].initial, "pad");

    // The name belongs to another preset, so nothing is renamed and the form shows the reason.
    // Overwriting here would lose Lead.
    nameRequests[0].done ("Lead");
    EXPECT_TRUE (questions.empty());
    EXPECT_TRUE (h.editor().presetNamePanel.isVisible());
    EXPECT_EQ (h.editor().presetNamePanel.problem, preset_name_problems::nameTaken);
    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets"), (juce::StringArray { "Lead", "pad" }));

    // Only the case differs. Where file names ignore case, "Pad" already seems to exist, but it is
    // this same preset and must not count as taken.
    nameRequests[0].done ("Pad");
    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets"), (juce::StringArray { "Lead", "Pad" }));
    EXPECT_TRUE (manager.isFavourite ("User Presets", "Pad")) << "the same preset, renamed";
    nameRequests[0].done ("Other"); // the old name is gone: nothing happens
    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets"), (juce::StringArray { "Lead", "Pad" }));
    EXPECT_TRUE (questions.empty());
}

TEST_F (PresetBarTest, AThousandAndOneUserPresetsAreCutWithALineAndNoIdSpillsOver)
{
    user.createDirectory();
    // Saves one real preset and takes its text, so that the thousand copies below are whole
    // presets without a thousand saves.
    const auto state = [this] {
        save ("User Presets", "p0000", 10.0f);
        return user.getChildFile ("p0000.qnpreset").loadFileAsString();
    }();
    // Padded to four digits, so that sorting by name is sorting by number: p0000 to p1000 makes
    // 1001, and p1000 is the one cut.
    for (int i = 1; i <= 1000; ++i)
        user.getChildFile ("p" + juce::String (i).paddedLeft ('0', 4) + ".qnpreset").replaceWithText (state);

    const auto menu = build (manager, presetCategoryNames());
    EXPECT_EQ (menu.userNames.size(), listRange);
    EXPECT_EQ (menu.items.back().text, moreInTheBrowser);
    EXPECT_FALSE (menu.items.back().enabled);
    EXPECT_EQ (menu.items.back().id, noId);
    // The very last item is the line about the browser, so the last preset sits one before it.
    // Being p0999 it is entry 999, and its ids are the base plus 999.
    const auto& last = menu.items[menu.items.size() - 2];
    EXPECT_EQ (last.text, "   p0999");
    EXPECT_EQ (last.children[2].id, renameBase + 999);
    EXPECT_EQ (last.children[3].id, deleteBase + 999);

    // Ids past a block would be another list's: none is listed twice.
    std::set<int> ids;
    // The set drops repeats and the counter does not, so the two agree only if no id in the
    // submenus is used twice.
    size_t listedIds = 0;
    for (const auto& item : menu.items)
        for (const auto& child : item.children)
            if (child.id != noId)
            {
                ids.insert (child.id);
                ++listedIds;
            }
    EXPECT_EQ (ids.size(), listedIds);
    // One past the last listed entry: it must delete neither p1000, which was cut, nor a preset of
    // another list.
    bar.handleMenuResult (deleteBase + 1000, menu);
    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets").size(), 1001);
}

TEST_F (PresetBarTest, APresetDeletedWhileTheMenuIsOpenIsLeftAlone)
{
    save ("User Presets", "A", 10.0f);
    save ("User Presets", "B", 20.0f);
    save ("User Presets", "C", 30.0f);
    const auto menu = build (manager, presetCategoryNames());
    user.getChildFile ("A.qnpreset").deleteFile();
    setMix (5.0f);

    // Each id of A would, in a list read again, be B.
    for (const int base : { userLoadBase, favouriteToggleBase, renameBase, deleteBase })
        bar.handleMenuResult (base, menu);
    EXPECT_FLOAT_EQ (mix(), 5.0f);
    EXPECT_EQ (loads, 0);
    EXPECT_TRUE (nameRequests.empty());
    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets"), (juce::StringArray { "B", "C" }));
    EXPECT_FALSE (manager.isFavourite ("User Presets", "B"));

    // Still counted in the open menu, where B is entry 1, although B is now the first on disk.
    bar.handleMenuResult (deleteBase + 1, menu);
    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets"), (juce::StringArray { "C" }));
}

TEST_F (PresetBarTest, ThePointerOverAnArrowLightsIt)
{
    h.paint();
    h.focused = true;
    h.tick();
    // The bar starts at 280, 60 in the editor, so this is 183, 36 within it: inside the next
    // arrow, which spans 172 to 194 across and 27 to 46 down.
    h.mouseMove ({ 280.0f + 183.0f, 60.0f + 36.0f });
    EXPECT_EQ (h.componentAt ({ 463.0f, 96.0f }), &bar);
    EXPECT_EQ (bar.hoveredItem, 1);
}

TEST_F (PresetBarTest, TheEditorRepaintsTheKeptBarOnlyWhileItMoves)
{
    // Enough paints for the fades to come to rest, so that the first answer of needsFrame is about
    // a still bar.
    paintBar (8);
    EXPECT_FALSE (bar.needsFrame (false));
    bar.hoveredItem = 1;
    EXPECT_TRUE (bar.needsFrame (false));
    const auto before = bar.lookKey();
    paintBar();
    EXPECT_NE (bar.lookKey(), before) << "a kept copy is drawn again";
    paintBar (40);
    EXPECT_FALSE (bar.needsFrame (false));
    EXPECT_TRUE (bar.needsFrame (true)) << "bypass dims it";

    bar.resetChangeTracking();
    paintBar (40);
    setMix (33.0f);
    int asked = 0;
    // Nothing is painted in this loop, so needsFrame itself must count down to the comparison. If
    // the sixth call is the first to say yes, asked is 5; the limit of 10 ends the loop if none
    // does.
    while (! bar.needsFrame (false) && asked < 10)
        ++asked;
    EXPECT_LT (asked, 6) << "a change is noticed within six ticks";
    paintBar();
    EXPECT_TRUE (bar.modified) << "and the repaint shows it";

    // Bypassed, the bar fades to its dimmed look and hides the mark.
    h.processor().globalBypassed = true;
    bar.setSize (340, 48);
    juce::Image image (juce::Image::ARGB, 340, 48, true);
    for (int i = 0; i < 40; ++i)
    {
        // Wiped before each paint so that only the last frame is left. The mark from the early,
        // still undimmed frames would otherwise be counted.
        image.clear (image.getBounds());
        juce::Graphics g (image);
        bar.paint (g);
    }
    EXPECT_LT (bar.activeFade, 0.01f);
    EXPECT_FALSE (bar.needsFrame (true));
    int markPixels = 0;
    // Covers the name row, which ends at 27. The mark is looked for as a warm colour: red more
    // than 60 above blue, and alpha above 40 to pass over faint edges. The bar is still modified
    // here, so only the bypass can hide it.
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 340; ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 40 && c.getRed() > c.getBlue() + 60)
                ++markPixels;
    EXPECT_EQ (markPixels, 0);
}

TEST_F (PresetBarTest, AFlightKeepsTheBarsPictureUntilWhatItShowsChanges)
{
    auto& e = h.editor();
    h.focused = true;
    h.tick (20);
    h.paint();
    e.openEnginePage (1);
    // A few ticks only, so that the page is still in flight and its cache holds the bar's picture.
    h.tick (3);
    h.paint();
    // A juce::Image is a handle, and == asks whether two handles share the same pixels in memory,
    // not whether they look alike. Equal below therefore means not redrawn. Keeping this copy also
    // holds the old pixels, so a new picture cannot take their address.
    const auto first = e.pageFrameCache.flightPresetBar;
    ASSERT_TRUE (first.isValid());
    h.tick();
    h.paint();
    EXPECT_TRUE (e.pageFrameCache.flightPresetBar == first) << "a bar at rest is drawn once per flight";

    // Set directly with no load, so the name is the one thing that changes in what the bar shows.
    manager.currentName = "Night Bus";
    h.tick();
    h.paint();
    EXPECT_FALSE (e.pageFrameCache.flightPresetBar == first) << "a new name is drawn";
}
