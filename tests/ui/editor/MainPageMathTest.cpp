/*
 * Checks the arithmetic of the main page without opening a window: card projection and flight,
 * colours, easing, noise, outline walking, label placement and small animations. Layout and colour
 * functions get literal inputs, and their results are compared with worked figures or with a
 * second computation in wider integers. The animation functions change a state struct owned by the
 * test, so stars and ambient state are seeded first and then advanced tick by tick. Their random
 * numbers come from a generator with a fixed seed, so a failing run repeats.
 */
#include "ui/editor/MainPageMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mp = main_page;

TEST (MainPageMath, CardAtRestShowsItsFrontRightAndBottomFaces)
{
    const auto c = mp::projectCard ({ 47, 302, 185, 185 }, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE (c.front);
    EXPECT_TRUE (c.right);
    EXPECT_TRUE (c.bottom);
    EXPECT_FALSE (c.left);
    EXPECT_FALSE (c.top);
    // The square 185 slot projects to a face of about 146 by 216, so the drawn size has to come
    // from faceW and faceH, not from the slot.
    EXPECT_NEAR (c.faceW, 146.0f, 2.0f);
    EXPECT_NEAR (c.faceH, 216.0f, 2.0f);

    // Flat: the projection is the slot itself.
    const auto flat = mp::projectCard ({ 0, 0, 100, 100 }, 3.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ (flat.minX, 0.0f);
    EXPECT_FLOAT_EQ (flat.maxY, 100.0f);

    // The comet walks the face's edges: a quarter of the way round is corner 1.
    EXPECT_EQ (mp::quadPerimeterPoint (c, 0.25f), c.p[1]);
    // Positions wrap by whole turns, so -0.75 is 0.25. Progress is shared out by edge and not by
    // length: with sides of about 146 and 216, no side is a quarter of the outline, yet 0.25 lands
    // exactly on a corner.
    EXPECT_EQ (mp::quadPerimeterPoint (c, -0.75f), c.p[1]);
}

TEST (MainPageMath, CardColourGreysOffEnginesAndFadesWithThePlugIn)
{
    const juce::Colour delay (0xffff6633);
    EXPECT_EQ (mp::cardAccentColour (delay, false, 1.0f), delay);

    const auto grey = mp::cardAccentColour (delay, true, 1.0f);
    const float b = mp::perceivedBrightness (delay);
    // Colours are stored in 8 bits per channel, in steps of about 0.004, so the tolerance of 0.005
    // absorbs the rounding.
    EXPECT_NEAR (grey.getFloatRed(), 0.25f * b, 0.005f);
    EXPECT_EQ (grey.getRed(), grey.getGreen());
    EXPECT_GT (grey.getBlue(), grey.getRed()); // a slightly blue cast

    // A solo of -1 means no engine is soloed. An engine shows as off when it is bypassed or
    // another one is soloed; its own solo does not override its bypass, as the last case shows.
    struct Case { bool bypassed; int engine, solo; bool off; };
    for (const auto& k : { Case { false, 0, -1, false }, Case { true, 0, -1, true }, Case { false, 1, 0, true },
                           Case { false, 0, 0, false }, Case { true, 0, 0, true } })
        EXPECT_EQ (mp::engineShownOff (k.bypassed, k.engine, k.solo), k.off) << k.engine << " solo " << k.solo;

    // The whole-plug-in fade: all the way to a dark grey at 0, halfway at 0.5.
    const auto faded = mp::cardAccentColour (delay, false, 0.0f);
    EXPECT_NEAR (faded.getFloatRed(), 0.22f * b, 0.005f);
    const auto half = mp::cardAccentColour (delay, false, 0.5f);
    EXPECT_NEAR (half.getFloatRed(), 0.5f * (delay.getFloatRed() + faded.getFloatRed()), 0.01f);
}

TEST (MainPageMath, EasingSmoothstepAndTheGenerator)
{
    struct Case { float p, eased; };
    // The curve is 2p² up to the middle and its mirror image after it: 0.25 gives 2 * 0.0625 =
    // 0.125, and 0.75 gives 1 - 0.125 = 0.875.
    for (const auto& k : { Case { 0, 0 }, Case { 0.25f, 0.125f }, Case { 0.5f, 0.5f }, Case { 0.75f, 0.875f }, Case { 1, 1 } })
        EXPECT_FLOAT_EQ (mp::easeInOutQuad (k.p), k.eased) << k.p;
    EXPECT_FLOAT_EQ (mp::smoothstep (0.5f), 0.5f);

    EXPECT_EQ (mp::lcgNext (0), 12345u);
    EXPECT_EQ (mp::lcgNext (12345), (juce::uint32) ((12345ull * 1103515245ull + 12345ull) & 0x7fffffffull));
    // Only the low 31 bits of the input matter, so 0xffffffff acts as -1 and gives 12345 -
    // 1103515245 + 2^31 = 1043980748.
    EXPECT_EQ (mp::lcgNext (0xffffffffu), (juce::uint32) ((0xffffffffull * 1103515245ull + 12345ull) & 0x7fffffffull));
}

TEST (MainPageMath, MoodNoiseAndGlitchesWrapOnAClockThatRanForMonths)
{
    // The reference in 64 bits, cut to 32 as the screen means it.
    auto reference = [] (long long x, long long y, long long frame)
    {
        // At frame 2000000000 the product with 7919 is about 1.6e13, far beyond 32 bits, so the
        // sum is formed in 64 bits and then masked.
        const auto n = (unsigned long long) (x + 137 * y + 7919 * frame) & 0xffffffffull;
        const auto m = (n ^ (n << 13)) & 0xffffffffull;
        // The square of m may wrap at 64 bits and the subtraction may pass below zero. Both are
        // harmless in unsigned arithmetic, because the low 32 bits stay right; the last mask
        // leaves 31 bits, which the division maps into 0 up to but not including 1.
        const auto v = ((m * ((m * m * 15731ull + 789221ull) & 0xffffffffull) - 771171059ull) & 0xffffffffull) & 0x7fffffffull;
        return (double) v / 2147483648.0;
    };

    struct Case { int x, y, frame; };
    for (const auto& k : { Case { 0, 0, 0 }, Case { 3, 9, 1 }, Case { 899, 749, 2000000000 }, Case { 620, 620, 1234567890 } })
    {
        const float v = mp::moodNoise (k.x, k.y, k.frame);
        EXPECT_GE (v, 0.0f);
        EXPECT_LT (v, 1.0f);
        EXPECT_NEAR (v, reference (k.x, k.y, k.frame), 1e-6) << k.frame;
    }

    EXPECT_TRUE (mp::moodGlitchLineShows (0));
    EXPECT_FALSE (mp::moodGlitchLineShows (1));
    EXPECT_TRUE (mp::moodGlitchLineShows (25));
    const int row = mp::moodGlitchLineRow (2000000000, 620);
    // The remainder of a negative int is never positive in C++, so a hash that wrapped below zero
    // could give a row above the screen.
    EXPECT_GE (row, 0);
    EXPECT_LT (row, 620);
    EXPECT_LE (mp::moodTearCode (2000000000), 0x7fffffffu);

    EXPECT_FALSE (mp::isFullMoodScreen (399));
    EXPECT_TRUE (mp::isFullMoodScreen (400));
}

TEST (MainPageMath, RoundedFramePointWalksTheOutlineClockwise)
{
    const juce::Rectangle<float> box (0, 0, 100, 50);
    // The straight runs are 100 - 28 = 72 and 50 - 28 = 22, and each corner arc is about 21.99, so
    // one lap is about 276. The walk starts at (14, 0), where the top edge begins.
    const float r = 14.0f, arc = juce::MathConstants<float>::halfPi * r, perimeter = 2 * 72 + 2 * 22 + 4 * arc;

    struct Case { float u; juce::Point<float> at; };
    // Halfway round a corner the point lies r * sqrt(0.5), about 9.9, from the arc's centre on
    // both axes: from (86, 14) to about (95.9, 4.1).
    const float s = r * std::sqrt (0.5f);
    for (const auto& k : { Case { 0, { 14, 0 } }, Case { 72 / perimeter, { 86, 0 } },
                           Case { (72 + arc * 0.5f) / perimeter, { 86 + s, 14 - s } }, Case { (72 + arc) / perimeter, { 100, 14 } },
                           Case { (144 + 22 + 2 * arc) / perimeter, { 14, 50 } }, Case { 1, { 14, 0 } }, Case { -1 + 72 / perimeter, { 86, 0 } } })
    {
        const auto p = mp::roundedFramePoint (box, r, k.u);
        EXPECT_NEAR (p.x, k.at.x, 0.01f) << k.u;
        EXPECT_NEAR (p.y, k.at.y, 0.01f) << k.u;
    }
}

TEST (MainPageMath, LogoLettersTakeTheColoursOfTheEnginesThatAreOn)
{
    const auto none = mp::letterColours (0);
    ASSERT_EQ (none.size(), 2u);
    EXPECT_EQ (mp::letterGradientAt (none, 0.0f), juce::Colour (0xfff6f4ff));
    EXPECT_GE (mp::letterGradientAt (none, 1.0f).getRed(), 254);

    const auto harmonicOnly = mp::letterColours (1 << 3);
    for (float p : { 0.0f, 0.4f, 1.0f })
        EXPECT_EQ (mp::letterGradientAt (harmonicOnly, p), juce::Colour (0xff6666ff));

    const auto all = mp::letterColours (0x1f);
    ASSERT_EQ (all.size(), 5u);
    EXPECT_EQ (mp::letterGradientAt (all, 0.0f), juce::Colour (0xffff6633));
    // Five colours have four gaps, so each quarter of the gradient lands on the next colour.
    EXPECT_EQ (mp::letterGradientAt (all, 0.25f), juce::Colour (0xffff2288)); // texture, second in the logo's order
    EXPECT_EQ (mp::letterGradientAt (all, 2.0f), mp::letterGradientAt (all, 0.999f));

    // Bits follow the logo's order (delay, texture, diffusion, harmonic, mood), not the engine index.
    EXPECT_EQ (mp::logoEngineMask ({ false, true, false, true, true }), 0b00011);

    struct Glow { float z; int tight, wide; };
    // The radii stop growing at a high z: from 0 to 1 the tight one gains 3, but from 1 to 10 only
    // 1 more.
    for (const auto& k : { Glow { 0.0f, 3, 12 }, Glow { 1.0f, 6, 22 }, Glow { 10.0f, 7, 26 } })
    {
        EXPECT_EQ (mp::tightGlowRadius (k.z), k.tight) << k.z;
        EXPECT_EQ (mp::wideGlowRadius (k.z), k.wide) << k.z;
    }
}

TEST (MainPageMath, BypassVisualsReportTheirFirstTickAndAPowerUp)
{
    // One state runs through the whole test and each block starts where the last one ended, so the
    // blocks cannot be reordered.
    LogoState logo;
    EXPECT_TRUE (mp::updateBypassVisuals (logo, false, 0x1f)); // the mask starts unknown
    EXPECT_FALSE (mp::updateBypassVisuals (logo, false, 0x1f));
    EXPECT_TRUE (mp::updateBypassVisuals (logo, false, 0x1e));

    for (int i = 0; i < 60; ++i)
        mp::updateBypassVisuals (logo, true, 0x1e);
    EXPECT_LT (logo.activeGlow, 0.001f);
    // Once the glow has died away under an unchanged mask, a tick reports no change.
    EXPECT_FALSE (mp::updateBypassVisuals (logo, true, 0x1e));

    EXPECT_TRUE (mp::updateBypassVisuals (logo, false, 0x1e));
    EXPECT_GT (logo.powerUpFlash, 0.0f);
    EXPECT_LT (logo.logoReveal, 1.0f);
    for (int i = 0; i < 60; ++i)
        mp::updateBypassVisuals (logo, false, 0x1e);
    // Exact equality is meant: both values must arrive at their ends within 60 ticks, not merely
    // approach them.
    EXPECT_EQ (logo.powerUpFlash, 0.0f);
    EXPECT_EQ (logo.logoReveal, 1.0f);
}

TEST (MainPageMath, ChromeRectanglesAndTheTabLabel)
{
    EXPECT_EQ (mp::prevArrowRect(), juce::Rectangle<int> (10, 343, 46, 64));
    EXPECT_EQ (mp::nextArrowRect(), juce::Rectangle<int> (844, 343, 46, 64));
    EXPECT_EQ (mp::engineTabRect (0), juce::Rectangle<int> (23, 19, 23, 30));
    // Tabs sit edge to edge, 23 apart and 23 wide: 23 + 4 * 23 = 115.
    EXPECT_EQ (mp::engineTabRect (4), juce::Rectangle<int> (115, 19, 23, 30));

    int width = 0;
    // The label is the text plus 10, at least 56 wide, and centred on its tab. Tab 0 has its
    // centre at 34, and 34 - 65 = -31 is pushed in to the margin of 4.
    EXPECT_EQ (mp::hoverLabelX (0, 120.0f, 900, width), 4);
    EXPECT_EQ (width, 130);
    EXPECT_EQ (mp::hoverLabelX (2, 10.0f, 900, width), 80 - 28);
    EXPECT_EQ (width, 56);
    // A label of 310 cannot fit in 200, so the left margin wins over the right edge.
    EXPECT_EQ (mp::hoverLabelX (4, 300.0f, 200, width), 4);

    EXPECT_FALSE (mp::hintLinesShown (251));
    EXPECT_TRUE (mp::hintLinesShown (252));

    struct Rain { int width, columns; };
    for (const auto& k : { Rain { 5, 1 }, Rain { 100, 10 }, Rain { 146, 12 }, Rain { 620, 12 } })
        EXPECT_EQ (mp::rainColumnsDrawn (k.width), k.columns) << k.width;
}

TEST (MainPageMath, ShootingStarsStartAtLeast41TicksApart)
{
    BackdropAnimation sky;
    juce::Random random (7);
    mp::seedStars (sky, random);

    // Starting far in the past lets the first star pass the gap check whatever tick it appears on.
    int last = -1000, spawns = 0;
    for (int tick = 0; tick < 20000; ++tick)
    {
        mp::advanceStars (sky, random);
        if (sky.shootingStarCounter == 0)
        {
            EXPECT_GE (tick - last, 41);
            last = tick;
            ++spawns;
        }
        for (const auto& s : sky.shootingStars)
            EXPECT_TRUE (! s.active || s.age <= s.life);
    }
    // Without this, a sky that never started a star would pass the loop with nothing checked. It
    // asks for an average gap under 200 ticks.
    EXPECT_GT (spawns, 100);
}

TEST (MainPageMath, AmbientRainAndFloatersStayInTheirBox)
{
    AmbientState a;
    juce::Random random (3);
    mp::seedAmbient (a, random);
    for (const auto& f : a.floaters)
        EXPECT_TRUE (f.size >= 20 && f.size < 60 && f.speed >= 0.03f);

    for (int tick = 0; tick < 5000; ++tick)
    {
        mp::advanceAmbient (a, random);
        // ASSERT leaves the test at the first bad tick, where EXPECT would repeat the failure for
        // thousands more.
        ASSERT_GE (a.phase, 0.0f);
        ASSERT_LE (a.phase, 1.0f);
        for (const auto& head : a.rainHeads)
            ASSERT_TRUE (head.y >= -10.0f && head.y <= 210.0f + 1.2f * 6.0f);
        for (const auto& f : a.floaters)
            ASSERT_TRUE (f.x >= -31.0f && f.x <= 231.0f && f.y >= -31.0f && f.y <= 231.0f);
    }
}

TEST (MainPageMath, CardFlightTurnsOverInItsLastHalf)
{
    const juce::Rectangle<float> card (357, 302, 185, 185), box (140, 65, 620, 620);

    const auto start = mp::flightGeometry (0.0f, true, false, card, box);
    EXPECT_NEAR (start.width, 185.0f * 1.16f, 0.01f); // the bulge
    EXPECT_FLOAT_EQ (start.lift, 1.0f);
    EXPECT_FALSE (start.flipped);

    const auto end = mp::flightGeometry (1.0f, true, false, card, box);
    EXPECT_FLOAT_EQ (end.width, 620.0f);
    EXPECT_FLOAT_EQ (end.cx, 450.0f);
    EXPECT_TRUE (end.flipped);

    // Lift lasts 8 % of the eased flight opening, 20 % closing (where it settles with a smoothstep).
    struct Lift { float eased; bool closing; bool lifted; };
    // The cases sit just either side of the two limits, 0.08 opening and 0.20 closing, which apply
    // to the eased value and not to the raw zoom.
    for (const auto& k : { Lift { 0.07f, false, true }, Lift { 0.09f, false, false }, Lift { 0.19f, true, true }, Lift { 0.21f, true, false } })
    {
        // The zoom whose easing gives this eased value.
        const float p = k.eased < 0.5f ? std::sqrt (k.eased / 2.0f) : 1.0f - std::sqrt ((1.0f - k.eased) / 2.0f);
        const auto f = mp::flightGeometry (p, ! k.closing, k.closing, card, box);
        EXPECT_EQ (f.lift > 0.0f, k.lifted) << k.eased << (k.closing ? " closing" : " opening");
    }
    // Zoom sqrt(0.05) eases to 2 * 0.05 = 0.1, halfway through the closing range of 0.2, so the
    // lift is smoothstep(0.5) = 0.5.
    const auto settling = mp::flightGeometry (std::sqrt (0.05f), false, true, card, box);
    EXPECT_NEAR (settling.lift, mp::smoothstep (0.5f), 1e-4f);

    // 25 ticks of 0.04: once the turn passes a quarter (tick 11) the card shows its back to the end.
    for (int tick = 1; tick <= 25; ++tick)
        EXPECT_EQ (mp::flightGeometry (0.04f * (float) tick, true, false, card, box).flipped, tick >= 11) << tick;
    // The turn follows the eased value too: tick 10 is zoom 0.40, eased to 0.32, and still shows
    // the front; tick 11 is 0.44, eased to about 0.387, and shows the back.
    EXPECT_TRUE (mp::flightGeometry (0.9f, true, false, card, box).flipped);
    EXPECT_FALSE (mp::flightGeometry (0.3f, true, false, card, box).flipped);
}
