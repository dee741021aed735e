/*
 * Checks the drawing helpers, mainly by painting into small transparent images and examining the
 * pixels. paintInto starts from an empty image, so a pixel with alpha above zero was put there by
 * the drawing under test, and paintedPixels counts such pixels. Noise and font sizes are compared
 * as numbers instead. The time is passed in as a fixed value wherever two pictures have to match,
 * because it decides how the lines shiver.
 */
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/SamePixels.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The image is cleared to transparent on creation; paintedPixels and the bounds checks rely on
// that.
juce::Image paintInto (const std::function<void (juce::Graphics&)>& draw, int w = 100, int h = 40)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

// Even the faintest alpha counts, so glow and soft edges are included as well as the line itself.
int paintedPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}

// Spreads the points evenly from x 10 to x 90, so 12 points lie about 7.3 px apart. The jmax keeps
// a single point from dividing by zero and leaves it at x 10; a count of 0 gives an empty list.
std::vector<juce::Point<float>> across (int count, float y = 20.0f)
{
    std::vector<juce::Point<float>> points;
    for (int i = 0; i < count; ++i)
        points.push_back ({ 10.0f + 80.0f * (float) i / (float) juce::jmax (1, count - 1), y });
    return points;
}

const juce::Colour pale { 0xffeaf6ff };
} // namespace

TEST (HoloDrawing, ValueNoiseIsTheHashAtWholeNumbersAndEasesBetween)
{
    struct Case
    {
        float x, expected;
    };
    // Between whole numbers the blend follows f * f * (3 - 2 * f): a fraction of 0.25 gives 0.0625
    // * 2.5 = 0.15625, and 0.5 gives exactly half. The case at -0.5 must use the neighbours -1 and
    // 0, which takes rounding down and not towards zero.
    const Case cases[] { { 0.0f, holoHash (0.0f) },
                         { 3.0f, holoHash (3.0f) },
                         { -2.0f, holoHash (-2.0f) },
                         { 3.5f, 0.5f * (holoHash (3.0f) + holoHash (4.0f)) },
                         { 3.25f, holoHash (3.0f) + (holoHash (4.0f) - holoHash (3.0f)) * 0.15625f },
                         { -0.5f, 0.5f * (holoHash (-1.0f) + holoHash (0.0f)) } };
    for (const auto& c : cases)
        EXPECT_NEAR (valueNoise1D (c.x), c.expected, 1.0e-6f) << c.x;

    // The step of 0.37 visits many different fractions on both sides of zero. The thresholds used
    // for gaps in lines depend on this range of 0 to 1.
    for (float x = -50.0f; x < 50.0f; x += 0.37f)
    {
        const auto v = valueNoise1D (x);
        ASSERT_GE (v, 0.0f) << x;
        ASSERT_LE (v, 1.0f) << x;
    }
}

TEST (HoloDrawing, PolylinesDrawOnlyWhatTheirPointsAndGapsKeep)
{
    // The time is held at 1.25, so two of these pictures differ just by the argument being tested.
    // The gap value is a threshold for keeping points: -0.1 drops them all and 1 keeps them all.
    const auto line = [] (std::vector<juce::Point<float>> points, float gap, float intensity = 1.0f, float ghost = 1.6f)
    {
        return paintInto ([=] (juce::Graphics& g)
                          { drawHoloPolyline (g, points, 1.25f, pale, intensity, 1.5f, 3.0f, ghost, gap, 1.8f); });
    };

    EXPECT_EQ (paintedPixels (line ({}, 1.0f)), 0);
    // A lone point has no segment to draw.
    EXPECT_EQ (paintedPixels (line (across (1), 1.0f)), 0);
    EXPECT_EQ (paintedPixels (line (across (12), -0.1f)), 0); // every point dropped
    EXPECT_EQ (paintedPixels (line (across (12), 1.0f, -1.0f)), 0);

    // Threshold 1 keeps every point: the line runs unbroken from end to end.
    const auto whole = line (across (12), 1.0f);
    // Checks column by column, 2 px in from the ends at 10 and 90, so a single missing segment
    // fails the test. The row is left free because of the jitter.
    for (int x = 12; x <= 88; ++x)
    {
        bool painted = false;
        for (int y = 0; y < 40; ++y)
            painted = painted || whole.getPixelAt (x, y).getAlpha() > 0;
        ASSERT_TRUE (painted) << x;
    }

    // Above 1 the intensity is 1.
    EXPECT_TRUE (sameImagePixels (line (across (12), 1.0f, 2.0f), whole));
    // Without a ghost only the main pass: less ink.
    EXPECT_LT (paintedPixels (line (across (12), 1.0f, 1.0f, 0.0f)), paintedPixels (whole));
}

TEST (HoloDrawing, JitterMovesPointsByAtMostHalfOfIt)
{
    // A hairline at y 20 with jitter 8 stays within 4 px (plus its own width) of where it was drawn.
    const auto image = paintInto ([] (juce::Graphics& g)
                                  { drawHoloPolyline (g, across (40), 7.0f, pale, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 8.0f); });
    // The limits start crossed over: if nothing were painted, highest - lowest would be -41 and
    // the last check would fail.
    int lowest = 40, highest = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                lowest = juce::jmin (lowest, y);
                highest = juce::jmax (highest, y);
            }
    EXPECT_GE (lowest, 20 - 4 - 2);
    EXPECT_LE (highest, 20 + 4 + 1);
    EXPECT_GT (highest - lowest, 3); // it does shiver
}

TEST (HoloDrawing, LinesOfZeroAndOneStep)
{
    // Steps are segments, so 1 step means two points, and -1 or 0 cannot make a segment.
    const auto line = [] (int steps)
    {
        return paintInto ([steps] (juce::Graphics& g)
                          { drawHoloLine (g, 10, 20, 90, 20, 0.5f, pale, 1.0f, 1.4f, 2.0f, 0.0f, steps, 1.1f, 1.0f); });
    };
    EXPECT_EQ (paintedPixels (line (-1)), 0);
    EXPECT_EQ (paintedPixels (line (0)), 0); // one point
    const auto one = line (1);
    // The middle is far from both end points, so ink here shows that they were joined.
    EXPECT_GT (one.getPixelAt (50, 20).getAlpha(), 0);
    // The line is 80 px long; more pixels than that means it covers more than a single row.
    EXPECT_GT (paintedPixels (one), 80);
}

TEST (HoloDrawing, ShrunkTextNeverGrowsNorGoesBelowItsMinimum)
{
    // Kept for the whole test, since the widths below are measured with the theme font.
    ThemeTypefaces::Holder fonts;
    struct Case
    {
        const char* text;
        float boxWidth, size, minimum;
    };
    // The cases cover a roomy box, a tight one, a box of 1 px that no size can fit, an empty text,
    // and a minimum just below the starting size.
    const Case cases[] { { "SHAPE", 200.0f, 8.8f, 5.0f },      { "DIRECTION", 20.0f, 8.8f, 5.0f },
                         { "DIRECTION", 1.0f, 8.8f, 5.0f },    { "507 ms", 40.0f, 9.6f, 5.0f },
                         { "", 10.0f, 9.6f, 5.0f },            { "GRAINS OVERLAP 12x", 60.0f, 12.0f, 11.0f } };
    for (const auto& c : cases)
    {
        const auto size = shrunkFontSize (c.text, c.boxWidth, c.size, c.minimum);
        EXPECT_LE (size, c.size) << c.text;
        EXPECT_GE (size, c.minimum) << c.text;
        // The width at full size decides what to expect: text that already fits must keep its size
        // exactly.
        const auto natural = getThemeFont (c.size, true).getStringWidthFloat (c.text);
        if (natural <= c.boxWidth)
        {
            EXPECT_EQ (size, c.size) << c.text;
        }
        else if (size > c.minimum)
        {
            // Checked just above the minimum, because at the minimum the text may overflow its
            // box. The slack of 5% allows 42 px in a box of 40 px, as text width need not scale
            // exactly with font size.
            EXPECT_LE (getThemeFont (size, true).getStringWidthFloat (c.text), c.boxWidth * 1.05f) << c.text;
        }
    }
}

TEST (HoloDrawing, AFrozenClockGivesTheSamePixels)
{
    QuarnelleAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> base (processor.createEditor());
    auto* editor = dynamic_cast<QuarnelleAudioProcessorEditor*> (base.get());
    ASSERT_NE (editor, nullptr);
    // The gesture helpers receive the editor and no time, so they depend on this frozen clock; the
    // other helpers are given the same 41.3 as an argument.
    editor->clockFreeze.frozen = true;
    editor->clockFreeze.frozenSeconds = 41.3;

    const auto everything = [editor] (juce::Graphics& g)
    {
        const auto t = 41.3f;
        drawHoloEllipse (g, 50, 20, 30, 12, t, pale, 0.9f, 1.3f, 5.0f);
        drawHoloLine (g, 5, 35, 95, 5, t, pale, 0.8f, 1.1f, 3.0f, 1.6f, 8, 0.88f, 1.8f);
        drawSparkle (g, 30, 20, t, 1.0f, pale);
        drawScanlineNoise (g, { 0, 0, 100, 40 }, t);
        g.setColour (pale);
        drawTextShrunkToFit (g, "DIRECTION", { 2, 3, 40, 12 }, juce::Justification::centred, 8.8f, 5.0f);
        drawGestureDot (*editor, g, 80, 20, 2.4f);
        drawGestureFrame (*editor, g, { 4, 4, 92, 32 }, 5.0f, 1.0f);
    };
    const auto first = paintInto (everything);
    // Lets real time pass between the two pictures, so that a helper reading the running clock
    // would have a chance to show it.
    juce::Thread::sleep (30);
    EXPECT_TRUE (sameImagePixels (first, paintInto (everything)));
    // Two empty images would also be equal, so a minimum amount of ink is required.
    EXPECT_GT (paintedPixels (first), 500);

    // The processor is told while the editor still exists; base deletes it afterwards, and the
    // processor, declared earlier, goes last.
    processor.editorBeingDeleted (editor);
}
