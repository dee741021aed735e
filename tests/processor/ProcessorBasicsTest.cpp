/*
 * Constructs a fresh processor in each test and compares what a host or editor would read from it
 * with fixed expected values. No test prepares or runs audio, so the figures are those that
 * construction alone leaves behind. The last test uses two processors: one saves its state to a
 * memory block, the other loads it and is then handed blocks it must ignore. A change to a
 * default, an order or an accepted layout has to be made here as well.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

using Set = juce::AudioChannelSet;

TEST (ProcessorBasics, HostFacingIdentity)
{
    QuarnelleAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Quarnelle");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 2.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());

    // With one program, 0 is the only valid index. Selecting 3 and renaming program 0 must both be
    // ignored, as the reads that follow show.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());

    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (ProcessorBasics, BusLayouts)
{
    QuarnelleAudioProcessor processor;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    // A layout needs equal input and output, and that one must be mono or stereo: the 5.1 pair
    // matches on both sides and is still refused.
    const Case cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ProcessorBasics, InitialEditorFacingState)
{
    QuarnelleAudioProcessor processor;

    // Each order is a permutation, holding every index once: 0 to 4 here, 0 to 5 for the delay
    // chain below.
    const int engineOrder[] { 3, 2, 4, 0, 1 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (processor.engineOrder[(size_t) i].load(), engineOrder[i]);

    const int chainOrder[] { 0, 2, 3, 5, 1, 4 };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (processor.delayChainOrder[(size_t) i].load(), chainOrder[i]);
        EXPECT_FALSE (processor.delayStageBypass[(size_t) i].load());
    }
    for (const auto& lock : processor.groupLocks)
        EXPECT_FALSE (lock);

    for (const auto* name : { &processor.harmPresetName, &processor.texPresetName, &processor.delayPresetName,
                              &processor.diffPresetName, &processor.moodPresetName, &processor.chopPresetName })
        EXPECT_EQ (*name, "Default");

    for (int i = 0; i < QuarnelleAudioProcessor::numChopSteps; ++i)
    {
        EXPECT_EQ (processor.chopSweeps[(size_t) i], -1);
        EXPECT_EQ (processor.chopGrains[(size_t) i], -1);
    }

    const float frequencies[] { 70.0f, 200.0f, 550.0f, 1500.0f, 4000.0f, 11000.0f };
    for (int i = 0; i < 6; ++i)
    {
        // Taken by reference because the fields are atomics, which can't be copied.
        const auto& band = processor.feedbackEq[(size_t) i];
        EXPECT_FLOAT_EQ (band.frequency, frequencies[i]);
        EXPECT_FLOAT_EQ (band.gainDb, 0.0f);
        EXPECT_FLOAT_EQ (band.q, 1.0f);
        EXPECT_FLOAT_EQ (band.enabled, 1.0f);
    }
    EXPECT_EQ (processor.feedbackEqVersion.load(), 0);

    // Indexed by pitch class with C as 0, so the true entries 0, 2, 4, 5, 7, 9 and 11 are C, D, E,
    // F, G, A and B.
    const bool cMajor[] { true, false, true, false, true, true, false, true, false, true, false, true };
    for (int pc = 0; pc < 12; ++pc)
        EXPECT_EQ (processor.harmScaleToggles[(size_t) pc], cMajor[pc]) << "pitch class " << pc;

    // Engines are numbered from 0, so -1 can't be mistaken for one.
    EXPECT_EQ (processor.lastOpenEngine, -1);
    EXPECT_FLOAT_EQ (processor.uiScale, 1.0f);
    EXPECT_FLOAT_EQ (processor.hostBpm.load(), 120.0f);
    EXPECT_EQ (processor.detectedKey.load(), -1);
    EXPECT_EQ (processor.hoveredEngine, -1);
}

TEST (ProcessorBasics, FreshParameterDefaults)
{
    QuarnelleAudioProcessor processor;
    // Reads the value in the parameter's own range, not 0 to 1, which is why 5.0 can be expected
    // below. An unknown id gives a null pointer, so each id passed in must exist.
    auto raw = [&] (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); };

    for (const char* id : { ParamID::bypassHarmonic, ParamID::syncMode, ParamID::moodDelaySync })
        EXPECT_FLOAT_EQ (raw (id), 1.0f) << id;
    for (const char* id : { ParamID::pingPong, ParamID::diffFreeze, ParamID::bypass, ParamID::moodClockSync,
                            ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture, ParamID::bypassMood })
        EXPECT_FLOAT_EQ (raw (id), 0.0f) << id;

    EXPECT_FLOAT_EQ (raw (ParamID::diffMode), 2.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::chopGrid), 1.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::harmKey), 4.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::harmScale), 1.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::noteDivision), 5.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::driftMode), 1.0f);
}

TEST (ProcessorBasics, StateRoundTripAndForeignBlobs)
{
    QuarnelleAudioProcessor source;
    auto* feedback = source.apvts.getParameter (ParamID::feedback);
    // The setter takes a normalised value, so 77.7 is mapped to 0 to 1 first. That conversion and
    // the way back through text cost some float precision, hence the tolerance below.
    feedback->setValueNotifyingHost (feedback->convertTo0to1 (77.7f));
    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    // This processor was never given 77.7 directly, so finding it here shows that it travelled in
    // the blob.
    QuarnelleAudioProcessor target;
    target.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_NEAR (target.apvts.getRawParameterValue (ParamID::feedback)->load(), 77.7f, 1.0e-4f);
    EXPECT_EQ (target.stateLoadCount.load(), 1);

    // Blobs that are not our state change nothing, not even the restore counter.
    juce::MemoryBlock foreign;
    // The binary header is valid here and only the root tag is wrong, so the refusal has to come
    // from the tag check.
    target.copyXmlToBinary (juce::XmlElement ("SOMETHING_ELSE"), foreign);
    const char garbage[] = "VC2!\xff\xff\xff\x7f not xml";
    target.setStateInformation (foreign.getData(), (int) foreign.getSize());
    target.setStateInformation (garbage, (int) sizeof (garbage));
    target.setStateInformation (nullptr, 0);
    // Three bytes end inside the eight-byte header, before the length field.
    target.setStateInformation (blob.getData(), 3);
    EXPECT_EQ (target.stateLoadCount.load(), 1);
    EXPECT_EQ (target.apvts.state.getType().toString(), "PARAMETERS");
    EXPECT_NEAR (target.apvts.getRawParameterValue (ParamID::feedback)->load(), 77.7f, 1.0e-4f);
}
