/*
 * Checks the factory presets of five engines by applying them to a real processor and comparing
 * the result with a data file. fixture() loads that file once into a table by engine and row, and
 * engines() holds the calls that differ per engine, so the same loops serve all five. To compare a
 * row, a test builds a new processor, moves its values away with scramble(), takes a snapshot and
 * applies the preset: listed values must match and the others must not have moved. ChangeRecorder
 * shows which changes listeners hear of, and in what order.
 */
#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <set>

namespace
{
// Expected values come from a plain data file, not from the plug-in's tables, so a mistyped value in
// either shows up as a mismatch.
struct Entry
{
    // The value stays text because its meaning depends on the key: a number, several numbers
    // separated by spaces, a name, or "keep" for a parameter the preset must leave alone.
    juce::String key, value;
};

using FactoryRow = std::vector<Entry>; // in file order, which is also the order the parameters are set
using Table = std::map<juce::String, std::vector<FactoryRow>>;

const Table& fixture()
{
    // Built on first use and then shared. A file that cannot be read gives an empty table, which
    // FixtureHoldsTwentyRowsPerEngine reports.
    static const Table table = []
    {
        Table result;
        const juce::File file (juce::String (QUARNELLE_TEST_FIXTURE_DIR) + "/engine-factory-rows.tsv");
        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        for (const auto& line : lines)
        {
            if (line.isEmpty() || line.startsWithChar ('#'))
                continue;
            // The columns are engine, row number, key and value. A line with another number of
            // fields is skipped without a message.
            const auto fields = juce::StringArray::fromTokens (line, "\t", {});
            if (fields.size() != 4)
                continue;
            auto& rows = result[fields[0]];
            const auto index = (size_t) fields[1].getIntValue();
            // Grows the list to fit the row number, so row 3 arriving first makes four rows. A
            // number missing before the last one leaves an empty row.
            if (rows.size() <= index)
                rows.resize (index + 1);
            rows[index].push_back ({ fields[2], fields[3] });
        }
        return result;
    }();
    return table;
}

// Returns a pointer into the row, or null if the key is not there. Callers that look up "name" use
// the result unchecked, so each row needs that entry.
const juce::String* find (const FactoryRow& row, const juce::String& key)
{
    for (const auto& entry : row)
        if (entry.key == key)
            return &entry.value;
    return nullptr;
}

// Does not check how many numbers it finds; callers assert the count before they index, 6 for a
// chain order and 7 for an EQ band.
std::vector<float> numbers (const juce::String& text)
{
    std::vector<float> values;
    for (const auto& token : juce::StringArray::fromTokens (text, " ", {}))
        values.push_back (token.getFloatValue());
    return values;
}

// One string instead of a list, so that a mismatch prints both orders in full.
juce::String joined (const juce::StringArray& names)
{
    return names.joinIntoString (",");
}

// These keys stand for processor state that is no parameter: preset name, chop seed, delay chain
// order and EQ bands. Looking them up as parameter ids would fail the test, so loops over a row
// sort them out first.
bool isNonParameterKey (const juce::String& key)
{
    return key == "name" || key == "seed" || key == "chainOrder" || key.startsWith ("eqBand");
}

// Puts what differs between the engines behind one set of calls. The index given to apply is also
// the index into names() and the row number in the data file.
struct Engine
{
    // Must match the first column of the data file. The tests also compare it to pick out rules
    // that hold for one engine.
    const char* name;
    std::function<void (QuarnelleAudioProcessor&, int)> apply;
    std::function<juce::StringArray()> names;
    std::function<juce::String (QuarnelleAudioProcessor&)> presetName;
    std::function<void (QuarnelleAudioProcessor&, const juce::String&)> setPresetName;
};

// Yields two lambdas, a reader and a writer, which fill the last two members of Engine in that
// order. The field is a macro argument because it has a different name for each engine.
#define PRESET_NAME_FIELD(field) \
    [] (QuarnelleAudioProcessor& p) { return juce::String (p.field); }, \
    [] (QuarnelleAudioProcessor& p, const juce::String& name) { p.field = name; }

const std::vector<Engine>& engines()
{
    static const std::vector<Engine> list {
        { "chop", [] (auto& p, int i) { p.applyChopFactoryPreset (i); }, getChopFactoryPresetNames,
          PRESET_NAME_FIELD (chopPresetName) },
        { "mood", [] (auto& p, int i) { p.applyMoodFactoryPreset (i); }, getMoodFactoryPresetNames,
          PRESET_NAME_FIELD (moodPresetName) },
        { "harmonic", [] (auto& p, int i) { p.applyHarmonicFactoryPreset (i); }, getHarmonicFactoryPresetNames,
          PRESET_NAME_FIELD (harmPresetName) },
        { "texture", [] (auto& p, int i) { p.applyTextureFactoryPreset (i); }, getTextureFactoryPresetNames,
          PRESET_NAME_FIELD (texPresetName) },
        { "delay", [] (auto& p, int i) { p.applyDelayFactoryPreset (i); }, getDelayFactoryPresetNames,
          PRESET_NAME_FIELD (delayPresetName) },
    };
    return list;
}

juce::RangedAudioParameter& parameter (QuarnelleAudioProcessor& p, const juce::String& id)
{
    if (auto* param = p.apvts.getParameter (id))
        return *param;

    // A fixture key that is no parameter fails the test; the stand-in keeps the caller going.
    ADD_FAILURE() << "no parameter " << id;
    static juce::AudioParameterFloat missing ({ "missing", 1 }, "missing", 0.0f, 1.0f, 0.0f);
    return missing;
}

float plainValue (juce::RangedAudioParameter& param)
{
    return param.convertFrom0to1 (param.getValue());
}

void expectPlain (QuarnelleAudioProcessor& p, const juce::String& id, float tableValue, const juce::String& where)
{
    auto& param = parameter (p, id);
    // The table value is snapped to the parameter's range first, since the parameter may hold only
    // legal steps. The tolerance grows with the value, because the trip through 0 to 1 costs
    // precision: it is 1e-5 up to 1 and 6.8e-4 at 68.
    const auto expected = param.getNormalisableRange().snapToLegalValue (tableValue);
    EXPECT_NEAR (plainValue (param), expected, 1.0e-5f * std::max (1.0f, std::abs (expected))) << where << " " << id;
}

// Moves every value the row will write away from the row's value, so that a write the apply
// function skips cannot pass by coincidence.
void scramble (QuarnelleAudioProcessor& p, const FactoryRow& row)
{
    for (const auto& entry : row)
    {
        if (isNonParameterKey (entry.key))
            continue;
        auto& param = parameter (p, entry.key);
        if (entry.value == "keep")
        {
            // Goes to the lower end of the range; the row test then expects to find a plain 0
            // there, untouched.
            param.setValueNotifyingHost (0.0f);
            continue;
        }
        // Goes to the end of the range that is at least half of it away: a target of 0.8 becomes
        // 0, one of 0.3 becomes 1.
        const auto target = param.convertTo0to1 (entry.value.getFloatValue());
        param.setValueNotifyingHost (target > 0.5f ? 0.0f : 1.0f);
    }
    for (auto& band : p.feedbackEq)
        band.frequency = band.gainDb = band.q = band.type = band.slope = band.spare = band.enabled = -1.0f;
    // Reverses the chain: 5, 4, 3, 2, 1, 0.
    for (size_t i = 0; i < p.delayChainOrder.size(); ++i)
        p.delayChainOrder[i] = 5 - (int) i;
    // Marks for later checks: only chop may change the seed, and only harmonic the key signature.
    p.chopUserSeed = -999;
    p.resonatorKeySignature = 1234;
}

// Holds normalised values in the processor's own parameter order, so an index here also fits
// idOf().
std::vector<float> parameterSnapshot (QuarnelleAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}

juce::String idOf (QuarnelleAudioProcessor& p, int index)
{
    // A parameter without an id gives an empty string, which is in no set of written ids, so it is
    // still compared.
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p.getParameters()[index]))
        return withId->getParameterID();
    return {};
}

// Notes parameter changes for as long as it exists. ids[i] and values[i] belong together, and the
// values are normalised. Declare it after the processor, so that it is destroyed first and can
// still take itself off the listener list.
struct ChangeRecorder : juce::AudioProcessorListener
{
    explicit ChangeRecorder (QuarnelleAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ChangeRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        ids.add (idOf (processor, index));
        values.push_back (value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    QuarnelleAudioProcessor& processor;
    juce::StringArray ids;
    std::vector<float> values;
};
} // namespace

TEST (EngineFactoryPresets, FixtureHoldsTwentyRowsPerEngine)
{
    // Other tests loop over as many rows as they find, so without this check a file that ends
    // early would just test less.
    for (const auto& engine : engines())
    {
        const auto it = fixture().find (engine.name);
        ASSERT_NE (it, fixture().end()) << engine.name;
        EXPECT_EQ (it->second.size(), 20u) << engine.name;
    }
}

TEST (EngineFactoryPresets, EveryRowWritesItsValuesAndNothingElse)
{
    for (const auto& engine : engines())
    {
        const auto& rows = fixture().at (engine.name);
        for (int index = 0; index < (int) rows.size(); ++index)
        {
            const auto& row = rows[(size_t) index];
            const auto where = juce::String (engine.name) + " row " + juce::String (index);

            QuarnelleAudioProcessor p;
            // Scrambling has to come before the snapshot, or the scrambled values would themselves
            // count as changes.
            scramble (p, row);
            engine.setPresetName (p, "before");
            const auto before = parameterSnapshot (p);
            const auto eqVersionBefore = p.feedbackEqVersion.load();

            engine.apply (p, index);

            // Collects the parameter ids the row names, "keep" included, since those get a check
            // of their own. The rest are compared with the snapshot.
            std::set<juce::String> written;
            for (const auto& entry : row)
            {
                if (entry.key == "name")
                {
                    EXPECT_EQ (engine.presetName (p), entry.value) << where;
                    EXPECT_EQ (engine.names()[index], entry.value) << where;
                }
                else if (entry.key == "seed")
                {
                    EXPECT_EQ (p.chopUserSeed.load(), entry.value.getIntValue()) << where;
                }
                else if (entry.key == "chainOrder")
                {
                    const auto order = numbers (entry.value);
                    ASSERT_EQ (order.size(), 6u) << where;
                    for (size_t i = 0; i < 6; ++i)
                        EXPECT_EQ (p.delayChainOrder[i].load(), (int) order[i]) << where << " chain " << i;
                }
                else if (entry.key.startsWith ("eqBand"))
                {
                    // The band number is the end of the key: "eqBand2" is band 2.
                    const auto b = (size_t) entry.key.getTrailingIntValue();
                    const auto v = numbers (entry.value);
                    ASSERT_EQ (v.size(), 7u) << where;
                    const auto& band = p.feedbackEq[b];
                    // Listed in the order of the seven numbers in the data file.
                    const float actual[] { band.frequency, band.gainDb, band.q, band.type, band.slope, band.spare, band.enabled };
                    for (size_t f = 0; f < 7; ++f)
                        EXPECT_FLOAT_EQ (actual[f], v[f]) << where << " " << entry.key << " field " << f;
                }
                else if (entry.value == "keep")
                {
                    EXPECT_EQ (plainValue (parameter (p, entry.key)), 0.0f) << where << " " << entry.key;
                    written.insert (entry.key);
                }
                else
                {
                    expectPlain (p, entry.key, entry.value.getFloatValue(), where);
                    written.insert (entry.key);
                }
            }

            const auto after = parameterSnapshot (p);
            for (size_t i = 0; i < after.size(); ++i)
            {
                const auto id = idOf (p, (int) i);
                if (written.count (id) == 0)
                {
                    EXPECT_EQ (after[i], before[i]) << where << " changed " << id;
                }
            }

            const juce::String name (engine.name);
            // A delay preset raises the EQ version by exactly one; the other engines leave it
            // alone.
            EXPECT_EQ (p.feedbackEqVersion.load(), eqVersionBefore + (name == "delay" ? 1 : 0)) << where;
            // Harmonic sets the signature to -1; for the others the 1234 from scramble() has to
            // survive.
            EXPECT_EQ (p.resonatorKeySignature.load(), name == "harmonic" ? -1 : 1234) << where;
            if (name != "chop")
            {
                EXPECT_EQ (p.chopUserSeed.load(), -999) << where;
            }
        }
    }
}

// The host sees a preset as single changes in column order; chop and mood switch the engine's mode
// before anything else.
TEST (EngineFactoryPresets, ParametersReachListenersInColumnOrder)
{
    for (const auto& engine : engines())
    {
        const auto& rows = fixture().at (engine.name);
        for (int index = 0; index < (int) rows.size(); ++index)
        {
            juce::StringArray expected;
            // An entry marked "keep" must cause no message. The others are expected even where the
            // new value equals the default the processor starts with.
            for (const auto& entry : rows[(size_t) index])
                if (! isNonParameterKey (entry.key) && entry.value != "keep")
                    expected.add (entry.key);

            QuarnelleAudioProcessor p;
            ChangeRecorder recorder (p);
            engine.apply (p, index);
            EXPECT_EQ (joined (recorder.ids), joined (expected)) << engine.name << " row " << index;
        }
    }

    QuarnelleAudioProcessor p;
    ChangeRecorder recorder (p);
    p.applyChopFactoryPreset (13);
    ASSERT_FALSE (recorder.ids.isEmpty());
    EXPECT_EQ (recorder.ids[0], ParamID::moodMode);
    EXPECT_EQ (recorder.values[0], 1.0f);

    recorder.ids.clear();
    recorder.values.clear();
    // Works on the same processor: chop has set the mode to 1, and mood has to put it back to 0
    // first.
    p.applyMoodFactoryPreset (11);
    ASSERT_FALSE (recorder.ids.isEmpty());
    EXPECT_EQ (recorder.ids[0], ParamID::moodMode);
    EXPECT_EQ (recorder.values[0], 0.0f);
}

TEST (EngineFactoryPresets, DelayRowsNeverSwitchSyncOff)
{
    const auto slapback = getDelayFactoryPresetNames().indexOf ("Slapback");
    ASSERT_EQ (slapback, 1);

    // Row 1 leaves the sync switch as it finds it, so both starting states are tried; row 0 turns
    // it on from either.
    for (const bool syncOn : { true, false })
    {
        QuarnelleAudioProcessor p;
        auto& sync = parameter (p, ParamID::syncMode);
        sync.setValueNotifyingHost (syncOn ? 1.0f : 0.0f);
        p.applyDelayFactoryPreset (slapback);
        EXPECT_EQ (sync.getValue(), syncOn ? 1.0f : 0.0f);
        expectPlain (p, ParamID::delayTime, 68.0f, "Slapback");

        p.applyDelayFactoryPreset (0);
        EXPECT_EQ (sync.getValue(), 1.0f);
    }
}

TEST (EngineFactoryPresets, DelayKeepsLockedGroups)
{
    struct Case
    {
        int group;
        std::vector<const char*> ids;
        bool kept;
    };
    const Case cases[] {
        { 1, { ParamID::delayTime, ParamID::syncMode, ParamID::noteDivision, ParamID::pingPong }, true },
        { 2, { ParamID::delayMode }, true },
        { 4, { ParamID::saturation }, true },
        { 7, { ParamID::ducking }, true },
        { 10, { ParamID::feedback }, true },
        { 11, { ParamID::mix }, true },
        // Drift is part of each delay preset's sound and comes along even when its group is locked.
        { 9, { ParamID::driftMode, ParamID::driftRange, ParamID::driftRate, ParamID::driftGravity, ParamID::driftPilot, ParamID::driftStep1 }, false },
    };

    const auto& rows = fixture().at ("delay");
    for (const auto& c : cases)
    {
        for (int index = 0; index < (int) rows.size(); ++index)
        {
            const auto where = "group " + juce::String (c.group) + " row " + juce::String (index);
            QuarnelleAudioProcessor p;
            // Moves the values far from the row's, so a kept value cannot be mistaken for a
            // written one.
            scramble (p, rows[(size_t) index]);
            p.groupLocks[(size_t) c.group] = true;

            std::vector<float> before;
            for (auto* id : c.ids)
                before.push_back (parameter (p, id).getValue());
            const auto eqVersion = p.feedbackEqVersion.load();

            p.applyDelayFactoryPreset (index);

            for (size_t i = 0; i < c.ids.size(); ++i)
            {
                const auto* value = find (rows[(size_t) index], c.ids[i]);
                // A parameter the row does not list would stay put without any lock and prove
                // nothing.
                ASSERT_NE (value, nullptr) << where << " " << c.ids[i];
                if (c.kept)
                    EXPECT_EQ (parameter (p, c.ids[i]).getValue(), before[i]) << where << " " << c.ids[i];
                else
                    expectPlain (p, c.ids[i], value->getFloatValue(), where);
            }

            // The EQ set, chain order and name ignore every lock.
            EXPECT_EQ (p.feedbackEqVersion.load(), eqVersion + 1) << where;
            EXPECT_NE (p.feedbackEq[0].frequency.load(), -1.0f) << where;
            // scramble() left 0 in the last place, while the delay rows all end with 4.
            EXPECT_EQ (p.delayChainOrder[5].load(), 4) << where;
            EXPECT_EQ (juce::String (p.delayPresetName), *find (rows[(size_t) index], "name")) << where;
        }
    }
}

TEST (EngineFactoryPresets, DelayWithEveryGroupLockedChangesOnlyDrift)
{
    QuarnelleAudioProcessor p;
    for (auto& lock : p.groupLocks)
        lock = true;
    const auto before = parameterSnapshot (p);

    p.applyDelayFactoryPreset (16);

    const auto after = parameterSnapshot (p);
    const std::set<juce::String> drift { ParamID::driftMode, ParamID::driftRange, ParamID::driftRate,
                                         ParamID::driftGravity, ParamID::driftPilot, ParamID::driftStep1 };
    for (size_t i = 0; i < after.size(); ++i)
    {
        if (drift.count (idOf (p, (int) i)) == 0)
        {
            EXPECT_EQ (after[i], before[i]) << idOf (p, (int) i);
        }
    }
    // The loop above would also pass if nothing at all had been applied; this shows that drift did
    // arrive.
    expectPlain (p, ParamID::driftRange, 92.0f, "Whole Note Dive");
}

TEST (EngineFactoryPresets, IndexOutsideTheTableChangesNothing)
{
    for (const auto& engine : engines())
    {
        // Valid rows are 0 to 19, so 20 is the first index past the end.
        for (const int index : { 20, -1, 1000, std::numeric_limits<int>::min() })
        {
            QuarnelleAudioProcessor p;
            engine.setPresetName (p, "Mine");
            p.resonatorKeySignature = 77;
            p.chopUserSeed = 42;
            const auto before = parameterSnapshot (p);
            ChangeRecorder recorder (p);

            engine.apply (p, index);

            // Not even a message with an unchanged value may reach listeners.
            EXPECT_TRUE (recorder.ids.isEmpty()) << engine.name << " " << index;
            EXPECT_EQ (parameterSnapshot (p), before) << engine.name << " " << index;
            EXPECT_EQ (engine.presetName (p), "Mine");
            EXPECT_EQ (p.resonatorKeySignature.load(), 77);
            EXPECT_EQ (p.chopUserSeed.load(), 42);
            // A new processor starts with version 0 and a frequency of 70 in the first band, so
            // these two checks show that the EQ set was not touched.
            EXPECT_EQ (p.feedbackEqVersion.load(), 0);
            EXPECT_EQ (p.feedbackEq[0].frequency.load(), 70.0f);
        }
    }
}

TEST (EngineFactoryPresets, NameLists)
{
    for (const auto& engine : engines())
    {
        const auto names = engine.names();
        ASSERT_EQ (names.size(), 20) << engine.name;
        const auto& rows = fixture().at (engine.name);
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ (names[i], *find (rows[(size_t) i], "name")) << engine.name << " " << i;
    }

    EXPECT_EQ (joined (getMotionStyleNames()), "CASCADE,MORPH,GLIDE,ORBIT");

    const juce::StringArray divisions { "1/1", "1/2d", "1/2", "1/2t", "1/4d", "1/4", "1/4t",
                                        "1/8d", "1/8", "1/8t", "1/16d", "1/16", "1/16t", "1/32" };
    EXPECT_EQ (joined (getNoteDivisionNames()), joined (divisions));
    // Compares addresses: repeated calls hand out the same list, not a new one.
    EXPECT_EQ (&getNoteDivisionNames(), &getNoteDivisionNames());
}
