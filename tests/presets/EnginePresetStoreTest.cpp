/*
 * Runs the engine preset stores of a real processor against files on disk. A test sets parameters,
 * then saves a .qnpreset file or writes one by hand, loads, renames or deletes it by name, and
 * checks both the folder and the processor. Parameters are read and set in plain units through the
 * fixture, while the gesture text, feedback EQ bands, chain order and chop seed sit beside the
 * parameters and are checked directly. The delay store is the usual subject; the other stores come
 * in where their own folders, ids or extra fields matter.
 */
#include "helpers/HostGestureLog.h"
#include "helpers/PresetFolders.h"
#include "presets/EnginePresetParameters.h"
#include "presets/EnginePresetStore.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for each test, so every test starts with a reset preset root and
// its own processor. The members initialise in the order they are declared, and the later ones
// depend on the earlier ones.
class EnginePresetStoreTest : public ::testing::Test
{
protected:
    // Stands first so that the folders are reset before the processor below is constructed.
    juce::File root = PresetFolders::resetRoot();
    // Must come before the two references, which are bound to this object and to a store inside
    // it.
    std::unique_ptr<QuarnelleAudioProcessor> owner = std::make_unique<QuarnelleAudioProcessor>();
    QuarnelleAudioProcessor& processor = *owner;
    DelayPresetStore& delay = processor.delayPresets;
    // This is only a path; a test that writes here before any save has to see that the folder
    // exists.
    juce::File delayFolder = root.getChildFile ("Delay");

    // Runs before the members are destroyed, so the processor is still alive while its preset
    // folder is removed.
    void TearDown() override { PresetFolders::root().deleteRecursively(); }

    // getValue is normalised to 0..1, so the parameter's own range turns it back into the units
    // that the preset files use, such as 42 for feedback. The id must name a registered parameter,
    // because the pointer is used unchecked.
    float plain (const char* id) const
    {
        auto* p = processor.apvts.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    // The inverse of plain: the value is normalised first, since the host call takes 0..1. The
    // conversion also snaps to a legal value, so a number outside the range cannot be set this
    // way.
    void setPlain (const char* id, float value)
    {
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    void setDefault (const char* id)
    {
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->getDefaultValue());
    }

    // Looks at files directly in the folder, not at subfolders. Directory order depends on the
    // file system, so the names are sorted ignoring case, which puts "alpha" before "Pad" in the
    // expected lists.
    juce::StringArray filesIn (const juce::File& folder) const
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());
        names.sort (true);
        return names;
    }

    // An engine preset file as another version or a hand edit would leave it.
    static void writeFile (const juce::File& file, const juce::String& attributes, const char* rootName = "DelayPreset")
    {
        // Writing the text does not create missing folders, and a store's folder may not be there
        // yet.
        file.getParentDirectory().createDirectory();
        // The attributes are pasted into the element as they stand, so callers supply the quotes
        // and any escaping themselves.
        file.replaceWithText (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + rootName + " "
                              + attributes + "/>\n");
    }

    std::array<int, 6> chainOrder() const { return processor.delayChainOrder.load(); }
};

// Any trailing bracketed part goes, not just an engine's tag, and only the last one: "a [b] [c]"
// gives "a [b]". "[x]" stays whole because nothing would be left in front of it. Spaces after the
// bracket are tolerated, but a name without a complete bracket pair keeps its own spaces.
TEST (EngineTagTest, StripsTrailingBracketedPartOnly)
{
    const std::pair<const char*, const char*> cases[] {
        { "Pad [DELAY]", "Pad" }, { "Pad [old]", "Pad" },       { "Pad", "Pad" },       { "[x]", "[x]" },
        { "[x] [DELAY]", "[x]" }, { "a [b] [c]", "a [b]" },     { "Pad [x]  ", "Pad" }, { " Pad ", " Pad " },
        { "Pad [x", "Pad [x" },   { "Pad ]", "Pad ]" },         { "", "" },
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ (stripEngineTag (name), juce::String (expected)) << name;
}

// The tag belongs to the file name only: the listed name, the lookup and the presetName attribute
// all use the plain "Pad".
TEST_F (EnginePresetStoreTest, SavesTaggedFileAndListsPlainName)
{
    // The gesture text is a property of the state tree and not a parameter, so it is set there
    // directly.
    processor.apvts.state.setProperty ("gestureDelay", "0.1,0.5,0.9", nullptr);
    ASSERT_TRUE (delay.savePreset ("Pad"));

    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("Pad [DELAY].qnpreset"));
    EXPECT_EQ (delay.getPresetNames(), juce::StringArray ("Pad"));
    EXPECT_TRUE (delay.presetExists ("Pad"));

    const auto text = delayFolder.getChildFile ("Pad [DELAY].qnpreset").loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<DelayPreset"));
    // Once each CRLF pair is taken out, any newline left over would be a bare LF, so this proves
    // that the line ends are uniform.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // Attribute order is part of the format: presetName comes first, then the parameter ids in the
    // order of their list, hence the i + 1 below.
    EXPECT_EQ (xml->getAttributeName (0), "presetName");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Pad");
    const auto ids = getDelayPresetParameterIds();
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i + 1), ids[i]);
    EXPECT_EQ (xml->getStringAttribute ("gestureDelay"), "0.1,0.5,0.9");
    // Bands are separated by semicolons and fields by colons, each number with four decimals. The
    // first two fields are frequency and gain, so this untouched first band sits at 70 with no
    // gain.
    EXPECT_EQ (xml->getStringAttribute ("feedbackEQ").upToFirstOccurrenceOf (";", false, false),
               "70.0000:0.0000:1.0000:0.0000:0.0000:0.0000:1.0000");
    EXPECT_EQ (xml->getStringAttribute ("chainOrder"), "0,2,3,5,1,4");
    // The seed is an extra of the chop store alone and must not leak into a delay file.
    EXPECT_FALSE (xml->hasAttribute ("chopUserSeed"));
}

// Each store saves one random state, every parameter is then randomised again, and the load has to
// bring back the store's own ids while a parameter outside them stays put.
TEST_F (EnginePresetStoreTest, EveryStoreRestoresItsOwnParametersOnly)
{
    struct Case
    {
        EnginePresetStore& store;
        const char* folder;
        juce::StringArray ids;
    };
    Case cases[] {
        { processor.texturePresets, "Texture", getTexturePresetParameterIds() },
        { processor.harmonicPresets, "Harmonic", getHarmonicPresetParameterIds() },
        { processor.moodPresets, "Mood", getMoodPresetParameterIds() },
        { processor.chopPresets, "Chop", getChopPresetParameterIds() },
        { processor.delayPresets, "Delay", getDelayPresetParameterIds() },
    };

    // The fixed seed gives the same values in every run, so a failure can be repeated.
    juce::Random random (7);
    for (auto& c : cases)
    {
        // nextFloat gives 0 up to but not including 1, which is already the normalised range that
        // the call expects.
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (random.nextFloat());
        // Read back after setting, so the map holds the values the parameters really took,
        // including any snapping to steps.
        std::map<juce::String, float> saved;
        for (const auto& id : c.ids)
            saved[id] = plain (id.toRawUTF8());
        ASSERT_TRUE (c.store.savePreset ("Round Trip")) << c.folder;
        EXPECT_TRUE (root.getChildFile (c.folder).isDirectory());

        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (random.nextFloat());
        // Taken after the second shuffle, so it differs from what was current during the save
        // unless the two draws happen to agree.
        const auto untouched = plain (ParamID::outputGain);

        ASSERT_TRUE (c.store.loadPreset ("Round Trip")) << c.folder;
        // The tolerance grows with the value, since the trip passes through text and normalised
        // floats: 0.0001 up to a magnitude of 1, but 0.2 for a value of 2000.
        for (const auto& [id, value] : saved)
            EXPECT_NEAR (plain (id.toRawUTF8()), value, 1.0e-4f * juce::jmax (1.0f, std::abs (value))) << c.folder << " " << id;
        // Compared exactly, because the load should not write this parameter at all.
        EXPECT_EQ (plain (ParamID::outputGain), untouched) << c.folder;
    }
}

// Follows one untagged file through its life: it loads under its plain name, a save keeps writing
// to it, and a rename moves it to a tagged name.
TEST_F (EnginePresetStoreTest, UntaggedFileIsReadOverwrittenInPlaceAndRenamedToTagged)
{
    writeFile (delayFolder.getChildFile ("Pad.qnpreset"), "presetName=\"Pad\" feedback=\"42\"");

    ASSERT_TRUE (delay.loadPreset ("Pad"));
    EXPECT_FLOAT_EQ (plain (ParamID::feedback), 42.0f);

    setPlain (ParamID::feedback, 17.0f);
    ASSERT_TRUE (delay.savePreset ("Pad"));
    // No tagged twin may appear here. It would win over the untagged file from then on, and the
    // list would show "Pad" twice.
    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("Pad.qnpreset"));

    ASSERT_TRUE (delay.renamePreset ("Pad", "Lead"));
    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("Lead [DELAY].qnpreset"));
    // Moves the parameter away from 17, so that the value checked below can only have come from
    // the renamed file.
    setPlain (ParamID::feedback, 80.0f);
    ASSERT_TRUE (delay.loadPreset ("Lead"));
    EXPECT_FLOAT_EQ (plain (ParamID::feedback), 17.0f);
}

// Two files can share one plain name. The tagged one is used until it is deleted, and after that
// the untagged one answers to the name.
TEST_F (EnginePresetStoreTest, TaggedFileWinsOverUntaggedOfSameName)
{
    writeFile (delayFolder.getChildFile ("Pad.qnpreset"), "feedback=\"10\"");
    writeFile (delayFolder.getChildFile ("Pad [DELAY].qnpreset"), "feedback=\"20\"");
    writeFile (delayFolder.getChildFile ("alpha [DELAY].qnpreset"), "");

    // Both files strip to "Pad", so the name is listed twice. The order ignores case, otherwise
    // "alpha" would come last.
    EXPECT_EQ (delay.getPresetNames(), juce::StringArray ("alpha", "Pad", "Pad"));
    ASSERT_TRUE (delay.loadPreset ("Pad"));
    EXPECT_FLOAT_EQ (plain (ParamID::feedback), 20.0f);

    // A delete removes only the file that the name currently resolves to, here the tagged one
    // holding 20.
    ASSERT_TRUE (delay.deletePreset ("Pad"));
    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("alpha [DELAY].qnpreset", "Pad.qnpreset"));
    ASSERT_TRUE (delay.loadPreset ("Pad"));
    EXPECT_FLOAT_EQ (plain (ParamID::feedback), 10.0f);
}

// A typed bracket part is dropped before the engine's tag is added, so "Pad [old]" is saved as
// "Pad [DELAY]". "[x]" has no text before the bracket and is kept as the name. Blank names give
// false and leave no file.
TEST_F (EnginePresetStoreTest, SaveNamesAreStrippedAndBlankNamesRefused)
{
    EXPECT_TRUE (delay.savePreset ("Pad [old]"));
    EXPECT_TRUE (delay.savePreset ("[x]"));
    EXPECT_FALSE (delay.savePreset ("   "));
    EXPECT_FALSE (delay.savePreset (""));

    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("Pad [DELAY].qnpreset", "[x] [DELAY].qnpreset"));
    EXPECT_EQ (delay.getPresetNames(), juce::StringArray ("Pad", "[x]"));
}

TEST_F (EnginePresetStoreTest, RenameReplacesTargetAndRefusesNoOps)
{
    // Different values in A and B show later whose content survived the rename.
    setPlain (ParamID::feedback, 33.0f);
    ASSERT_TRUE (delay.savePreset ("A"));
    setPlain (ParamID::feedback, 66.0f);
    ASSERT_TRUE (delay.savePreset ("B"));

    // Names are trimmed before they are compared, so this is a rename of A to itself and is
    // refused.
    EXPECT_FALSE (delay.renamePreset ("A", "  A "));
    EXPECT_FALSE (delay.renamePreset ("A", "  "));
    EXPECT_FALSE (delay.renamePreset ("", "C"));
    EXPECT_FALSE (delay.renamePreset ("Missing", "C"));

    // A rename onto an existing preset replaces it: B now holds A's 33, and its own 66 is gone.
    ASSERT_TRUE (delay.renamePreset ("A", "B"));
    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("B [DELAY].qnpreset"));
    const auto xml = juce::parseXML (delayFolder.getChildFile ("B [DELAY].qnpreset"));
    ASSERT_NE (xml, nullptr);
    // The name stored inside the file has to follow the file name, so a rename is more than moving
    // the file.
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "B");
    EXPECT_EQ (xml->getDoubleAttribute (ParamID::feedback), 33.0);
}

// On a file system that ignores case, "Lead" and "lead" are one file, so writing the new name and
// then deleting the old one would delete the preset itself. The same danger exists when the
// stripped new name equals the old one.
TEST_F (EnginePresetStoreTest, RenameThatKeepsTheFileRewritesItWithoutLosingIt)
{
    ASSERT_TRUE (delay.savePreset ("Lead"));

    // Only the letter case changes: the new file must exist afterwards whatever the file system.
    ASSERT_TRUE (delay.renamePreset ("Lead", "lead"));
    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("lead [DELAY].qnpreset"));

    // The bracket part is stripped, so the new name names the same file.
    ASSERT_TRUE (delay.renamePreset ("lead", "lead [v2]"));
    EXPECT_EQ (filesIn (delayFolder), juce::StringArray ("lead [DELAY].qnpreset"));
    EXPECT_TRUE (delay.loadPreset ("lead"));
}

TEST_F (EnginePresetStoreTest, FailedRenameLosesNeitherFile)
{
    // A folder stands where the new name's file must go, so every write to it fails.
    const auto target = delayFolder.getChildFile ("B [DELAY].qnpreset");
    // Creates the missing parent folders too, so the delay folder exists from here on.
    ASSERT_TRUE (target.createDirectory());
    // The child file lets the last check see whether the failed rename touched the obstacle.
    ASSERT_TRUE (target.getChildFile ("inside").replaceWithText ("in the way"));

    ASSERT_TRUE (delay.savePreset ("A"));
    EXPECT_FALSE (delay.renamePreset ("A", "B"));
    // The source may go only after the target has been written, so after a failed write it must
    // still be there.
    EXPECT_TRUE (delay.presetExists ("A"));
    EXPECT_EQ (target.getChildFile ("inside").loadFileAsString(), "in the way");
}

// A name longer than the cap, from before there was one: its file fits in 255 bytes but the temporary
// twin of a write beside it would not. It still lists and loads; a save or rename typed under its name
// lands under the cut name, beside it.
TEST_F (EnginePresetStoreTest, ANameFromBeforeTheByteCapStillLoadsAndWritesUnderItLandBesideIt)
{
    // This character takes two bytes in UTF-8, so the byte length of these names is twice their
    // character count.
    const auto e = juce::String::charToString ((juce::juce_wchar) 0xe9);
    // 115 characters are 230 bytes; the tag and extension add 17, which makes 247 and still fits
    // in 255.
    const auto longName = juce::String::repeatedString (e, 115);
    // 110 characters are 220 bytes, the longest run of whole characters that the expected cut
    // leaves.
    const auto cutName = juce::String::repeatedString (e, 110);
    const auto old = delayFolder.getChildFile (longName + " [DELAY].qnpreset");
    ASSERT_TRUE (delayFolder.createDirectory());
    {
        // Streams straight into the file, because replaceWithText goes through a temporary file
        // with a longer name, which would not fit. The inner scope closes the stream before the
        // store reads the file.
        juce::FileOutputStream out (old);
        ASSERT_TRUE (out.openedOk());
        out.writeText ("<DelayPreset feedback=\"12\"/>", false, false, nullptr);
    }

    EXPECT_EQ (delay.getPresetNames(), juce::StringArray (longName));
    ASSERT_TRUE (delay.loadPreset (longName));
    EXPECT_FLOAT_EQ (plain (ParamID::feedback), 12.0f);

    setPlain (ParamID::feedback, 40.0f);
    ASSERT_TRUE (delay.savePreset (longName));
    ASSERT_TRUE (delay.savePreset ("A"));
    // The extra letter lies beyond the cut, so this name is shortened to the same cutName and the
    // rename replaces the file saved two lines earlier. Both hold feedback 40.
    ASSERT_TRUE (delay.renamePreset ("A", longName + "x"));
    EXPECT_EQ (delay.getPresetNames(), juce::StringArray (cutName, longName));
    // The save under the long name must not have written to the old file, which still holds its
    // original text.
    EXPECT_EQ (old.loadFileAsString(), "<DelayPreset feedback=\"12\"/>");
    ASSERT_TRUE (delay.loadPreset (cutName));
    EXPECT_FLOAT_EQ (plain (ParamID::feedback), 40.0f);
}

// First every call that looks up an existing preset is given a name that points elsewhere and must
// fail without side effects. Then the calls that create files get the same names, and whatever
// they write has to stay inside the Delay folder.
TEST_F (EnginePresetStoreTest, NamesNeverReachOutsideTheEngineFolder)
{
    // Bait files with distinct values: a lookup that escaped the folder would show up as 91, 92 or
    // 93 in the feedback.
    writeFile (root.getChildFile ("outside [DELAY].qnpreset"), "feedback=\"91\"");
    writeFile (root.getChildFile ("outside.qnpreset"), "feedback=\"92\"");
    writeFile (root.getChildFile ("User Presets/kept.qnpreset"), "feedback=\"93\"");
    ASSERT_TRUE (delay.savePreset ("Inside"));
    // Taken after "Inside" is saved, so that file belongs to the state which has to survive.
    const auto before = PresetFolders::snapshot (root);

    const char* hostile[] { "../outside", "../outside [DELAY]", "../User Presets/kept", "..", ".", "/tmp/outside",
                            "..\\outside", "~/outside", "a/../../outside", "Inside/..", "\x01" };
    for (const auto* name : hostile)
    {
        // Set again for each name, so that one bad load cannot hide the next.
        setPlain (ParamID::feedback, 50.0f);
        EXPECT_FALSE (delay.loadPreset (name)) << name;
        EXPECT_FALSE (delay.deletePreset (name)) << name;
        EXPECT_FALSE (delay.presetExists (name)) << name;
        EXPECT_FALSE (delay.renamePreset (name, "Renamed")) << name;
        EXPECT_FLOAT_EQ (plain (ParamID::feedback), 50.0f) << name;
    }
    EXPECT_EQ (PresetFolders::snapshot (root), before);

    // Saving or renaming to such a name cleans it into a file inside the folder.
    for (const auto* name : hostile)
    {
        // The results are not checked, as only the place where files end up matters here.
        delay.savePreset (name);
        delay.renamePreset ("Inside", name);
        // The rename above may have moved "Inside" away. Saving it again gives the next round a
        // source and keeps the file present for the comparison with the first snapshot.
        delay.savePreset ("Inside");
    }
    const auto after = PresetFolders::snapshot (root);
    for (const auto& [path, content] : after)
        if (! path.startsWith (juce::String ("Delay") + juce::File::getSeparatorString()))
        {
            // Has to be an ASSERT, since the next line's at() throws for a path that was not there
            // before.
            ASSERT_EQ (before.count (path), 1u) << path;
            EXPECT_EQ (content, before.at (path)) << path;
        }
    // The loop above catches added or changed files outside Delay; this one catches files that
    // have vanished.
    for (const auto& entry : before)
        EXPECT_EQ (after.count (entry.first), 1u) << entry.first;
    EXPECT_FALSE (juce::File ("/tmp/outside [DELAY].qnpreset").exists());
    EXPECT_TRUE (filesIn (root.getParentDirectory()).isEmpty());
}

TEST_F (EnginePresetStoreTest, BadFilesAndValuesAreRefusedOrSanitised)
{
    const auto broken = delayFolder.getChildFile ("Broken [DELAY].qnpreset");
    broken.getParentDirectory().createDirectory();
    broken.replaceWithText ("this is not xml");
    EXPECT_FALSE (delay.loadPreset ("Broken"));
    // A rename has to read the preset before it can write it under the new name, so an unreadable
    // file is refused and left where it is.
    EXPECT_FALSE (delay.renamePreset ("Broken", "Fixed"));
    EXPECT_TRUE (broken.existsAsFile());

    // The preset element itself is well formed here; the document type declaration alone is enough
    // for a refusal.
    delayFolder.getChildFile ("Doctype [DELAY].qnpreset")
        .replaceWithText ("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"x\">]><DelayPreset feedback=\"10\"/>");
    EXPECT_FALSE (delay.loadPreset ("Doctype"));

    setPlain (ParamID::feedback, 30.0f);
    setPlain (ParamID::mix, 30.0f);
    setPlain (ParamID::delayTime, 300.0f);
    setPlain (ParamID::saturation, 30.0f);
    // Covers the ways a number can be bad: not a number, too large for a finite value, above the
    // range, below the range, and no number at all.
    writeFile (delayFolder.getChildFile ("Values [DELAY].qnpreset"),
               "feedback=\"nan\" mix=\"1e999\" delayTime=\"99999\" saturation=\"-5\" ducking=\"junk\"");
    ASSERT_TRUE (delay.loadPreset ("Values"));

    const auto defaultOf = [this] (const char* id)
    {
        auto* p = processor.apvts.getParameter (id);
        return p->convertFrom0to1 (p->getDefaultValue());
    };
    // Text without a finite number gives the parameter's default rather than the value from before
    // the load or the nearest limit.
    for (const auto* id : { ParamID::feedback, ParamID::mix, ParamID::ducking })
        EXPECT_FLOAT_EQ (plain (id), defaultOf (id)) << id;
    // A finite number outside the range is clamped instead: 99999 becomes the upper end, and the
    // -5 below becomes the lower end.
    EXPECT_FLOAT_EQ (plain (ParamID::delayTime), processor.apvts.getParameter (ParamID::delayTime)->getNormalisableRange().end);
    EXPECT_FLOAT_EQ (plain (ParamID::saturation), processor.apvts.getParameter (ParamID::saturation)->getNormalisableRange().start);
    for (auto* p : processor.getParameters())
        EXPECT_TRUE (std::isfinite (p->getValue()));
}

// Empty EQ and order attributes count as absent and leave the processor's values alone. The
// gesture text works the other way: without an attribute it is cleared.
TEST_F (EnginePresetStoreTest, DelayExtrasWithoutEqOrOrderKeepThemButClearGestures)
{
    processor.apvts.state.setProperty ("gestureDelay", "0.1,0.5", nullptr);
    // Written straight into the band without touching the version, so any change of the version
    // below would come from the load.
    processor.feedbackEq[2].gainDb = 6.0f;
    const int version = processor.feedbackEqVersion.load();
    const auto order = chainOrder();

    writeFile (delayFolder.getChildFile ("Bare [DELAY].qnpreset"), "feedback=\"10\" chainOrder=\"\" feedbackEQ=\"\"");
    ASSERT_TRUE (delay.loadPreset ("Bare"));

    EXPECT_EQ (processor.apvts.state.getProperty ("gestureDelay").toString(), "");
    EXPECT_FLOAT_EQ (processor.feedbackEq[2].gainDb.load(), 6.0f);
    EXPECT_EQ (processor.feedbackEqVersion.load(), version);
    EXPECT_EQ (chainOrder(), order);
}

TEST_F (EnginePresetStoreTest, DelayExtrasRoundTripAndPartialEqKeepsOtherBands)
{
    processor.apvts.state.setProperty ("gestureDelay", "0.25,0.75", nullptr);
    processor.feedbackEq[0].frequency = 120.0f;
    processor.feedbackEq[5].gainDb = -9.5f;
    processor.delayChainOrder.store ({ 5, 4, 3, 2, 1, 0 });
    ASSERT_TRUE (delay.savePreset ("Full"));

    processor.apvts.state.removeProperty ("gestureDelay", nullptr);
    processor.setDefaultFeedbackEq();
    processor.delayChainOrder.store ({ 0, 1, 2, 3, 4, 5 });
    // Read after the reset to defaults, which could itself move the version.
    int version = processor.feedbackEqVersion.load();

    ASSERT_TRUE (delay.loadPreset ("Full"));
    EXPECT_EQ (processor.apvts.state.getProperty ("gestureDelay").toString(), "0.25,0.75");
    EXPECT_FLOAT_EQ (processor.feedbackEq[0].frequency.load(), 120.0f);
    EXPECT_FLOAT_EQ (processor.feedbackEq[5].gainDb.load(), -9.5f);
    // The version goes up once for the whole load, not once for each band.
    EXPECT_EQ (processor.feedbackEqVersion.load(), version + 1);
    EXPECT_EQ (chainOrder(), (std::array<int, 6> { 5, 4, 3, 2, 1, 0 }));

    // One band of two fields: the rest keep their values; values out of range are clamped.
    version = processor.feedbackEqVersion.load();
    // The two fields are frequency and gain: 300 is taken as it is, while 99 is clamped to 18. The
    // third field, q, is missing and keeps its 1.0, and band 5 keeps the -9.5 loaded from "Full".
    writeFile (delayFolder.getChildFile ("Part [DELAY].qnpreset"), "feedbackEQ=\"300:99\"");
    ASSERT_TRUE (delay.loadPreset ("Part"));
    EXPECT_FLOAT_EQ (processor.feedbackEq[0].frequency.load(), 300.0f);
    EXPECT_FLOAT_EQ (processor.feedbackEq[0].gainDb.load(), 18.0f);
    EXPECT_FLOAT_EQ (processor.feedbackEq[0].q.load(), 1.0f);
    EXPECT_FLOAT_EQ (processor.feedbackEq[5].gainDb.load(), -9.5f);
    EXPECT_EQ (processor.feedbackEqVersion.load(), version + 1);
}

// Accepted are exactly six entries that use each of 0 to 5 once after clamping, so "0,1,2,3,4,9"
// becomes 0,1,2,3,4,5. Anything else keeps the previous order: six nines clamp to six fives and
// are refused.
TEST_F (EnginePresetStoreTest, ChainOrderIsTakenOnlyAsWholePermutation)
{
    const std::pair<const char*, std::array<int, 6>> cases[] {
        { "5,4,3,2,1,0", { 5, 4, 3, 2, 1, 0 } },
        { "0,1,2,3,4,9", { 0, 1, 2, 3, 4, 5 } }, // clamped into range, then a permutation
        { "1,2,3", { 0, 2, 3, 5, 1, 4 } },
        { "0,1,2,3,4,5,0", { 0, 2, 3, 5, 1, 4 } },
        { "9,9,9,9,9,9", { 0, 2, 3, 5, 1, 4 } },
        { "0,0,1,2,3,4", { 0, 2, 3, 5, 1, 4 } }, // would run one block twice and drop another
        { "x,y,z,1,2,3", { 0, 2, 3, 5, 1, 4 } },
    };
    for (const auto& [text, expected] : cases)
    {
        // Put back before each case, so that a refused order shows as this starting order and not
        // as the result of the case before.
        processor.delayChainOrder.store ({ 0, 2, 3, 5, 1, 4 });
        writeFile (delayFolder.getChildFile ("Order [DELAY].qnpreset"), juce::String ("chainOrder=\"") + text + "\"");
        // A refused order does not fail the load; the rest of the preset still applies.
        ASSERT_TRUE (delay.loadPreset ("Order"));
        EXPECT_EQ (chainOrder(), expected) << text;
    }
}

TEST_F (EnginePresetStoreTest, HarmonicVowelMixFallsBackToDepthInOldFiles)
{
    const auto folder = root.getChildFile ("Harmonic");
    writeFile (folder.getChildFile ("Old [HARMONIC].qnpreset"), "harmVowelDepth=\"40\"", "HarmonicPreset");
    writeFile (folder.getChildFile ("New [HARMONIC].qnpreset"), "harmVowelDepth=\"40\" harmVowelMix=\"70\"",
               "HarmonicPreset");

    // The old file names only the depth, so the mix takes the same 40. When both are present, as
    // in the new file, each keeps its own value.
    ASSERT_TRUE (processor.harmonicPresets.loadPreset ("Old"));
    EXPECT_FLOAT_EQ (plain (ParamID::harmVowelDepth), 40.0f);
    EXPECT_FLOAT_EQ (plain (ParamID::harmVowelMix), 40.0f);

    ASSERT_TRUE (processor.harmonicPresets.loadPreset ("New"));
    EXPECT_FLOAT_EQ (plain (ParamID::harmVowelDepth), 40.0f);
    EXPECT_FLOAT_EQ (plain (ParamID::harmVowelMix), 70.0f);
}

// The root element's name does not decide what is loaded; the store's own id list does. The mood
// store takes moodMix from a TexturePreset element and ignores its texMix, which stays at 20.
TEST_F (EnginePresetStoreTest, ForeignRootLoadsOnlyMatchingIds)
{
    setPlain (ParamID::texMix, 20.0f);
    writeFile (root.getChildFile ("Mood/Odd [MOOD].qnpreset"), "texMix=\"80\" moodMix=\"65\"", "TexturePreset");
    ASSERT_TRUE (processor.moodPresets.loadPreset ("Odd"));
    EXPECT_FLOAT_EQ (plain (ParamID::moodMix), 65.0f);
    EXPECT_FLOAT_EQ (plain (ParamID::texMix), 20.0f);
}

TEST_F (EnginePresetStoreTest, OnlyTheChopStoreKeepsTheSeed)
{
    processor.chopUserSeed = 1234;
    ASSERT_TRUE (processor.chopPresets.savePreset ("Seeded"));
    ASSERT_TRUE (processor.moodPresets.savePreset ("Plain"));
    EXPECT_EQ (juce::parseXML (root.getChildFile ("Chop/Seeded [CHOP].qnpreset"))->getStringAttribute ("chopUserSeed"), "1234");
    EXPECT_FALSE (juce::parseXML (root.getChildFile ("Mood/Plain [MOOD].qnpreset"))->hasAttribute ("chopUserSeed"));

    // Cleared so that 1234 can only come back from the file.
    processor.chopUserSeed = 0;
    ASSERT_TRUE (processor.chopPresets.loadPreset ("Seeded"));
    EXPECT_EQ (processor.chopUserSeed.load(), 1234);

    // The leading digits are used and the rest is ignored, so "42abc" gives 42.
    writeFile (root.getChildFile ("Chop/Lettered [CHOP].qnpreset"), "chopUserSeed=\"42abc\"", "ChopPreset");
    ASSERT_TRUE (processor.chopPresets.loadPreset ("Lettered"));
    EXPECT_EQ (processor.chopUserSeed.load(), 42);

    writeFile (root.getChildFile ("Mood/Seed [MOOD].qnpreset"), "chopUserSeed=\"7\"", "MoodPreset");
    ASSERT_TRUE (processor.moodPresets.loadPreset ("Seed"));
    // The mood store ignores a seed in its file, so the 42 from the chop load is still there.
    EXPECT_EQ (processor.chopUserSeed.load(), 42);
}

TEST_F (EnginePresetStoreTest, MissingPresetsReportFalse)
{
    EXPECT_FALSE (delay.loadPreset ("Nothing"));
    EXPECT_FALSE (delay.deletePreset ("Nothing"));
    EXPECT_FALSE (delay.presetExists ("Nothing"));
    EXPECT_TRUE (delay.getPresetNames().isEmpty());
    // The folder exists although nothing has been saved. This has to be checked before the next
    // step, which would create it anyway.
    EXPECT_TRUE (delayFolder.isDirectory());

    // A folder with a preset's file name is not a preset.
    delayFolder.getChildFile ("Dir [DELAY].qnpreset").createDirectory();
    EXPECT_FALSE (delay.loadPreset ("Dir"));
    EXPECT_FALSE (delay.deletePreset ("Dir"));
    EXPECT_TRUE (delay.getPresetNames().isEmpty());
}
} // namespace

// A host recording touch or latch automation sees a whole engine preset arrive, each parameter a
// gesture of its own: user and factory presets of the delay, harmonic and texture engines.
TEST_F (EnginePresetStoreTest, EveryParameterALoadWritesIsAGestureOfItsOwn)
{
    struct Case
    {
        const char* engine;
        EnginePresetStore& store;
        // A plain function pointer is enough, because the lambdas below capture nothing and take
        // the processor as an argument.
        void (*applyFactory) (QuarnelleAudioProcessor&, int);
    };
    const Case cases[] {
        { "delay", processor.delayPresets, [] (QuarnelleAudioProcessor& p, int i) { p.applyDelayFactoryPreset (i); } },
        { "harmonic", processor.harmonicPresets, [] (QuarnelleAudioProcessor& p, int i) { p.applyHarmonicFactoryPreset (i); } },
        { "texture", processor.texturePresets, [] (QuarnelleAudioProcessor& p, int i) { p.applyTextureFactoryPreset (i); } },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (c.store.savePreset ("Mine"));
        // -1 stands for loading the user preset saved above; any other number is the index of a
        // factory preset.
        for (const int factory : { -1, 5 })
        {
            // A new log for each round, so the counts cover only the one preset applied after it.
            HostGestureLogs host (processor);
            if (factory < 0)
                ASSERT_TRUE (c.store.loadPreset ("Mine"));
            else
                c.applyFactory (processor, factory);
            // Guards the next check, which a load that wrote nothing would also pass.
            EXPECT_GT (host.written(), 5) << c.engine << " " << factory;
            EXPECT_EQ (host.notOneGestureEach(), "") << c.engine << " " << factory;
        }
    }
}
