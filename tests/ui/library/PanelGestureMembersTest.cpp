/*
 * Checks the three gesture member descriptions against real processors. A table of expected
 * properties, lane counts and parameterless lanes drives the first and the third test: one
 * compares each lane's id, slot and parameter with one another, the other randomizes a member and
 * follows the stored values and the host gestures. The middle test needs no processor, as it asks
 * about lane flags alone.
 */
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/library/PanelGestureMembers.h"

#include "helpers/HostGestureLog.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct PanelMemberCase
{
    const PanelGestures::Member& member;
    const char* property;
    int numLanes;
    std::set<int> lanesWithoutParameter;
};

const PanelMemberCase panelMemberCases[] {
    { PanelGestures::diffusion, "gestureDiffusion", 18, { 6, 7, 10 } },
    { PanelGestures::harmonic, "gestureHarmonic", 13, {} },
    { PanelGestures::texture, "gestureTexture", 16, { 5, 6, 7, 11 } },
};
} // namespace

TEST (PanelGestureMembers, EveryLaneBindsARealParameterAndItsSlot)
{
    QuarnelleAudioProcessor processor;

    for (const auto& c : panelMemberCases)
    {
        SCOPED_TRACE (c.property);
        EXPECT_STREQ (c.member.set.property, c.property);
        EXPECT_EQ (c.member.set.numLanes, c.numLanes);
        EXPECT_EQ (c.member.set.maxSamples, 300);

        std::set<juce::String> seen;
        // Runs one step past each end, so the 18 lanes of diffusion are asked for from -1 to 18
        // and both out-of-range answers are checked too.
        for (int lane = -1; lane <= c.numLanes; ++lane)
        {
            const juce::String id = PanelGestures::laneParameterId (c.member, lane);
            const int slot = PanelGestures::gestureLaneSlot (&processor, c.member, lane);
            auto* parameter = PanelGestures::getGestureLaneParameter (processor.apvts, c.member, lane);
            EXPECT_EQ (PanelGestures::gestureLaneSlot (nullptr, c.member, lane), -1) << lane;

            if (lane < 0 || lane >= c.numLanes || c.lanesWithoutParameter.count (lane) > 0)
            {
                EXPECT_TRUE (id.isEmpty()) << lane;
                EXPECT_EQ (slot, -1) << lane;
                EXPECT_EQ (parameter, nullptr) << lane;
                continue;
            }

            // Ends the test on a null parameter, because the next line dereferences it; the slot
            // is asserted below before it is used to look up an id.
            ASSERT_NE (parameter, nullptr) << lane << " " << id;
            EXPECT_EQ (parameter->paramID, id);
            EXPECT_TRUE (seen.insert (id).second) << id << " bound twice";
            ASSERT_GE (slot, 0) << id;
            EXPECT_STREQ (getModulationSlotParameterId (slot), id.toRawUTF8()); // the slot plays this parameter
        }
    }
}

TEST (PanelGestureMembers, HasGestureForParameterNamesOnlyLanesHoldingOne)
{
    std::array<PanelGestureLane, 16> lanes {};
    EXPECT_FALSE (PanelGestures::hasGestureForParameter (PanelGestures::texture, lanes, "texMix"));

    lanes[10].hasGesture = true; // texMix
    lanes[5].hasGesture = true;  // a lane without a parameter
    EXPECT_TRUE (PanelGestures::hasGestureForParameter (PanelGestures::texture, lanes, "texMix"));
    EXPECT_FALSE (PanelGestures::hasGestureForParameter (PanelGestures::texture, lanes, "texSwell"));
    // Lane 5 is flagged and its id is empty, so an empty query must not count as a match.
    EXPECT_FALSE (PanelGestures::hasGestureForParameter (PanelGestures::texture, lanes, ""));
    // In diffusion, lane 10 has no parameter, so the flag that stands for texMix in texture names
    // nothing here.
    EXPECT_FALSE (PanelGestures::hasGestureForParameter (PanelGestures::diffusion, lanes, "texMix"));
}

TEST (PanelGestureMembers, RandomizeDrawsEachLaneParameterFromTheGivenGeneratorAsOneGesture)
{
    QuarnelleAudioProcessor processor;

    for (const auto& c : panelMemberCases)
    {
        SCOPED_TRACE (c.property);
        // One log per parameter in lane order, with parameterless lanes left out, made before the
        // randomizing so that each is there when its gesture starts.
        std::vector<std::unique_ptr<HostGestureLog>> logs;
        for (int lane = 0; lane < c.numLanes; ++lane)
            if (auto* parameter = PanelGestures::getGestureLaneParameter (processor.apvts, c.member, lane))
                logs.push_back (std::make_unique<HostGestureLog> (*parameter));

        // Two generators with one seed give the same sequence, so expected can replay the draws
        // taken from random.
        juce::Random random (1234), expected (1234);
        const auto written = PanelGestures::randomizeParameters (c.member, processor.apvts, random);

        size_t logged = 0;
        // Goes on to maxLanes, past the member's own lanes, so bits that should stay clear are
        // checked as well.
        for (int lane = 0; lane < PanelGestures::maxLanes; ++lane)
        {
            auto* parameter = PanelGestures::getGestureLaneParameter (processor.apvts, c.member, lane);
            EXPECT_EQ (written.test ((size_t) lane), parameter != nullptr) << lane;
            if (parameter == nullptr)
                continue;

            // Draws in lane order; the stored value is the draw as the parameter's range keeps it.
            const float draw = expected.nextFloat();
            EXPECT_NEAR (parameter->getValue(), parameter->convertTo0to1 (parameter->convertFrom0to1 (draw)), 1.0e-6f)
                << lane;
            EXPECT_TRUE (logs[logged++]->isOneGesture()) << lane;
        }
        EXPECT_EQ (logged, logs.size());
    }
}
