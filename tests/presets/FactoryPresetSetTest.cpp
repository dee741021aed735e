/*
 * Checks the stored container of built-in presets as data, then loads one of its presets through a
 * real processor. The container bytes are read once for the suite and parsed again for each test,
 * so a test works on its own list of entries. From there the tests compare entry paths with the
 * folder and rename tables, read each entry as XML, and hold its values against the parameters and
 * saved state of a live processor. The last two tests also use the preset folder on disk, which
 * they reset before any processor is built and delete at the end.
 */
#include "helpers/PresetFolders.h"
#include "helpers/StateBlobs.h"
#include "presets/DiffusionFactoryPresets.h"
#include "presets/EngineFactoryPresets.h"
#include "presets/FactoryContainer.h"
#include "presets/FactoryRenames.h"
#include "presets/PresetTags.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterState.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The block is shared by the suite, while `contents` is a plain member: GoogleTest builds a new
// fixture object for each test, so the parse runs after SetUpTestSuite has filled `container`.
class FactoryPresetSet : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; TearDownTestSuite frees the block after the
    // last one, so nothing may use `container` outside the tests.
    static void SetUpTestSuite() { container = new juce::MemoryBlock (PresetFolders::storedFactoryContainer()); }
    static void TearDownTestSuite() { delete container; }

    FactoryContainer::Contents contents = FactoryContainer::parse (container->getData(), container->getSize());

    // Returns null when the text is not valid XML, so callers test the result before using it. The
    // size is passed along because an entry is bounded by its length, not by a terminator.
    static std::unique_ptr<juce::XmlElement> parse (const FactoryContainer::Entry& entry)
    {
        return juce::parseXML (juce::String::fromUTF8 (entry.data, (int) entry.size));
    }

    static juce::MemoryBlock* container;
};

juce::MemoryBlock* FactoryPresetSet::container = nullptr;
} // namespace

// Relies on the container's order as well as its contents: folders sorted by name without regard
// to case, with 20 consecutive entries each.
TEST_F (FactoryPresetSet, HoldsTwentyPresetsInEachOfTheFifteenTagFolders)
{
    // These two are assertions because the code below indexes entries directly and must not run on
    // a short list.
    ASSERT_TRUE (contents.complete);
    ASSERT_EQ (contents.entries.size(), 300u);
    EXPECT_EQ (contents.entries.front().path, "Ambient/Artifact Field.qnpreset");
    // The header is 16 characters long, so the first 20 are enough to hold it. Its last field is
    // the entry count and has to match the 300 above.
    EXPECT_TRUE (juce::String (static_cast<const char*> (container->getData()), 20).startsWith ("QNPRESETS\t2\t300\n"));

    // Category and instrument names together form the folder list; sorting it the way the
    // container is sorted lets the position in the list give the position of the folder's block.
    auto folders = presetCategoryNames();
    folders.addArray (presetInstrumentNames());
    folders.sort (true);

    for (int f = 0; f < folders.size(); ++f)
    {
        juce::StringArray names;
        for (int i = 0; i < 20; ++i)
        {
            // Folder f owns entries f * 20 to f * 20 + 19, so for f = 2 and i = 5 this is entry
            // 45.
            const auto& path = contents.entries[(size_t) (f * 20 + i)].path;
            EXPECT_EQ (path.upToFirstOccurrenceOf ("/", false, false), folders[f]);
            EXPECT_TRUE (path.endsWith (".qnpreset"));
            // Keeps what lies between the first slash and the last dot: "Ambient/Artifact
            // Field.qnpreset" gives "Artifact Field".
            names.add (path.fromFirstOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false));
        }
        // Sorting a copy and comparing it with the names as read shows whether the block was
        // already in order.
        auto sorted = names;
        sorted.sort (true);
        EXPECT_EQ (names, sorted) << folders[f];
    }
}

// Gathers every text to be checked first, from the container and from the engines' own preset
// lists, then splits each into words and looks the words up.
TEST_F (FactoryPresetSet, NoNameOrDescriptionNamesAnotherMakersProduct)
{
    // Instruments, pedals and recorders the names once borrowed, as words.
    const juce::StringArray products { "Moog", "Rhodes", "Wurli", "Wurlitzer", "Whammy", "Strat", "Stratocaster",
                                       "Tascam", "Portastudio", "424" };

    juce::StringArray texts;
    for (const auto& entry : contents.entries)
    {
        texts.add (entry.path);
        // An entry that does not parse only adds its path here;
        // EveryPresetIsAWellFormedStateWithLegalValues is the test that fails on it. An absent
        // attribute adds an empty string, which matches no product.
        if (const auto xml = parse (entry))
            for (const auto* name : { "presetName", "presetDescription", StateAttr::harmPresetName, StateAttr::texPresetName,
                                      StateAttr::delayPresetName, StateAttr::moodPresetName, StateAttr::chopPresetName })
                texts.add (xml->getStringAttribute (name));
    }
    for (const auto& list : { getChopFactoryPresetNames(), getMoodFactoryPresetNames(), getHarmonicFactoryPresetNames(),
                              getTextureFactoryPresetNames(), getDelayFactoryPresetNames() })
        texts.addArray (list);
    for (int i = 0; i < DiffusionFactory::count; ++i)
        texts.add (DiffusionFactory::name (i));

    for (const auto& text : texts)
    {
        juce::StringArray words;
        // Whole words are compared, without regard to case: "Strat-Lead" splits into "Strat" and
        // "Lead" and fails, while "Strategy" stays one word and passes.
        words.addTokens (text, " /.>-_()", "");
        for (const auto& word : words)
            EXPECT_FALSE (products.contains (word, true)) << text;
    }
}

// Master renames are checked against container paths, so their names include the folder and lack
// only the extension. Texture renames are checked against the plain names in the texture engine's
// list.
TEST_F (FactoryPresetSet, RenamedPresetsAreThereUnderTheirNewNamesOnly)
{
    std::set<juce::String> paths;
    for (const auto& entry : contents.entries)
        paths.insert (entry.path);

    for (const auto& r : FactoryRenames::masterPresets())
    {
        EXPECT_EQ (paths.count (juce::String (r.newName) + ".qnpreset"), 1u) << r.newName;
        // The old path has to be gone as well, otherwise the preset would be present under both
        // names.
        EXPECT_EQ (paths.count (juce::String (r.oldName) + ".qnpreset"), 0u) << r.oldName;
    }
    const auto textures = getTextureFactoryPresetNames();
    for (const auto& r : FactoryRenames::texturePresets())
    {
        EXPECT_TRUE (textures.contains (r.newName)) << r.newName;
        EXPECT_FALSE (textures.contains (r.oldName)) << r.oldName;
    }
}

// Uses one processor as the reference for parameter ids and ranges; no preset is loaded into it.
// `sounds` grows over the whole loop, so each preset is compared with all those before it.
TEST_F (FactoryPresetSet, EveryPresetIsAWellFormedStateWithLegalValues)
{
    QuarnelleAudioProcessor processor;
    std::set<juce::String> sounds;

    for (const auto& entry : contents.entries)
    {
        SCOPED_TRACE (entry.path.toStdString());
        const auto xml = parse (entry);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "PARAMETERS");
        // Line ends inside the container are plain LF, unlike the CRLF that PresetFile::write
        // produces.
        EXPECT_FALSE (juce::String::fromUTF8 (entry.data, (int) entry.size).contains ("\r"));

        const auto folder = entry.path.upToFirstOccurrenceOf ("/", false, false);
        const auto name = entry.path.fromFirstOccurrenceOf ("/", false, false).upToLastOccurrenceOf (".", false, false);
        // Folder and name are stored in the XML as well as in the path, and the two have to agree.
        EXPECT_EQ (xml->getStringAttribute ("presetFolder"), "Quarnelle Presets/" + folder);
        EXPECT_EQ (xml->getStringAttribute ("presetName"), name);
        EXPECT_EQ (xml->getStringAttribute ("presetFavorite"), "0");
        EXPECT_EQ (xml->getStringAttribute ("presetAuthor"), "Quarnelle");
        EXPECT_TRUE (xml->getStringAttribute ("presetDescription").isNotEmpty());
        // A missing or non-numeric date reads as 0 and fails here.
        EXPECT_GT (xml->getStringAttribute ("presetDate").getLargeIntValue(), 0);

        std::set<juce::String> ids;
        for (const auto* param : xml->getChildWithTagNameIterator ("PARAM"))
        {
            const auto id = param->getStringAttribute ("id");
            // `insert` reports false when the id is already in the set, which is how a parameter
            // stored twice is caught.
            EXPECT_TRUE (ids.insert (id).second) << "duplicate " << id;
            auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.apvts.getParameter (id));
            // An id the processor does not know gives a null pointer here, so a stale or misspelt
            // parameter stops the test.
            ASSERT_NE (parameter, nullptr) << id;
            const juce::var stored (param->getStringAttribute ("value"));
            const auto value = param->getStringAttribute ("value").getFloatValue();
            // The stored value has to pass through sanitiseValue unchanged to within 0.001, so a
            // value that it would have to correct fails.
            EXPECT_NEAR (ParameterState::sanitiseValue (*parameter, &stored), value, 1.0e-3f) << id;
        }

        // The key and scale are the user's: a preset load keeps them, so the files leave them out.
        for (auto* p : processor.getParameters())
        {
            // The cast is used without a check, so this relies on every parameter of the processor
            // being a RangedAudioParameter.
            const auto id = dynamic_cast<juce::RangedAudioParameter*> (p)->paramID;
            const bool kept = id == ParamID::harmKey || id == ParamID::harmScale;
            // With the unknown-id check above, this makes the stored ids exactly the processor's
            // parameters minus the two kept ones.
            EXPECT_EQ (ids.count (id), kept ? 0u : 1u) << id;
        }

        juce::StringArray order;
        order.addTokens (xml->getStringAttribute ("engineOrder"), ",", "");
        // Sorting turns any permutation into "0,1,2,3,4": "3,2,4,0,1" passes, while a repeated or
        // missing engine does not. Sorting as text is enough because the numbers have one digit.
        auto sortedOrder = order;
        sortedOrder.sort (false);
        EXPECT_EQ (sortedOrder.joinIntoString (","), "0,1,2,3,4");

        // Running engines come first in the order, bypassed ones after.
        const char* bypassIds[] { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                  ParamID::bypassHarmonic, ParamID::bypassMood };
        bool seenBypassed = false;
        int running = 0;
        for (const auto& engine : order)
        {
            // The numbers in engineOrder index bypassIds, so that array has to stay in engine
            // number order: 0 is delay, 4 is mood.
            const auto* param = xml->getChildByAttribute ("id", bypassIds[engine.getIntValue()]);
            ASSERT_NE (param, nullptr);
            const bool bypassed = param->getDoubleAttribute ("value") > 0.5;
            // Fails on a running engine that follows a bypassed one. With order 3,2,4,0,1 and
            // engines 0 and 1 bypassed it passes with `running` at 3; with only engine 2 bypassed
            // it fails at engine 4.
            EXPECT_FALSE (! bypassed && seenBypassed);
            seenBypassed = seenBypassed || bypassed;
            running += bypassed ? 0 : 1;
        }
        EXPECT_GE (running, 1);

        // Works on a copy with name, folder, description and date removed. What remains is the
        // parameter values and engine state, so two presets that differ only in their labels count
        // as duplicates.
        auto sound = *xml;
        for (const auto* a : { "presetName", "presetFolder", "presetDescription", "presetDate" })
            sound.removeAttribute (a);
        EXPECT_TRUE (sounds.insert (sound.toString()).second) << "same sound as another preset";
    }
}

// Complements the PARAM checks above by covering the attributes on the root element.
TEST_F (FactoryPresetSet, EveryPresetCarriesTheWholeExtraStateAsAFreshInstanceWritesIt)
{
    // The recipes choose these; every other attribute is a fresh instance's.
    const juce::StringArray setByRecipe { StateAttr::chopUserSeed,    StateAttr::engineOrder,     StateAttr::delayChainOrder,
                                          StateAttr::harmPresetName,  StateAttr::texPresetName,   StateAttr::delayPresetName,
                                          StateAttr::diffPresetName,  StateAttr::moodPresetName,  StateAttr::chopPresetName,
                                          StateAttr::feedbackEQ };
    // Reset before the processor is built, so that presets left on disk by another test cannot
    // affect the state it saves.
    PresetFolders::resetRoot();
    QuarnelleAudioProcessor fresh;
    const auto freshState = StateBlobs::saveXml (fresh);

    for (const auto& entry : contents.entries)
    {
        SCOPED_TRACE (entry.path.toStdString());
        const auto xml = parse (entry);
        ASSERT_NE (xml, nullptr);
        for (const auto* name : StateAttr::all)
        {
            // Presence is required of every attribute, including those a recipe sets; only the
            // comparison with the fresh value is skipped for them.
            ASSERT_TRUE (xml->hasAttribute (name)) << name;
            if (! setByRecipe.contains (name))
            {
                EXPECT_EQ (xml->getStringAttribute (name), freshState->getStringAttribute (name)) << name;
            }
        }
    }
    PresetFolders::root().deleteRecursively();
}

// Puts the first container entry on disk as an ordinary preset file and loads it by folder and
// name.
TEST_F (FactoryPresetSet, LoadingAFactoryPresetGivesTheFreshThermaeSettings)
{
    const auto root = PresetFolders::resetRoot();
    // The first entry is "Ambient/Artifact Field.qnpreset", as the first test checks; the load
    // below spells out that same folder and name.
    const auto& entry = contents.entries.front();
    const auto file = root.getChildFile ("Quarnelle Presets").getChildFile (entry.path);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithData (entry.data, entry.size));

    QuarnelleAudioProcessor fresh;
    QuarnelleAudioProcessor processor;
    // Moves every value away from where a new processor has it, so that the comparison shows what
    // the load did and not what construction left behind.
    for (auto& v : processor.thermae.floats)
        v = 0.05f;
    for (auto& v : processor.thermae.ints)
        v = 3;
    // Read after the values are overwritten and before the load, so the final check measures the
    // load alone.
    const auto version = processor.thermaeVersion.load();

    // The preset name is given without its extension, and the folder relative to the preset root.
    ASSERT_TRUE (processor.presetManager.loadPreset ("Quarnelle Presets/Ambient", "Artifact Field"));
    for (size_t i = 0; i < fresh.thermae.floats.size(); ++i)
        EXPECT_EQ (processor.thermae.floats[i].load(), fresh.thermae.floats[i].load()) << "float " << i;
    for (size_t i = 0; i < fresh.thermae.ints.size(); ++i)
        EXPECT_EQ (processor.thermae.ints[i].load(), fresh.thermae.ints[i].load()) << "int " << i;
    EXPECT_GT (processor.thermaeVersion.load(), version) << "the delay page redraws its THERMAE section";
    root.deleteRecursively();
}
