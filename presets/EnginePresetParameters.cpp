/*
 * Supplies, per engine, the ordered list of parameter IDs that its presets cover.
 * EnginePresetStore walks the same list to write the attributes and later to set the parameters,
 * so an ID dropped here is neither saved nor loaded. An ID added here is missing from existing
 * files, and a load then leaves that parameter at its current value.
 */
#include "presets/EnginePresetParameters.h"

#include "processor/ParameterIds.h"

using namespace ParamID;

juce::StringArray getChopPresetParameterIds()
{
    return { moodMode, chopMix, chopWetMode, chopDamp, chopWidth, chopTimeRev, chopTimeDly, chopTimePit,
             chopAmtRev, chopAmtDly, chopAmtPit, chopGrid, chopSize, chopDensity, chopShuffle, chopRepeat,
             chopFlip, chopGate, chopGrain, chopDepth, chopTexture, chopSpray, chopBlend };
}

juce::StringArray getMoodPresetParameterIds()
{
    return { moodMode, moodClock, moodLength, moodModify, moodMix, moodTone, moodWetMode,
             moodShape, moodSpread, moodDirection, moodDamp, moodWidth, moodClockSync, moodDelaySync,
             moodTimeRev, moodTimeDly, moodTimePit, moodAmtRev, moodAmtDly, moodAmtPit };
}

juce::StringArray getHarmonicPresetParameterIds()
{
    return { harmDensity, harmMovement, harmAmount, harmDecay, harmShimmer, harmMix, harmTone,
             harmTexTone, harmVowelPos, harmVowelDepth, harmVowelMix, harmVowelMotion, harmVowelMotionRate,
             harmVowelMotionWidth, harmVowelMotionHeight, harmVowelMotionAngle, harmVowelMotionSpin,
             harmTexture, harmTexVolume };
}

// The feedback EQ, the chain order and the recorded gestures are not parameters of this list;
// DelayPresetStore carries them as extras, read after these are set.
juce::StringArray getDelayPresetParameterIds()
{
    return { delayMode, syncMode, noteDivision, delayTime, pingPong, feedback, mix, saturation,
             ducking, driftMode, driftRange, driftRate, driftGravity, driftStep1, driftPilot };
}

juce::StringArray getTexturePresetParameterIds()
{
    return { texSwell, texWarp, texDarkness, texCharacter, texWidenRate, texBloomOpen,
             texBloomShimmer, texFlangManual, texFlangRate, texFlangDepth, texFlangRes, texMix };
}
