#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/RawParameter.h"

#include <array>
#include <atomic>

class ModulationSlotTable;

// What the block frame reads from the parameter tree, looked up once (off the audio thread): the
// raw values of the parameters it reads directly, and the modulation slots of those it reads
// through gesture playback. A parameter the tree does not know reads as 0.
struct FrameParameters
{
    using Raw = RawParameter;

    void bind (juce::AudioProcessorValueTreeState& tree, const ModulationSlotTable& slots);
    bool isBound() const noexcept { return bound; }

    // Raw values.
    Raw delayMode {}, syncMode {}, noteDivision {}, pingPong {};
    Raw driftMode {}, driftPilot {};
    Raw bypass {}, globalMix {};
    std::array<Raw, 5> bypassEngine {};
    Raw moodMode {}, moodWetMode {}, chopWetMode {};
    std::array<Raw, 3> moodTime {}, moodAmount {}, chopTime {}, chopAmount {}; // by wet mode
    Raw harmTexVolume {};
    Raw diffMode {}, diffFreeze {}, diffFreezeLen {};
    Raw harmKey {}, harmScale {}, harmVowelMotion {};
    Raw harmVowelMotionWidth {}, harmVowelMotionHeight {}, harmVowelMotionAngle {};
    Raw harmTexture {};

    // Slots.
    struct Slots
    {
        int delayTime = 0, feedback = 0, mix = 0, saturation = 0, ducking = 0;
        int driftRange = 0, driftRate = 0, driftGravity = 0, driftStep1 = 0;
        int diffMix = 0, outputGain = 0;
        std::array<int, 11> texture {}; // in the order of the texture smoothers
        int texMix = 0;
        int moodClock = 0, moodModify = 0, moodLength = 0, moodMix = 0, chopMix = 0, moodTone = 0;
        int harmDensity = 0, harmTexTone = 0, harmMovement = 0, harmDecay = 0, harmShimmer = 0, harmTone = 0;
        int diffShape = 0, diffSize = 0, diffDecay = 0, diffDamp = 0, diffPreDelay = 0, diffHold = 0, diffRelease = 0;
        int diffDrive = 0, diffSurge = 0, diffSense = 0, diffDark = 0, diffFieldMix = 0, diffRain = 0, diffLofi = 0;
        int harmVowelPos = 0, harmVowelDepth = 0, harmVowelMotionRate = 0, harmVowelMotionSpin = 0;
        int harmAmount = 0, harmMix = 0, harmVowelMix = 0;
    } slot;

    // The four slots that follow the wet modes: time and amount of MOOD, then of CHOP.
    static constexpr int moodWetTimeSlot = 50, moodWetAmountSlot = 51, chopWetTimeSlot = 92, chopWetAmountSlot = 93;

private:
    bool bound = false;
};
