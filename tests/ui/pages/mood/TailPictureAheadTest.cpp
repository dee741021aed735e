#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/SamePixels.h"
#include "ui/pages/mood/MoodTailCtls.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// What a window at this scale shows of the control over a background of its own.
juce::Image paintedAt (juce::Component& c, float scale)
{
    juce::Image window (juce::Image::RGB, juce::roundToInt ((float) c.getWidth() * scale), juce::roundToInt ((float) c.getHeight() * scale),
                        false, juce::SoftwareImageType());
    juce::Graphics g (window);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setGradientFill ({ juce::Colour (0xff203050), 0.0f, 0.0f, juce::Colour (0xff80a0c0), (float) c.getWidth(), (float) c.getHeight(), false });
    g.fillAll();
    c.paintEntireComponent (g, false);
    return window;
}

struct TailCase
{
    const char* name;
    bool amount;
    float wetMode;
};
} // namespace

// A tail picture drawn on the worker for the next frame is laid at that frame and shows what one drawn
// in place at that clock shows; a picture for a value the worker did not draw is drawn in place.
TEST (TailPictureAhead, APictureDrawnAheadShowsWhatOneDrawnInPlaceShows)
{
    const TailCase cases[] { { "time, reverb", false, 0.0f }, { "time, delay", false, 1.0f }, { "time, pitch", false, 2.0f },
                             { "amount, reverb", true, 0.0f }, { "amount, delay", true, 1.0f }, { "amount, pitch", true, 2.0f } };
    for (const auto& c : cases)
        for (const float scale : { 1.0f, 1.5f })
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (scale));
            editor_harness::EditorHarness h;
            auto& p = h.processor();
            auto* wet = p.apvts.getParameter (ParamID::moodWetMode);
            wet->setValueNotifyingHost (wet->convertTo0to1 (c.wetMode));
            const auto make = [&]
            {
                std::unique_ptr<MoodTailCtl> ctl;
                if (c.amount)
                    ctl = std::make_unique<MoodTailAmtCtl> (&p);
                else
                    ctl = std::make_unique<MoodTailTimeCtl> (&p);
                h.editor().addAndMakeVisible (*ctl);
                ctl->setBounds (0, 0, 110, 100);
                return ctl;
            };
            auto ahead = make(), inPlace = make();
            ahead->aheadOffWindow = true;
            inPlace->useAheadThread = false;
            const auto workerDone = [&]
            {
                // Released once the paint is over.
                editor_harness::dispatchPendingMessages();
                ahead->pictureAhead().waitUntilIdle();
            };

            const auto first = paintedAt (*ahead, scale);
            ASSERT_TRUE (ahead->pictureAhead().isThreaded());
            EXPECT_TRUE (sameImagePixels (first, paintedAt (*inPlace, scale)));
            EXPECT_EQ (ahead->pictureAhead().drawnHere, 1);

            for (int frame = 0; frame < 3; ++frame)
            {
                SCOPED_TRACE (frame);
                workerDone();
                h.tick();
                const auto laid = paintedAt (*ahead, scale);
                EXPECT_EQ (ahead->pictureAhead().drawnHere, 1);
                EXPECT_TRUE (sameImagePixels (laid, paintedAt (*inPlace, scale)));
            }

            workerDone();
            ahead->setDisplayValue (ahead->getDisplayValue() < 50.0f ? 80.0f : 20.0f);
            h.tick();
            const auto moved = paintedAt (*ahead, scale);
            EXPECT_EQ (ahead->pictureAhead().drawnHere, 2);
            EXPECT_TRUE (sameImagePixels (moved, paintedAt (*inPlace, scale)));
        }
}

// Hidden, the control lets its thread go; a paint in place after that draws there.
TEST (TailPictureAhead, AHiddenControlLetsItsThreadGo)
{
    editor_harness::EditorHarness h;
    MoodTailTimeCtl ctl (&h.processor());
    h.editor().addAndMakeVisible (ctl);
    ctl.setBounds (0, 0, 110, 100);
    ctl.aheadOffWindow = true;
    paintedAt (ctl, 1.0f);
    EXPECT_TRUE (ctl.pictureAhead().isThreaded());
    ctl.setVisible (false);
    EXPECT_FALSE (ctl.pictureAhead().isThreaded());
    ctl.setVisible (true);
    ctl.useAheadThread = false;
    h.tick();
    paintedAt (ctl, 1.0f);
    EXPECT_FALSE (ctl.pictureAhead().isThreaded());
    EXPECT_EQ (ctl.pictureAhead().drawnHere, 2);
}
