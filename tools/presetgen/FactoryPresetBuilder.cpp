/*
 * Assembles a preset as XML text from a recipe's row numbers. The chain text is parsed and the
 * rows are checked first; then the values of all five engines go into one map keyed by parameter
 * ID, where a later write replaces an earlier one. Fixed settings follow the table rows, and the
 * category's bounds come last so that they have the final word. The root attributes are then
 * written, and the map becomes one child element per parameter.
 */
#include "FactoryPresetBuilder.h"

#include "DiffusionSpaces.h"
#include "presets/EngineFactoryPresets.h"
#include "presets/EngineFactoryTables.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetStoreNames.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"
#include "processor/StateDefaults.h"

#include <array>
#include <map>

namespace FactoryPresetBuilder
{
namespace
{
using namespace ParamID;

constexpr int numEngines = 5;
// These numbers index running and bypassIds and are also written to the file as the engine order,
// so renumbering them changes what a preset says.
enum Engine { delayEngine, diffusionEngine, textureEngine, harmonicEngine, moodEngine };
constexpr int defaultEngineOrder[numEngines] { harmonicEngine, textureEngine, moodEngine, delayEngine, diffusionEngine };
constexpr const char* bypassIds[numEngines] { bypassDelay, bypassDiffusion, bypassTexture, bypassHarmonic, bypassMood };
constexpr int numChopSteps = 32;

// The texture drop selector moves in sevenths of its range.
constexpr float dropStep = 100.0f / 7.0f;

// A parsed chain. After a successful parse, order holds each of the five engines once, the running
// ones first, while running tells which of them are not bypassed.
struct Chain
{
    std::array<bool, numEngines> running {};
    juce::Array<int> order;
    bool chop = false;
};

// Reads one letter per engine. "TD" marks texture and delay as running and starts the order with
// 2, 0; the default order then adds the missing engines, giving 2, 0, 3, 4, 1.
bool parseChain (const char* text, Chain& chain)
{
    for (auto* c = text; *c != 0; ++c)
    {
        const auto letter = *c;
        const int engine = letter == 'D' ? delayEngine : letter == 'F' ? diffusionEngine : letter == 'T' ? textureEngine
                         : letter == 'H' ? harmonicEngine : (letter == 'M' || letter == 'C') ? moodEngine : -1;
        // Rejects unknown letters and repeats. M and C map to the same engine, so a chain cannot
        // hold both. The test for a negative engine must come first, because it keeps -1 from
        // being used as an index.
        if (engine < 0 || chain.running[(size_t) engine])
            return false;
        chain.running[(size_t) engine] = true;
        chain.chop = chain.chop || letter == 'C';
        chain.order.add (engine);
    }
    for (auto engine : defaultEngineOrder)
        chain.order.addIfNotAlreadyThere (engine);
    return ! chain.order.isEmpty();
}

bool isRow (int row) { return row >= 0 && row < EngineFactory::numPresets; }

// Overwrites IDs that are already in the map, so the order of the calls in build decides which
// table wins. The row is not checked here.
void addColumns (std::map<juce::String, float>& values, const EngineFactory::ColumnTable& table, int row)
{
    for (int column = 0; column < table.numColumns; ++column)
        values[table.columnIds[column]] = table.value (row, column);
}

// Plain text the way the parameter tree writes it: no exponent, trailing zeros dropped.
juce::String valueText (float value)
{
    // Trimming stops at the decimal point, so zeros of the whole part survive: 20.5 goes from
    // "20.5000" to "20.5", and 40 goes from "40.0000" to "40." and then to "40.0".
    auto text = juce::String (value, 4).trimCharactersAtEnd ("0");
    return text.endsWithChar ('.') ? text + "0" : text;
}

juce::String joinOrder (const juce::Array<int>& order)
{
    juce::StringArray parts;
    for (auto v : order)
        parts.add (juce::String (v));
    return parts.joinIntoString (",");
}

// Colons separate the fields of a band and semicolons the bands. Fields are identified by position
// alone, and unlike valueText the four decimals are kept in full.
juce::String eqText (const EngineFactory::EqBandSet& bands)
{
    juce::StringArray result;
    for (const auto& b : bands)
    {
        juce::StringArray fields;
        for (auto v : { b.frequency, b.gainDb, b.q, b.type, b.slope, b.spare, b.enabled })
            fields.add (juce::String (v, 4));
        result.add (fields.joinIntoString (":"));
    }
    return result.joinIntoString (";");
}

juce::String scaleTogglesText()
{
    juce::String text;
    for (auto on : StateDefaults::scaleToggles)
        text << (on ? "1" : "0");
    return text;
}

// Floats and integers share one colon-separated list, so a reader can tell them apart only by
// position: the floats come first, with four decimals.
juce::String thermaeText()
{
    juce::StringArray values;
    for (auto v : StateDefaults::thermaeFloats)
        values.add (juce::String (v, 4));
    for (auto v : StateDefaults::thermaeInts)
        values.add (juce::String (v));
    return values.joinIntoString (":");
}

// Gives 32 entries of -1, one per chop step; build uses the same text for the sweeps and the
// grains.
juce::String emptySteps()
{
    juce::StringArray steps;
    for (int i = 0; i < numChopSteps; ++i)
        steps.add ("-1");
    return steps.joinIntoString (",");
}

// The delay row is a struct, not a column table, so its fields are copied by hand. Switches become
// 1 or 0 and modes become floats because the map holds only floats.
void addDelayRow (std::map<juce::String, float>& values, const EngineFactory::DelayFactoryRow& row)
{
    values[delayMode] = (float) row.delayMode;
    values[syncMode] = row.sync ? 1.0f : 0.0f;
    values[noteDivision] = (float) row.noteDivision;
    values[delayTime] = row.delayTime;
    values[feedback] = row.feedback;
    values[mix] = row.mix;
    values[saturation] = row.saturation;
    values[ducking] = row.ducking;
    values[pingPong] = row.pingPong ? 1.0f : 0.0f;
    values[driftMode] = (float) row.driftMode;
    values[driftRange] = row.driftRange;
    values[driftRate] = row.driftRate;
    values[driftGravity] = row.driftGravity;
    values[driftStep1] = row.driftStep1;
    values[driftPilot] = row.driftPilot;
}

// Follows the processing order and skips bypassed engines, so a "DF" recipe reads as "<delay name>
// delay > <space name> diffusion". The row indexes must already have been checked, as build does.
juce::String describe (const Chain& chain, const FactoryRecipes::Recipe& r)
{
    juce::StringArray stages;
    for (int i = 0; i < chain.order.size(); ++i)
    {
        const auto engine = chain.order[i];
        if (! chain.running[(size_t) engine])
            continue;
        switch (engine)
        {
            case delayEngine: stages.add (getDelayFactoryPresetNames()[r.delay] + " delay"); break;
            case diffusionEngine: stages.add (juce::String (DiffusionSpaces::name (r.diffusion)) + " diffusion"); break;
            case textureEngine: stages.add (getTextureFactoryPresetNames()[r.texture] + " texture"); break;
            case harmonicEngine: stages.add (getHarmonicFactoryPresetNames()[r.harmonic] + " harmonics"); break;
            // Only the mood engine is left for this branch. The same recipe field names a chop row
            // or a mood row, depending on the chain letter.
            default:
                stages.add (chain.chop ? getChopFactoryPresetNames()[r.moodOrChop] + " chop"
                                       : getMoodFactoryPresetNames()[r.moodOrChop] + " mood");
                break;
        }
    }
    return stages.joinIntoString (" > ");
}
} // namespace

juce::String build (const FactoryRecipes::Category& category, const FactoryRecipes::Recipe& r, juce::int64 dateMs)
{
    Chain chain;
    // Rows of engines outside the chain are checked too, because their values are written to the
    // preset even when the engine is bypassed.
    if (! parseChain (r.chain, chain) || ! isRow (r.delay) || ! isRow (r.texture) || ! isRow (r.harmonic)
        || ! isRow (r.moodOrChop) || r.diffusion < 0 || r.diffusion >= DiffusionSpaces::numSpaces)
        return {};

    // Mood and chop share one recipe field, and the one not chosen falls back to row 0. With "TC"
    // and 15, the chop row is 15 and the mood row is 0.
    const int moodRow = chain.chop ? 0 : r.moodOrChop;
    const int chopRow = chain.chop ? r.moodOrChop : 0;
    const auto& delayRow = EngineFactory::delayRow (r.delay);

    std::map<juce::String, float> values;
    addDelayRow (values, delayRow);
    for (int c = 0; c < DiffusionSpaces::numColumns; ++c)
        values[DiffusionSpaces::columnIds()[c]] = DiffusionSpaces::values (r.diffusion)[(size_t) c];
    addColumns (values, EngineFactory::textureTable, r.texture);
    // Has to follow the texture columns, which set the raw value. It snaps to the nearest selector
    // step: 30 is 2.1 steps, rounds to 2 and becomes about 28.5714.
    values[texWidenRate] = std::round (values[texWidenRate] / dropStep) * dropStep;
    addColumns (values, EngineFactory::harmonicTable, r.harmonic);
    addColumns (values, EngineFactory::moodTable, moodRow);
    addColumns (values, EngineFactory::chopTable, chopRow);
    // Set after the mood and chop tables so that the chain letter decides the mode, whatever those
    // rows may contain.
    values[moodMode] = chain.chop ? 1.0f : 0.0f;

    // The flag is inverted: a running engine gets bypass 0, the others 1.
    for (int e = 0; e < numEngines; ++e)
        values[bypassIds[e]] = chain.running[(size_t) e] ? 0.0f : 1.0f;
    values[globalMix] = (float) r.globalMix;
    values[outputGain] = 0.0f;
    values[bypass] = 0.0f;

    // Runs after every other value is set, so nothing can undo a limit. With a maximum of 50, a
    // feedback of 62 becomes 50 and one of 35 stays. The limits also reach engines that are
    // bypassed.
    for (const auto& bound : category.bounds)
    {
        auto& v = values[bound.parameterID];
        v = bound.isMinimum ? std::max (v, bound.value) : std::min (v, bound.value);
    }

    // Every attribute a save writes, in its order: one the file left out would keep whatever the
    // previous sound had. What the recipe does not choose is as a fresh instance has it.
    juce::XmlElement root (StateAttr::rootType);
    root.setAttribute (StateAttr::harmPattern, juce::String());
    root.setAttribute (StateAttr::chopUserSeed, EngineFactory::chopSeed (chopRow));
    root.setAttribute (StateAttr::harmScaleToggles, scaleTogglesText());
    root.setAttribute (StateAttr::harmKeyConfirmed, "0");
    root.setAttribute (StateAttr::engineOrder, joinOrder (chain.order));
    root.setAttribute (StateAttr::lastOpenEngine, -1);
    juce::Array<int> chainOrder;
    // A delay row without a chain order of its own has a null pointer here and takes the default
    // order; the EQ bands below work the same way.
    for (auto block : delayRow.chainOrder != nullptr ? *delayRow.chainOrder : EngineFactory::defaultChainOrder())
        chainOrder.add (block);
    root.setAttribute (StateAttr::delayChainOrder, joinOrder (chainOrder));
    root.setAttribute (StateAttr::harmPresetName, getHarmonicFactoryPresetNames()[r.harmonic]);
    root.setAttribute (StateAttr::texPresetName, getTextureFactoryPresetNames()[r.texture]);
    root.setAttribute (StateAttr::delayPresetName, getDelayFactoryPresetNames()[r.delay]);
    // The diffusion space is not recorded as a preset name; it appears by name only in the
    // description.
    root.setAttribute (StateAttr::diffPresetName, "Default");
    root.setAttribute (StateAttr::moodPresetName, getMoodFactoryPresetNames()[moodRow]);
    root.setAttribute (StateAttr::chopPresetName, getChopFactoryPresetNames()[chopRow]);
    root.setAttribute (StateAttr::masterPresetName, "Default");
    root.setAttribute (StateAttr::masterPresetFolder, PresetStoreNames::userFolder);
    root.setAttribute (StateAttr::uiScale, juce::var (1.0).toString());
    root.setAttribute (StateAttr::feedbackEQ,
                       eqText (delayRow.eqBands != nullptr ? *delayRow.eqBands : EngineFactory::flatEqBandSet()));
    root.setAttribute (StateAttr::thermae, thermaeText());
    root.setAttribute (StateAttr::chopSweeps, emptySteps());
    root.setAttribute (StateAttr::chopGrains, emptySteps());

    root.setAttribute ("presetName", r.name);
    root.setAttribute ("presetFolder", juce::String ("Quarnelle Presets/") + category.folder);
    root.setAttribute ("presetFavorite", "0");
    root.setAttribute ("presetAuthor", "Quarnelle");
    root.setAttribute ("presetDescription", describe (chain, r));
    // The date is handed in by the caller, not read from the clock, so a preset can be rebuilt
    // with the same date.
    root.setAttribute ("presetDate", juce::String (dateMs));
    root.setAttribute ("presetPack", juce::String());

    // The map yields each ID once and in sorted order, which gives the file its PARAM order
    // whatever order the values were set in.
    for (const auto& [id, value] : values)
    {
        auto* param = root.createNewChildElement (StateAttr::paramType);
        param->setAttribute (StateAttr::paramId, id);
        param->setAttribute (StateAttr::paramValue, valueText (value));
    }

    return PresetFile::toText (root, true);
}
} // namespace FactoryPresetBuilder
