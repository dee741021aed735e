#include "processor/QuarnelleAudioProcessor.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterTexts.h"

#include <cmath>

namespace
{
namespace Texts = ParameterTexts;
using Parameters = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;
using ToText = juce::String (*) (float, int);
using FromText = float (*) (const juce::String&);

struct Range
{
    float start, end, interval, skew;
};

// The decimals the library shows a float with when it has no text of ours: as many as the interval has.
int decimalsOf (float interval)
{
    if (std::abs (interval - std::floor (interval)) < 1.0e-6f)
        return 0;
    int decimals = 7;
    auto digits = std::abs (juce::roundToInt (interval * std::pow (10.0, decimals)));
    for (; digits % 10 == 0 && decimals > 0; digits /= 10)
        --decimals;
    return decimals;
}

// Parameters without texts of ours get the library's conversions, and every float gets them through
// this guard: a host can type "nan" or "inf", or set NaN itself. A NaN reading keeps the default, any
// other reading is limited to the range, and a NaN value shows as the default, which is also what
// the block frame reads for it.
void addFloat (Parameters& params, const char* id, const char* name, Range r, float defaultValue,
               ToText toText, FromText fromText)
{
    const int decimals = decimalsOf (r.interval);
    juce::AudioParameterFloatAttributes attributes;
    attributes = attributes.withStringFromValueFunction ([toText, decimals, defaultValue] (float v, int maxLength) {
        const float shown = std::isfinite (v) ? v : defaultValue;
        return toText != nullptr ? toText (shown, maxLength) : Texts::plainText (shown, maxLength, decimals);
    });
    attributes = attributes.withValueFromStringFunction ([fromText, r, defaultValue] (const juce::String& text) {
        const float v = fromText != nullptr ? fromText (text) : Texts::numberValue (text);
        return std::isnan (v) ? defaultValue : juce::jlimit (r.start, r.end, v);
    });

    params.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name,
                                                                   juce::NormalisableRange<float> (r.start, r.end, r.interval, r.skew),
                                                                   defaultValue, attributes));
}

void addInt (Parameters& params, const char* id, const char* name, int minimum, int maximum, int defaultValue)
{
    params.push_back (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { id, 1 }, name, minimum, maximum, defaultValue));
}

void addBool (Parameters& params, const char* id, const char* name, bool defaultValue)
{
    params.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, defaultValue));
}

void addChoice (Parameters& params, const char* id, const char* name, const juce::StringArray& labels, int defaultIndex)
{
    params.push_back (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name, labels, defaultIndex));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout QuarnelleAudioProcessor::createParameterLayout()
{
    Parameters params;
    params.reserve (ParamID::count);

    addInt (params, ParamID::delayMode, "Delay Mode", 0, 3, 0);
    addBool (params, ParamID::syncMode, "Sync", true);
    addInt (params, ParamID::noteDivision, "Note Div", 0, 13, 5);
    addFloat (params, ParamID::delayTime, "Delay Time", { 1.0f, 2000.0f, 0.1f, 0.35f }, 350.0f, Texts::millisecondsText, Texts::numberValue);
    addFloat (params, ParamID::feedback, "Feedback", { 0.0f, 100.0f, 0.1f, 1.0f }, 40.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::mix, "Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::saturation, "Saturation", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addBool (params, ParamID::pingPong, "Ping Pong", false);
    addFloat (params, ParamID::diffShape, "Diff Shape", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffSize, "Diff Size", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffDecay, "Diff Decay", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffDamp, "Diff Damp", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffMix, "Diff Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffPreDelay, "Diff Pre-Delay", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::preDelayText, Texts::preDelayValue);
    addChoice (params, ParamID::diffMode, "Diff Mode", { "AMBIENT", "STORM", "SHATTER" }, 2);
    addFloat (params, ParamID::diffHold, "Diff Hold", { 0.0f, 100.0f, 0.1f, 1.0f }, 20.5f, Texts::holdTimeText, Texts::holdTimeValue);
    addFloat (params, ParamID::diffRelease, "Diff Release", { 0.0f, 100.0f, 0.1f, 1.0f }, 20.0f, Texts::releaseTimeText, Texts::releaseTimeValue);
    addFloat (params, ParamID::diffDrive, "Diff Drive", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffSurge, "Diff Surge", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffSense, "Diff Sense", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffDark, "Diff Dark", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addBool (params, ParamID::diffFreeze, "Diff Freeze", false);
    addChoice (params, ParamID::diffFreezeLen, "Field Length", { "1 BAR", "2 BAR", "4 BAR", "8 BAR" }, 0);
    addFloat (params, ParamID::diffFieldMix, "Diff Field Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffRain, "Diff Rain", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::diffLofi, "Diff Lo-Fi", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::ducking, "Ducking", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texSwell, "Swell", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texWarp, "Warp", { 0.0f, 100.0f, 0.1f, 1.0f }, 15.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texDarkness, "Darkness", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texCharacter, "Character", { 0.0f, 100.0f, 0.1f, 1.0f }, 40.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texWidenRate, "Drop Amount", { 0.0f, 100.0f, 100.0f / 7.0f, 1.0f }, 0.0f, Texts::dropText, Texts::dropValue);
    addFloat (params, ParamID::texFlangManual, "Flanger Manual", { 0.0f, 100.0f, 0.1f, 1.0f }, 10.4f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texFlangRate, "Flanger Rate", { 0.0f, 100.0f, 0.1f, 1.0f }, 24.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texFlangDepth, "Flanger Depth", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texFlangRes, "Flanger Res", { 0.0f, 100.0f, 0.1f, 1.0f }, 20.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texBloomOpen, "Bloom Open", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texBloomShimmer, "Bloom Shimmer", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::texMix, "Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addInt (params, ParamID::harmKey, "Key", 0, 11, 4);
    addInt (params, ParamID::harmScale, "Scale", 0, 4, 1);
    addFloat (params, ParamID::harmAmount, "Resonance", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmMix, "Harm Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addInt (params, ParamID::harmTexture, "Texture", 0, 8, 0);
    addFloat (params, ParamID::harmTexVolume, "Texture Volume", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmTexTone, "Texture Tone", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmDensity, "Density", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmMovement, "Movement", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmDecay, "Decay", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmShimmer, "Shimmer", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmVowelPos, "Vowel Shape", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmVowelDepth, "Vowel Depth", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmVowelMix, "Vowel Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addInt (params, ParamID::harmVowelMotion, "Vowel Motion", 0, 4, 0);
    addFloat (params, ParamID::harmVowelMotionRate, "Motion Speed", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmVowelMotionWidth, "Motion Width", { 0.0f, 100.0f, 0.1f, 1.0f }, 40.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmVowelMotionHeight, "Motion Height", { 0.0f, 100.0f, 0.1f, 1.0f }, 70.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmVowelMotionAngle, "Motion Angle", { 0.0f, 360.0f, 0.1f, 1.0f }, 0.0f, nullptr, nullptr);
    addFloat (params, ParamID::harmVowelMotionSpin, "Motion Spin", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::harmTone, "Glide", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::outputGain, "Output", { -60.0f, 6.0f, 0.1f, 1.0f }, 0.0f, Texts::decibelText, Texts::decibelValue);
    addFloat (params, ParamID::globalMix, "Mix", { 0.0f, 100.0f, 1.0f, 1.0f }, 100.0f, Texts::wholePercentText, Texts::numberValue);
    addBool (params, ParamID::bypass, "Bypass", false);
    addFloat (params, ParamID::moodClock, "Clock", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, nullptr, nullptr);
    addFloat (params, ParamID::moodShape, "Grain Shape", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::grainShapeText, Texts::grainShapeValue);
    addFloat (params, ParamID::moodSpread, "Grain Spread", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, nullptr, nullptr);
    addFloat (params, ParamID::moodDamp, "Tail Damp", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, nullptr, nullptr);
    addFloat (params, ParamID::moodWidth, "Tail Width", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::tailWidthText, Texts::tailWidthValue);
    addBool (params, ParamID::moodClockSync, "Grain Sync", false);
    addBool (params, ParamID::moodDelaySync, "Delay Sync", true);
    addFloat (params, ParamID::moodDirection, "Direction", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::directionText, nullptr);
    addFloat (params, ParamID::moodMix, "Mood Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, nullptr, nullptr);
    addFloat (params, ParamID::moodLength, "Length", { 0.0f, 100.0f, 0.1f, 1.0f }, 90.9f, Texts::lengthText, Texts::lengthValue);
    addFloat (params, ParamID::moodModify, "Modify", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::modifyText, Texts::modifyValue);
    addFloat (params, ParamID::moodTimeRev, "Reverb Size", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, nullptr, nullptr);
    addFloat (params, ParamID::moodTimeDly, "Delay Time", { 0.0f, 100.0f, 0.1f, 1.0f }, 61.7f, nullptr, nullptr);
    addFloat (params, ParamID::moodTimePit, "Pitch Chunk", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, nullptr, nullptr);
    addFloat (params, ParamID::moodAmtRev, "Reverb Decay", { 0.0f, 100.0f, 0.1f, 1.0f }, 20.0f, nullptr, nullptr);
    addFloat (params, ParamID::moodAmtDly, "Delay Feedback", { 0.0f, 100.0f, 0.1f, 1.0f }, 44.5f, nullptr, nullptr);
    addFloat (params, ParamID::moodAmtPit, "Pitch Speed", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, nullptr, nullptr);
    addInt (params, ParamID::moodWetMode, "Wet Mode", 0, 2, 0);
    addChoice (params, ParamID::moodMode, "Mood Mode", { "MOOD", "CHOP" }, 0);
    addFloat (params, ParamID::chopSize, "Chop", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, nullptr, nullptr);
    addFloat (params, ParamID::chopDensity, "Density", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, nullptr, nullptr);
    addFloat (params, ParamID::chopShuffle, "Shuffle", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.2f, nullptr, nullptr);
    addFloat (params, ParamID::chopRepeat, "Repeat", { 0.0f, 100.0f, 0.1f, 1.0f }, 19.5f, nullptr, nullptr);
    addFloat (params, ParamID::chopFlip, "Reverse", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.3f, nullptr, nullptr);
    addFloat (params, ParamID::chopGate, "Gate", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, nullptr, nullptr);
    addFloat (params, ParamID::chopGrain, "Grain", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, nullptr, nullptr);
    addFloat (params, ParamID::chopDepth, "Sweep Depth", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, nullptr, nullptr);
    addFloat (params, ParamID::chopTexture, "Grain Texture", { 15.0f, 80.0f, 0.5f, 1.0f }, 44.5f, nullptr, nullptr);
    addFloat (params, ParamID::chopSpray, "Grain Spray", { 0.0f, 100.0f, 0.1f, 1.0f }, 52.8f, nullptr, nullptr);
    addFloat (params, ParamID::chopBlend, "Grain Blend", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, nullptr, nullptr);
    addChoice (params, ParamID::chopGrid, "Chop Grid", { "1/4", "1/8", "1/8T", "1/16" }, 1);
    addFloat (params, ParamID::moodTone, "Tone", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::frequencyText, Texts::frequencyValue);
    addBool (params, ParamID::bypassDelay, "Bypass Delay", false);
    addBool (params, ParamID::bypassDiffusion, "Bypass Diffusion", false);
    addBool (params, ParamID::bypassTexture, "Bypass Texture", false);
    addBool (params, ParamID::bypassHarmonic, "Bypass Harmonic", true);
    addBool (params, ParamID::bypassMood, "Bypass Mood", false);
    addInt (params, ParamID::driftMode, "Drift Mode", 0, 2, 1);
    addFloat (params, ParamID::driftRange, "Drift Range", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::driftRate, "Drift Rate", { 0.0f, 100.0f, 0.1f, 1.0f }, 25.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::driftGravity, "Drift Gravity", { 0.0f, 100.0f, 0.1f, 1.0f }, 20.8f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::driftPilot, "Drift Pilot", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::driftStep1, "Drift Step 1", { 0.0f, 100.0f, 0.1f, 1.0f }, 40.8f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopMix, "Chop Mix", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addInt (params, ParamID::chopWetMode, "Chop Wet Mode", 0, 2, 0);
    addFloat (params, ParamID::chopDamp, "Chop Tail Damp", { 0.0f, 100.0f, 0.1f, 1.0f }, 0.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopWidth, "Chop Tail Width", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopTimeRev, "Chop Reverb Size", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopTimeDly, "Chop Delay Time", { 0.0f, 100.0f, 0.1f, 1.0f }, 61.7f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopTimePit, "Chop Pitch Chunk", { 0.0f, 100.0f, 0.1f, 1.0f }, 100.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopAmtRev, "Chop Reverb Decay", { 0.0f, 100.0f, 0.1f, 1.0f }, 20.0f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopAmtDly, "Chop Delay Feedback", { 0.0f, 100.0f, 0.1f, 1.0f }, 44.5f, Texts::percentText, Texts::numberValue);
    addFloat (params, ParamID::chopAmtPit, "Chop Pitch Speed", { 0.0f, 100.0f, 0.1f, 1.0f }, 50.0f, Texts::percentText, Texts::numberValue);

    jassert (params.size() == (size_t) ParamID::count);
    return { params.begin(), params.end() };
}
