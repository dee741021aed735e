#pragma once

#include "processor/GestureText.h"
#include "processor/ParameterIds.h"

#include <array>

// Which parameter each gesture lane records and plays. The editor binds its knobs to these lanes;
// the processor plays a restored state's gesture text through them before any editor exists.
namespace GestureLanes
{
struct EditorLane
{
    const char* parameterId; // null: the lane records no parameter
    int slot;                // -1: the parameter's own slot
};

// The editor's lane; no parameter and no slot outside 0..56.
EditorLane editorLane (int lane) noexcept;
} // namespace GestureLanes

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

static_assert (diffusion.set.numLanes <= maxLanes && harmonic.set.numLanes <= maxLanes
               && texture.set.numLanes <= maxLanes);
} // namespace PanelGestures
