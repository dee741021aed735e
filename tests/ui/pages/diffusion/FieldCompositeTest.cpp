/*
 * Checks how field pictures are put on screen: the cross-fade between pictures, the cutting of a
 * layer into short horizontal strips with tears and jitter, and the scaling of a picture to cover
 * an area. The fade keeps state from one paint to the next, so its checks depend on the order of
 * the advance calls.
 */
#include "ui/pages/diffusion/FieldComposite.h"

#include <gtest/gtest.h>

TEST (FieldComposite, CrossFadeMovesATwelfthPerPaintAndLands)
{
    FieldCrossFade fade;
    fade.advance (0);
    EXPECT_FALSE (fade.isFading()); // the first paint shows its picture at once
    EXPECT_FLOAT_EQ (fade.progress, 1.0f);

    fade.advance (2);
    EXPECT_EQ (fade.previous, 0);
    EXPECT_EQ (fade.current, 2);
    EXPECT_NEAR (fade.progress, 0.12f, 1e-6f);
    fade.advance (2);
    EXPECT_NEAR (fade.progress, 0.12f + 0.88f * 0.12f, 1e-6f);

    // A second switch mid-way fades from the picture the first switch brought in.
    fade.advance (1);
    EXPECT_EQ (fade.previous, 2);
    EXPECT_NEAR (fade.progress, 0.12f, 1e-6f);

    // The switch to picture 1 above was already this fade's first paint, so the count begins at 1.
    // The limit of 100 ends the loop if the fade never lands.
    int paints = 1;
    while (fade.isFading() && paints < 100)
    {
        const auto before = fade.progress;
        fade.advance (1);
        ++paints;
        // The landing paint jumps straight to 1 and does not follow the recurrence, so only paints
        // before it are compared.
        if (fade.progress < 1.0f)
        {
            EXPECT_NEAR (fade.progress, before + (1.0f - before) * 0.12f, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ (fade.progress, 1.0f);
    EXPECT_EQ (fade.previous, 1);
    EXPECT_EQ (paints, 42); // 1 - 0.88^n passes 0.995 at n = 42
}

TEST (FieldComposite, StripsOfThreeRowsWithAShortLastOne)
{
    for (auto [height, strips, last] : { std::tuple (9, 3, 3), std::tuple (10, 4, 1), std::tuple (11, 4, 2), std::tuple (8, 3, 2) })
    {
        ASSERT_EQ (numFieldStrips (height), strips) << height;
        // Doubles as the row where the next strip must begin, so a gap or an overlap fails: height
        // 10 gives rows 0, 3, 6 and 9, the last strip one row high.
        int covered = 0;
        for (int k = 0; k < strips; ++k)
        {
            const auto s = fieldStripAt (k, height, 12.3, 0.9f);
            EXPECT_EQ (s.row, covered);
            covered += s.height;
            EXPECT_GE (s.opacity, 0.0f);
            EXPECT_LE (s.opacity, 1.0f);
            EXPECT_LE (std::abs (s.tear), 8);
        }
        EXPECT_EQ (covered, height);
        EXPECT_EQ (fieldStripAt (strips - 1, height, 12.3, 0.9f).height, last) << height;
    }

    // Over a minute, a few strips tear and the whole layer jumps now and then, never far.
    int tears = 0, jumps = 0;
    for (int frame = 0; frame < 1800; ++frame)
    {
        const auto t = frame / 30.0;
        // Height 150 has 50 strips and each frame samples one of them, so the limits on tears
        // apply to 1800 samples, not to whole pictures.
        tears += fieldStripAt (frame % 50, 150, t, 1.0f).tear != 0 ? 1 : 0;
        const auto jitter = fieldGlitchOffset (t);
        EXPECT_LE (std::abs (jitter), 3);
        jumps += jitter != 0 ? 1 : 0;
    }
    EXPECT_GT (tears, 0);
    EXPECT_LT (tears, 100);
    EXPECT_LT (jumps, 400);
}

TEST (FieldComposite, CoverFitFillsAndCentres)
{
    // The width sets the scale, 400 / 1600 = 0.25, so the height becomes 226 and the top edge 20 +
    // (100 - 226) / 2 = -43, above the area.
    const auto r = coverFit ({ 10.0f, 20.0f, 400.0f, 100.0f }, 1600, 904);
    EXPECT_EQ (r.getWidth(), 400);
    EXPECT_GE (r.getHeight(), 100);
    EXPECT_EQ (r.getY(), (int) (20.0f + (100.0f - 1600.0f * 0.25f * 904.0f / 1600.0f) / 2.0f));
    // Here the height sets the scale, 400 / 904, and the width comes to about 708.
    const auto tall = coverFit ({ 0.0f, 0.0f, 100.0f, 400.0f }, 1600, 904);
    EXPECT_GE (tall.getWidth(), 100);
    EXPECT_EQ (tall.getHeight(), 400);
    EXPECT_TRUE (coverFit ({ 0.0f, 0.0f, 100.0f, 100.0f }, 0, 10).isEmpty());
}
