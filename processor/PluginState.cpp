// Save and restore of the plug-in state: the parameter tree plus the non-parameter state as root
// attributes. applyStateTree also serves master preset loads.
#include "processor/QuarnelleAudioProcessor.h"

#include "presets/FactoryRenames.h"
#include "processor/ParameterState.h"
#include "processor/PresetPaths.h"
#include "processor/StateAttributes.h"
#include "processor/StateText.h"
#include "processor/UntrustedXml.h"

#include <cmath>

namespace
{
constexpr int numHarmonicVoices = 36;
constexpr int patternSteps = 192;
// The THERMAE attribute is one flat list, floats first and then ints; this is its full length.
constexpr int maxThermaeValues = ThermaeValues::numFloats + ThermaeValues::numInts;

// Per band field: the range the EQ editor keeps it in. Stored values outside it are clamped, so a
// huge gain can never turn the delay's EQ into NaN.
struct FieldRange
{
    float low, high;
};
// Entries are matched to fields by index alone. Their order must stay the same as the field list
// in writeExtraState and the pointer array in readFeedbackEq, or a value would be clamped to
// another field's range.
constexpr std::array<FieldRange, 7> eqFieldRanges { {
    { 20.0f, 20000.0f }, // frequency, Hz
    { -18.0f, 18.0f },   // gain, dB
    { 0.3f, 12.0f },     // q
    { 0.0f, 5.0f },      // type
    { -100.0f, 100.0f }, // slope: carried, only truncated to an int
    { 0.0f, 1.0f },      // spare flag
    { 0.0f, 1.0f },      // enabled
} };

// The fallback is for a missing attribute only: one that is present but empty returns the empty
// text.
juce::String attributeText (const juce::ValueTree& tree, const char* name, const juce::String& fallback = {})
{
    if (const auto* value = tree.getPropertyPointer (name))
        return value->toString();
    return fallback;
}

template <typename IntArray>
juce::String joinInts (const IntArray& values)
{
    juce::StringArray parts;
    for (const auto& v : values)
        parts.add (juce::String ((int) v));
    return parts.joinIntoString (",");
}

// A whole order, only when the text lists exactly a permutation; otherwise the current one stays.
template <size_t N>
void readOrder (const juce::String& attribute, AtomicOrder<N>& order)
{
    if (attribute.isEmpty())
        return;
    // One token more than needed is allowed, so that an overlong list is not mistaken for a full
    // one. With N = 6, lists of five or seven entries leave the order alone.
    const auto tokens = StateText::split (attribute, ',', N + 1);
    if (tokens.totalCount != N)
        return;
    typename AtomicOrder<N>::Order values {};
    for (size_t i = 0; i < N; ++i)
        values[i] = StateText::readInt (tokens.items[i]);
    // The order is replaced in one store after all entries are read, never entry by entry.
    order.store (values);
}

// Values are replaced by position, so a list shorter than the array leaves the remaining entries
// as they were. With limits -1 and 7, "9" is stored as 7 and "-5" as -1.
template <typename Array>
void readClampedInts (const juce::String& attribute, Array& values, int low, int high)
{
    const auto tokens = StateText::split (attribute, ',', values.size());
    for (size_t i = 0; i < tokens.items.size(); ++i)
        values[i] = juce::jlimit (low, high, StateText::readInt (tokens.items[i]));
}

// A finite reading clamped to low..high; a non-number reads as 0 (then clamped), NaN and infinities
// leave the target as it was.
template <typename FloatWord>
void readClampedFloat (const juce::String& token, FloatWord& target, float low, float high)
{
    const auto value = StateText::readDouble (token);
    // The clamp comes before the cast to float, so a finite but huge double ends at the limit
    // instead of overflowing.
    if (std::isfinite (value))
        target = (float) juce::jlimit ((double) low, (double) high, value);
}

// A name that sanitising empties, such as "..", becomes "Default", so the result is never empty.
juce::String presetNameOrDefault (const juce::String& stored)
{
    const auto name = PresetPaths::sanitiseName (stored);
    return name.isEmpty() ? juce::String ("Default") : name;
}

// An engine's name, or the mark of a session saved with none current.
juce::String enginePresetName (const juce::ValueTree& tree, const char* attribute)
{
    // The mark is compared before sanitising, which could alter it and make it look like an
    // ordinary name. A missing attribute reads as "Default".
    const auto stored = attributeText (tree, attribute, "Default");
    return stored == StateAttr::noCurrentPreset ? stored : presetNameOrDefault (stored);
}
} // namespace

// The extra state goes into the copy that copyState returns, not into the live tree. The lock
// spans both steps, so a restore in setStateInformation can't fall between the parameters and the
// attributes. The conversion to binary needs only the local XML and runs after the lock is
// released.
void QuarnelleAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    std::unique_ptr<juce::XmlElement> xml;
    {
        const juce::ScopedLock lock (stateLock);
        auto state = apvts.copyState();
        writeExtraState (state);
        xml = state.createXml();
    }
    if (xml != nullptr)
        copyXmlToBinary (*xml, destData);
}

// Data that can't be parsed, or whose root has another tag, returns before anything changes, so
// the current state stays. Parsing and cleaning work on local objects and come before the lock,
// which keeps the time it is held short.
void QuarnelleAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = UntrustedXml::parseStateBlob (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (StateAttr::rootType))
        return;

    const auto state = ParameterState::makeCleanState (juce::ValueTree::fromXml (*xml), apvts);
    const juce::ScopedLock lock (stateLock);
    // Parameters are replaced first, then the attributes are applied from the same cleaned tree;
    // playGesturesFromState comes last, when both are in place. The lock covers the whole
    // sequence, so a save sees either the old state or the new one.
    apvts.replaceState (state);
    stateLoadCount.fetch_add (1);
    applyStateTree (state, false);
    playGesturesFromState();
}

juce::var QuarnelleAudioProcessor::getStateProperty (const juce::Identifier& name) const
{
    const juce::ScopedLock lock (stateLock);
    return apvts.state.getProperty (name);
}

// Root properties set here travel with the session: copyState carries them into the save and
// makeCleanState copies them back on load. A name that writeExtraState also uses is overwritten in
// the saved copy. The null undo manager means the change is not undoable.
void QuarnelleAudioProcessor::setStateProperty (const juce::Identifier& name, const juce::var& value)
{
    const juce::ScopedLock lock (stateLock);
    apvts.state.setProperty (name, value, nullptr);
}

// Writes the attributes that applyStateTree reads back. Separators and field order are the stored
// format: changing either here without the reader makes existing sessions load wrongly.
void QuarnelleAudioProcessor::writeExtraState (juce::ValueTree& tree)
{
    auto set = [&tree] (const char* name, const juce::var& value) { tree.setProperty (name, value, nullptr); };

    juce::StringArray notes;
    // The count is limited before it is used as an index bound for the note array.
    const int noteCount = juce::jlimit (0, maxPatternNotes, harmPatternNoteCount.load());
    for (int i = 0; i < noteCount; ++i)
    {
        const auto& n = harmPatternNotes[(size_t) i];
        // One note is voice:start:length:amount, so voice 3 from step 16 for 8 steps at full
        // amount is "3:16:8:100". Notes are joined by commas.
        notes.add (juce::String (n.voice) + ":" + juce::String (n.startStep) + ":" + juce::String (n.length) + ":"
                   + juce::String (n.amount));
    }

    juce::String toggles;
    for (const auto& on : harmScaleToggles)
        toggles << (on ? "1" : "0");

    juce::StringArray bands;
    // Three levels of text: fields joined by ":" within a band, bands joined by ";". Each field
    // has four decimals, so a gain of 1.5 is stored as "1.5000".
    for (const auto& b : feedbackEq)
    {
        juce::StringArray fields;
        for (float v : { b.frequency.load(), b.gainDb.load(), b.q.load(), b.type.load(), b.slope.load(),
                         b.spare.load(), b.enabled.load() })
            fields.add (juce::String (v, 4));
        bands.add (fields.joinIntoString (":"));
    }

    juce::StringArray thermaeValues;
    // Floats must come before ints, because applyStateTree tells them apart by position only.
    for (const auto& v : thermae.floats)
        thermaeValues.add (juce::String (v.load(), 4));
    for (const auto& v : thermae.ints)
        thermaeValues.add (juce::String (v.load()));

    set (StateAttr::harmPattern, notes.joinIntoString (","));
    set (StateAttr::chopUserSeed, chopUserSeed.load());
    set (StateAttr::harmScaleToggles, toggles);
    set (StateAttr::harmKeyConfirmed, harmKeyConfirmed ? "1" : "0");
    set (StateAttr::engineOrder, joinInts (engineOrder.load()));
    set (StateAttr::lastOpenEngine, lastOpenEngine.load());
    set (StateAttr::delayChainOrder, joinInts (delayChainOrder.load()));
    set (StateAttr::harmPresetName, harmPresetName.get());
    set (StateAttr::texPresetName, texPresetName.get());
    set (StateAttr::delayPresetName, delayPresetName.get());
    set (StateAttr::diffPresetName, diffPresetName.get());
    set (StateAttr::moodPresetName, moodPresetName.get());
    set (StateAttr::chopPresetName, chopPresetName.get());
    set (StateAttr::masterPresetName, presetManager.currentName.get());
    set (StateAttr::masterPresetFolder, presetManager.currentFolder.get());
    set (StateAttr::uiScale, (double) uiScale.load());
    set (StateAttr::feedbackEQ, bands.joinIntoString (";"));
    set (StateAttr::thermae, thermaeValues.joinIntoString (":"));
    set (StateAttr::chopSweeps, joinInts (chopSweeps));
    set (StateAttr::chopGrains, joinInts (chopGrains));
}

// Takes no lock itself; setStateInformation calls it with stateLock held. A preset load skips what
// belongs to the session: the harmonic pattern, its scale toggles and key flag, the last open
// page, the master preset's name and folder, and the UI scale. Missing attributes are not treated
// alike: the seed falls back to 0 and engine names to "Default", while the two orders and the
// THERMAE values stay as they are.
void QuarnelleAudioProcessor::applyStateTree (const juce::ValueTree& tree, bool isPresetLoad)
{
    chopUserSeed = StateText::readInt (attributeText (tree, StateAttr::chopUserSeed, "0"));

    if (! isPresetLoad)
    {
        readHarmonicPattern (attributeText (tree, StateAttr::harmPattern));

        restoreHarmonicScaleToggles (attributeText (tree, StateAttr::harmScaleToggles));

        harmKeyConfirmed = StateText::readBool (attributeText (tree, StateAttr::harmKeyConfirmed, "0"));
    }

    readClampedInts (attributeText (tree, StateAttr::chopSweeps), chopSweeps, -1, 7);
    readClampedInts (attributeText (tree, StateAttr::chopGrains), chopGrains, -1, 2);
    readOrder (attributeText (tree, StateAttr::engineOrder), engineOrder);

    if (! isPresetLoad)
    {
        const int page = StateText::readInt (attributeText (tree, StateAttr::lastOpenEngine, "-1"));
        // -1 is accepted beside the engine indices 0 to numEngines - 1. Other numbers are ignored
        // rather than clamped, so the current page stays.
        if (page >= -1 && page < numEngines)
            lastOpenEngine = page;
    }

    readOrder (attributeText (tree, StateAttr::delayChainOrder), delayChainOrder);

    // Names end up in file names: they are sanitised here, once, for everything downstream. The mark
    // of no current preset is kept as it is; nothing looks a file up by it.
    harmPresetName = enginePresetName (tree, StateAttr::harmPresetName);
    // The rename lookup runs after sanitising, so it gets the name in the form the other engines
    // store.
    texPresetName = FactoryRenames::textureName (enginePresetName (tree, StateAttr::texPresetName));
    delayPresetName = enginePresetName (tree, StateAttr::delayPresetName);
    diffPresetName = enginePresetName (tree, StateAttr::diffPresetName);
    moodPresetName = enginePresetName (tree, StateAttr::moodPresetName);
    chopPresetName = enginePresetName (tree, StateAttr::chopPresetName);

    if (! isPresetLoad)
    {
        // A session saved while a since renamed factory preset was current shows it by its new name.
        const auto folder = PresetPaths::sanitiseFolder (attributeText (tree, StateAttr::masterPresetFolder));
        // The folder is cleaned first because the rename lookup takes both folder and name.
        presetManager.currentName = FactoryRenames::masterName (
            folder, presetNameOrDefault (attributeText (tree, StateAttr::masterPresetName, "Default")));
        presetManager.currentFolder = folder;

        const auto scale = StateText::readDouble (attributeText (tree, StateAttr::uiScale, "1.0"));
        // A finite scale is held to 0.5..2, so "3" gives 2; NaN or infinity gives 1 instead of
        // reaching jlimit.
        uiScale = std::isfinite (scale) ? (float) juce::jlimit (0.5, 2.0, scale) : 1.0f;
    }

    readFeedbackEq (attributeText (tree, StateAttr::feedbackEQ));
    // Raised after the bands are written, and even when the attribute is missing. thermaeVersion
    // below rises only when there was text to read.
    feedbackEqVersion.fetch_add (1);

    const auto thermaeText = attributeText (tree, StateAttr::thermae);
    if (thermaeText.isNotEmpty())
    {
        const auto tokens = StateText::split (thermaeText, ':', (size_t) maxThermaeValues);
        for (size_t i = 0; i < tokens.items.size(); ++i)
        {
            // The position picks the array: index numFloats is the first int and lands in ints[0].
            // A short list leaves the later values unchanged.
            if (i < (size_t) ThermaeValues::numFloats)
                readClampedFloat (tokens.items[i], thermae.floats[i], 0.0f, 1.0f);
            else
                thermae.ints[i - ThermaeValues::numFloats] = StateText::readInt (tokens.items[i]);
        }
        thermaeVersion.fetch_add (1);
    }
}

void QuarnelleAudioProcessor::readHarmonicPattern (const juce::String& attribute)
{
    // The count drops to 0 before the notes are touched and is set again only at the end, so code
    // that goes by the count doesn't take half-written notes for valid ones. An attribute without
    // usable entries leaves the pattern empty.
    harmPatternNoteCount = 0;
    for (auto& note : harmPatternNotes)
    {
        note.voice = 0;
        note.startStep = 0;
        note.length = 1;
        note.amount = 100;
    }

    int count = 0;
    for (const auto& entry : StateText::split (attribute, ',', (size_t) maxPatternNotes).items)
    {
        const auto parts = StateText::split (entry, ':', 4);
        // An entry needs voice, start and length; only the amount is optional and defaults to 100.
        // A skipped entry uses no slot, because count rises only after this test, so the notes
        // stay contiguous.
        if (parts.totalCount < 3)
            continue;

        // The pattern grid indexes by voice and step: keep notes on the grid.
        auto& note = harmPatternNotes[(size_t) count++];
        // "40:200:0:3" becomes voice 35, start 191, length 1 and amount 5.
        note.voice = juce::jlimit (0, numHarmonicVoices - 1, StateText::readInt (parts.items[0]));
        note.startStep = juce::jlimit (0, patternSteps - 1, StateText::readInt (parts.items[1]));
        note.length = juce::jlimit (1, patternSteps, StateText::readInt (parts.items[2]));
        note.amount = parts.items.size() >= 4 ? juce::jlimit (5, 100, StateText::readInt (parts.items[3])) : 100;
    }
    harmPatternNoteCount = count;
}

void QuarnelleAudioProcessor::readFeedbackEq (const juce::String& attribute)
{
    const auto bands = StateText::split (attribute, ';', (size_t) numEqBands);
    for (size_t b = 0; b < bands.items.size(); ++b)
    {
        auto& band = feedbackEq[b];
        // Pointers in stored field order let one loop pair each token with its field and its
        // range. Bands or fields absent from the text keep their current values; a gain of "40" is
        // stored as 18.
        Relaxed<float>* fields[] { &band.frequency, &band.gainDb, &band.q, &band.type,
                                   &band.slope, &band.spare, &band.enabled };
        const auto tokens = StateText::split (bands.items[b], ':', eqFieldRanges.size());
        for (size_t i = 0; i < tokens.items.size(); ++i)
            readClampedFloat (tokens.items[i], *fields[i], eqFieldRanges[i].low, eqFieldRanges[i].high);
    }
}

// Puts the feedback EQ, delay chain order, chop steps and seed, and part of THERMAE back to
// defaults. applyStateTree keeps the current delay order and THERMAE values when their attributes
// are missing, so a caller that wants defaults there must run this first, not after it.
void QuarnelleAudioProcessor::resetExtraState()
{
    setDefaultFeedbackEq();
    // Each version counter rises after its values are set, in the same order as in applyStateTree.
    feedbackEqVersion.fetch_add (1);

    delayChainOrder.store ({ 0, 1, 2, 3, 4, 5 });

    clearChopSteps();
    chopUserSeed = 0;

    // Only time, mix and tone go back; the rest of the THERMAE settings stay as they were.
    setDefaultThermaeFloats (3);
    thermaeVersion.fetch_add (1);
}
