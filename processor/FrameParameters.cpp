/*
 * Resolves parameter ids once, so that reading a block's parameters needs no lookup by name.
 * Parameters read directly become raw handles from the tree; those that gestures can play become
 * indexes into the slot table. Both groups are filled in one call, so the tree and the slot table
 * must already hold their parameters when it runs.
 */
#include "processor/FrameParameters.h"

#include "processor/ModulationSlots.h"
#include "processor/ParameterIds.h"

void FrameParameters::bind (juce::AudioProcessorValueTreeState& tree, const ModulationSlotTable& slots)
{
    const auto raw = [&tree] (const char* id) { return RawParameter::of (tree, id); };
    // An id without a slot trips the assertion in a debug build. In a release build its -1 becomes
    // 0: no field ever holds a negative index, but that one then follows slot 0.
    const auto slotOf = [&slots] (const char* id)
    {
        const int s = slots.getSlotIndex (id);
        jassert (s >= 0);
        return juce::jmax (0, s);
    };

    delayMode = raw (ParamID::delayMode);
    syncMode = raw (ParamID::syncMode);
    noteDivision = raw (ParamID::noteDivision);
    pingPong = raw (ParamID::pingPong);
    driftMode = raw (ParamID::driftMode);
    driftPilot = raw (ParamID::driftPilot);
    bypass = raw (ParamID::bypass);
    globalMix = raw (ParamID::globalMix);
    // In engine-index order, the same as EngineChoices::declared: index 3 is the harmonic engine's
    // bypass.
    bypassEngine = { raw (ParamID::bypassDelay), raw (ParamID::bypassDiffusion), raw (ParamID::bypassTexture),
                     raw (ParamID::bypassHarmonic), raw (ParamID::bypassMood) };
    moodMode = raw (ParamID::moodMode);
    moodWetMode = raw (ParamID::moodWetMode);
    chopWetMode = raw (ParamID::chopWetMode);
    // Indexed by wet mode. The four arrays have to keep one order, so that index 1 is the Dly time
    // and the Dly amount alike.
    moodTime = { raw (ParamID::moodTimeRev), raw (ParamID::moodTimeDly), raw (ParamID::moodTimePit) };
    moodAmount = { raw (ParamID::moodAmtRev), raw (ParamID::moodAmtDly), raw (ParamID::moodAmtPit) };
    chopTime = { raw (ParamID::chopTimeRev), raw (ParamID::chopTimeDly), raw (ParamID::chopTimePit) };
    chopAmount = { raw (ParamID::chopAmtRev), raw (ParamID::chopAmtDly), raw (ParamID::chopAmtPit) };
    harmTexVolume = raw (ParamID::harmTexVolume);
    diffMode = raw (ParamID::diffMode);
    diffFreeze = raw (ParamID::diffFreeze);
    diffFreezeLen = raw (ParamID::diffFreezeLen);
    harmKey = raw (ParamID::harmKey);
    harmScale = raw (ParamID::harmScale);
    // This one and the width, height and angle are read raw, without gesture playback; the
    // motion's rate and spin go through slots below.
    harmVowelMotion = raw (ParamID::harmVowelMotion);
    harmVowelMotionWidth = raw (ParamID::harmVowelMotionWidth);
    harmVowelMotionHeight = raw (ParamID::harmVowelMotionHeight);
    harmVowelMotionAngle = raw (ParamID::harmVowelMotionAngle);
    harmTexture = raw (ParamID::harmTexture);

    slot.delayTime = slotOf (ParamID::delayTime);
    slot.feedback = slotOf (ParamID::feedback);
    slot.mix = slotOf (ParamID::mix);
    slot.saturation = slotOf (ParamID::saturation);
    slot.ducking = slotOf (ParamID::ducking);
    slot.driftRange = slotOf (ParamID::driftRange);
    slot.driftRate = slotOf (ParamID::driftRate);
    slot.driftGravity = slotOf (ParamID::driftGravity);
    slot.driftStep1 = slotOf (ParamID::driftStep1);
    slot.diffMix = slotOf (ParamID::diffMix);
    slot.outputGain = slotOf (ParamID::outputGain);
    // Has to match the order of the texture smoothers. All eleven places are filled: one left out
    // would stay 0 and silently follow slot 0.
    slot.texture = { slotOf (ParamID::texSwell), slotOf (ParamID::texWarp), slotOf (ParamID::texDarkness),
                     slotOf (ParamID::texCharacter), slotOf (ParamID::texWidenRate), slotOf (ParamID::texFlangManual),
                     slotOf (ParamID::texFlangRate), slotOf (ParamID::texFlangDepth), slotOf (ParamID::texFlangRes),
                     slotOf (ParamID::texBloomOpen), slotOf (ParamID::texBloomShimmer) };
    slot.texMix = slotOf (ParamID::texMix);
    // The wet time and amount are not looked up here: their parameter changes with the wet mode,
    // so they use the fixed slots 50, 51, 92 and 93 declared in the header.
    slot.moodClock = slotOf (ParamID::moodClock);
    slot.moodModify = slotOf (ParamID::moodModify);
    slot.moodLength = slotOf (ParamID::moodLength);
    slot.moodMix = slotOf (ParamID::moodMix);
    slot.chopMix = slotOf (ParamID::chopMix);
    slot.moodTone = slotOf (ParamID::moodTone);
    slot.harmDensity = slotOf (ParamID::harmDensity);
    slot.harmTexTone = slotOf (ParamID::harmTexTone);
    slot.harmMovement = slotOf (ParamID::harmMovement);
    slot.harmDecay = slotOf (ParamID::harmDecay);
    slot.harmShimmer = slotOf (ParamID::harmShimmer);
    slot.harmTone = slotOf (ParamID::harmTone);
    slot.diffShape = slotOf (ParamID::diffShape);
    slot.diffSize = slotOf (ParamID::diffSize);
    slot.diffDecay = slotOf (ParamID::diffDecay);
    slot.diffDamp = slotOf (ParamID::diffDamp);
    slot.diffPreDelay = slotOf (ParamID::diffPreDelay);
    slot.diffHold = slotOf (ParamID::diffHold);
    slot.diffRelease = slotOf (ParamID::diffRelease);
    slot.diffDrive = slotOf (ParamID::diffDrive);
    slot.diffSurge = slotOf (ParamID::diffSurge);
    slot.diffSense = slotOf (ParamID::diffSense);
    slot.diffDark = slotOf (ParamID::diffDark);
    slot.diffFieldMix = slotOf (ParamID::diffFieldMix);
    slot.diffRain = slotOf (ParamID::diffRain);
    slot.diffLofi = slotOf (ParamID::diffLofi);
    slot.harmVowelPos = slotOf (ParamID::harmVowelPos);
    slot.harmVowelDepth = slotOf (ParamID::harmVowelDepth);
    slot.harmVowelMotionRate = slotOf (ParamID::harmVowelMotionRate);
    slot.harmVowelMotionSpin = slotOf (ParamID::harmVowelMotionSpin);
    slot.harmAmount = slotOf (ParamID::harmAmount);
    slot.harmMix = slotOf (ParamID::harmMix);
    slot.harmVowelMix = slotOf (ParamID::harmVowelMix);

    // Set last, once each handle and slot above is in place. A plain bool orders nothing between
    // threads, so bind has to finish before the audio thread starts reading.
    bound = true;
}
