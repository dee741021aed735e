/*
 * Checks what the processor saves, what it accepts when restoring, and what a preset load or a
 * reset changes. A state is an XML element whose attributes hold the data outside the parameters
 * and whose children hold one parameter each. The tests save a processor, edit the XML where
 * needed and restore it into a second one, often moved off its defaults first so that a kept value
 * differs from a reset one. The load count and the version counters show whether a restore took
 * place and which parts it touched. The last test does this while another thread writes.
 */
#include "helpers/StateBlobs.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

namespace
{
// Lists the names in document order. StringArray compares position by position, so a swapped pair
// of attributes counts as a difference.
juce::StringArray attributeNames (const juce::XmlElement& xml)
{
    juce::StringArray names;
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        names.add (xml.getAttributeName (i));
    return names;
}

// Builds a default state with one attribute replaced. An empty value removes the attribute, so an
// attribute that is present but empty cannot be made with it.
std::unique_ptr<juce::XmlElement> freshStateWith (const char* attribute, const juce::String& value)
{
    QuarnelleAudioProcessor source;
    auto xml = StateBlobs::saveXml (source);
    if (value.isEmpty())
        xml->removeAttribute (attribute);
    else
        xml->setAttribute (attribute, value);
    return xml;
}

// The value in the parameter's own units, as the audio code reads it, not normalised. The id has
// to exist, since the pointer is followed at once.
float rawValue (QuarnelleAudioProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue (id)->load();
}

// One overload for the five engines and one for the six chain entries. A vector allows the same
// comparison for both, and GoogleTest prints it on failure.
std::vector<int> orderOf (const std::array<int, 5>& a) { return { a.begin(), a.end() }; }
std::vector<int> orderOf (const std::array<int, 6>& a) { return { a.begin(), a.end() }; }
} // namespace

TEST (PluginState, FreshStateWritesTheTwentyAttributesInOrderAndRoundTrips)
{
    QuarnelleAudioProcessor fresh;
    const auto xml = StateBlobs::saveXml (fresh);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMETERS");

    juce::StringArray expectedNames;
    for (const auto* name : StateAttr::all)
        expectedNames.add (name);
    // Checks presence and order in one go, which the lookups by name below cannot do: a missing
    // attribute reads as an empty string there, the same as the expected harmPattern.
    EXPECT_EQ (attributeNames (*xml), expectedNames);

    // Pins the stored text itself, since older sessions hold it. An EQ band is frequency, gain, q,
    // type, slope, spare and enabled, joined by colons, with semicolons between the six bands. The
    // thermae text is seven floats followed by eight ints.
    const std::pair<const char*, juce::String> expected[] {
        { StateAttr::harmPattern, "" },
        { StateAttr::chopUserSeed, "0" },
        { StateAttr::harmScaleToggles, "101011010101" },
        { StateAttr::harmKeyConfirmed, "0" },
        { StateAttr::engineOrder, "3,2,4,0,1" },
        { StateAttr::lastOpenEngine, "-1" },
        { StateAttr::delayChainOrder, "0,2,3,5,1,4" },
        { StateAttr::harmPresetName, "Default" },
        { StateAttr::chopPresetName, "Default" },
        { StateAttr::masterPresetName, "Default" },
        { StateAttr::masterPresetFolder, "User Presets" },
        { StateAttr::feedbackEQ, "70.0000:0.0000:1.0000:0.0000:0.0000:0.0000:1.0000;"
                                 "200.0000:0.0000:1.0000:0.0000:0.0000:0.0000:1.0000;"
                                 "550.0000:0.0000:1.0000:0.0000:0.0000:0.0000:1.0000;"
                                 "1500.0000:0.0000:1.0000:0.0000:0.0000:0.0000:1.0000;"
                                 "4000.0000:0.0000:1.0000:0.0000:0.0000:0.0000:1.0000;"
                                 "11000.0000:0.0000:1.0000:0.0000:0.0000:0.0000:1.0000" },
        { StateAttr::thermae, "0.5000:1.0000:0.7000:0.4000:0.5000:0.5000:0.2000:0:2:0:1:0:0:0:0" },
        { StateAttr::chopSweeps, "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1" },
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ (xml->getStringAttribute (name), value) << name;
    // Compared as a number, so the way a double is written out is not fixed.
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute (StateAttr::uiScale), 1.0);

    // Restoring that state and saving again gives the same document, attribute for attribute.
    QuarnelleAudioProcessor restored;
    StateBlobs::restoreXml (restored, *xml);
    const auto again = StateBlobs::saveXml (restored);
    EXPECT_EQ (attributeNames (*again), expectedNames);
    // Walks by index, which pairs the same attributes because the names were compared just before.
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        EXPECT_EQ (again->getAttributeValue (i), xml->getAttributeValue (i)) << xml->getAttributeName (i);
    EXPECT_EQ (again->getNumChildElements(), ParamID::count);
}

// Sets each field to something other than its default, so that a field left out of saving or
// restoring shows up in the target.
TEST (PluginState, EditedStateTravelsToAnotherInstance)
{
    QuarnelleAudioProcessor source;
    source.harmPatternNotes[0].voice = 12;
    source.harmPatternNotes[0].startStep = 48;
    source.harmPatternNotes[0].length = 24;
    source.harmPatternNotes[0].amount = 60;
    // The count decides how many notes are part of the pattern; without it the note filled in
    // above would not be saved.
    source.harmPatternNoteCount = 1;
    source.chopUserSeed = -77;
    source.harmScaleToggles[1] = true;
    source.harmKeyConfirmed = true;
    source.engineOrder.store ({ 4, 3, 2, 1, 0 });
    source.lastOpenEngine = 2;
    source.delayChainOrder.store ({ 5, 4, 3, 2, 1, 0 });
    source.texPresetName = "Glass Tape";
    source.presetManager.currentName = "Night Drive";
    source.presetManager.currentFolder = "Quarnelle Presets/Echo";
    source.uiScale = 1.25f;
    source.feedbackEq[2].gainDb = -6.5f;
    source.feedbackEq[5].type = 4.0f;
    source.thermae.floats[6] = 0.9f;
    source.thermae.ints[7] = 1;
    source.chopSweeps[31] = 7;
    source.chopGrains[0] = 2;
    // Set directly on the parameter tree instead of through a member, to show that such a property
    // is carried along as well.
    source.apvts.state.setProperty ("gestureDelay", "0.1,0.2,0.3", nullptr);

    QuarnelleAudioProcessor target;
    // Goes through the binary block a host stores, where the other tests mostly restore from XML.
    StateBlobs::restore (target, StateBlobs::save (source));

    EXPECT_EQ (target.harmPatternNoteCount, 1);
    EXPECT_EQ (target.harmPatternNotes[0].voice, 12);
    EXPECT_EQ (target.harmPatternNotes[0].startStep, 48);
    EXPECT_EQ (target.harmPatternNotes[0].length, 24);
    EXPECT_EQ (target.harmPatternNotes[0].amount, 60);
    EXPECT_EQ (target.chopUserSeed.load(), -77);
    EXPECT_TRUE (target.harmScaleToggles[1]);
    EXPECT_TRUE (target.harmKeyConfirmed);
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ (orderOf (target.engineOrder.load()), (std::vector<int> { 4, 3, 2, 1, 0 }));
    EXPECT_EQ (target.lastOpenEngine, 2);
    EXPECT_EQ (orderOf (target.delayChainOrder.load()), (std::vector<int> { 5, 4, 3, 2, 1, 0 }));
    EXPECT_EQ (target.texPresetName, "Glass Tape");
    EXPECT_EQ (target.presetManager.currentName, "Night Drive");
    EXPECT_EQ (target.presetManager.currentFolder, "Quarnelle Presets/Echo");
    EXPECT_FLOAT_EQ (target.uiScale, 1.25f);
    EXPECT_FLOAT_EQ (target.feedbackEq[2].gainDb, -6.5f);
    EXPECT_FLOAT_EQ (target.feedbackEq[5].type, 4.0f);
    EXPECT_FLOAT_EQ (target.thermae.floats[6].load(), 0.9f);
    EXPECT_EQ (target.thermae.ints[7].load(), 1);
    EXPECT_EQ (target.chopSweeps[31], 7);
    EXPECT_EQ (target.chopGrains[0], 2);
    EXPECT_EQ (target.apvts.state.getProperty ("gestureDelay").toString(), "0.1,0.2,0.3");
    // One restore counts as one load and raises both versions once, so code that watches these
    // numbers sees a single change.
    EXPECT_EQ (target.stateLoadCount.load(), 1);
    EXPECT_EQ (target.feedbackEqVersion.load(), 1);
    EXPECT_EQ (target.thermaeVersion.load(), 1);
}

// One attribute of an otherwise fresh state, restored into an instance whose fields were moved
// away from their defaults first, so that "unchanged" and "reset to default" can be told apart.
TEST (PluginState, AttributeReaders)
{
    // One attribute, the text put into it, and what must hold in the restored processor.
    struct Case
    {
        const char* attribute;
        juce::String text; // empty: the attribute is removed
        std::function<void (QuarnelleAudioProcessor&)> check;
    };

    // Makes a check for a given order. The vector is captured by value because the check runs long
    // after this call has returned.
    auto engineOrderIs = [] (std::vector<int> order) {
        return [order] (QuarnelleAudioProcessor& p) { EXPECT_EQ (orderOf (p.engineOrder.load()), order); };
    };
    auto chainOrderIs = [] (std::vector<int> order) {
        return [order] (QuarnelleAudioProcessor& p) { EXPECT_EQ (orderOf (p.delayChainOrder.load()), order); };
    };
    // The same orders that the loop below stores before restoring; the two places must be changed
    // together, or the rows for refused texts fail.
    const std::vector<int> movedEngines { 1, 0, 2, 3, 4 }, movedChain { 1, 0, 2, 3, 4, 5 };

    // 130 notes are two more than a pattern holds. Note i starts at step i, so a start of 127 in
    // the last place shows that the first 128 were kept and the rest dropped.
    juce::StringArray pattern130;
    for (int i = 0; i < 130; ++i)
        pattern130.add ("1:" + juce::String (i) + ":2:50");

    // How a reader answers bad text differs by attribute. Orders are taken whole or not at all.
    // Numbers are mostly held to their limits, yet a lastOpenEngine of 7 keeps the old value,
    // while its absence gives -1. Preset names lose their slashes, so "../../../etc/passwd"
    // becomes "......etcpasswd". A folder may have levels: backslashes become slashes and the
    // colon of a drive goes, but a path that climbs with ".." leaves an empty folder.
    const Case cases[] {
        // Orders: only exactly a permutation replaces the current one.
        { StateAttr::engineOrder, "4,3,2,1,0", engineOrderIs ({ 4, 3, 2, 1, 0 }) },
        { StateAttr::engineOrder, "0,1,2,3", engineOrderIs (movedEngines) },
        { StateAttr::engineOrder, "0,1,2,3,5", engineOrderIs (movedEngines) },
        { StateAttr::engineOrder, "0,1,1,3,4", engineOrderIs (movedEngines) },
        { StateAttr::engineOrder, "0,1,2,3,4,", engineOrderIs (movedEngines) },
        { StateAttr::engineOrder, "-0,1,2,3,99999999999999999999", engineOrderIs (movedEngines) },
        { StateAttr::engineOrder, "", engineOrderIs (movedEngines) },
        { StateAttr::delayChainOrder, "5,4,3,2,1,0", chainOrderIs ({ 5, 4, 3, 2, 1, 0 }) },
        { StateAttr::delayChainOrder, "0,1,2,3,4,6", chainOrderIs (movedChain) },
        { StateAttr::delayChainOrder, "0,1,2,3,4", chainOrderIs (movedChain) },

        // Pattern: at most 128 entries, short entries skipped, amount defaulted and clamped, notes
        // kept on the grid.
        { StateAttr::harmPattern, pattern130.joinIntoString (","),
          [] (auto& p) { EXPECT_EQ (p.harmPatternNoteCount, 128); EXPECT_EQ (p.harmPatternNotes[127].startStep, 127); } },
        { StateAttr::harmPattern, "3:4,5:6:7,8:9:10:2,11:12:13:250",
          [] (auto& p) {
              // "3:4" has no length and is skipped without leaving a gap, so "5:6:7" becomes note
              // 0. With no amount given it gets 100. The next amounts are held between 5 and 100:
              // 2 becomes 5, and 250 becomes 100.
              ASSERT_EQ (p.harmPatternNoteCount, 3);
              EXPECT_EQ (p.harmPatternNotes[0].voice, 5);
              EXPECT_EQ (p.harmPatternNotes[0].length, 7);
              EXPECT_EQ (p.harmPatternNotes[0].amount, 100);
              EXPECT_EQ (p.harmPatternNotes[1].amount, 5);
              EXPECT_EQ (p.harmPatternNotes[2].amount, 100);
              EXPECT_EQ (p.harmPatternNotes[3].length, 1); // cleared beyond the count
          } },
        { StateAttr::harmPattern, "99:-4:100000",
          [] (auto& p) {
              // Unlike a short entry, one with values out of range is kept and moved to the
              // limits: voice 99 to 35, start -4 to 0 and, from that start, length 100000 to 192.
              ASSERT_EQ (p.harmPatternNoteCount, 1);
              EXPECT_EQ (p.harmPatternNotes[0].voice, 35);
              EXPECT_EQ (p.harmPatternNotes[0].startStep, 0);
              EXPECT_EQ (p.harmPatternNotes[0].length, 192);
          } },
        { StateAttr::harmPattern, "", [] (auto& p) { EXPECT_EQ (p.harmPatternNoteCount, 0); } },

        // Sweeps and grains: shorter lists set the leading steps, values clamped.
        { StateAttr::chopSweeps, "12,-5,3,0,1,2,3,4,5,6,7,0,1,2,3,4,5,6,7",
          [] (auto& p) {
              // The text has 19 values, for steps 0 to 18. 12 is lowered to 7 and -5 raised to -1,
              // the value for no sweep in a fresh state. Step 19 keeps the 4 set before the
              // restore.
              EXPECT_EQ (p.chopSweeps[0], 7);
              EXPECT_EQ (p.chopSweeps[1], -1);
              EXPECT_EQ (p.chopSweeps[18], 7);
              EXPECT_EQ (p.chopSweeps[19], 4); // kept
          } },
        { StateAttr::chopGrains, "9,-9,1", [] (auto& p) { EXPECT_EQ (p.chopGrains[0], 2); EXPECT_EQ (p.chopGrains[1], -1); EXPECT_EQ (p.chopGrains[3], 1); } },

        // THERMAE: the older 11-value form sets 7 floats and 4 ints; absent changes nothing.
        { StateAttr::thermae, "0.1:0.2:0.3:0.4:0.5:0.6:0.7:5:6:7:8",
          [] (auto& p) {
              // After seven floats come the ints 5, 6, 7 and 8 in places 0 to 3. Place 4 is beyond
              // the text and keeps the 9 it was given beforehand.
              EXPECT_FLOAT_EQ (p.thermae.floats[0].load(), 0.1f);
              EXPECT_FLOAT_EQ (p.thermae.floats[6].load(), 0.7f);
              EXPECT_EQ (p.thermae.ints[3].load(), 8);
              EXPECT_EQ (p.thermae.ints[4].load(), 9); // kept
              EXPECT_EQ (p.thermaeVersion.load(), 1);
          } },
        { StateAttr::thermae, "", [] (auto& p) { EXPECT_EQ (p.thermaeVersion.load(), 0); EXPECT_FLOAT_EQ (p.thermae.floats[0].load(), 0.33f); } },
        { StateAttr::thermae, "nan:7:-inf:1e39",
          [] (auto& p) {
              // "nan" keeps the 0.33 set beforehand and "-inf" keeps the fresh 0.7, while 7 and
              // 1e39 are finite as written and are limited to 1.
              EXPECT_FLOAT_EQ (p.thermae.floats[0].load(), 0.33f);
              EXPECT_FLOAT_EQ (p.thermae.floats[1].load(), 1.0f);
              EXPECT_FLOAT_EQ (p.thermae.floats[2].load(), 0.7f);
              EXPECT_FLOAT_EQ (p.thermae.floats[3].load(), 1.0f);
          } },

        // Interface scale: clamped, default when absent or not a number.
        { StateAttr::uiScale, "3", [] (auto& p) { EXPECT_FLOAT_EQ (p.uiScale, 2.0f); } },
        { StateAttr::uiScale, "0.1", [] (auto& p) { EXPECT_FLOAT_EQ (p.uiScale, 0.5f); } },
        { StateAttr::uiScale, "", [] (auto& p) { EXPECT_FLOAT_EQ (p.uiScale, 1.0f); } },
        { StateAttr::uiScale, "nan", [] (auto& p) { EXPECT_FLOAT_EQ (p.uiScale, 1.0f); } },

        // EQ: fields clamped to what the editor allows, missing fields and bands kept, the version
        // always bumped.
        { StateAttr::feedbackEQ, "",
          [] (auto& p) { EXPECT_EQ (p.feedbackEqVersion.load(), 1); EXPECT_FLOAT_EQ (p.feedbackEq[0].gainDb, 3.0f); } },
        { StateAttr::feedbackEQ, "100:1e30:0:9:1e20:5:-3;5:-99:nan:2",
          [] (auto& p) {
              // The first band passes a limit in each field but the frequency: gain stops at 18, q
              // at 0.3, type at 5, slope at 100, spare at 1 and enabled at 0. The second shows the
              // lower limits, 20 Hz and -18 dB, and ends after four fields. The third is not in
              // the text and keeps its gain of 3.
              EXPECT_FLOAT_EQ (p.feedbackEq[0].frequency, 100.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[0].gainDb, 18.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[0].q, 0.3f);
              EXPECT_FLOAT_EQ (p.feedbackEq[0].type, 5.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[0].slope, 100.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[0].spare, 1.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[0].enabled, 0.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[1].frequency, 20.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[1].gainDb, -18.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[1].q, 1.0f); // NaN leaves the field
              EXPECT_FLOAT_EQ (p.feedbackEq[1].type, 2.0f);
              EXPECT_FLOAT_EQ (p.feedbackEq[1].enabled, 1.0f); // beyond the text: kept
              EXPECT_FLOAT_EQ (p.feedbackEq[2].gainDb, 3.0f);
              EXPECT_EQ (p.feedbackEqVersion.load(), 1);
          } },

        // Other single values.
        { StateAttr::lastOpenEngine, "7", [] (auto& p) { EXPECT_EQ (p.lastOpenEngine, 3); } },
        { StateAttr::lastOpenEngine, "", [] (auto& p) { EXPECT_EQ (p.lastOpenEngine, -1); } },
        { StateAttr::harmScaleToggles, "0000", [] (auto& p) { EXPECT_FALSE (p.harmScaleToggles[0]); EXPECT_FALSE (p.harmScaleToggles[2]); EXPECT_TRUE (p.harmScaleToggles[4]); } },
        { StateAttr::chopUserSeed, "99999999999999", [] (auto& p) { EXPECT_EQ (p.chopUserSeed.load(), std::numeric_limits<int>::max()); } },
        { StateAttr::chopUserSeed, "", [] (auto& p) { EXPECT_EQ (p.chopUserSeed.load(), 0); } },
        { StateAttr::harmKeyConfirmed, "", [] (auto& p) { EXPECT_FALSE (p.harmKeyConfirmed); } },

        // Names: never empty, never a path.
        { StateAttr::delayPresetName, "", [] (auto& p) { EXPECT_EQ (p.delayPresetName, "Default"); } },
        { StateAttr::delayPresetName, "../../../etc/passwd", [] (auto& p) { EXPECT_EQ (p.delayPresetName, "......etcpasswd"); } },
        { StateAttr::masterPresetName, "   ", [] (auto& p) { EXPECT_EQ (p.presetManager.currentName, "Default"); } },
        { StateAttr::masterPresetFolder, "../../Windows", [] (auto& p) { EXPECT_EQ (p.presetManager.currentFolder, ""); } },
        { StateAttr::masterPresetFolder, "C:\\Users\\me", [] (auto& p) { EXPECT_EQ (p.presetManager.currentFolder, "C/Users/me"); } },
        { StateAttr::masterPresetFolder, "", [] (auto& p) { EXPECT_EQ (p.presetManager.currentFolder, ""); } },
    };

    for (const auto& c : cases)
    {
        // Cut to 60 characters, as the text with 130 notes would flood the output.
        SCOPED_TRACE (juce::String (c.attribute) + " = \"" + c.text.substring (0, 60) + "\"");
        // The source is a separate, untouched processor, so the other attributes in the XML are
        // defaults.
        const auto xml = freshStateWith (c.attribute, c.text);

        QuarnelleAudioProcessor p;
        // These values differ from the defaults and from what the rows write, so a check can tell
        // kept, reset and restored apart. For the scale these are 0.75, 1.0, and the limits 0.5
        // and 2.0.
        p.engineOrder.store ({ 1, 0, 2, 3, 4 });
        p.delayChainOrder.store ({ 1, 0, 2, 3, 4, 5 });
        p.lastOpenEngine = 3;
        p.uiScale = 0.75f;
        p.feedbackEq[0].gainDb = 3.0f;
        p.feedbackEq[2].gainDb = 3.0f;
        // Only places 0 and 4 are moved; the other thermae values a row checks rely on the fresh
        // ones.
        p.thermae.floats[0] = 0.33f;
        p.thermae.ints[4] = 9;
        for (auto& sweep : p.chopSweeps)
            sweep = 4;
        for (auto& grain : p.chopGrains)
            grain = 1;

        StateBlobs::restoreXml (p, *xml);
        // A refused attribute does not refuse the state: the restore still counts as a load.
        EXPECT_EQ (p.stateLoadCount.load(), 1);
        c.check (p);
    }
}

TEST (PluginState, RootTagDecidesWhetherABlobIsOurs)
{
    QuarnelleAudioProcessor source;
    // Differs from the fresh order 3,2,4,0,1, so the two processors below show by their order
    // whether the state was taken.
    source.engineOrder.store ({ 0, 1, 2, 3, 4 });
    auto xml = StateBlobs::saveXml (source);

    QuarnelleAudioProcessor lowerCase;
    // A root tag in lower case is accepted, and the tree in use keeps its own type in capitals, as
    // the next save writes it.
    xml->setTagName ("parameters");
    StateBlobs::restoreXml (lowerCase, *xml);
    EXPECT_EQ (lowerCase.stateLoadCount.load(), 1);
    EXPECT_EQ (orderOf (lowerCase.engineOrder.load()), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (lowerCase.apvts.state.getType().toString(), "PARAMETERS");

    QuarnelleAudioProcessor other;
    // Differs in one letter at the end, so comparing only the start of the tag would not be
    // enough. The whole state is ignored: no load is counted and the order stays as it was.
    xml->setTagName ("PARAMETERZ");
    StateBlobs::restoreXml (other, *xml);
    EXPECT_EQ (other.stateLoadCount.load(), 0);
    EXPECT_EQ (orderOf (other.engineOrder.load()), (std::vector<int> { 3, 2, 4, 0, 1 }));
}

TEST (PluginState, ParameterValuesAreCheckedBeforeTheyReachTheParameters)
{
    QuarnelleAudioProcessor source;
    auto xml = StateBlobs::saveXml (source);

    // Overwrites the stored value of a parameter, found by its id. Values are set as text so that
    // unreadable ones can be stored too.
    auto setValue = [&xml] (const char* id, const juce::String& value) {
        for (auto* child : xml->getChildIterator())
            if (child->getStringAttribute ("id") == id)
                child->setAttribute ("value", value);
    };
    // Returns right after the removal: the child is deleted, and the iterator must not go on from
    // it.
    auto removeParam = [&xml] (const char* id) {
        for (auto* child : xml->getChildIterator())
            if (child->getStringAttribute ("id") == id)
                return xml->removeChildElement (child, true);
    };

    // Three outcomes follow from these. Text that is no finite number ("nan", "-inf", "12abc")
    // gives the default. A finite number beyond the range, such as 1e39 or -40, gives the nearest
    // end. An int parameter rounds, so 7.6 becomes 8.
    setValue (ParamID::feedback, "nan");
    setValue (ParamID::mix, "1e39");
    setValue (ParamID::delayTime, "-inf");
    setValue (ParamID::saturation, "12abc");
    setValue (ParamID::harmKey, "7.6");
    setValue (ParamID::diffSize, "-40");
    removeParam (ParamID::outputGain);

    // A duplicate after the real entry, and a renamed element: neither counts.
    auto* duplicate = xml->createNewChildElement ("PARAM");
    // If this second entry counted, 1000 would push ducking to the top of its range; the default
    // of 0 shows that the first entry wins.
    duplicate->setAttribute ("id", ParamID::ducking);
    duplicate->setAttribute ("value", "1000");
    auto* renamed = xml->createNewChildElement ("PARAMX");
    renamed->setAttribute ("id", ParamID::texMix);
    renamed->setAttribute ("value", "1");

    QuarnelleAudioProcessor target;
    // Takes a normalised value, unlike the values in the XML, which are in the parameter's units.
    auto movedAway = [&target] (const char* id, float normalised) {
        target.apvts.getParameter (id)->setValueNotifyingHost (normalised);
    };
    // Moved off their defaults so that "reset to the default" can be told from "left alone".
    // outputGain is the one with no entry in the XML.
    movedAway (ParamID::feedback, 0.9f);
    movedAway (ParamID::outputGain, 0.9f);
    movedAway (ParamID::saturation, 0.9f);
    StateBlobs::restoreXml (target, *xml);

    // In the parameter's units, to match what rawValue returns.
    auto defaultOf = [&target] (const char* id) {
        auto* p = target.apvts.getParameter (id);
        return p->convertFrom0to1 (p->getDefaultValue());
    };
    auto rangeOf = [&target] (const char* id) { return target.apvts.getParameterRange (id); };

    EXPECT_FLOAT_EQ (rawValue (target, ParamID::feedback), defaultOf (ParamID::feedback));
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::mix), rangeOf (ParamID::mix).end);
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::delayTime), defaultOf (ParamID::delayTime));
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::saturation), defaultOf (ParamID::saturation));
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::harmKey), 8.0f);
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::diffSize), rangeOf (ParamID::diffSize).start);
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::outputGain), defaultOf (ParamID::outputGain));
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::ducking), defaultOf (ParamID::ducking));
    EXPECT_FLOAT_EQ (rawValue (target, ParamID::texMix), defaultOf (ParamID::texMix));

    // The live tree holds exactly one entry per parameter, so the next save is clean too.
    EXPECT_EQ (target.apvts.state.getNumChildren(), ParamID::count);
}

// A session saved while a factory preset that was renamed since was current, or its texture preset.
TEST (PluginState, NamesOfRenamedFactoryPresetsReadAsTheNewNames)
{
    // What a session stores and what it must read as. The folder has no expected counterpart
    // because it must stay the same.
    struct Case
    {
        const char* folder;
        const char* name;
        const char* texture;
        const char* nameAfter;
        const char* textureAfter;
    };
    // A preset name is translated only together with its folder, so the same name under User
    // Presets or in another factory folder stays. A texture preset has no folder and goes by its
    // exact name: "424 Clean" is translated, "424 clean" is not.
    const Case cases[] {
        { "Quarnelle Presets/Keys", "Dream Rhodes", "424 Clean", "Dream Tines", "Cassette Clean" },
        { "Quarnelle Presets/Pitch", "Whammy Fall", "Cassette Clean", "Plummet", "Cassette Clean" },
        // A user's preset keeps the name it was given, in any folder but the renamed preset's own.
        { "User Presets", "Dream Rhodes", "Four Track", "Dream Rhodes", "Four Track" },
        { "Quarnelle Presets/Bass", "Dream Rhodes", "424 clean", "Dream Rhodes", "424 clean" },
        { "My Pack", "Whammy Fall", "Default", "Whammy Fall", "Default" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.folder) + "/" + c.name);
        QuarnelleAudioProcessor source;
        auto xml = StateBlobs::saveXml (source);
        xml->setAttribute (StateAttr::masterPresetFolder, c.folder);
        xml->setAttribute (StateAttr::masterPresetName, c.name);
        xml->setAttribute (StateAttr::texPresetName, c.texture);

        QuarnelleAudioProcessor p;
        StateBlobs::restoreXml (p, *xml);
        EXPECT_EQ (p.presetManager.currentFolder, c.folder);
        EXPECT_EQ (p.presetManager.currentName, c.nameAfter);
        EXPECT_EQ (p.texPresetName, c.textureAfter);
    }
}

// A preset file holds the same attributes as a session, yet a preset must not change the pattern,
// the scale toggles, the window scale or which preset is current. The source sets both groups, and
// the target shows which got through.
TEST (PluginState, PresetLoadKeepsTheSessionOnlyValues)
{
    QuarnelleAudioProcessor source;
    source.harmPatternNoteCount = 1;
    source.harmScaleToggles[1] = true;
    source.harmKeyConfirmed = true;
    source.lastOpenEngine = 4;
    source.uiScale = 2.0f;
    source.presetManager.currentName = "From File";
    source.presetManager.currentFolder = "Elsewhere";
    source.engineOrder.store ({ 0, 1, 2, 3, 4 });
    source.chopUserSeed = 5;
    source.delayPresetName = "Loaded";
    // The XML is a temporary that lives to the end of this statement; the tree is a copy and does
    // not refer to it.
    auto tree = juce::ValueTree::fromXml (*StateBlobs::saveXml (source));

    QuarnelleAudioProcessor target;
    // Set to 2 against the 1 of the source, so keeping the target's own count differs from both
    // taking the preset's and clearing it.
    target.harmPatternNoteCount = 2;
    target.presetManager.currentFolder = "Mine";
    // true marks a preset load; the restore tests go through the processor's session path instead.
    target.applyStateTree (tree, true);

    EXPECT_EQ (target.harmPatternNoteCount, 2);
    EXPECT_FALSE (target.harmScaleToggles[1]);
    EXPECT_FALSE (target.harmKeyConfirmed);
    EXPECT_EQ (target.lastOpenEngine, -1);
    EXPECT_FLOAT_EQ (target.uiScale, 1.0f);
    // Neither "From File" nor "Elsewhere" is taken over, so the name stays at its default and the
    // folder at "Mine".
    EXPECT_EQ (target.presetManager.currentName, "Default");
    EXPECT_EQ (target.presetManager.currentFolder, "Mine");

    EXPECT_EQ (orderOf (target.engineOrder.load()), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (target.chopUserSeed.load(), 5);
    EXPECT_EQ (target.delayPresetName, "Loaded");
    // The EQ version still rises, so its readers pick up the new bands, but a preset load does not
    // count as a session load.
    EXPECT_EQ (target.feedbackEqVersion.load(), 1);
    EXPECT_EQ (target.stateLoadCount.load(), 0);
}

// A reset does not lead back to a fresh state in every respect, and the differences are pinned
// here.
TEST (PluginState, ResetRestoresTheResetAllDefaults)
{
    QuarnelleAudioProcessor p;
    p.feedbackEq[3].gainDb = 9.0f;
    p.chopSweeps[4] = 3;
    p.chopGrains[5] = 2;
    p.chopUserSeed = 17;
    p.thermae.floats[0] = 0.1f;
    p.thermae.floats[3] = 0.9f;
    p.thermae.ints[2] = 5;

    p.resetExtraState();

    EXPECT_FLOAT_EQ (p.feedbackEq[3].gainDb, 0.0f);
    EXPECT_FLOAT_EQ (p.feedbackEq[3].frequency, 1500.0f);
    EXPECT_EQ (p.feedbackEqVersion.load(), 1);
    // The plain order, not the 0,2,3,5,1,4 of a fresh processor.
    EXPECT_EQ (orderOf (p.delayChainOrder.load()), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (p.chopSweeps[4], -1);
    EXPECT_EQ (p.chopGrains[5], -1);
    EXPECT_EQ (p.chopUserSeed.load(), 0);
    // Only part of thermae is reset: place 0 returns to 0.5, while the 0.9 and the 5 set above
    // stay.
    EXPECT_FLOAT_EQ (p.thermae.floats[0].load(), 0.5f);
    EXPECT_FLOAT_EQ (p.thermae.floats[3].load(), 0.9f);
    EXPECT_EQ (p.thermae.ints[2].load(), 5);
    EXPECT_EQ (p.thermaeVersion.load(), 1);
}

// The editor writes names and orders while the host saves and restores on another thread.
TEST (PluginState, SaveAndRestoreRaceTheEditorsWrites)
{
    QuarnelleAudioProcessor p;
    // Taken before the thread starts, so each restore below brings back the same default state.
    const auto blob = StateBlobs::save (p);

    // Atomic because one thread writes it while the other reads it in its loop condition.
    std::atomic<bool> done { false };
    std::thread editor ([&] {
        for (int round = 0; ! done; ++round)
        {
            p.delayPresetName = "Preset " + juce::String (round);
            p.presetManager.currentFolder = "Folder " + juce::String (round % 3);
            // The slots are written one by one, so the order is for a moment no permutation: going
            // from 0,1,2,3,4 to the next rotation, the first write gives 1,1,2,3,4.
            for (size_t i = 0; i < p.engineOrder.size(); ++i)
                p.engineOrder[i] = (int) ((i + (size_t) round) % 5);
        }
    });

    for (int round = 0; round < 200; ++round)
    {
        const auto xml = StateBlobs::saveXml (p);
        ASSERT_NE (xml, nullptr);
        // The name is being replaced at the same time; a save must find a whole one, old or new,
        // and not an empty string.
        EXPECT_TRUE (xml->getStringAttribute (StateAttr::delayPresetName).isNotEmpty());
        StateBlobs::restore (p, blob);
        // Reads while the other thread may be halfway through its slots. The order handed out must
        // still hold each engine once, because whoever uses it would otherwise run one twice and
        // leave another out.
        EXPECT_TRUE (AtomicOrder<5>::isPermutation (p.engineOrder.load()));
    }
    // Has to come before the join, which would otherwise wait for a loop that does not end.
    done = true;
    editor.join();
}
