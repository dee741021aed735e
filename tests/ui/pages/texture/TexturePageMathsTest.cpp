/*
 * Checks the arithmetic behind the texture page without opening the page: the value texts and how
 * typed text is read back, the hit areas and reel speeds, and the figures used to draw the stage
 * cards. Inputs go straight into free functions, and the results are compared with fixed numbers
 * or limits. The tests share no state, so they can run in any order. Many expected figures are
 * pixel positions or ends of ranges, so a change of layout or range has to be made here as well.
 */
#include "ui/pages/texture/TerminalDrawing.h"
#include "ui/pages/texture/TerminalLayout.h"
#include "ui/pages/texture/TextureStageCards.h"
#include "ui/pages/texture/TextureTexts.h"
#include "ui/kit/Juce7Compat.h"

#include <gtest/gtest.h>

namespace tt = texture_texts;
namespace tl = texture_layout;

TEST (TextureTexts, RatePitchPercentAndOutput)
{
    EXPECT_EQ (tt::rateText (0.0f), "0.10HZ");
    EXPECT_EQ (tt::rateText (100.0f), "8.0HZ");
    EXPECT_EQ (tt::rateText (-20.0f), "0.10HZ");
    EXPECT_EQ (tt::pitchText (0.0f), "0 ST");
    // Pitch spreads seven semitones downwards over 0 to 100, so one semitone is 100 / 7 percent
    // and 300 / 7 reads as -3.
    EXPECT_EQ (tt::pitchText (300.0f / 7.0f), "-3 ST");
    EXPECT_EQ (tt::pitchText (100.0f), "-7 ST");
    EXPECT_EQ (tt::formatPercent (10.4f), "10%");
    EXPECT_EQ (tt::formatPercent (140.0f), "100%");

    // A peak of 0.1 is 20 * log10 (0.1) = -20 dB, and peaks above 1 stay at 0.0. At the quiet end
    // 0.0006 works out near -64.4 dB but shows -60.0, while 0.0005 already shows -INF.
    const struct
    {
        float peak;
        const char* text;
    } outs[] { { 0.0f, "-INF" }, { 0.0005f, "-INF" }, { 0.1f, "-20.0" }, { 1.0f, "0.0" }, { 3.0f, "0.0" }, { 0.0006f, "-60.0" } };
    for (const auto& o : outs)
        EXPECT_EQ (tt::outText (o.peak), o.text) << o.peak;
}

TEST (TextureTexts, TypedValues)
{
    // Reading stops where the number ends, so "7e", an exponent without digits, still counts as 7.
    // A number too large for a float, such as 1e999, ends at 100 just as 150 does.
    const struct
    {
        const char* text;
        float percent;
    } cases[] { { "42 %", 42.0f }, { " 42% ", 42.0f }, { "150", 100.0f }, { "-5", 0.0f }, { "abc", 0.0f }, { "2.5e1", 25.0f },
                { "7e", 7.0f }, { "1e999", 100.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (tt::parsePercentText (c.text), c.percent) << c.text;

    // Text without a number gives an empty result here, not 0, so a caller can tell it from a
    // typed 0.
    EXPECT_FALSE (tt::leadingNumber ("abc"));
    EXPECT_FALSE (tt::leadingNumber ("-."));
    EXPECT_FALSE (tt::pitchPercentFromText (""));
    EXPECT_NEAR (*tt::pitchPercentFromText ("-3"), 300.0f / 7.0f, 1e-4f);
    // The minus sign may be left out: 3 and -3 mean the same shift. 12 is past the seven semitones
    // and ends at 100.
    EXPECT_NEAR (*tt::pitchPercentFromText ("3 ST"), 300.0f / 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ (*tt::pitchPercentFromText ("12"), 100.0f);
}

TEST (TextureTexts, LongNamesEndInDotsWithinTheWidth)
{
    const auto font = terminal_drawing::terminalTextFont (12.0f, true);
    const juce::String longName ("A Very Long Texture Preset Name Indeed");
    const auto fitted = tt::fitName (longName, font, 164.0f);
    EXPECT_TRUE (fitted.endsWith ("...")) << fitted;
    EXPECT_LE (compat::stringWidth (font, fitted), 164.0f);
    EXPECT_TRUE (longName.startsWith (fitted.dropLastCharacters (3)));
    EXPECT_EQ (tt::fitName ("Short", font, 164.0f), "Short");
    // At least one letter stays in front of the dots, even if the result is then wider than the
    // space given.
    EXPECT_EQ (tt::fitName ("WW", font, 4.0f), "W...");
}

TEST (TextureLayout, ReelsHeadsAndRecOutline)
{
    // (158, 290) lies 59 pixels from (99, 290) and still hits the reel; (99, 350) lies 60 away and
    // misses. The head stack is half-open: 216 and 221 are its last column and row.
    const struct
    {
        juce::Point<int> p;
        int reel;
    } hits[] { { { 99, 290 }, tl::leftReel },   { { 158, 290 }, tl::leftReel },  { { 99, 350 }, tl::noReel },  { { 255, 231 }, tl::rightReel },
               { { 149, 184 }, tl::headStack }, { { 216, 221 }, tl::headStack }, { { 217, 221 }, tl::noReel }, { { 149, 222 }, tl::noReel } };
    for (const auto& h : hits)
        EXPECT_EQ (tl::reelAt (h.p), h.reel) << h.p.toString();

    EXPECT_FLOAT_EQ (tl::reelSpeed (tl::leftReel, 0.0f), 0.25f);
    // The right reel turns 1.45 times as fast as the left: 0.25 * 1.45 = 0.3625, and 2.25 * 1.45 =
    // 3.2625.
    EXPECT_FLOAT_EQ (tl::reelSpeed (tl::rightReel, 0.0f), 0.3625f);
    EXPECT_FLOAT_EQ (tl::reelSpeed (tl::leftReel, 1.0f), 2.25f);
    EXPECT_FLOAT_EQ (tl::reelSpeed (tl::rightReel, 1.0f), 3.2625f);

    // The heads share the range in thirds. 0.34 * 3 = 1.02 lights head 1, and a full 1.0 has to
    // stay on head 2, since there is no head 3.
    const struct
    {
        float manual;
        int head;
    } heads[] { { 0.0f, 0 }, { 0.33f, 0 }, { 0.34f, 1 }, { 0.66f, 1 }, { 0.67f, 2 }, { 1.0f, 2 } };
    for (const auto& h : heads)
        EXPECT_EQ (tl::litHead (h.manual), h.head) << h.manual;

    // The amplitudes repeat after three traces, 1.2 apart, and the full setting adds 6 to each.
    const float atZero[] { 2.5f, 3.7f, 4.9f }, atFull[] { 8.5f, 9.7f, 10.9f };
    for (int w = 0; w < 7; ++w)
    {
        EXPECT_NEAR (tl::traceAmplitude (w, 0.0f), atZero[w % 3], 1e-5f) << w;
        EXPECT_NEAR (tl::traceAmplitude (w, 1.0f), atFull[w % 3], 1e-5f) << w;
    }

    EXPECT_FLOAT_EQ (tl::recOutlineWidth (0.0f), 94.0f);
    EXPECT_FLOAT_EQ (tl::recOutlineWidth (0.5f), 47.0f);
    EXPECT_FLOAT_EQ (tl::recOutlineWidth (1.0f), 0.0f);
    EXPECT_EQ (tl::tapePath (0.0f, 0.0f).size(), 25u);
    EXPECT_FLOAT_EQ (tl::barPercentFromX ({ 10, 0, 1, 5 }, 10), 0.0f);
}

TEST (TextureStageCards, FontLoopAndStagePictures)
{
    const struct
    {
        const char* name;
        const char* value;
    } cards[] { { "SWELL", "0%" }, { "DARKNESS", "100%" }, { "CRUNCHCRUNCH", "100%" }, { "WWWWWWWWWWWWWW", "100%" } };
    for (const auto& c : cards)
    {
        const float s = stage_cards::fontSize (c.name, c.value);
        const auto width = [&] (float size)
        {
            const auto font = terminal_drawing::terminalTextFont (size, true);
            return compat::stringWidth (font, c.name) + compat::stringWidth (font, c.value);
        };
        EXPECT_GE (s, 8.5f);
        EXPECT_LE (s, 11.0f);
        EXPECT_FLOAT_EQ (std::fmod (s * 2.0f, 1.0f), 0.0f);
        // The size sought is the largest half step whose name and value fit in 93 pixels together.
        // 8.5 is exempt, because it is used as the floor even when the text is still too wide.
        if (s > 8.5f)
        {
            EXPECT_LE (width (s), 93.0f) << c.name;
        }
        // Below the largest size, the next half step up must no longer fit; otherwise a size was
        // passed over.
        if (s < 11.0f)
        {
            EXPECT_GT (width (s + 0.5f), 93.0f) << c.name;
        }
    }
    EXPECT_EQ (stage_cards::fontSize ("WWWWWWWWWWWWWW", "100%"), 8.5f);

    for (float c : { 0.0f, 0.4f, 1.3f, 7.9f })
    {
        // With the amount at 0 the card must stand still at whatever time it is drawn.
        EXPECT_EQ (stage_cards::crunchShake (0.0f, c), juce::Point<float>());
        EXPECT_FALSE (stage_cards::crunchFlash (0.0f, c));
        const auto shake = stage_cards::crunchShake (1.0f, c);
        EXPECT_LE (std::abs (shake.x), 1.0f);
        EXPECT_LE (std::abs (shake.y), 0.6f);
    }
    EXPECT_EQ (stage_cards::crunchSparks (0.0f), 0);
    EXPECT_EQ (stage_cards::crunchSparks (1.0f), 22);
    EXPECT_EQ (stage_cards::warpLinks (0.0f), 0.0f);
    // 0.3 itself still draws no links; they begin just above it.
    EXPECT_EQ (stage_cards::warpLinks (0.3f), 0.0f);
    EXPECT_GT (stage_cards::warpLinks (0.31f), 0.0f);

    // SWELL at 0 still rises over its first 6 %, then stands; at 100 the rise takes 92 %.
    EXPECT_FLOAT_EQ (stage_cards::swellAttack (0.0f), 0.06f);
    EXPECT_FLOAT_EQ (stage_cards::swellAttack (1.0f), 0.92f);
    EXPECT_FLOAT_EQ (stage_cards::swellHalfHeight (0, 63, 0.0f, 0.0f, 50.0f), 0.5f);
    EXPECT_GT (stage_cards::swellHalfHeight (40, 63, 0.0f, 0.0f, 50.0f), 0.5f);
}
