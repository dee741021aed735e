#include "ui/pages/texture/TerminalPictureAhead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Wide and tall enough for the preset bar and MIX.
constexpr int jobW = 620, jobH = 140;

// A job whose shapes depend on n, with a header and a text layer of its own.
TerminalPictureAhead::Job makeJob (TerminalPictureAhead& ahead, int n)
{
    auto job = ahead.spareJob (jobW, jobH);
    job.header = juce::Image (juce::Image::ARGB, jobW, jobH, true);
    {
        juce::Graphics g (job.header);
        g.setColour (juce::Colour (0xffffb9e2));
        g.drawHorizontalLine (2, 0.0f, (float) jobW);
    }
    job.texts.clear (job.texts.getBounds());
    {
        juce::Graphics g (job.texts);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.fillRect (30, 20, 6, 6);
    }
    // MIX's bar lit to 10 n %.
    job.shapes.mix = 10.0f * (float) n;
    return job;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < jobH; ++y)
        for (int x = 0; x < jobW; ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                return false;
    return true;
}
} // namespace

// The worker's picture is the one the paint would have drawn, shown only once finished and of the size
// asked for; forgetting it makes the next paint draw afresh.
TEST (TerminalPictureAhead, TheWorkersPictureIsThePaintsPicture)
{
    TerminalPictureAhead inlineAhead;
    inlineAhead.drawAndShow (makeJob (inlineAhead, 7));
    ASSERT_NE (inlineAhead.shownPicture (jobW, jobH), nullptr);
    EXPECT_EQ (inlineAhead.shownPicture (jobW + 1, jobH), nullptr);
    const auto expected = inlineAhead.shownPicture (jobW, jobH)->createCopy();

    TerminalPictureAhead ahead;
    ahead.setThreaded (true);
    ahead.drawAndShow (makeJob (ahead, 0));
    ASSERT_TRUE (ahead.isFree());
    ahead.submit (makeJob (ahead, 7));
    EXPECT_FALSE (ahead.isFree());
    // Not started: nothing new to show.
    ahead.collect (jobW, jobH);
    EXPECT_FALSE (samePixels (*ahead.shownPicture (jobW, jobH), expected));

    ahead.start();
    for (int i = 0; i < 2000 && ! ahead.isFree(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    ahead.collect (jobW, jobH);
    ASSERT_NE (ahead.shownPicture (jobW, jobH), nullptr);
    EXPECT_TRUE (samePixels (*ahead.shownPicture (jobW, jobH), expected));

    ahead.forget();
    EXPECT_EQ (ahead.shownPicture (jobW, jobH), nullptr);
}
