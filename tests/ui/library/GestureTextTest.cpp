/*
 * Checks the text form in which gesture lanes are stored. GestureText::write turns a set of lanes
 * into records, read fills a set from such text, and save and load keep the text as a property of
 * the processor's state. The round-trip helper sends lanes through write, read and write again;
 * two further tests fix the exact text and the treatment of malformed input. Reads go into lanes
 * full of old data, so clearing is tested along with parsing. The last test carries the text
 * between two processors.
 */
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/library/GestureText.h"
#include "ui/library/GestureTextProperty.h"

#include "helpers/StateBlobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
template <size_t capacity, size_t numLanes>
using GestureLaneSet = std::array<GestureLaneRecord<capacity>, numLanes>;

using EditorGestureLanes = GestureLaneSet<600, 57>;
using HarmonicGestureLanes = GestureLaneSet<300, 13>;

// Copies without a bounds check, so values must not outnumber capacity. Samples past the new count
// keep what they held.
template <size_t capacity>
void gestureTextFill (GestureLaneRecord<capacity>& lane, const std::vector<float>& values)
{
    std::copy (values.begin(), values.end(), lane.samples);
    lane.count = (int) values.size();
    lane.hasGesture = true;
}

// Lanes filled with leftovers, so a read that leaves anything behind shows.
template <size_t capacity, size_t numLanes>
std::unique_ptr<GestureLaneSet<capacity, numLanes>> gestureTextStaleLanes()
{
    auto lanes = std::make_unique<GestureLaneSet<capacity, numLanes>>();
    for (auto& lane : *lanes)
    {
        gestureTextFill (lane, std::vector<float> (capacity, 0.9f));
        // A read must reset the playhead to 0 but leave storedValue at 0.3; the round trip asserts
        // both.
        lane.playhead = 12.0;
        lane.storedValue = 0.3f;
        lane.startValue = 0.4f;
        lane.touched = true;
    }
    return lanes;
}

// A recording in every third lane (the last lane included), one of them full, with values that need
// rounding; read back it must give the same lanes, rounded to four decimals, and the same text.
template <size_t capacity, size_t numLanes>
void gestureTextRoundTrip (const GestureText::LaneSet& set)
{
    SCOPED_TRACE (set.property);
    // The template arguments size the arrays, so they must agree with the set's own figures. On a
    // mismatch the ASSERT leaves this helper only, and the caller goes on to its next set.
    ASSERT_EQ ((size_t) set.numLanes, numLanes);
    ASSERT_EQ ((size_t) set.maxSamples, capacity);

    const auto writtenLanes = std::make_unique<GestureLaneSet<capacity, numLanes>>();
    auto& written = *writtenLanes;
    for (size_t i = 0; i < numLanes; ++i)
    {
        // The second condition matters for the sets of 57 and 18 lanes, whose last indices, 56 and
        // 17, are not multiples of 3.
        if (i % 3 != 0 && i != numLanes - 1)
            continue;
        // Lane 3 is filled to capacity; the others get 1 to 40 samples, for example 1 + 42 % 40 =
        // 3 for lane 6.
        const size_t count = i == 3 ? capacity : 1 + (i * 7) % 40;
        std::vector<float> values (count);
        // The added 0.00004 is lost in rounding: sample 1 of lane 3 is 70 / 1000 + 0.00004 =
        // 0.07004, written as 0.0700.
        for (size_t k = 0; k < count; ++k)
            values[k] = (float) ((k * 37 + i * 11) % 1001) / 1000.0f + 0.00004f;
        gestureTextFill (written[i], values);
    }
    written[1].hasGesture = true; // holds a gesture of no samples: not written

    const auto text = GestureText::write (written);
    auto read = gestureTextStaleLanes<capacity, numLanes>();
    const int loaded = GestureText::read (text, *read);

    int expected = 0;
    for (size_t i = 0; i < numLanes; ++i)
    {
        const auto& w = written[i];
        const auto& r = (*read)[i];
        const bool holds = w.hasGesture && w.count > 0;
        expected += holds ? 1 : 0;
        ASSERT_EQ (r.hasGesture, holds) << i;
        ASSERT_EQ (r.count, holds ? w.count : 0) << i;
        EXPECT_EQ (r.playhead, 0.0);
        // Runs to capacity rather than to count, so a stale 0.9 after the last loaded sample fails
        // the test.
        for (size_t k = 0; k < capacity; ++k)
        {
            const float want = (int) k < r.count ? std::round (w.samples[k] * 10000.0f) / 10000.0f : 0.0f;
            ASSERT_NEAR (r.samples[k], want, 1.0e-6f) << i << ":" << k;
        }
        EXPECT_EQ (r.storedValue, 0.3f); // the caller's
    }
    EXPECT_EQ (loaded, expected);
    // Values already rounded must not shift again, or the text would drift with repeated saves.
    EXPECT_EQ (GestureText::write (*read), text);
}
} // namespace

TEST (GestureText, EveryLaneSetRoundTrips)
{
    gestureTextRoundTrip<600, 57> (GestureText::editorLanes);
    gestureTextRoundTrip<300, 18> (GestureText::diffusionLanes);
    gestureTextRoundTrip<300, 13> (GestureText::harmonicLanes);
    gestureTextRoundTrip<300, 16> (GestureText::textureLanes);
}

TEST (GestureText, WritesFourDecimalRecordsInLaneOrder)
{
    auto editor = std::make_unique<EditorGestureLanes>();
    EXPECT_EQ (GestureText::write (*editor), "");

    // Lane 17 is filled before lane 0, so the expected order can come only from the lane index.
    gestureTextFill ((*editor)[17], { 0.0f, 0.75f });
    gestureTextFill ((*editor)[0], { 0.5f, 0.25f, 1.0f });
    EXPECT_EQ (GestureText::write (*editor), "0:3:0.5000,0.2500,1.0000|17:2:0.0000,0.7500|");

    HarmonicGestureLanes harmonic {};
    gestureTextFill (harmonic[3], { 0.25f, 0.5f, 0.75f });
    EXPECT_EQ (GestureText::write (harmonic), "3:3:0.2500,0.5000,0.7500|");

    // Whatever a lane holds, the text carries finite values within 0..1 and no more than it can hold.
    gestureTextFill (harmonic[3], { std::nanf (""), -0.0f, -2.0f, INFINITY, 1.5f, 0.00006f });
    // Infinity becomes 0 like NaN, not the upper limit, whereas the finite 1.5 is clamped to 1.
    EXPECT_EQ (GestureText::write (harmonic), "3:6:0.0000,0.0000,0.0000,0.0000,1.0000,0.0001|");
    // A count beyond the 300 samples is cut to 300, which keeps write from running past the array.
    harmonic[3].count = 5000;
    EXPECT_TRUE (GestureText::write (harmonic).startsWith ("3:300:"));

    harmonic[3].hasGesture = false;
    EXPECT_EQ (GestureText::write (harmonic), "");
}

// Each text is read into both sets because the limits depend on the set: lane 13 and count 301 fit
// the larger one only.
TEST (GestureText, ReadsOnlyWhatASetCanHold)
{
    const juce::String manyValues = "0:300:" + juce::String::repeatedString ("0.5,", 5000) + "|";
    // All 20001 records name lane 2; the last one wins, and read returns 1, not the number of
    // records.
    const juce::String manyRecords = juce::String::repeatedString ("2:1:0.25|", 20000) + "2:1:0.75|";

    struct Case
    {
        const char* name;
        juce::String text;
        std::map<int, std::vector<float>> editor;   // lanes of the 57 x 600 set
        std::map<int, std::vector<float>> harmonic; // lanes of the 13 x 300 set
    };
    // A declared count outside 1 to the lane's capacity yields no gesture, while a valid count is
    // only an upper limit on the values taken: "0:301:0.5|" gives the 300-sample set nothing and
    // the other a single sample. A valid count with no values clears what an earlier record put in
    // the lane.
    const std::vector<Case> cases {
        { "empty", "", {}, {} },
        { "only bars", "||||", {}, {} },
        { "no record", "x", {}, {} },
        { "inf", "inf", {}, {} },
        { "nan", "nan", {}, {} },
        { "short sample list", "0:3:0.5000,0.2500|", { { 0, { 0.5f, 0.25f } } }, { { 0, { 0.5f, 0.25f } } } },
        { "count caps the values", "1:2:0.5,0.25,0.75,0.9|", { { 1, { 0.5f, 0.25f } } }, { { 1, { 0.5f, 0.25f } } } },
        { "lane past the set", "57:1:0.5|13:1:0.5|", { { 13, { 0.5f } } }, {} },
        { "negative lane", "-1:1:0.5|", {}, {} },
        { "count 0", "0:0:0.5|", {}, {} },
        { "count 301", "0:301:0.5|", { { 0, { 0.5f } } }, {} },
        { "count 601", "0:601:0.5|", {}, {} },
        { "count beyond int", "0:99999999999999999999:0.5|", {}, {} },
        { "negative count", "1:-3:0.5|", {}, {} },
        { "second record stays", "4:1:0.1|4:2:0.2,0.3|", { { 4, { 0.2f, 0.3f } } }, { { 4, { 0.2f, 0.3f } } } },
        { "empty record replaces", "2:1:0.5|2:3:|", {}, {} },
        { "too few fields, count 0", "3:2:0.1,0.2|nocolons|7:0:|", { { 3, { 0.1f, 0.2f } } }, { { 3, { 0.1f, 0.2f } } } },
        { "extra fields ignored", "1:2:0.5,0.25:junk:9|", { { 1, { 0.5f, 0.25f } } }, { { 1, { 0.5f, 0.25f } } } },
        { "blanks and signs", " 5:+2: 0.5,0.25x|", { { 5, { 0.5f, 0.25f } } }, { { 5, { 0.5f, 0.25f } } } },
        { "truncated", "6:3:0.5000,0.25", { { 6, { 0.5f, 0.25f } } }, { { 6, { 0.5f, 0.25f } } } },
        { "not finite", "0:5:inf,nan,-inf,1e999,-nan|", { { 0, { 0, 0, 0, 0, 0 } } }, { { 0, { 0, 0, 0, 0, 0 } } } },
        { "out of range", "0:4:-0.5,2,1e-30,garbage|", { { 0, { 0, 1, 1e-30f, 0 } } }, { { 0, { 0, 1, 1e-30f, 0 } } } },
        { "long value list", manyValues, { { 0, std::vector<float> (300, 0.5f) } }, { { 0, std::vector<float> (300, 0.5f) } } },
        { "many records", manyRecords, { { 2, { 0.75f } } }, { { 2, { 0.75f } } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto editor = gestureTextStaleLanes<600, 57>();
        auto harmonic = gestureTextStaleLanes<300, 13>();
        EXPECT_EQ (GestureText::read (c.text, *editor), (int) c.editor.size());
        EXPECT_EQ (GestureText::read (c.text, *harmonic), (int) c.harmonic.size());

        const auto check = [] (const auto& lanes, const std::map<int, std::vector<float>>& expected)
        {
            for (size_t i = 0; i < lanes.size(); ++i)
            {
                // A lane absent from the map must come back empty: count 0, no gesture, and zeros
                // all the way to capacity.
                const auto found = expected.find ((int) i);
                const auto want = found != expected.end() ? found->second : std::vector<float>();
                ASSERT_EQ (lanes[i].count, (int) want.size()) << "lane " << i;
                ASSERT_EQ (lanes[i].hasGesture, ! want.empty()) << "lane " << i;
                for (size_t k = 0; k < std::size (lanes[i].samples); ++k)
                    ASSERT_EQ (lanes[i].samples[k], k < want.size() ? want[k] : 0.0f) << "lane " << i << ":" << k;
            }
        };
        check (*editor, c.editor);
        check (*harmonic, c.harmonic);
    }
}

TEST (GestureText, PropertySurvivesTheHostsSaveAndRestore)
{
    QuarnelleAudioProcessor saved;
    EXPECT_EQ (GestureText::load (saved, GestureText::textureLanes), "");

    GestureText::save (saved, GestureText::textureLanes, "3:3:0.2500,0.5000,0.7500|");
    GestureText::save (saved, GestureText::harmonicLanes, "");
    // load returns "" for a missing property too, so hasProperty is needed to tell the two apart.
    EXPECT_TRUE (saved.apvts.state.hasProperty (GestureText::harmonicLanes.property)); // "" is saved, not removed

    // A second processor, so the text can arrive only through the blob.
    QuarnelleAudioProcessor restored;
    StateBlobs::restore (restored, StateBlobs::save (saved));
    EXPECT_EQ (GestureText::load (restored, GestureText::textureLanes), "3:3:0.2500,0.5000,0.7500|");
    EXPECT_EQ (GestureText::load (restored, GestureText::harmonicLanes), "");
    EXPECT_EQ (GestureText::load (restored, GestureText::editorLanes), "");
}
