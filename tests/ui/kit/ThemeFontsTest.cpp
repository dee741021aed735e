/*
 * Checks the font makers against the shared typefaces they build on. Each test that compares
 * typeface pointers first takes a Holder, because the faces are shared only while something holds
 * them. The makers are then run from a table of expected heights, kernings and faces, and the
 * remaining tests cover the style bits and the effect of kerning on width.
 */
#include "ui/kit/ThemeFonts.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// One maker call with the font it must give. The call is stored as a function, so it runs inside
// the loop under its own trace name.
struct FontCase
{
    const char* name;
    std::function<juce::Font()> make;
    float height, kerning;
    bool bold;
};
} // namespace

TEST (ThemeFonts, StoredTypefacesLoad)
{
    ThemeTypefaces::Holder keep;
    const auto regular = getThemeTypeface (false), bold = getThemeTypeface (true);
    ASSERT_NE (regular, nullptr);
    ASSERT_NE (bold, nullptr);
    EXPECT_EQ (regular->getName(), "Inter");
    EXPECT_NE (regular.get(), bold.get());
    // Made once while anyone holds them.
    EXPECT_EQ (getThemeTypeface (false).get(), regular.get());
}

TEST (ThemeFonts, EachMakerHasItsHeightAndKerning)
{
    ThemeTypefaces::Holder keep;
    // Theme heights are the size times 1.3, kept within 0.1 and 10000: 12.5 gives 16.25, while
    // 0.01 gives 0.013 and is raised to 0.1. The harmonic factor is 1.04 and the terminal one
    // 1.35; styled and plain sizes are taken as they are.
    const FontCase cases[] {
        { "theme 12.5", [] { return getThemeFont (12.5f, false); }, 16.25f, 0.07f, false },
        { "theme bold", [] { return getThemeFont (10.0f, true); }, 13.0f, 0.07f, true },
        { "theme tiny clamps", [] { return getThemeFont (0.01f, false); }, 0.1f, 0.07f, false },
        { "theme huge clamps", [] { return getThemeFont (10000.0f, false); }, 10000.0f, 0.07f, false },
        { "styled plain", [] { return getThemeFontStyled (12.5f, 0); }, 12.5f, 0.07f, false },
        { "styled bold", [] { return getThemeFontStyled (14.0f, 1); }, 14.0f, 0.07f, true },
        { "plain", [] { return getThemeFontPlain (14.5f, true); }, 14.5f, 0.0f, true },
        { "harmonic", [] { return getHarmonicThemeFont (10.0f, false); }, 10.4f, 0.04f, false },
        { "terminal", [] { return getTerminalThemeFont (10.0f, true); }, 13.5f, 0.05f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto font = c.make();
        EXPECT_NEAR (font.getHeight(), c.height, 1.0e-4f);
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), c.kerning);
        // Built on the stored typeface, never looked up by family name.
        EXPECT_EQ (font.getTypefacePtr().get(), getThemeTypeface (c.bold).get());
    }
}

TEST (ThemeFonts, ItalicBitAddsTheItalicFlag)
{
    // The style is a set of bits, 1 for bold and 2 for italic, so 2 alone must not turn bold on.
    const auto font = getThemeFontStyled (12.0f, 2);
    EXPECT_TRUE (font.isItalic());
    EXPECT_FALSE (font.isBold());
    EXPECT_NEAR (font.getHeight(), 12.0f, 1.0e-4f);

    // Bits other than bold and italic are ignored.
    EXPECT_FALSE (getThemeFontStyled (12.0f, 4).isItalic());
}

TEST (ThemeFonts, KerningWidensText)
{
    // Both fonts are 16.25 high, as 12.5 x 1.3 = 16.25, so the kerning alone makes the difference
    // in width.
    const auto plain = getThemeFontPlain (16.25f, false);
    const auto kerned = getThemeFont (12.5f, false);
    EXPECT_GT (kerned.getStringWidthFloat ("QUARNELLE"), plain.getStringWidthFloat ("QUARNELLE"));
}
