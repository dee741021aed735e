#include "ui/kit/ThemeFonts.h"

#include "ui/kit/Juce7Compat.h"

#include "QuarnelleAssets.h"

namespace
{
juce::Typeface::Ptr makeTypeface (bool bold)
{
    return bold ? compat::createTypefaceFromMemory (QuarnelleAssets::InterBold_otf,
                                                    (size_t) QuarnelleAssets::InterBold_otfSize)
                : compat::createTypefaceFromMemory (QuarnelleAssets::InterRegular_otf,
                                                    (size_t) QuarnelleAssets::InterRegular_otfSize);
}

juce::Font fontOn (bool bold)
{
    return compat::fontFromTypeface (getThemeTypeface (bold));
}

juce::Font withKerning (juce::Font font, float kerning)
{
    font.setExtraKerningFactor (kerning);
    return font;
}
} // namespace

juce::Typeface::Ptr getThemeTypeface (bool bold)
{
    ThemeTypefaces::Holder typefaces;
    auto& slot = bold ? typefaces->bold : typefaces->regular;

    if (slot == nullptr)
        slot = makeTypeface (bold);

    return slot;
}

juce::Font getThemeFont (float size, bool bold)
{
    ThemeTypefaces::Holder keepAlive;
    getThemeTypeface (false);
    getThemeTypeface (true);

    auto font = fontOn (bold);
    font.setHeight (size * 1.3f);
    return withKerning (font, 0.07f);
}

juce::Font getThemeFontPlain (float height, bool bold)
{
    auto font = fontOn (bold);
    font.setHeight (height);
    return font;
}

juce::Font getThemeFontStyled (float height, int styleFlags)
{
    auto font = getThemeFont (height * 0.7692308f, (styleFlags & 1) != 0);

    if ((styleFlags & 2) != 0)
        font.setStyleFlags (font.getStyleFlags() | juce::Font::italic);

    return font;
}

juce::Font getHarmonicThemeFont (float size, bool bold)
{
    return withKerning (fontOn (bold).withHeight (size * 1.04f), 0.04f);
}

juce::Font getTerminalThemeFont (float size, bool bold)
{
    return withKerning (fontOn (bold).withHeight (size * 1.35f), 0.05f);
}
