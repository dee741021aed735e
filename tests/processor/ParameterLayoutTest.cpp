/*
 * Compares the parameters of a newly built processor with a table written out by hand, so a change
 * to the order, an id, a range, a default or a shown text fails a test. A row names its text
 * function as a string, which textFunctions turns into the real function, and the result is
 * compared with the parameter's own text. Both tests share one processor, built before the first
 * and destroyed after the last. The first test expects current values to equal the defaults, so a
 * test that moves a parameter has to put it back.
 */
#include "processor/ParameterIds.h"
#include "processor/ParameterTexts.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Stands for the parameter's concrete JUCE class, as kindOf finds it. Of the checks made per row,
// only the text probe depends on it: rows that are not Float are skipped there.
enum class Kind { Float, Int, Bool, Choice };

// One expected parameter. The position in the table counts as much as the fields, because the test
// compares entry i of the table with entry i of the processor's list.
struct Row
{
    // Text as stored in sessions, not the ParamID constant, so that changing a constant's string
    // in the program shows up as a mismatch here.
    const char* id;
    const char* name;
    Kind kind;
    // All in the parameter's own units, not normalised: delayTime runs from 1 to 2000 with a
    // default of 350. A skew below 1 gives the low end more of the travel; 1 is linear. Bool, Int
    // and Choice rows use an interval of 1.
    float start, end, interval, skew, defaultValue;
    // Filled for Choice rows alone, in index order, so the default 2 of diffMode is the third
    // label, SHATTER.
    std::vector<const char*> labels;
    const char* valueText; // empty: the library's own text
};

// The host-visible layout, transcribed row by row; order matters to hosts and stored sessions.
const std::vector<Row> expectedLayout {
    { "delayMode", "Delay Mode", Kind::Int, 0.0f, 3.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "syncMode", "Sync", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, {}, "" },
    { "noteDivision", "Note Div", Kind::Int, 0.0f, 13.0f, 1.0f, 1.0f, 5.0f, {}, "" },
    { "delayTime", "Delay Time", Kind::Float, 1.0f, 2000.0f, 0.1f, 0.35f, 350.0f, {}, "millisecondsText" },
    { "feedback", "Feedback", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 40.0f, {}, "percentText" },
    { "mix", "Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "saturation", "Saturation", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "pingPong", "Ping Pong", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "diffShape", "Diff Shape", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "diffSize", "Diff Size", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "diffDecay", "Diff Decay", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "diffDamp", "Diff Damp", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "diffMix", "Diff Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "diffPreDelay", "Diff Pre-Delay", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "preDelayText" },
    { "diffMode", "Diff Mode", Kind::Choice, 0.0f, 2.0f, 1.0f, 1.0f, 2.0f, { "AMBIENT", "STORM", "SHATTER" }, "" },
    { "diffHold", "Diff Hold", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 20.5f, {}, "holdTimeText" },
    { "diffRelease", "Diff Release", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 20.0f, {}, "releaseTimeText" },
    { "diffDrive", "Diff Drive", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "diffSurge", "Diff Surge", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "diffSense", "Diff Sense", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "diffDark", "Diff Dark", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "diffFreeze", "Diff Freeze", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "diffFreezeLen", "Field Length", Kind::Choice, 0.0f, 3.0f, 1.0f, 1.0f, 0.0f, { "1 BAR", "2 BAR", "4 BAR", "8 BAR" }, "" },
    { "diffFieldMix", "Diff Field Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "diffRain", "Diff Rain", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "diffLofi", "Diff Lo-Fi", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "ducking", "Ducking", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "texSwell", "Swell", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "texWarp", "Warp", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 15.0f, {}, "percentText" },
    { "texDarkness", "Darkness", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "texCharacter", "Character", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 40.0f, {}, "percentText" },
    { "texWidenRate", "Drop Amount", Kind::Float, 0.0f, 100.0f, 100.0f / 7.0f, 1.0f, 0.0f, {}, "dropText" },
    { "texFlangManual", "Flanger Manual", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 10.4f, {}, "percentText" },
    { "texFlangRate", "Flanger Rate", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 24.0f, {}, "percentText" },
    { "texFlangDepth", "Flanger Depth", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "texFlangRes", "Flanger Res", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 20.0f, {}, "percentText" },
    { "texBloomOpen", "Bloom Open", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "texBloomShimmer", "Bloom Shimmer", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "texMix", "Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "harmKey", "Key", Kind::Int, 0.0f, 11.0f, 1.0f, 1.0f, 4.0f, {}, "" },
    { "harmScale", "Scale", Kind::Int, 0.0f, 4.0f, 1.0f, 1.0f, 1.0f, {}, "" },
    { "harmAmount", "Resonance", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "harmMix", "Harm Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "harmTexture", "Texture", Kind::Int, 0.0f, 8.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "harmTexVolume", "Texture Volume", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "harmTexTone", "Texture Tone", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "harmDensity", "Density", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "harmMovement", "Movement", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "harmDecay", "Decay", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "harmShimmer", "Shimmer", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "harmVowelPos", "Vowel Shape", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "harmVowelDepth", "Vowel Depth", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "harmVowelMix", "Vowel Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "harmVowelMotion", "Vowel Motion", Kind::Int, 0.0f, 4.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "harmVowelMotionRate", "Motion Speed", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "harmVowelMotionWidth", "Motion Width", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 40.0f, {}, "percentText" },
    { "harmVowelMotionHeight", "Motion Height", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 70.0f, {}, "percentText" },
    { "harmVowelMotionAngle", "Motion Angle", Kind::Float, 0.0f, 360.0f, 0.1f, 1.0f, 0.0f, {}, "" },
    { "harmVowelMotionSpin", "Motion Spin", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "harmTone", "Glide", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "outputGain", "Output", Kind::Float, -60.0f, 6.0f, 0.1f, 1.0f, 0.0f, {}, "decibelText" },
    { "globalMix", "Mix", Kind::Float, 0.0f, 100.0f, 1.0f, 1.0f, 100.0f, {}, "wholePercentText" },
    { "bypass", "Bypass", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "moodClock", "Clock", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "" },
    { "moodShape", "Grain Shape", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "grainShapeText" },
    { "moodSpread", "Grain Spread", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "" },
    { "moodDamp", "Tail Damp", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "" },
    { "moodWidth", "Tail Width", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "tailWidthText" },
    { "moodClockSync", "Grain Sync", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "moodDelaySync", "Delay Sync", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, {}, "" },
    { "moodDirection", "Direction", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "directionText" },
    { "moodMix", "Mood Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "" },
    { "moodLength", "Length", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 90.9f, {}, "lengthText" },
    { "moodModify", "Modify", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "modifyText" },
    { "moodTimeRev", "Reverb Size", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "" },
    { "moodTimeDly", "Delay Time", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 61.7f, {}, "" },
    { "moodTimePit", "Pitch Chunk", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "" },
    { "moodAmtRev", "Reverb Decay", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 20.0f, {}, "" },
    { "moodAmtDly", "Delay Feedback", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 44.5f, {}, "" },
    { "moodAmtPit", "Pitch Speed", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "" },
    { "moodWetMode", "Wet Mode", Kind::Int, 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "moodMode", "Mood Mode", Kind::Choice, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, { "MOOD", "CHOP" }, "" },
    { "chopSize", "Chop", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "" },
    { "chopDensity", "Density", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "" },
    { "chopShuffle", "Shuffle", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.2f, {}, "" },
    { "chopRepeat", "Repeat", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 19.5f, {}, "" },
    { "chopFlip", "Reverse", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.3f, {}, "" },
    { "chopGate", "Gate", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "" },
    { "chopGrain", "Grain", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "" },
    { "chopDepth", "Sweep Depth", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "" },
    { "chopTexture", "Grain Texture", Kind::Float, 15.0f, 80.0f, 0.5f, 1.0f, 44.5f, {}, "" },
    { "chopSpray", "Grain Spray", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 52.8f, {}, "" },
    { "chopBlend", "Grain Blend", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "" },
    { "chopGrid", "Chop Grid", Kind::Choice, 0.0f, 3.0f, 1.0f, 1.0f, 1.0f, { "1/4", "1/8", "1/8T", "1/16" }, "" },
    { "moodTone", "Tone", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "frequencyText" },
    { "bypassDelay", "Bypass Delay", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "bypassDiffusion", "Bypass Diffusion", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "bypassTexture", "Bypass Texture", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "bypassHarmonic", "Bypass Harmonic", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, {}, "" },
    { "bypassMood", "Bypass Mood", Kind::Bool, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "driftMode", "Drift Mode", Kind::Int, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, {}, "" },
    { "driftRange", "Drift Range", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "driftRate", "Drift Rate", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 25.0f, {}, "percentText" },
    { "driftGravity", "Drift Gravity", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 20.8f, {}, "percentText" },
    { "driftPilot", "Drift Pilot", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "driftStep1", "Drift Step 1", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 40.8f, {}, "percentText" },
    { "chopMix", "Chop Mix", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "chopWetMode", "Chop Wet Mode", Kind::Int, 0.0f, 2.0f, 1.0f, 1.0f, 0.0f, {}, "" },
    { "chopDamp", "Chop Tail Damp", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 0.0f, {}, "percentText" },
    { "chopWidth", "Chop Tail Width", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "chopTimeRev", "Chop Reverb Size", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
    { "chopTimeDly", "Chop Delay Time", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 61.7f, {}, "percentText" },
    { "chopTimePit", "Chop Pitch Chunk", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 100.0f, {}, "percentText" },
    { "chopAmtRev", "Chop Reverb Decay", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 20.0f, {}, "percentText" },
    { "chopAmtDly", "Chop Delay Feedback", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 44.5f, {}, "percentText" },
    { "chopAmtPit", "Chop Pitch Speed", Kind::Float, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, {}, "percentText" },
};

using ToText = juce::String (*) (float, int);
// Links the names used in the table to the functions. The lookup uses at(), which throws for an
// unknown key, so a new text function has to be added here before a row can name it; a misspelt
// name then ends the test with an exception instead of being passed over.
const std::map<juce::String, ToText> textFunctions {
    { "percentText", ParameterTexts::percentText },       { "millisecondsText", ParameterTexts::millisecondsText },
    { "preDelayText", ParameterTexts::preDelayText },     { "holdTimeText", ParameterTexts::holdTimeText },
    { "releaseTimeText", ParameterTexts::releaseTimeText }, { "dropText", ParameterTexts::dropText },
    { "decibelText", ParameterTexts::decibelText },       { "wholePercentText", ParameterTexts::wholePercentText },
    { "grainShapeText", ParameterTexts::grainShapeText }, { "tailWidthText", ParameterTexts::tailWidthText },
    { "directionText", ParameterTexts::directionText },   { "lengthText", ParameterTexts::lengthText },
    { "modifyText", ParameterTexts::modifyText },         { "frequencyText", ParameterTexts::frequencyText },
};

// Holds one processor for the whole suite, since the tests mostly read it. State left behind by
// one test is seen by the next, in whatever order they run.
class ParameterLayoutTest : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the first test of the suite, not once per test, which is
    // why the processor is a static member.
    static void SetUpTestSuite() { processor = std::make_unique<QuarnelleAudioProcessor>(); }
    // Destroys the processor while the test program is still running normally; left to the static
    // pointer, that would happen during static destruction after main.
    static void TearDownTestSuite() { processor.reset(); }

    // Looks a parameter up by its id in the shared processor. The id has to exist, as the result
    // is dereferenced straight away; callers pass ParamID constants.
    static juce::RangedAudioParameter& param (const char* id)
    {
        // getParameter gives null for an unknown id. The check below is an EXPECT because the
        // ASSERT macros return without a value and so do not compile in a function that returns
        // something.
        auto* p = processor->apvts.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    static std::unique_ptr<QuarnelleAudioProcessor> processor;
};

// A static data member that is not inline needs this definition outside the class. It starts out
// null until SetUpTestSuite fills it.
std::unique_ptr<QuarnelleAudioProcessor> ParameterLayoutTest::processor;

// Tells the kind by trying casts to the JUCE classes. They are siblings, none derived from
// another, so the order of the tests does not matter.
Kind kindOf (juce::AudioProcessorParameter* p)
{
    if (dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr) return Kind::Float;
    if (dynamic_cast<juce::AudioParameterInt*> (p) != nullptr) return Kind::Int;
    if (dynamic_cast<juce::AudioParameterBool*> (p) != nullptr) return Kind::Bool;
    // Reached by whatever is not Float, Int or Bool, so a parameter of some other class would be
    // reported as Choice too.
    return Kind::Choice;
}
} // namespace

// Walks the table and the processor's list side by side. Inserting a parameter in the middle
// shifts those after it, and each shifted row then fails on its id.
TEST_F (ParameterLayoutTest, EveryRowMatchesInOrder)
{
    const auto& params = processor->getParameters();
    // These are ASSERTs because the loop below uses the table's index on the processor's list:
    // with unequal sizes it would run past the end of one or leave rows of the other unchecked.
    // Adding a parameter means changing the table, both numbers here and the one below.
    ASSERT_EQ (expectedLayout.size(), 116u);
    ASSERT_EQ (params.size(), 116);
    // The count constant is kept separately from the list itself, and the state tests compare
    // numbers of stored entries with it.
    EXPECT_EQ (ParamID::count, 116);

    for (size_t i = 0; i < expectedLayout.size(); ++i)
    {
        const auto& row = expectedLayout[i];
        // The list holds base class pointers, while the id, the range and the conversions are
        // members of RangedAudioParameter. The cast of the index is needed because juce::Array is
        // indexed by int.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        // Prints the id itself, since the trace that names the row for later failures is only set
        // up on the next line.
        ASSERT_NE (ranged, nullptr) << row.id;
        // Adds the row's id to the failures reported until the end of this pass of the loop.
        SCOPED_TRACE (row.id);

        EXPECT_EQ (ranged->getParameterID(), juce::String (row.id));
        // The hint is 1 across the whole table, so a parameter added with a higher one needs a
        // field of its own in Row.
        EXPECT_EQ (ranged->getVersionHint(), 1);
        // The argument is a maximum length; 100 is well above the longest name here, so nothing is
        // cut off.
        EXPECT_EQ (ranged->getName (100), juce::String (row.name));
        // The label is the place for a unit, but here the units are part of the text itself, as in
        // "350.0 ms", so the label stays empty.
        EXPECT_EQ (ranged->getLabel(), juce::String());
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        EXPECT_EQ (kindOf (ranged), row.kind);

        // From here on the range is compared field by field, because two ranges can agree at both
        // ends and still differ in step or skew.
        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.start);
        EXPECT_FLOAT_EQ (range.end, row.end);
        EXPECT_FLOAT_EQ (range.interval, row.interval);
        EXPECT_FLOAT_EQ (range.skew, row.skew);
        EXPECT_FALSE (range.symmetricSkew);
        // getDefaultValue is normalised, so it is converted back before it is compared with the
        // table. For delayTime it is about 0.543, which converts to 350.
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue);
        // The current value, unlike the default above, can be moved by a test. This line holds
        // only as long as the other test restores what it changes.
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getValue()), row.defaultValue);

        // Applies to real choice parameters; for the others the labels are not looked at. The
        // arrays are equal only with the same labels in the same order.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged))
        {
            juce::StringArray labels;
            for (auto* label : row.labels)
                labels.add (label);
            EXPECT_EQ (choice->choices, labels);
        }

        // Rows that are not Float stop here, so their valueText is not read.
        if (row.kind != Kind::Float)
            continue;

        // Which text function a parameter shows is part of the layout: probe it across the range.
        for (float fraction : { 0.0f, 0.173f, 0.5f, 0.914f, 1.0f })
        {
            // The fraction is taken in the parameter's units, not along the skewed travel, and
            // snapped because only legal values survive the trip through the normalised form. For
            // chopTexture, 0.173 gives 15 + 0.173 * 65 = 26.245, which snaps to 26.0 with its step
            // of 0.5.
            const float value = range.snapToLegalValue (range.start + fraction * (range.end - range.start));
            // The parameter takes a normalised value, while the text functions take the value in
            // the parameter's units, hence the conversion on this side alone.
            const auto shown = ranged->getText (ranged->convertTo0to1 (value), 0);
            // A first character of zero means an empty name. The text is then the plain number
            // with one decimal, which is enough for the steps of 0.1 and 0.5 found in those rows:
            // the angle at half range reads "180.0".
            const auto expected = *row.valueText == 0 ? juce::String (value, 1)
                                                      : textFunctions.at (row.valueText) (value, 0);
            EXPECT_EQ (shown, expected) << "at " << value;
        }
    }
}

// Pins the arithmetic between normalised and real values with results that can be worked out by
// hand. It writes to one parameter only and restores it.
TEST_F (ParameterLayoutTest, SnappingAndSkewPositions)
{
    auto& drop = param (ParamID::texWidenRate);
    // The step is 100 / 7, about 14.286, so 50 lies at 3.5 steps and goes up to the fourth,
    // 57.143.
    drop.setValueNotifyingHost (drop.convertTo0to1 (50.0f));
    EXPECT_NEAR (drop.convertFrom0to1 (drop.getValue()), 4.0f * 100.0f / 7.0f, 1.0e-3f);
    // 7.1 is 0.497 of a step, just under half, so it falls back to 0.
    drop.setValueNotifyingHost (drop.convertTo0to1 (7.1f));
    EXPECT_NEAR (drop.convertFrom0to1 (drop.getValue()), 0.0f, 1.0e-4f);
    // Puts the shared processor back to where the layout test expects it.
    drop.setValueNotifyingHost (drop.getDefaultValue());

    auto& delayTime = param (ParamID::delayTime);
    // The skew is an exponent on the linear position: (349 / 1999) ^ 0.35 is 0.5429. In the same
    // way 999 / 1999 gives 0.784 for 1000 ms.
    EXPECT_NEAR (delayTime.convertTo0to1 (350.0f), 0.5429f, 1.0e-3f);
    EXPECT_NEAR (delayTime.convertTo0to1 (1000.0f), 0.784f, 1.0e-3f);
    // The inverse raises to 1 / 0.35: 0.5 ^ 2.857 is 0.138, and 1 + 0.138 * 1999 is about 277.
    // Half the travel therefore covers little more than an eighth of the range.
    EXPECT_NEAR (delayTime.convertFrom0to1 (0.5f), 277.0f, 1.0f);

    // The default of 0 dB lies 60 above the start of a range 66 wide, with no skew.
    EXPECT_NEAR (param (ParamID::outputGain).getDefaultValue(), 60.0f / 66.0f, 1.0e-5f);
    EXPECT_NEAR (param (ParamID::chopTexture).getDefaultValue(), (44.5f - 15.0f) / 65.0f, 1.0e-5f);
    // 15 + 0.3 * 65 is 34.5, already on a step of 0.5, so snapping leaves it alone.
    EXPECT_FLOAT_EQ (param (ParamID::chopTexture).convertFrom0to1 (0.3f), 34.5f);
    // 50.4 snaps to 50 because this parameter moves in whole steps; the other mixes, with a step
    // of 0.1, would keep 50.4.
    EXPECT_FLOAT_EQ (param (ParamID::globalMix).convertFrom0to1 (0.504f), 50.0f);
}
