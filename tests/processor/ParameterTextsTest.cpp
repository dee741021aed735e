/*
 * Checks how parameter values become text and how typed text becomes a value again. Two tables
 * call the text functions directly with values in the parameter's units. The later tests go
 * through the parameters of a real processor, where values are normalised, and so also cover which
 * functions a parameter is connected to. The two directions have to agree: a shown text, typed
 * back, must show the same text again, and text that is no finite number must still give a value
 * within the range.
 */
#include "processor/ParameterIds.h"
#include "processor/ParameterTexts.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace T = ParameterTexts;

namespace
{
// One call of a value-to-text function and the exact string it must give.
struct TextCase
{
    // The second argument is the maximum length a host may ask for.
    juce::String (*function) (float, int);
    float value;
    const char* expected;
};

// One call of a text-to-value function. The result is in the parameter's units, not normalised.
struct ParseCase
{
    float (*function) (const juce::String&);
    const char* text;
    float expected;
    // 0 demands equality, used for limits and fixed answers; the others allow for float arithmetic
    // or for digits the text has lost.
    float tolerance;
};
} // namespace

TEST (ParameterTexts, ValueToText)
{
    // Many rows sit on either side of a change in the text. percentText cuts off, so 49.9 shows
    // 49%, while directionText rounds 49.5 to 50%. Length switches from one decimal to none at 100
    // ms. modifyText has 0.24 semitones per unit: 52.0 is 0.48 above the middle and still UNISON,
    // 52.1 is 0.504 and shows +1 st. The frequencies fit 400 + 19600 * x * x with x from 0 to 1:
    // 0.5 gives 5300 Hz, and 0.175 just passes 1000.
    const TextCase cases[] {
        { T::percentText, 0.0f, "0%" },
        { T::percentText, 49.9f, "49%" },
        { T::percentText, 99.99f, "99%" },
        { T::percentText, 100.0f, "100%" },
        { T::millisecondsText, 350.0f, "350.0 ms" },
        { T::millisecondsText, 1.0f, "1.0 ms" },
        { T::preDelayText, 50.0f, "50.0 ms" },
        { T::preDelayText, 100.0f, "200.0 ms" },
        { T::holdTimeText, 20.5f, "38.4 ms" },
        { T::holdTimeText, 100.0f, "800.0 ms" },
        { T::releaseTimeText, 20.0f, "9.0 ms" },
        { T::releaseTimeText, 0.0f, "1.0 ms" },
        { T::dropText, 0.0f, "-0 ST" },
        { T::dropText, 100.0f / 7.0f, "-1 ST" },
        { T::dropText, 300.0f / 7.0f, "-3 ST" },
        { T::dropText, 100.0f, "-7 ST" },
        { T::decibelText, -60.0f, "-inf" },
        { T::decibelText, -59.9f, "-inf" },
        { T::decibelText, -59.8f, "-59.8 dB" },
        { T::decibelText, 0.0f, "0.0 dB" },
        { T::decibelText, 6.0f, "6.0 dB" },
        { T::wholePercentText, 100.0f, "100 %" },
        { T::grainShapeText, 33.9f, "PLUCK" },
        { T::grainShapeText, 34.0f, "SOFT" },
        { T::grainShapeText, 66.0f, "SOFT" },
        { T::grainShapeText, 66.1f, "SWELL" },
        { T::tailWidthText, 0.9f, "MONO" },
        { T::tailWidthText, 1.0f, "2%" },
        { T::tailWidthText, 50.0f, "100%" },
        { T::tailWidthText, 100.0f, "200%" },
        { T::directionText, 100.0f, "100% FWD" },
        { T::directionText, 49.5f, "50% FWD" },
        { T::lengthText, 0.0f, "5.0 ms" },
        { T::lengthText, 50.0f, "63.2 ms" },
        { T::lengthText, 59.0f, "99.9 ms" },
        { T::lengthText, 59.1f, "100 ms" },
        { T::lengthText, 90.9f, "504 ms" },
        { T::lengthText, 100.0f, "800 ms" },
        { T::modifyText, 50.0f, "UNISON" },
        { T::modifyText, 52.0f, "UNISON" },
        { T::modifyText, 52.1f, "+1 st" },
        { T::modifyText, 0.0f, "-12 st" },
        { T::modifyText, 100.0f, "+12 st" },
        { T::frequencyText, 0.0f, "400 Hz" },
        { T::frequencyText, 10.0f, "596 Hz" },
        { T::frequencyText, 17.4f, "993 Hz" },
        { T::frequencyText, 17.5f, "1.00 kHz" },
        { T::frequencyText, 50.0f, "5.30 kHz" },
        { T::frequencyText, 100.0f, "20.00 kHz" },
    };

    // Runs each row twice, as a maximum length of 0 and one of 2 must give the same text.
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.function (c.value, 0), juce::String (c.expected)) << "value " << c.value;
        // A host asking for a short text still gets all of it.
        EXPECT_EQ (c.function (c.value, 2), juce::String (c.expected)) << "value " << c.value;
    }
}

TEST (ParameterTexts, TextToValue)
{
    // For several controls the unit decides what a number means. "50.0 ms" of pre-delay is a time
    // and gives position 50, since 200 * 0.5 * 0.5 is 50, while a bare "37" is the position
    // itself. Likewise "100%" of tail width is 50 but "30" is 30. Length reads bare numbers as
    // milliseconds. A drop ignores the sign, and "12" is held at the limit of 7 semitones, which
    // is 100. For 2000 Hz the position is sqrt (1600 / 19600), or 28.571.
    const ParseCase cases[] {
        { T::numberValue, "42.5", 42.5f, 1.0e-5f },
        { T::numberValue, "350 ms", 350.0f, 1.0e-5f },
        { T::numberValue, "-12.5 dB", -12.5f, 1.0e-5f },
        { T::numberValue, "abc", 0.0f, 0.0f },
        { T::dropValue, "12", 100.0f, 1.0e-4f },
        { T::dropValue, "-3 ST", 300.0f / 7.0f, 1.0e-3f },
        { T::dropValue, "3 ST", 300.0f / 7.0f, 1.0e-3f },
        { T::dropValue, "3", 300.0f / 7.0f, 1.0e-3f },
        { T::lengthValue, "250", 77.08f, 0.01f },
        { T::lengthValue, "100", 59.03f, 0.01f },
        { T::lengthValue, "2", 0.0f, 0.0f },
        { T::lengthValue, "0", 0.0f, 0.0f },
        { T::lengthValue, "1000", 100.0f, 0.0f },
        { T::frequencyValue, "2k", 28.571f, 1.0e-3f },
        { T::frequencyValue, "2 kHz", 28.571f, 1.0e-3f },
        { T::frequencyValue, "2K", 28.571f, 1.0e-3f },
        { T::frequencyValue, "2000", 28.571f, 1.0e-3f },
        { T::frequencyValue, "300", 0.0f, 0.0f },
        { T::frequencyValue, "25k", 100.0f, 0.0f },
        // Typed texts in the units a host shows for these controls.
        { T::preDelayValue, "50.0 ms", 50.0f, 1.0e-4f },
        { T::preDelayValue, "200 ms", 100.0f, 1.0e-4f },
        { T::preDelayValue, "37", 37.0f, 1.0e-5f },
        { T::holdTimeValue, "800.0 ms", 100.0f, 1.0e-4f },
        { T::holdTimeValue, "2 ms", 0.0f, 0.0f },
        { T::holdTimeValue, "20.5", 20.5f, 1.0e-5f },
        { T::releaseTimeValue, "1.0 ms", 0.0f, 0.0f },
        { T::releaseTimeValue, "9.0 ms", 20.0f, 0.06f },
        { T::releaseTimeValue, "5000 ms", 100.0f, 0.0f },
        { T::grainShapeValue, "PLUCK", 17.0f, 0.0f },
        { T::grainShapeValue, "soft", 50.0f, 0.0f },
        { T::grainShapeValue, "SWELL", 83.0f, 0.0f },
        { T::grainShapeValue, "70", 70.0f, 0.0f },
        { T::tailWidthValue, "MONO", 0.0f, 0.0f },
        { T::tailWidthValue, "100%", 50.0f, 0.0f },
        { T::tailWidthValue, "30", 30.0f, 0.0f },
        { T::modifyValue, "UNISON", 50.0f, 0.0f },
        { T::modifyValue, "-12 st", 0.0f, 0.0f },
        { T::modifyValue, "+12 st", 100.0f, 0.0f },
        { T::modifyValue, "+30 st", 100.0f, 0.0f },
        { T::modifyValue, "75", 75.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.function (c.text), c.expected, c.tolerance) << "text " << c.text;
}

// Typing back what a host shows must leave the control where it was, as far as the text can tell.
TEST (ParameterTexts, ShownTextTypedBackKeepsTheValue)
{
    QuarnelleAudioProcessor processor;

    // The list mixes kinds of text: milliseconds, percent, semitones, words and decibels.
    for (const char* id : { ParamID::diffPreDelay, ParamID::diffHold, ParamID::diffRelease, ParamID::moodWidth,
                            ParamID::moodModify, ParamID::moodShape, ParamID::delayTime, ParamID::outputGain,
                            ParamID::texWidenRate, ParamID::feedback })
    {
        auto* p = processor.apvts.getParameter (id);
        ASSERT_NE (p, nullptr);
        const auto& range = p->getNormalisableRange();
        int unchanged = 0, total = 0;

        // Adding the interval again and again gathers float error, so each value is snapped before
        // use.
        for (float v = range.start; v <= range.end; v += range.interval)
        {
            const float normalised = p->convertTo0to1 (range.snapToLegalValue (v));
            const auto shown = p->getText (normalised, 0);
            // Normalised, like the value it is compared with below.
            const float typedBack = p->getValueForText (shown);
            ++total;

            // The text is the firm requirement, not the value: outputGain shows "-inf" at both -60
            // and -59.9, so those two cannot be told apart after typing.
            ASSERT_EQ (p->getText (typedBack, 0), shown) << id << " at " << v;
            // On a range of 0 to 100 a step of 0.1 is 0.001 normalised, so this tolerance is a
            // tenth of a step.
            if (std::abs (typedBack - normalised) < 1.0e-4f)
                ++unchanged;
        }

        // Texts with a whole-step resolution (percent, semitones, words) cannot pin every 0.1 step;
        // millisecond and frequency texts pin almost all of them.
        const bool millisecondText = juce::String (id) == ParamID::diffPreDelay || juce::String (id) == ParamID::diffHold
                                     || juce::String (id) == ParamID::diffRelease;
        // Wrapping the id in a String compares characters; two plain pointers would compare
        // addresses.
        if (millisecondText)
        {
            // Integer arithmetic: about 1000 steps need more than 800 unchanged.
            EXPECT_GT (unchanged, total * 8 / 10) << id;
        }
    }
}

// What a host sends back from typed text never leaves the parameter's range or becomes NaN: text
// that reads as NaN keeps the default, infinite and huge readings are limited to the range, and a
// parameter a host sets to NaN all the same shows its default's text.
TEST (ParameterTexts, NonFiniteTextsStayInRange)
{
    QuarnelleAudioProcessor processor;
    const char* nanTexts[] { "nan", "NaN %", "-nan", " nan ms" };
    // 1e39 is an ordinary number as text but exceeds the largest float, about 3.4e38, so it would
    // become infinite in a plain conversion.
    const char* infiniteTexts[] { "inf", "-inf", "+inf ms", "1e39", "-1e39 st", "infinity k" };

    for (auto* base : processor.getParameters())
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (base);
        ASSERT_NE (p, nullptr);
        // Bool, Int and Choice parameters read text in their own ways, so they are held to the
        // range check alone.
        const bool isFloat = dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr;
        SCOPED_TRACE (p->getParameterID());

        for (const char* text : nanTexts)
        {
            const float v = p->getValueForText (text);
            // Written as two comparisons that must be true, because a NaN fails both.
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << text << " gives " << v;
            if (isFloat)
            {
                // Exact equality: the default itself comes back, not a value recomputed from it.
                EXPECT_EQ (v, p->getDefaultValue()) << text;
            }
        }
        for (const char* text : infiniteTexts)
        {
            const float v = p->getValueForText (text);
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << text << " gives " << v;
        }
        if (isFloat)
        {
            EXPECT_EQ (p->getText (std::numeric_limits<float>::quiet_NaN(), 0), p->getText (p->getDefaultValue(), 0));
        }
    }
}
