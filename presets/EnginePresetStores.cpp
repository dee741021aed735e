/*
 * Defines the concrete preset stores by pairing the shared save and load code with one kind per
 * engine. MOOD and CHOP share a class and differ by the flag given at construction. The extras
 * here cover what a plain parameter list can't: the chop seed, and a vowel mix derived for files
 * that lack one.
 */
#include "presets/EnginePresetStores.h"

#include "presets/EnginePresetParameters.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"
#include "processor/StateText.h"

namespace
{
// The stores keep a reference to their kind, not a copy, so these must outlive every store; hence
// they are namespace constants.
const EnginePresetKind moodKind { "Mood", "MOOD", "MoodPreset", getMoodPresetParameterIds };
const EnginePresetKind chopKind { "Chop", "CHOP", "ChopPreset", getChopPresetParameterIds };
const EnginePresetKind harmonicKind { "Harmonic", "HARMONIC", "HarmonicPreset", getHarmonicPresetParameterIds };
const EnginePresetKind textureKind { "Texture", "TEXTURE", "TexturePreset", getTexturePresetParameterIds };
const EnginePresetKind delayKind { "Delay", "DELAY", "DelayPreset", getDelayPresetParameterIds };
} // namespace

MoodChopPresetStore::MoodChopPresetStore (juce::AudioProcessorValueTreeState& state, bool chop)
    : EnginePresetStore (state, chop ? chopKind : moodKind), isChop (chop)
{
}

void MoodChopPresetStore::writeExtras (juce::XmlElement& root) const
{
    if (isChop && getSeed)
        root.setAttribute (StateAttr::chopUserSeed, getSeed());
}

// Without the attribute or the callback the current seed stays.
void MoodChopPresetStore::readExtras (const juce::XmlElement& root)
{
    if (isChop && setSeed && root.hasAttribute (StateAttr::chopUserSeed))
        setSeed (StateText::readInt (root.getStringAttribute (StateAttr::chopUserSeed)));
}

HarmonicPresetStore::HarmonicPresetStore (juce::AudioProcessorValueTreeState& state)
    : EnginePresetStore (state, harmonicKind)
{
}

// Files from before the vowel mix existed kept one depth for both.
void HarmonicPresetStore::readExtras (const juce::XmlElement& root)
{
    // The base load has already skipped the missing mix, which would otherwise keep its previous
    // value. A file with depth 40 and no mix thus sets both from 40.
    if (! root.hasAttribute (ParamID::harmVowelMix) && root.hasAttribute (ParamID::harmVowelDepth))
        setParameterFromText (ParamID::harmVowelMix, root.getStringAttribute (ParamID::harmVowelDepth));
}

TexturePresetStore::TexturePresetStore (juce::AudioProcessorValueTreeState& state)
    : EnginePresetStore (state, textureKind)
{
}

// Its extras live in DelayPresetStore.cpp.
DelayPresetStore::DelayPresetStore (juce::AudioProcessorValueTreeState& state)
    : EnginePresetStore (state, delayKind)
{
}
