#pragma once

#include "processor/ParameterIds.h"
#include "ui/library/GestureText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <bitset>

class QuarnelleAudioProcessor;

// The diffusion, harmonic and texture pages record their own knobs, one lane per parameter, 300
// samples each. The three differ only in their lanes and the state property their text lives in.
namespace PanelGestures
{
constexpr int maxLanes = 18;

struct Member
{
    GestureText::LaneSet set;
    std::array<const char*, maxLanes> parameterIds; // nullptr: the lane has no parameter and never records
};

inline constexpr Member diffusion { GestureText::diffusionLanes, {
    ParamID::diffShape, ParamID::diffSize, ParamID::diffPreDelay, ParamID::diffDecay, ParamID::diffDamp,
    ParamID::diffMix, nullptr, nullptr, ParamID::diffHold, ParamID::diffRelease, nullptr, ParamID::diffFieldMix,
    ParamID::diffRain, ParamID::diffLofi, ParamID::diffDrive, ParamID::diffSense, ParamID::diffDark,
    ParamID::diffSurge } };

inline constexpr Member harmonic { GestureText::harmonicLanes, {
    ParamID::harmDensity, ParamID::harmMovement, ParamID::harmAmount, ParamID::harmDecay, ParamID::harmShimmer,
    ParamID::harmMix, ParamID::harmTexTone, ParamID::harmTone, ParamID::harmVowelPos, ParamID::harmVowelDepth,
    ParamID::harmVowelMix, ParamID::harmVowelMotionRate, ParamID::harmVowelMotionSpin } };

inline constexpr Member texture { GestureText::textureLanes, {
    ParamID::texSwell, ParamID::texWarp, ParamID::texDarkness, ParamID::texCharacter, ParamID::texWidenRate,
    nullptr, nullptr, nullptr, ParamID::texBloomOpen, ParamID::texBloomShimmer, ParamID::texMix, nullptr,
    ParamID::texFlangManual, ParamID::texFlangRate, ParamID::texFlangDepth, ParamID::texFlangRes } };

// The lane's parameter ID; "" for a lane without one or outside the member's lanes.
const char* laneParameterId (const Member&, int lane) noexcept;

// The processor's modulation slot that plays the lane, -1 for none (also without a processor).
int gestureLaneSlot (const QuarnelleAudioProcessor*, const Member&, int lane);

// The lane's parameter in the tree, or null.
juce::RangedAudioParameter* getGestureLaneParameter (juce::AudioProcessorValueTreeState&, const Member&, int lane);

// True when a lane with this parameter holds a gesture (the texture page marks such knobs).
template <size_t numLanes>
bool hasGestureForParameter (const Member& member, const std::array<PanelGestureLane, numLanes>& lanes,
                             const juce::String& parameterID)
{
    if (parameterID.isEmpty())
        return false;
    for (size_t i = 0; i < numLanes; ++i)
        if (lanes[i].hasGesture && parameterID == laneParameterId (member, (int) i))
            return true;
    return false;
}

// A new value from the generator for every lane parameter that exists, in lane order, each written
// as a host gesture of its own. Returns the lanes written (the harmonic page flashes their knobs).
std::bitset<maxLanes> randomizeParameters (const Member&, juce::AudioProcessorValueTreeState&, juce::Random&);
} // namespace PanelGestures
