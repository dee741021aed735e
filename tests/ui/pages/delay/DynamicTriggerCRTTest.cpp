/*
 * Drives a DynamicTriggerCRT by hand, painting it into an image and passing it made-up mouse
 * events, then reads its state back through getters. Each test calls paint, the mouse handlers and
 * tick itself, in the order it wants. The first test covers a component with no size, the second
 * the limits on what a drag or a tick can set.
 */
#include "helpers/SyntheticMouse.h"
#include "ui/pages/delay/DynamicTriggerCRT.h"

#include <gtest/gtest.h>

namespace
{
juce::Image paintTrigger (DynamicTriggerCRT& crt)
{
    // A component starts out 0 by 0, so each side is raised to 1 to leave a pixel to read. The
    // image starts cleared, so alpha 0 means nothing was drawn there.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, crt.getWidth()), juce::jmax (1, crt.getHeight()), true);
    juce::Graphics g (image);
    crt.paint (g);
    return image;
}
} // namespace

TEST (DynamicTriggerCRT, EmptyDisplayDrawsAndTakesNothing)
{
    DynamicTriggerCRT crt;
    const auto image = paintTrigger (crt);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

    crt.mouseDown (testing_mouse::event (crt, { 0, 0 }, testing_mouse::left));
    crt.mouseDrag (testing_mouse::event (crt, { 0, 50 }, testing_mouse::left));
    crt.mouseUp (testing_mouse::event (crt, { 0, 50 }));
    crt.mouseDoubleClick (testing_mouse::event (crt, { 0, 0 }));
    EXPECT_FLOAT_EQ (crt.getThreshold(), 0.45f);
    EXPECT_FLOAT_EQ (crt.getMix(), 0.3f);
    EXPECT_FALSE (crt.isShowingEnvelope());
}

TEST (DynamicTriggerCRT, MixDragFollowsTheDistanceFromThePress)
{
    DynamicTriggerCRT crt;
    crt.setSize (200, 200);
    paintTrigger (crt);

    // Well below the threshold line (at about y 113): a mix drag.
    const juce::Point<float> press (60, 150);
    crt.mouseDown (testing_mouse::event (crt, press, testing_mouse::left));
    // The same position is sent 20 times. Ten pixels down takes the mix from 0.3 to 0.29 once;
    // adding up the events would end near 0.1.
    for (int i = 0; i < 20; ++i)
        crt.mouseDrag (testing_mouse::event (crt, press.translated (0, 10), testing_mouse::left));
    EXPECT_NEAR (crt.getMix(), 0.29f, 1.0e-5f);
    crt.mouseDrag (testing_mouse::event (crt, press.translated (0, -5000), testing_mouse::left));
    EXPECT_FLOAT_EQ (crt.getMix(), 1.0f);
    crt.mouseUp (testing_mouse::event (crt, press));

    // Double-click in the inset box switches to the envelope, whose attack handle stops at 0.9.
    crt.mouseDoubleClick (testing_mouse::event (crt, { 175, 160 }));
    ASSERT_TRUE (crt.isShowingEnvelope());
    paintTrigger (crt);
    const auto layout = triggerLayout (200, 200);
    const float attackX = layout.envelopeStart() + 0.3f * (layout.envelopeRight - layout.envelopeStart()) * 0.2f;
    const juce::Point<float> handle (attackX, layout.y + 0.22f * layout.h);
    crt.mouseDown (testing_mouse::event (crt, handle, testing_mouse::left));
    // 500 px is more than the component's whole width, so only the handle's own limit can stop it.
    crt.mouseDrag (testing_mouse::event (crt, handle.translated (500, 0), testing_mouse::left));
    EXPECT_FLOAT_EQ (crt.getShares().attack, 0.9f);

    for (int i = 0; i < 5; ++i)
        crt.tick();
    for (float level : crt.getActivity().target)
    {
        EXPECT_GE (level, 0.01f);
        EXPECT_LE (level, 0.92f);
    }
}
