/*
 * Presses on a bar of twelve pitch-class cells and checks what reaches the processor. A press
 * flips one scale toggle, sets the resonator key signature to -1 and calls onChange once, while
 * the key and scale parameters keep their values.
 */
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmScaleNoteBar.h"

#include <gtest/gtest.h>

namespace
{
struct ScaleBar : ::testing::Test
{
    // Declared before the bar, which is given its address: members are built in this order and
    // destroyed in reverse, so the processor outlives the bar.
    QuarnelleAudioProcessor processor;
    HarmScaleNoteBar bar { &processor };
    int changes = 0;

    ScaleBar()
    {
        bar.onChange = [this] { ++changes; };
        processor.setHarmonicScaleMask (0, 0); // C major
    }

    void press (int x) { bar.mouseDown (testing_mouse::event (bar, { (float) x, 5.0f }, testing_mouse::left)); }
    float raw (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }
};
} // namespace

TEST_F (ScaleBar, APressTogglesThePitchClassUnderIt)
{
    bar.setBounds (0, 0, 125, 20); // cells of 10 px, 5 px left over on the right
    const float key = raw (ParamID::harmKey), scale = raw (ParamID::harmScale);

    struct Case
    {
        int x, pitchClass;
    };
    // The cell is x / 10 held to 0..11, so 124 in the leftover pixels and 300 beyond the edge both
    // give 11, and -7 gives 0.
    const Case cases[] { { -7, 0 }, { 0, 0 }, { 9, 0 }, { 10, 1 }, { 64, 6 }, { 119, 11 }, { 124, 11 }, { 300, 11 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (bar.cellAtX (c.x), c.pitchClass) << c.x;
        const bool before = processor.harmScaleToggles[(size_t) c.pitchClass];
        // Set again before each press, because the press before it left -1 and a press that did
        // nothing would go unnoticed.
        processor.resonatorKeySignature = 4;
        press (c.x);
        EXPECT_NE ((bool) processor.harmScaleToggles[(size_t) c.pitchClass], before) << c.x;
        EXPECT_EQ (processor.resonatorKeySignature.load(), -1) << c.x;
    }
    EXPECT_EQ (changes, (int) std::size (cases));
    EXPECT_EQ (raw (ParamID::harmKey), key);
    EXPECT_EQ (raw (ParamID::harmScale), scale);
}

TEST_F (ScaleBar, ABarNarrowerThanTwelvePixelsIgnoresPresses)
{
    // Eleven pixels over twelve cells leave less than one whole pixel per cell, so there is no
    // cell to hit.
    bar.setBounds (0, 0, 11, 20);
    EXPECT_EQ (bar.cellAtX (5), -1);
    processor.resonatorKeySignature = 4;
    press (5);
    EXPECT_EQ (processor.resonatorKeySignature.load(), 4);
    EXPECT_TRUE (processor.harmScaleToggles[0]);
    EXPECT_EQ (changes, 0);

    juce::Image image (juce::Image::ARGB, 11, 20, true);
    juce::Graphics g (image);
    // Nothing is compared here; painting at this width only has to complete.
    bar.paint (g);
}
