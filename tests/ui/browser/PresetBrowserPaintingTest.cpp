// The browser's painting as data (captions, labels, meta line, chain, art and emblems), its
// category art table over a temporary Documents folder, and a few pixels of the painted browser.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "presets/DocumentsFolder.h"
#include "presets/PresetManager.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/browser/PresetBrowser.h"
#include "ui/browser/PresetBrowserPaintData.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
// Builds the path only and creates nothing: writeImage makes the folder when it is needed, and the
// fixture deletes it before and after each test, so no picture carries over from one test to the
// next.
juce::File artFolder()
{
    return getUserDocumentsFolder().getChildFile ("Quarnelle").getChildFile ("CategoryArt");
}

// Writes a blank, transparent picture whose size is its only mark. The tests tell pictures apart
// by width, so a new one needs a width that differs from the others it could be mistaken for. The
// extension picks the encoder: "jpg" gives JPEG, anything else PNG.
void writeImage (const juce::File& file, int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    file.getParentDirectory().createDirectory();
    // A juce::FileOutputStream on an existing file starts at its end, so without this a second
    // write would append to the old picture instead of replacing it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (file.hasFileExtension ("jpg"))
        juce::JPEGImageFormat().writeImageToStream (image, out);
    else
        juce::PNGImageFormat().writeImageToStream (image, out);
}

// Width of a picture built into the binary. An unknown resource name gives -1, which no image has
// (an invalid juce::Image reports 0), so a mistyped name fails the comparison instead of matching
// an empty picture.
int storedWidth (const char* resource)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resource, size);
    return data == nullptr ? -1 : juce::ImageFileFormat::loadFrom (data, (size_t) size).getWidth();
}

// Flattens a chain into one label per slot, in slot order, with "-" after an inactive one. A
// single comparison then checks order and bypass together: "DLY-" in last place means the delay
// comes last and is off.
juce::StringArray chainText (const std::array<browser_paint::ChainSlot, 5>& slots)
{
    juce::StringArray text;
    for (const auto& slot : slots)
        text.add (juce::String (browser_paint::engineChipLabels[(size_t) slot.engine]) + (slot.active ? "" : "-"));
    return text;
}

// Each test gets a reset preset folder, an empty art cache and a browser of fixed size. Tests that
// write presets must call rescan() on the manager before they ask it about them.
class PresetBrowserPaintingTest : public ::testing::Test
{
protected:
    // Members are initialised in the order they are declared, so the folder is reset before the
    // processor and the browser are constructed. Moving this line below them would let them start
    // on what an earlier test left behind.
    juce::File root = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    PresetBrowser browser { &processor };

    PresetBrowserPaintingTest()
    {
        // The cache is reached through the class and not through an instance, so pictures and
        // misses remembered by an earlier test would otherwise still answer here.
        PresetBrowser::categoryArtCache().clear();
        artFolder().deleteRecursively();
        browser.setBounds (0, 0, 900, 750);
    }
    void TearDown() override
    {
        PresetBrowser::categoryArtCache().clear();
        artFolder().deleteRecursively();
        root.deleteRecursively();
    }

    // Writes the smallest preset file these tests need: the engine order, the favourite mark and
    // the delay's bypass. It does not rescan, so several files can be written before one rescan().
    void write (const juce::String& folder, const juce::String& name, const juce::String& engineOrder,
                bool delayBypassed = false, bool favourite = false)
    {
        juce::XmlElement xml ("PARAMETERS");
        // An empty order leaves the attribute out altogether, which is how a test makes a preset
        // that names no order.
        if (engineOrder.isNotEmpty())
            xml.setAttribute ("engineOrder", engineOrder);
        xml.setAttribute ("presetFavorite", favourite ? "1" : "0");
        auto* param = xml.createNewChildElement ("PARAM");
        param->setAttribute ("id", "bypassDelay");
        param->setAttribute ("value", delayBypassed ? 1.0 : 0.0);
        const auto file = root.getChildFile (folder).getChildFile (name + ".qnpreset");
        file.getParentDirectory().createDirectory();
        xml.writeTo (file);
    }

    // Takes the same two answers from the manager, order and bypass flags, and joins them in
    // signalChain, so a test covers the reading of the file as well as the building of the slots.
    std::array<browser_paint::ChainSlot, 5> chainOf (const juce::String& folder, const juce::String& name)
    {
        auto& manager = processor.presetManager;
        return browser_paint::signalChain (manager.getPresetEngineOrder (folder, name), manager.getPresetBypassFlags (folder, name));
    }
};
} // namespace

TEST (PresetBrowserPaintData, CaptionsLabelsDatesAndArtAreaAsData)
{
    EXPECT_EQ (browser_paint::countCaption (1), "1 PRESET");
    EXPECT_EQ (browser_paint::countCaption (0), "0 PRESETS");
    EXPECT_EQ (browser_paint::countCaption (12), "12 PRESETS");

    // The chip and the art label can differ: a saved preset in a folder of the user's own shows
    // that folder's name on the chip but takes the "USER PRESET" art. An entry that is neither
    // saved nor named "Default" gets two empty labels.
    struct LabelCase
    {
        const char* folder;
        const char* name;
        bool saved; // a preset file the manager lists
        const char* chip;
        const char* art;
    };
    for (const auto& c : { LabelCase { "Quarnelle Presets/Tape Echo", "Slap", true, "TAPE ECHO", "TAPE ECHO" },
                           LabelCase { "User Presets", "Keys", true, "USER PRESET", "USER PRESET" },
                           LabelCase { "Night Drive", "Keys", true, "NIGHT DRIVE", "USER PRESET" },
                           // The plug-in's own settings are saved nowhere: no user preset, whatever the folder.
                           LabelCase { "User Presets", "Default", false, "DEFAULT", "DEFAULT" },
                           LabelCase { "", "Default", false, "DEFAULT", "DEFAULT" },
                           LabelCase { "User Presets", "Default", true, "USER PRESET", "USER PRESET" },
                           LabelCase { "User Presets", "Gone", false, "", "" } })
    {
        const auto labels = browser_paint::detailLabels (c.folder, c.name, c.saved);
        EXPECT_EQ (labels.chip, c.chip) << c.folder << "|" << c.name;
        EXPECT_EQ (labels.art, c.art) << c.folder << "|" << c.name;
    }

    // Months count from 0 in juce::Time, so 2 is March. Noon keeps the time twelve hours away from
    // a change of date.
    const auto march7 = juce::Time (2025, 2, 7, 12, 0).toMilliseconds();
    EXPECT_EQ (browser_paint::presetDate (march7), "7 Mar 2025");
    EXPECT_EQ (browser_paint::metaLine ("Ann", march7), "by Ann   -   7 Mar 2025");
    // A date of 0 counts as no date, and the separator appears only when both author and date are
    // there.
    EXPECT_EQ (browser_paint::metaLine ("Ann", 0), "by Ann");
    EXPECT_EQ (browser_paint::metaLine ({}, march7), "7 Mar 2025");
    EXPECT_EQ (browser_paint::metaLine ({}, 0), "");

    // 264 x 9 / 16 = 148.5: the nearest whole number, halves away from zero.
    const auto art = browser_paint::artArea ({ 574, 90, 300, 578 }, 300);
    // The pane's bottom is 90 + 578 = 668, and 18 pixels are left free on either side: x is 574 +
    // 18 = 592 and the width 300 - 36 = 264. The top comes to 668 - 70 - 149 = 449.
    EXPECT_EQ (art, juce::Rectangle<int> (592, 668 - 70 - 149, 264, 149));
    // With 500 as the second argument the top is no longer 449, as measured from the bottom, but
    // 556, which is 56 below the given 500.
    EXPECT_EQ (browser_paint::artArea ({ 574, 90, 300, 578 }, 500).getY(), 556) << "never over the chain";

    for (const auto* label : { "TAPE ECHO", "USER PRESET", "NIGHT DRIVE" })
    {
        const auto style = browser_paint::emblemStyle (label);
        // hashCode() can be negative and % keeps the sign in C++, so a plain remainder could index
        // below zero. Adding 5 and taking the remainder again brings it into 0 to 4: for -7, -2
        // becomes 3.
        EXPECT_EQ (style, ((juce::String (label).hashCode() % 5) + 5) % 5) << label;
        EXPECT_TRUE (style >= 0 && style < 5) << label;
    }
}

TEST_F (PresetBrowserPaintingTest, TheChainFollowsThePresetsOrderAndAnUnreadableFileShowsNothingActive)
{
    // The delay is bypassed and also moved to the end, which shows that the bypass belongs to the
    // engine and not to the slot: the last label is the one with "-".
    write ("User Presets", "Reversed", "4,3,2,1,0", true);
    // Engine 0 appears twice and engine 4 not at all. Such an order is dropped as a whole for the
    // default one; followed literally, it would show DLY twice and lose MOD.
    write ("User Presets", "Twice", "0,0,1,2,3");
    write ("User Presets", "Missing", {});
    root.getChildFile ("User Presets").getChildFile ("Broken.qnpreset").replaceWithText ("not xml <<<");
    processor.presetManager.rescan();

    EXPECT_EQ (chainText (chainOf ("User Presets", "Reversed")), (juce::StringArray { "MOD", "HRM", "TEX", "DIF", "DLY-" }));
    EXPECT_EQ (chainText (chainOf ("User Presets", "Twice")), (juce::StringArray { "DLY", "DIF", "TEX", "HRM", "MOD" }));
    EXPECT_EQ (chainText (chainOf ("User Presets", "Missing")), (juce::StringArray { "DLY", "DIF", "TEX", "HRM", "MOD" }));
    EXPECT_EQ (chainText (chainOf ("User Presets", "Broken")), (juce::StringArray { "DLY-", "DIF-", "TEX-", "HRM-", "MOD-" }));

    const auto info = processor.presetManager.getPresetInfo ("User Presets", "Broken");
    EXPECT_EQ (browser_paint::metaLine (info.author, info.dateMs), "") << "no meta line";
    EXPECT_TRUE (info.description.isEmpty()) << "painted as \"No description.\"";
    // With all five engines off there is no active engine to take a colour from, so the colour
    // passed in comes back unchanged.
    EXPECT_EQ (browser_paint::artColour (processor.presetManager.getPresetBypassFlags ("User Presets", "Broken"),
                                         juce::Colour (0xff7fc0f0)),
               juce::Colour (0xff7fc0f0));
}

TEST_F (PresetBrowserPaintingTest, CategoryArtTakesTheUsersPicturesFirstAndLooksEachLabelUpOnce)
{
    // Looked up while the user's folder is still absent, so the built-in picture is found and
    // remembered. The checks at the end of the test rely on this early lookup.
    const auto tapeEcho = PresetBrowser::getCategoryArt ("TAPE ECHO");
    EXPECT_EQ (tapeEcho.getWidth(), storedWidth ("Tape_Echo_png"));
    EXPECT_TRUE (tapeEcho.isValid());

    // The widths 4 and 5 show that the user's file was taken, and that both PNG and JPEG are
    // accepted.
    writeImage (artFolder().getChildFile ("Echo.png"), 4, 3);
    writeImage (artFolder().getChildFile ("Reverb.jpg"), 5, 3);
    artFolder().getChildFile ("Drive.png").replaceWithText ("not a picture");
    EXPECT_EQ (PresetBrowser::getCategoryArt ("ECHO").getWidth(), 4);
    EXPECT_EQ (PresetBrowser::getCategoryArt ("REVERB").getWidth(), 5);
    EXPECT_EQ (PresetBrowser::getCategoryArt ("DRIVE").getWidth(), storedWidth ("Drive_png")) << "a broken file is skipped";
    EXPECT_EQ (PresetBrowser::getCategoryArt ("USER PRESET").getWidth(), storedWidth ("User_png"));
    // Neither the user's folder nor the built-in pictures have this label, so an invalid image
    // comes back, and that miss is remembered as well.
    EXPECT_FALSE (PresetBrowser::getCategoryArt ("NIGHT DRIVE").isValid());

    // These files arrive after their labels were looked up. A width of 6 below would mean that the
    // folder had been read again.
    writeImage (artFolder().getChildFile ("Tape Echo.png"), 6, 3);
    writeImage (artFolder().getChildFile ("Night Drive.png"), 6, 3);
    EXPECT_EQ (PresetBrowser::getCategoryArt ("TAPE ECHO").getWidth(), storedWidth ("Tape_Echo_png")) << "cached";
    EXPECT_FALSE (PresetBrowser::getCategoryArt ("NIGHT DRIVE").isValid()) << "a miss is cached too";
}

// A fresh plug-in and one just set to Init / Default select the default settings: no user preset.
TEST_F (PresetBrowserPaintingTest, TheDetailBadgeSaysWhatTheSelectedEntryIs)
{
    write ("User Presets", "Keys", "0,1,2,3,4");
    processor.presetManager.rescan();
    struct Case
    {
        const char* folder;
        const char* name;
        const char* chip;
    };
    for (const auto& c : { Case { "User Presets", "Default", "DEFAULT" }, Case { "", "Default", "DEFAULT" },
                           Case { "User Presets", "Keys", "USER PRESET" }, Case { "Quarnelle Presets/Tape Echo", "Slap", "TAPE ECHO" } })
    {
        // The selection is set straight on the manager, and open() then takes it over, so both
        // fields must be set before the call.
        processor.presetManager.currentFolder = c.folder;
        processor.presetManager.currentName = c.name;
        browser.open();
        EXPECT_EQ (browser.selectedLabels().chip, c.chip) << c.folder << "|" << c.name;
    }
}

TEST_F (PresetBrowserPaintingTest, PaintedStarsAndBarsAndTheEmptyDetailPane)
{
    write ("User Presets", "Starred", "0,1,2,3,4", false, true);
    write ("User Presets", "Plain", "0,1,2,3,4");
    processor.presetManager.rescan();
    // The current preset is "Plain" while "Starred" is selected below, so the bar probed further
    // down marks the current preset and not the selected row.
    processor.presetManager.currentFolder = "User Presets";
    processor.presetManager.currentName = "Plain";
    browser.rebuildFolderList();
    browser.selectedFolderIndex = 0;
    browser.selectedFolder = "User Presets";
    browser.selectedPreset = "Starred";
    browser.resized();

    const auto image = browser.createComponentSnapshot (browser.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (browser.presetRows.size(), 2u);
    const auto& plain = browser.presetRows[0];
    const auto& starred = browser.presetRows[1];
    // The rows are expected in alphabetical order. Stopping here keeps the pixel checks from
    // probing the wrong row.
    ASSERT_EQ (starred.name, "Starred");
    EXPECT_EQ (image.getPixelAt (starred.favouriteBounds.getCentreX(), starred.favouriteBounds.getCentreY()).getARGB(), 0xffefb047u);
    EXPECT_NE (image.getPixelAt (plain.favouriteBounds.getCentreX(), plain.favouriteBounds.getCentreY()).getARGB(), 0xffefb047u);

    // The current preset's bar and the selected section's bar, both in the accent.
    for (const auto& probe : { juce::Point<int> (plain.bounds.getX() + 2, plain.bounds.getCentreY()),
                               juce::Point<int> (browser.sidebarRowBounds[0].getX() + 1, browser.sidebarRowBounds[0].getCentreY()) })
    {
        const auto pixel = image.getPixelAt (probe.x, probe.y);
        // The accent is only checked as clearly blue, not as an exact value, so a small change of
        // shade does not fail the test.
        EXPECT_GT (pixel.getBlue(), 150) << probe.toString();
        EXPECT_GT (pixel.getBlue(), pixel.getRed()) << probe.toString();
    }
    EXPECT_FALSE (browser.loadButtonArea.isEmpty());
    EXPECT_FALSE (browser.favouriteButtonArea.isEmpty());

    browser.selectedPreset.clear();
    // The false sends no change message, so the browser is not told of the new text. The list is
    // therefore marked dirty and laid out by hand.
    browser.searchBox.setText ("nothing matches this", false);
    browser.listDirty = true;
    browser.layoutPresetRows();
    // The picture is thrown away. The paint is run so that the button areas checked next belong to
    // the pane with nothing selected.
    browser.createComponentSnapshot (browser.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (browser.loadButtonArea.isEmpty()) << "nothing selected: no LOAD";
    EXPECT_TRUE (browser.favouriteButtonArea.isEmpty()) << "nothing selected: no heart";
}

namespace
{
// The editor painted as its window at scale s: every device row and column it touches, through a clip
// in device pixels (none: the whole window).
juce::Image paintedAsAWindow (juce::Component& editor, float s, juce::Rectangle<int> clip = {})
{
    // Sizes are rounded up so that a partly covered last row gets a row of its own: 750 x 0.75 =
    // 562.5 gives 563 rows.
    juce::Image window (juce::Image::ARGB, (int) std::ceil ((float) editor.getWidth() * s), (int) std::ceil ((float) editor.getHeight() * s), true);
    juce::Graphics g (window);
    // Must come before the scaling is added: a clip set afterwards would be read in editor units
    // and cover a different strip.
    if (! clip.isEmpty())
        g.reduceClipRegion (clip);
    g.addTransform (juce::AffineTransform::scale (s));
    editor.paintEntireComponent (g, false);
    return window;
}

// Counts the pixels that are not identical, without any tolerance, so one rounding step in one
// channel is already a difference.
int pixelsDiffering (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> within)
{
    int differing = 0;
    for (int y = within.getY(); y < within.getBottom(); ++y)
        for (int x = within.getX(); x < within.getRight(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}
} // namespace

// Open over the whole window, the browser lays the pixels it keeps at any size. Where the window's edge
// falls between device pixels (its last row at 75 % and 125 %) that row shows what a paint without them
// shows, both when the window is painted whole and when a strip along the edge is painted again.
TEST (PresetBrowserAtScale, ItsKeptPixelsShowWhatAPlainPaintShowsUpToTheWindowsEdge)
{
    for (const float s : { 0.75f, 1.0f, 1.25f, 1.5f })
    {
        SCOPED_TRACE (s);
        editor_harness::EditorHarness h;
        auto& e = h.editor();
        h.tick();
        e.presetBrowser.open();
        h.tick();
        const auto window = paintedAsAWindow (e, s).getBounds();
        // The strip starts at the device row that holds editor row 740 and runs to the window's
        // end: at 0.75 it covers rows 555 to 562.
        const juce::Rectangle<int> edge (0, (int) std::floor (740.0f * s), window.getWidth(), window.getBottom() - (int) std::floor (740.0f * s));

        // Painted once more before the picture that counts, so that "kept" is laid from pixels
        // already stored and not from the paint that fills them.
        paintedAsAWindow (e, s);
        const auto kept = paintedAsAWindow (e, s);
        // Marks the browser's bottom ten rows as stale. The next paint, clipped to the same strip,
        // then has to renew part of the kept pixels beside rows that stay as they were.
        e.presetBrowser.repaint (0, 740, 900, 10);
        const auto keptEdge = paintedAsAWindow (e, s, edge);

        // Without kept pixels both sides of the comparison would be plain paints and the test
        // would pass without showing anything.
        ASSERT_NE (e.presetBrowser.getCachedComponentImage(), nullptr);
        // Removes the kept pixels from the same editor without a tick in between, so the animation
        // stands still and the pictures can differ only by how they were painted.
        e.presetBrowser.setCachedComponentImage (nullptr);
        const auto plain = paintedAsAWindow (e, s);
        const auto plainEdge = paintedAsAWindow (e, s, edge);
        EXPECT_EQ (pixelsDiffering (kept, plain, window), 0);
        EXPECT_EQ (pixelsDiffering (keptEdge, plainEdge, edge), 0);
        EXPECT_EQ (pixelsDiffering (kept, plain, window.withTrimmedTop (window.getHeight() - 1)), 0) << "the last row";
    }
}
