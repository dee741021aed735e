/*
 * Gives the delay page's parameters and its six feedback EQ bands drawn or default values, and
 * works out where a step through the presets lands. Randomizing writes the parameters first,
 * because the boost allowed in the EQ is taken from the feedback value read back afterwards. Both
 * writers fill all six bands and then raise the EQ version once, so the counter moves after the
 * set is complete. The draws share one generator, so adding, dropping or reordering one changes
 * what a given seed produces.
 */
#include "ui/editor/DelayPageActions.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EngineActions.h"

namespace delay_page
{
namespace
{
constexpr float baseFrequencies[] { 70.0f, 200.0f, 550.0f, 1500.0f, 4000.0f, 11000.0f };

// Uniform integers as the page has always drawn them: 0..32767.
int draw (juce::Random& random)
{
    return random.nextInt (32768);
}

// 0..0.999 in steps of 0.001.
float unit (juce::Random& random)
{
    // 32768 is not a multiple of 1000, so 0.000 to 0.767 come up 33 times in 32768 and the rest 32
    // times.
    return (float) (draw (random) % 1000) / 1000.0f;
}

void writeBand (QuarnelleAudioProcessor& p, int i, float frequency, float gain, float q, int type)
{
    // Flat bands are switched on too, and slope and spare are cleared so that nothing of an
    // earlier setting stays behind.
    auto& band = p.feedbackEq[(size_t) i];
    band.frequency = frequency;
    band.gainDb = gain;
    band.q = q;
    band.type = (float) type;
    band.slope = 0.0f;
    band.spare = 0.0f;
    band.enabled = 1.0f;
}
} // namespace

int randomize (QuarnelleAudioProcessor& p, juce::Random& random)
{
    using engine_actions::writeOnce;
    writeOnce (p, ParamID::delayTime, unit (random));
    writeOnce (p, ParamID::feedback, 0.15f + 0.65f * unit (random));
    writeOnce (p, ParamID::mix, 0.25f + 0.55f * unit (random));
    writeOnce (p, ParamID::saturation, 0.6f * unit (random));
    writeOnce (p, ParamID::ducking, 0.7f * unit (random));
    engine_actions::setIndex (p, ParamID::delayMode, draw (random) % 4);
    engine_actions::setFlag (p, ParamID::syncMode, draw (random) % 2 != 0);
    engine_actions::setFlag (p, ParamID::pingPong, draw (random) % 2 != 0);
    engine_actions::setIndex (p, ParamID::noteDivision, draw (random) % 14);

    const int m = draw (random) % 10;
    // Ten equal draws split 5, 3 and 2, so mode 0 comes up about half the time.
    const int driftMode = m < 5 ? 0 : (m < 8 ? 1 : 2);
    engine_actions::setIndex (p, ParamID::driftMode, driftMode);
    writeOnce (p, ParamID::driftRange, unit (random));
    writeOnce (p, ParamID::driftRate, unit (random));
    writeOnce (p, ParamID::driftGravity, unit (random));
    writeOnce (p, ParamID::driftStep1, 0.35f + 0.65f * unit (random));
    writeOnce (p, ParamID::driftPilot, unit (random));

    auto* feedback = p.apvts.getParameter (ParamID::feedback);
    const float fb = feedback != nullptr ? feedback->getValue() : 0.5f;
    // More feedback leaves less room for boost: a normalised value of 0.5 gives 2 dB, 1.0 gives
    // none.
    const float headroom = 4.0f * (1.0f - fb);

    const int a = draw (random) % 6;
    int b = draw (random) % 6;
    // Moving on by one, from 5 back to 0, keeps the two shaped bands distinct.
    if (b == a)
        b = (b + 1) % 6;

    for (int i = 0; i < 6; ++i)
    {
        const float frequency = baseFrequencies[i] * (0.7f + 0.6f * unit (random));
        if (i == a || i == b)
        {
            // Type 0 is listed twice, which doubles its chance to two in six.
            static constexpr int types[] { 0, 0, 1, 2, 3, 4 };
            const int type = types[draw (random) % 6];
            if (type == 3 || type == 4)
            {
                writeBand (p, i, frequency, 0.0f, 0.7f + 3.0f * unit (random), type);
            }
            else
            {
                // Drawn ahead of the call, since C++ leaves the order in which arguments are
                // evaluated open and the draws could swap.
                const float q = 0.6f + 1.6f * unit (random);
                // The gain runs from -9 dB up to just under the headroom: with 2 dB of it, a draw
                // of 0.5 gives 0.5 * 11 - 9 = -3.5 dB.
                writeBand (p, i, frequency, unit (random) * (headroom + 9.0f) - 9.0f, q, type);
            }
        }
        else
        {
            writeBand (p, i, frequency, 0.0f, 1.0f, 0);
        }
    }
    p.feedbackEqVersion.fetch_add (1);
    return driftMode;
}

void reset (QuarnelleAudioProcessor& p)
{
    for (auto* id : { ParamID::delayMode, ParamID::syncMode, ParamID::noteDivision, ParamID::delayTime, ParamID::feedback,
                      ParamID::mix, ParamID::saturation, ParamID::pingPong, ParamID::ducking, ParamID::driftMode,
                      ParamID::driftRange, ParamID::driftRate, ParamID::driftGravity, ParamID::driftPilot,
                      ParamID::driftStep1 })
        engine_actions::resetToDefault (p, id);

    for (int i = 0; i < 6; ++i)
        writeBand (p, i, baseFrequencies[i], 0.0f, 1.0f, 0);
    p.feedbackEqVersion.fetch_add (1);
}

juce::String factoryCategory (int index)
{
    static const char* const categories[] { "CLEAN",   "CLEAN",   "CLEAN",   "RHYTHMIC", "RHYTHMIC", "RHYTHMIC", "VINTAGE",
                                            "VINTAGE", "VINTAGE", "VINTAGE", "AMBIENT",  "AMBIENT",  "AMBIENT",  "VINTAGE",
                                            "VINTAGE", "VINTAGE", "VINTAGE", "RHYTHMIC", "RHYTHMIC", "RHYTHMIC" };
    return juce::isPositiveAndBelow (index, 20) ? juce::String (categories[index]) : juce::String ("CLEAN");
}

int steppedEntry (const juce::StringArray& names, const juce::String& current, int delta)
{
    const int n = names.size();
    if (n == 0)
        return -1;
    const int k = juce::jmax (0, names.indexOf (current));
    // Stepping back adds n - 1 to avoid a negative remainder: from entry 0 of 5, (0 + 4) % 5 is 4.
    return ((k + (delta < 0 ? n - 1 : 1)) % n + n) % n;
}
} // namespace delay_page
