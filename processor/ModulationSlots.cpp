#include "processor/ModulationSlots.h"

#include "processor/ParameterIds.h"
#include "processor/RawParameter.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace
{
using namespace ParamID;

// nullptr marks a slot without a fixed parameter (empty, or bound by a wet mode).
constexpr const char* slotParameterIds[] {
    delayTime, feedback, mix, saturation, ducking, nullptr, nullptr, nullptr,                   // 0-7
    driftRange, driftRate, driftGravity, driftStep1, nullptr, nullptr, nullptr, nullptr,        // 8-15
    nullptr, harmDensity, harmMovement, harmAmount, harmDecay, harmShimmer, harmMix,            // 16-22
    harmTexTone, harmTone, harmVowelPos, harmVowelDepth, harmVowelMix, harmVowelMotionRate,     // 23-28
    harmVowelMotionSpin, texSwell, texWarp, texDarkness, texCharacter, texWidenRate,            // 29-34
    nullptr, nullptr, nullptr, texBloomOpen, texBloomShimmer, texMix, nullptr,                  // 35-41
    texFlangManual, texFlangRate, texFlangDepth, texFlangRes, moodClock, moodModify,            // 42-47
    moodLength, moodMix, nullptr, nullptr, moodTone, nullptr, diffShape, diffSize,              // 48-55
    diffPreDelay, diffDecay, diffDamp, diffMix, nullptr, nullptr, diffHold, diffRelease,        // 56-63
    diffFieldMix, diffRain, diffLofi, diffDrive, diffSense, diffDark, diffSurge, chopSize,      // 64-71
    chopDensity, chopShuffle, chopRepeat, chopFlip, chopGate, chopGrain, chopDepth,             // 72-78
    chopTexture, chopSpray, chopBlend, nullptr, outputGain, moodShape, moodSpread,              // 79-85
    moodDirection, moodDamp, moodWidth, chopMix, chopDamp, chopWidth, nullptr, nullptr,         // 86-93
};
static_assert (std::size (slotParameterIds) == ModulationSlotTable::numSlots);

// The four wet-mode slots, each with its parameters for wet modes 0, 1 and 2.
constexpr std::array<int, 4> wetSlots { 50, 51, 92, 93 };
constexpr std::array<const char*, 12> wetAlternatives {
    moodTimeRev, moodTimeDly, moodTimePit, moodAmtRev, moodAmtDly, moodAmtPit,
    chopTimeRev, chopTimeDly, chopTimePit, chopAmtRev, chopAmtDly, chopAmtPit,
};

// What a slot without a parameter reads.
const std::atomic<float> unboundValue { 0.0f };

int wetModeIndex (const std::atomic<float>* raw) noexcept
{
    if (raw == nullptr)
        return 0;
    const auto value = raw->load();
    return value >= 2.0f ? 2 : (value >= 1.0f ? 1 : 0); // truncated, negatives and NaN count as 0
}
} // namespace

const char* getModulationSlotParameterId (int slot)
{
    if (slot < 0 || slot >= ModulationSlotTable::numSlots || slotParameterIds[(size_t) slot] == nullptr)
        return "";
    return slotParameterIds[(size_t) slot];
}

ModulationSlotTable::ModulationSlotTable()
{
    for (auto& raw : slotRawValue)
        raw = &unboundValue;
}

void ModulationSlotTable::bind (juce::AudioProcessorValueTreeState& parameters)
{
    tree = &parameters;

    for (size_t i = 0; i < (size_t) numSlots; ++i)
    {
        const auto* id = slotParameterIds[i];
        auto* parameter = id != nullptr ? parameters.getParameter (id) : nullptr;
        auto* raw = id != nullptr ? parameters.getRawParameterValue (id) : nullptr;
        const bool known = parameter != nullptr && raw != nullptr;
        slotRawValue[i] = known ? raw : &unboundValue;
        slotParameter[i] = known ? parameter : nullptr;
        overrideValue[i] = 0.0f;
        overrideActive[i] = false;
    }

    for (size_t i = 0; i < wetAlternatives.size(); ++i)
    {
        altRawValue[i] = parameters.getRawParameterValue (wetAlternatives[i]);
        altParameter[i] = parameters.getParameter (wetAlternatives[i]);
    }

    moodWetMode = parameters.getRawParameterValue (ParamID::moodWetMode);
    chopWetMode = parameters.getRawParameterValue (ParamID::chopWetMode);
    boundWetMode.fill (-1);
    remapWetModeSlots();
}

void ModulationSlotTable::remapWetModeSlots() noexcept
{
    const int moodMode = wetModeIndex (moodWetMode);
    const int chopMode = wetModeIndex (chopWetMode);

    for (size_t k = 0; k < wetSlots.size(); ++k)
    {
        const int mode = k < 2 ? moodMode : chopMode;
        const auto alt = 3 * k + (size_t) mode;
        if (mode == boundWetMode[k] || altRawValue[alt] == nullptr || altParameter[alt] == nullptr)
            continue;

        // A playing curve carries on, now driving the newly bound parameter.
        const auto slot = (size_t) wetSlots[k];
        slotRawValue[slot] = altRawValue[alt];
        slotParameter[slot] = altParameter[alt];
        boundWetMode[k] = mode;
    }
}

void ModulationSlotTable::advanceGestures (int numSamples, double sampleRate) noexcept
{
    if (! (sampleRate > 0.0) || numSamples <= 0)
        return;

    const double step = playbackPointsPerSecond * (double) numSamples / sampleRate;

    for (size_t slot = 0; slot < (size_t) numSlots; ++slot)
    {
        auto& curve = gestures[slot];
        const int count = juce::jlimit (0, GestureCurve::maxPoints, curve.pointCount.load());

        if (curve.active.load (std::memory_order_acquire) && count > 0)
        {
            double position = curve.playPosition + step;
            if (position >= count)
                position -= std::floor (position / count) * count;
            if (! std::isfinite (position) || position < 0.0 || position >= count)
                position = 0.0;
            curve.playPosition = position;

            const int index = juce::jlimit (0, count - 1, (int) position);
            if (auto* parameter = slotParameter[slot].load())
            {
                const float v = juce::jlimit (0.0f, 1.0f, curve.points[(size_t) index].load());
                overrideValue[slot] = parameter->getNormalisableRange().snapToLegalValue (parameter->convertFrom0to1 (v));
                overrideActive[slot] = true;
            }
            else
            {
                overrideActive[slot] = false;
            }
        }
        else if (overrideActive[slot])
        {
            overrideActive[slot] = false;
        }
    }
}

float ModulationSlotTable::getSlotValue (int slot) const noexcept
{
    const auto i = (size_t) slot;
    return overrideActive[i] ? overrideValue[i].load() : getRawValue (slot);
}

float ModulationSlotTable::getRawValue (int slot) const noexcept
{
    const float v = slotRawValue[(size_t) slot].load()->load();
    if (std::isfinite (v))
        return v;
    auto* parameter = slotParameter[(size_t) slot].load();
    return parameter != nullptr ? RawParameter::defaultOf (*parameter) : 0.0f;
}

float ModulationSlotTable::getGesturePlaybackValue (int slot) const noexcept
{
    if (! isValidSlot (slot))
        return 0.0f;
    auto* parameter = slotParameter[(size_t) slot].load();
    if (parameter == nullptr || ! overrideActive[(size_t) slot])
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (overrideValue[(size_t) slot]));
}

bool ModulationSlotTable::isGestureActive (int slot) const noexcept
{
    return isValidSlot (slot) && gestures[(size_t) slot].active.load (std::memory_order_acquire);
}

int ModulationSlotTable::copyGestureCurve (int slot, float* dest, int maxPoints) const noexcept
{
    if (! isValidSlot (slot) || dest == nullptr)
        return 0;
    const auto& curve = gestures[(size_t) slot];
    const int n = juce::jlimit (0, juce::jmin (maxPoints, GestureCurve::maxPoints), curve.pointCount.load());
    for (int i = 0; i < n; ++i)
        dest[i] = curve.points[(size_t) i];
    return n;
}

bool ModulationSlotTable::hasGesture (int slot) const noexcept
{
    return isValidSlot (slot) && gestures[(size_t) slot].pointCount >= 1;
}

void ModulationSlotTable::setGestureActive (int slot, bool on) noexcept
{
    if (! isValidSlot (slot))
        return;
    auto& curve = gestures[(size_t) slot];
    const bool playable = curve.pointCount > 0;
    curve.active.store (playable && on, std::memory_order_release);
    if (playable && ! on)
        overrideActive[(size_t) slot] = false;
}

void ModulationSlotTable::clearGesture (int slot) noexcept
{
    if (! isValidSlot (slot))
        return;
    auto& curve = gestures[(size_t) slot];
    curve.active.store (false, std::memory_order_release);
    curve.pointCount = 0;
    overrideActive[(size_t) slot] = false;
}

void ModulationSlotTable::setGestureCurve (int slot, const float* data, int count) noexcept
{
    if (! isValidSlot (slot) || data == nullptr)
        return;

    auto& curve = gestures[(size_t) slot];
    curve.active.store (false, std::memory_order_release);

    const int n = juce::jlimit (0, GestureCurve::maxPoints, count);
    for (int i = 0; i < n; ++i)
        curve.points[(size_t) i] = std::isnan (data[i]) ? 0.0f : juce::jlimit (0.0f, 1.0f, data[i]);
    curve.pointCount = n;
    curve.playPosition = 0.0;

    if (n == 0)
        overrideActive[(size_t) slot] = false;
    else
        curve.active.store (true, std::memory_order_release);
}

float ModulationSlotTable::getModulatedValue (const char* parameterID) const
{
    const int slot = getSlotIndex (parameterID);
    if (slot >= 0 && overrideActive[(size_t) slot])
        return overrideValue[(size_t) slot];
    if (tree != nullptr && parameterID != nullptr)
        if (auto* raw = tree->getRawParameterValue (parameterID))
            return raw->load();
    return 0.0f;
}

bool ModulationSlotTable::isGestureActiveForParameter (const char* parameterID) const
{
    return isGestureActive (getSlotIndex (parameterID));
}

int ModulationSlotTable::getSlotIndex (const char* parameterID) const
{
    if (parameterID == nullptr)
        return -1;

    for (size_t i = 0; i < std::size (slotParameterIds); ++i)
        if (slotParameterIds[i] != nullptr && std::strcmp (slotParameterIds[i], parameterID) == 0)
            return (int) i;

    auto* parameter = tree != nullptr ? tree->getParameter (parameterID) : nullptr;
    if (parameter == nullptr)
        return -1;

    for (size_t i = 0; i < std::size (slotParameterIds); ++i)
        if (slotParameterIds[i] == nullptr && slotParameter[i].load() == parameter)
            return (int) i;
    return -1;
}
