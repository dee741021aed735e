#include "processor/QuarnelleAudioProcessor.h"

#include "presets/EngineFactoryPresets.h"
#include "presets/EngineFactoryTables.h"
#include "presets/GestureWrite.h"
#include "processor/ParameterIds.h"
#include "processor/WholeSoundLanding.h"

namespace
{
// Lock groups that hold delay parameters; the master preset load uses the same grouping.
constexpr int timeGroup = 1;       // delayTime, syncMode, noteDivision, pingPong
constexpr int modeGroup = 2;       // delayMode
constexpr int saturationGroup = 4;
constexpr int duckingGroup = 7;
constexpr int feedbackGroup = 10;
constexpr int mixGroup = 11;

bool isFactoryIndex (int index)
{
    return (unsigned int) index < (unsigned int) EngineFactory::numPresets;
}

// Each call reaches the host and the listeners at once, so a preset arrives as a run of single
// changes in column order, each a gesture of its own. The range snaps the value; an unknown ID is
// skipped.
void setPlainValue (juce::AudioProcessorValueTreeState& apvts, const char* id, float value)
{
    if (auto* parameter = apvts.getParameter (id))
        writeAsGesture (*parameter, parameter->convertTo0to1 (value));
}

void setSwitch (juce::AudioProcessorValueTreeState& apvts, const char* id, bool on)
{
    if (auto* parameter = apvts.getParameter (id))
        writeAsGesture (*parameter, on ? 1.0f : 0.0f);
}

void applyColumns (juce::AudioProcessorValueTreeState& apvts, const EngineFactory::ColumnTable& table, int row)
{
    for (int column = 0; column < table.numColumns; ++column)
        setPlainValue (apvts, table.columnIds[column], table.value (row, column));
}

template <typename Text>
void assignName (Text& target, const juce::StringArray& names, int index)
{
    if (index < names.size())
        target = names[index];
}
} // namespace

void QuarnelleAudioProcessor::applyChopFactoryPreset (int index)
{
    if (! isFactoryIndex (index))
        return;
    const WholeSoundLanding landing (&wholeSoundLandings);

    // The page switches to CHOP before any slicer value changes, so nothing sounds half-applied in MOOD.
    setPlainValue (apvts, ParamID::moodMode, 1.0f);
    applyColumns (apvts, EngineFactory::chopTable, index);
    chopUserSeed = EngineFactory::chopSeed (index);
    assignName (chopPresetName, getChopFactoryPresetNames(), index);
}

void QuarnelleAudioProcessor::applyMoodFactoryPreset (int index)
{
    if (! isFactoryIndex (index))
        return;
    const WholeSoundLanding landing (&wholeSoundLandings);

    setPlainValue (apvts, ParamID::moodMode, 0.0f);
    applyColumns (apvts, EngineFactory::moodTable, index);
    assignName (moodPresetName, getMoodFactoryPresetNames(), index);
}

void QuarnelleAudioProcessor::applyHarmonicFactoryPreset (int index)
{
    if (! isFactoryIndex (index))
        return;
    const WholeSoundLanding landing (&wholeSoundLandings);

    applyColumns (apvts, EngineFactory::harmonicTable, index);
    // -1 never matches a computed signature: the audio thread rebuilds the resonator bank.
    resonatorKeySignature = -1;
    assignName (harmPresetName, getHarmonicFactoryPresetNames(), index);
}

void QuarnelleAudioProcessor::applyTextureFactoryPreset (int index)
{
    if (! isFactoryIndex (index))
        return;
    const WholeSoundLanding landing (&wholeSoundLandings);

    applyColumns (apvts, EngineFactory::textureTable, index);
    assignName (texPresetName, getTextureFactoryPresetNames(), index);
}

void QuarnelleAudioProcessor::applyDelayFactoryPreset (int index)
{
    if (! isFactoryIndex (index))
        return;
    const WholeSoundLanding landing (&wholeSoundLandings);

    const auto& row = EngineFactory::delayRow (index);
    const auto unlocked = [this] (int group) { return ! groupLocks[(size_t) group].load(); };

    if (unlocked (modeGroup))
        setPlainValue (apvts, ParamID::delayMode, (float) row.delayMode);

    if (unlocked (timeGroup))
    {
        // A free-time row keeps the user's sync choice: it only ever switches sync on.
        if (row.sync)
            setSwitch (apvts, ParamID::syncMode, true);
        setPlainValue (apvts, ParamID::noteDivision, (float) row.noteDivision);
        setPlainValue (apvts, ParamID::delayTime, row.delayTime);
        setSwitch (apvts, ParamID::pingPong, row.pingPong);
    }

    if (unlocked (feedbackGroup))
        setPlainValue (apvts, ParamID::feedback, row.feedback);
    if (unlocked (mixGroup))
        setPlainValue (apvts, ParamID::mix, row.mix);
    if (unlocked (saturationGroup))
        setPlainValue (apvts, ParamID::saturation, row.saturation);
    if (unlocked (duckingGroup))
        setPlainValue (apvts, ParamID::ducking, row.ducking);

    // The pitch bend is part of each delay preset's sound, so it comes along even when its group is locked.
    setPlainValue (apvts, ParamID::driftMode, (float) row.driftMode);
    setPlainValue (apvts, ParamID::driftRange, row.driftRange);
    setPlainValue (apvts, ParamID::driftRate, row.driftRate);
    setPlainValue (apvts, ParamID::driftGravity, row.driftGravity);
    setPlainValue (apvts, ParamID::driftStep1, row.driftStep1);
    setPlainValue (apvts, ParamID::driftPilot, row.driftPilot);

    const auto& bands = row.eqBands != nullptr ? *row.eqBands : EngineFactory::flatEqBandSet();
    for (size_t b = 0; b < feedbackEq.size(); ++b)
    {
        auto& band = feedbackEq[b];
        const auto& source = bands[b];
        band.frequency = source.frequency;
        band.gainDb = source.gainDb;
        band.q = source.q;
        band.type = source.type;
        band.slope = source.slope;
        band.spare = source.spare;
        band.enabled = source.enabled;
    }
    // Raised after all bands are in place: readers that see the new version see the new bands.
    feedbackEqVersion.fetch_add (1);

    // Replaced whole, so the audio thread never runs a block with half of the old order.
    delayChainOrder.store (row.chainOrder != nullptr ? *row.chainOrder : EngineFactory::defaultChainOrder());

    assignName (delayPresetName, getDelayFactoryPresetNames(), index);
}
