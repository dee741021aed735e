/*
 * Turns the editor's random and reset actions into parameter writes. Every change ends in the
 * pointer form of writeOnce, which clamps a normalised value to 0..1 and sends it as one gesture;
 * the plain-value helpers snap and convert first. The random functions draw from the caller's
 * generator in a fixed order, so the same seed repeats the same draws as long as the lists and
 * calls keep their order. No state is kept between calls.
 */
#include "ui/editor/EngineActions.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/kit/ParameterGesture.h"

#include <algorithm>

namespace engine_actions
{
namespace
{
// Gives null for an ID the tree does not hold; the callers below test for it before using the
// result.
juce::RangedAudioParameter* find (QuarnelleAudioProcessor& p, const char* id)
{
    return p.apvts.getParameter (id);
}

struct RealRange
{
    const char* id;
    float low, high;
};

void drawReals (QuarnelleAudioProcessor& p, juce::Random& random, std::initializer_list<RealRange> ranges)
{
    // nextFloat is at least 0 and below 1: a range of 12 to 68 with a draw of 0.5 gives 12 + 56 *
    // 0.5 = 40. A number is drawn even for an unknown ID, so a missing parameter does not shift
    // the draws after it.
    for (const auto& r : ranges)
        setReal (p, r.id, r.low + (r.high - r.low) * random.nextFloat());
}

// chopMix is not listed, so a random draw leaves the mix alone; resetMood writes it separately.
// The order decides which draw an entry gets.
const char* const chopList[] { ParamID::chopSize, ParamID::chopDensity, ParamID::chopShuffle, ParamID::chopRepeat,
                               ParamID::chopFlip, ParamID::chopGate, ParamID::chopGrain, ParamID::chopDepth,
                               ParamID::chopTexture, ParamID::chopSpray, ParamID::chopBlend, ParamID::chopGrid,
                               ParamID::chopWetMode, ParamID::chopDamp, ParamID::chopWidth, ParamID::chopTimeRev,
                               ParamID::chopTimeDly, ParamID::chopTimePit, ParamID::chopAmtRev, ParamID::chopAmtDly,
                               ParamID::chopAmtPit };

const char* const moodList[] { ParamID::moodClock, ParamID::moodLength, ParamID::moodModify, ParamID::moodTone,
                               ParamID::moodDirection, ParamID::moodShape, ParamID::moodSpread, ParamID::moodDamp,
                               ParamID::moodWidth, ParamID::moodClockSync, ParamID::moodDelaySync,
                               ParamID::moodWetMode, ParamID::moodTimeRev, ParamID::moodTimeDly, ParamID::moodTimePit,
                               ParamID::moodAmtRev, ParamID::moodAmtDly, ParamID::moodAmtPit };

const char* const textureRandomList[] { ParamID::texSwell, ParamID::texWarp, ParamID::texDarkness, ParamID::texCharacter,
                                        ParamID::texWidenRate, ParamID::texBloomOpen, ParamID::texBloomShimmer };
} // namespace

void writeOnce (juce::RangedAudioParameter* parameter, float normalised)
{
    if (parameter != nullptr)
        ParameterGesture().writeOnce (*parameter, juce::jlimit (0.0f, 1.0f, normalised));
}

void writeOnce (QuarnelleAudioProcessor& p, const char* id, float normalised)
{
    writeOnce (find (p, id), normalised);
}

void setReal (QuarnelleAudioProcessor& p, const char* id, float value)
{
    if (auto* parameter = find (p, id))
    {
        // Snapped before converting, so the host gets the normalised form of a value the parameter
        // can really take.
        const auto& range = parameter->getNormalisableRange();
        writeOnce (parameter, range.convertTo0to1 (range.snapToLegalValue (value)));
    }
}

void setIndex (QuarnelleAudioProcessor& p, const char* id, int index)
{
    setReal (p, id, (float) index);
}

void setFlag (QuarnelleAudioProcessor& p, const char* id, bool on)
{
    writeOnce (p, id, on ? 1.0f : 0.0f);
}

void resetToDefault (QuarnelleAudioProcessor& p, const char* id)
{
    if (auto* parameter = find (p, id))
        writeOnce (parameter, parameter->getDefaultValue());
}

// With weights 51, 36, 36, 19 the sum is 142 and a draw is 0 to 141. A draw of 90 passes 51 (39
// left) and 36 (3 left), then stops at the third weight: index 2. A weight of 0 is never picked.
int weightedDraw (juce::Random& random, std::initializer_list<int> weights)
{
    int sum = 0;
    for (auto w : weights)
        sum += w;
    // nextInt needs a positive limit; with all weights 0 the draw is 0, no weight exceeds it and
    // the result is index 0.
    int left = random.nextInt (std::max (1, sum));
    int index = 0;
    for (auto w : weights)
    {
        if (w > left)
            return index;
        left -= w;
        ++index;
    }
    return 0;
}

void randomizeDelay (QuarnelleAudioProcessor& p, juce::Random& random)
{
    drawReals (p, random, { { ParamID::delayTime, 1, 350 }, { ParamID::feedback, 12, 68 }, { ParamID::mix, 30, 84 },
                            { ParamID::saturation, 0, 64 }, { ParamID::ducking, 0, 76 } });
    // Each written once, so a host records one change of each.
    setIndex (p, ParamID::delayMode, weightedDraw (random, { 51, 36, 36, 19 }));
    setIndex (p, ParamID::noteDivision, random.nextInt (14));
    setFlag (p, ParamID::pingPong, random.nextFloat() < 0.42f);
}

void randomizeDiffusion (QuarnelleAudioProcessor& p, juce::Random& random)
{
    drawReals (p, random, { { ParamID::diffShape, 0, 78 }, { ParamID::diffSize, 0, 92 }, { ParamID::diffDecay, 0, 90 },
                            { ParamID::diffDamp, 0, 54 }, { ParamID::diffMix, 12, 80 }, { ParamID::diffPreDelay, 0, 32 },
                            { ParamID::diffDrive, 0, 70 } });
    // Out of a sum of 188, index 0 comes up about 70 % of the time, 1 about 8 % and 2 about 22 %.
    setIndex (p, ParamID::diffMode, weightedDraw (random, { 132, 15, 41 }));
}

void randomizeTexture (QuarnelleAudioProcessor& p, juce::Random& random)
{
    // Normalised draws, so these cover their full ranges, unlike the narrowed ones of the delay
    // and diffusion.
    for (auto* id : textureRandomList)
        writeOnce (p, id, random.nextFloat());
}

void resetTexture (QuarnelleAudioProcessor& p)
{
    for (auto* id : textureRandomList)
        resetToDefault (p, id);
    for (auto* id : { ParamID::texMix, ParamID::texFlangManual, ParamID::texFlangRate, ParamID::texFlangDepth,
                      ParamID::texFlangRes })
        resetToDefault (p, id);
}

int moodTypeInView (QuarnelleAudioProcessor& p)
{
    auto* mode = find (p, ParamID::moodMode);
    return mode != nullptr && mode->getValue() > 0.5f ? 2 : 1;
}

int randomizeMood (QuarnelleAudioProcessor& p, juce::Random& random)
{
    // Read once, so the list written and the type returned agree.
    const int type = moodTypeInView (p);
    if (type == 2)
        for (auto* id : chopList)
            writeOnce (p, id, random.nextFloat());
    else
        for (auto* id : moodList)
            writeOnce (p, id, random.nextFloat());
    return type;
}

int resetMood (QuarnelleAudioProcessor& p)
{
    const int type = moodTypeInView (p);
    if (type == 2)
    {
        for (auto* id : chopList)
            resetToDefault (p, id);
        resetToDefault (p, ParamID::chopMix);
    }
    else
    {
        for (auto* id : moodList)
            resetToDefault (p, id);
        resetToDefault (p, ParamID::moodMix);
    }
    return type;
}

void resetAllParameters (QuarnelleAudioProcessor& p)
{
    const auto& switches = EditorControlTables::engineBypassIds;
    for (auto* base : p.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        if (parameter == nullptr)
            continue;
        // Compares the ID's text with each table entry, not the pointers.
        const bool engineSwitch = std::find_if (switches.begin(), switches.end(), [parameter] (const char* id)
                                                { return parameter->getParameterID() == id; }) != switches.end();
        // Such a switch keeps its present value; one whose normalised default is 0.5 or less is
        // written like the other parameters.
        if (engineSwitch && parameter->getDefaultValue() > 0.5f)
            continue;
        writeOnce (parameter, parameter->getDefaultValue());
    }
}
} // namespace engine_actions
