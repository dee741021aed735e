/*
 * Checks two level meters, IOMeter and VUMeterDisplay, against a real processor, without a window.
 * The IOMeter tests send synthetic mouse events straight to the handlers, then read the gain
 * parameter and a listener that counts edits and gestures as a host would see them. The VU tests
 * write levels into the processor and call the timer callback by hand, so each call is exactly one
 * tick. Setup edits go through the same listener, so the counts are reset after them and before
 * the action under test.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/IOMeter.h"
#include "ui/kit/VUMeterDisplay.h"

#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
// Every edit a host sees, and whether it arrived inside a gesture.
struct HostRecorder : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override
    {
        ++edits;
        // Relies on the gesture's begin arriving before its first edit; an edit sent ahead of it
        // counts as outside.
        if (open == 0)
            ++editsOutsideGesture;
    }
    void parameterGestureChanged (int, bool starting) override
    {
        if (starting)
        {
            ++begins;
            ++open;
        }
        else
        {
            ++ends;
            --open;
        }
    }
    // Also zeroes the open count, so call it only between gestures: after a reset inside one, its
    // end would leave the count at -1.
    void reset() { edits = editsOutsideGesture = begins = ends = open = 0; }
    int edits = 0, editsOutsideGesture = 0, begins = 0, ends = 0, open = 0;
};

class IOMeterTest : public ::testing::Test
{
protected:
    IOMeterTest()
    {
        gain = processor->apvts.getParameter (ParamID::outputGain);
        gain->addListener (&host);
        // 200 px of meter, the lamp strip beside it.
        out.setBounds (0, 0, 200 + IOMeter::lampStrip, 30);
        in.setBounds (0, 0, 200 + IOMeter::lampStrip, 30);
    }
    // Runs before the members are destroyed. The recorder goes before the processor, so a listener
    // left registered would dangle in the parameter.
    ~IOMeterTest() override { gain->removeListener (&host); }

    void drag (IOMeter& meter, float fromX, std::initializer_list<std::pair<float, juce::ModifierKeys>> moves)
    {
        meter.mouseDown (m::event (meter, { fromX, 8.0f }, m::left));
        for (const auto& [x, mods] : moves)
            meter.mouseDrag (m::event (meter, { x, 8.0f }, mods));
        // Releases where the last move ended, or at the press when there were no moves, so the
        // release adds no travel.
        meter.mouseUp (m::event (meter, { moves.size() > 0 ? std::data (moves)[moves.size() - 1].first : fromX, 8.0f }));
    }

    // Declared first because both meters are built from pointers into it; it is therefore also
    // destroyed last.
    std::unique_ptr<QuarnelleAudioProcessor> processor = std::make_unique<QuarnelleAudioProcessor>();
    juce::RangedAudioParameter* gain = nullptr;
    HostRecorder host;
    IOMeter out { processor->apvts.getParameter (ParamID::outputGain), "OUT", &processor->outputPeak, &processor->outputClip };
    IOMeter in { nullptr, "IN", &processor->inputPeak, &processor->inputClip };
};
} // namespace

TEST (IOMeterSegments, LightOnAThirtySixDecibelScale)
{
    // A peak of 0.5 is about -6 dB, 30/36 of the scale or 18.3 of 22 segments, and a partly
    // reached segment counts, giving 19. 0.0158 lies just below -36 dB. Peaks over 1 stay at 22,
    // and zero or negative ones give 0.
    const std::pair<float, int> cases[] { { 1.0f, 22 }, { 2.0f, 22 }, { 0.5f, 19 }, { 0.0158f, 0 },
                                          { 0.001f, 0 }, { 0.0f, 0 },  { -1.0f, 0 } };
    for (const auto& [peak, lit] : cases)
        EXPECT_EQ (IOMeter::litSegments (peak), lit) << peak;

    // Green for 0..13, amber for 14..18, red for 19..21.
    EXPECT_EQ (IOMeter::segmentColour (13), IOMeter::segmentColour (0));
    EXPECT_NE (IOMeter::segmentColour (14), IOMeter::segmentColour (13));
    EXPECT_EQ (IOMeter::segmentColour (18), IOMeter::segmentColour (14));
    EXPECT_NE (IOMeter::segmentColour (19), IOMeter::segmentColour (18));
    EXPECT_EQ (IOMeter::segmentColour (21), IOMeter::segmentColour (19));
}

TEST_F (IOMeterTest, DragSpansTheRangeInTwoHundredPixelsAsOneGesture)
{
    gain->setValueNotifyingHost (0.25f);
    host.reset();

    drag (out, 50.0f, { { 80.0f, m::left }, { 150.0f, m::left } });

    // 100 px of travel from the press is half of the 200 px range: 0.25 + 0.5 = 0.75.
    EXPECT_NEAR (gain->getValue(), 0.75f, 2.0e-3f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_GT (host.edits, 0);
    EXPECT_EQ (host.editsOutsideGesture, 0);
}

TEST_F (IOMeterTest, ShiftMidDragContinuesFinelyWithoutAJump)
{
    gain->setValueNotifyingHost (0.0f);
    host.reset();

    // The first 40 px give 40/200 = 0.2. Pressing shift at the same x must change nothing, and the
    // next 100 px then count a quarter as much: 0.5 / 4 = 0.125.
    drag (out, 0.0f, { { 40.0f, m::left }, { 40.0f, m::leftShift }, { 140.0f, m::leftShift } });

    // The gain parameter snaps to its 0.1 dB steps.
    EXPECT_NEAR (gain->getValue(), 0.2f + 0.125f, 2.0e-3f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_EQ (host.editsOutsideGesture, 0);
}

TEST_F (IOMeterTest, DoubleClickResetsInsideOneGesture)
{
    gain->setValueNotifyingHost (0.1f);
    host.reset();

    // The order JUCE delivers a double-click in.
    const auto at = m::event (out, { 60.0f, 8.0f }, m::left, 2);
    out.mouseDown (at);
    out.mouseUp (at);
    out.mouseDown (at);
    out.mouseDoubleClick (at);
    out.mouseUp (at);

    EXPECT_FLOAT_EQ (gain->getValue(), gain->getDefaultValue());
    EXPECT_EQ (host.begins, host.ends);
    EXPECT_EQ (host.open, 0);
    // Just the reset writes a value: presses and releases without movement must not send an edit.
    EXPECT_EQ (host.edits, 1);
    EXPECT_EQ (host.editsOutsideGesture, 0);
}

TEST_F (IOMeterTest, InputMeterHasNoParameterAndIgnoresEdits)
{
    const auto before = gain->getValue();
    host.reset();
    drag (in, 10.0f, { { 190.0f, m::left } });
    in.mouseDoubleClick (m::event (in, { 10.0f, 8.0f }, m::left, 2));

    EXPECT_EQ (gain->getValue(), before);
    EXPECT_EQ (host.begins, 0);
    EXPECT_EQ (in.gainText(), "0.0 dB");
}

TEST_F (IOMeterTest, LampClickClearsTheLatchedClip)
{
    processor->outputClip = true;
    out.clipGlow = 0.7f;
    host.reset();
    // x 205 is past the 200 px of meter, so the press lands on the lamp and must not start a gain
    // gesture.
    out.mouseDown (m::event (out, { 205.0f, 8.0f }, m::left));
    out.mouseUp (m::event (out, { 205.0f, 8.0f }, m::left));

    EXPECT_FALSE (processor->outputClip.load());
    EXPECT_EQ (out.clipGlow, 0.0f);
    EXPECT_EQ (host.begins, 0);
}

TEST_F (IOMeterTest, GainTextReadsInfAtTheFloor)
{
    const auto& range = gain->getNormalisableRange();
    gain->setValueNotifyingHost (range.convertTo0to1 (-60.0f));
    EXPECT_EQ (out.gainText(), "-inf");
    gain->setValueNotifyingHost (range.convertTo0to1 (-59.8f));
    EXPECT_EQ (out.gainText(), "-59.8 dB");
    EXPECT_EQ (out.levelText(), juce::String::charToString ((juce::juce_wchar) 0x2013));
    out.displayDb = -12.34f;
    EXPECT_EQ (out.levelText(), "-12.3 dB");
}

TEST (VUMeterBallistics, FallHoldAndClipFollowTheirRates)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    VUMeterDisplay vu (processor.get());

    processor->outputLevelL = 1.0f;
    processor->outputLevelR = 0.5f;
    vu.timerCallback();
    EXPECT_FLOAT_EQ (vu.level[0], 1.0f);
    // The display covers 18 % of the distance to the level per tick: from 0 towards 1 gives 0.18,
    // while the level itself jumps straight up.
    EXPECT_FLOAT_EQ (vu.display[0], 0.18f);
    EXPECT_FLOAT_EQ (vu.peak[0], 1.0f);
    EXPECT_FLOAT_EQ (vu.clip[0], 1.0f);
    EXPECT_FLOAT_EQ (vu.clip[1], 0.0f);

    processor->outputLevelL = 0.0f;
    processor->outputLevelR = 0.0f;
    float expectedLevel = 1.0f, expectedDisplay = 0.18f;
    for (int tick = 1; tick <= 25; ++tick)
    {
        vu.timerCallback();
        expectedLevel *= 0.75f;
        // Uses the level already lowered in this tick. On tick 1 that is 0.18 + (0.75 - 0.18) *
        // 0.18 = 0.2826, so the display still rises after the sound has stopped.
        expectedDisplay += (expectedLevel - expectedDisplay) * 0.18f;
        ASSERT_NEAR (vu.level[0], expectedLevel, 1.0e-6f) << tick;
        ASSERT_NEAR (vu.display[0], expectedDisplay, 1.0e-6f) << tick;
        ASSERT_NEAR (vu.clip[0], std::pow (0.9f, (float) tick), 1.0e-5f) << tick;

        // The mark holds for 19 ticks and falls by 4 % a tick from the 20th.
        const auto expectedPeak = tick < 20 ? 1.0f : std::pow (0.96f, (float) (tick - 19));
        ASSERT_NEAR (vu.peak[0], expectedPeak, 1.0e-5f) << tick;
    }
    // One tick before the loop and 25 in it, at 0.1 each.
    EXPECT_NEAR (vu.phase, 2.6f, 1.0e-4f);
}

TEST (VUMeterBallistics, PaintsEveryStateWithoutTrouble)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    VUMeterDisplay vu (processor.get());
    vu.setSize (60, 200);
    processor->outputLevelL = 1.0f;
    // After 40 ticks at full level the display has closed all but 0.82^40, about 0.0004, of the
    // gap, so the top segment is reached.
    for (int tick = 0; tick < 40; ++tick)
        vu.timerCallback();

    for (const auto bypassed : { false, true })
    {
        // No tick runs between this and the snapshot, so the paint itself has to pick up the
        // bypass.
        processor->globalBypassed = bypassed;
        const auto image = vu.createComponentSnapshot (vu.getLocalBounds());
        // The clipping left bar lights its top segment red; bypassed it is grey.
        const auto top = image.getPixelAt (vu.getWidth() / 2 - 12, 18);
        if (bypassed)
            EXPECT_NEAR (top.getRed(), top.getGreen(), 2);
        else
            EXPECT_GT (top.getRed() - top.getGreen(), 60);
    }
}
