/*
 * Builds the interface fonts from typefaces embedded in the binary. A typeface is made on first
 * request and cached in the shared ThemeTypefaces object, which lasts while some Holder exists.
 * The font functions all start from that cache and differ in height scale and kerning.
 */
#include "ui/kit/ThemeFonts.h"

#include "ui/kit/FallbackTypeface.h"
#include "ui/kit/Juce7Compat.h"

#include "QuarnelleAssets.h"

namespace
{
FallbackTypeface::Face storedFace (const void* data, int size)
{
    return { compat::createTypefaceFromMemory (data, (size_t) size), GlyphCoverage::fromFontData (data, (size_t) size) };
}

// Inter, with the symbols it lacks (arrows, stars, circles) drawn from the stored symbol face, which
// regular and bold share.
juce::Typeface::Ptr makeTypeface (bool bold, juce::Typeface::Ptr& symbolFace)
{
    auto inter = bold ? storedFace (QuarnelleAssets::InterBold_otf, QuarnelleAssets::InterBold_otfSize)
                      : storedFace (QuarnelleAssets::InterRegular_otf, QuarnelleAssets::InterRegular_otfSize);
    // symbolFace refers to the shared slot, so the second weight to be built reuses the face made
    // for the first.
    if (symbolFace == nullptr)
        symbolFace = compat::createTypefaceFromMemory (QuarnelleAssets::DejaVuSans_ttf,
                                                       (size_t) QuarnelleAssets::DejaVuSans_ttfSize);
    FallbackTypeface::Face symbols { symbolFace, GlyphCoverage::fromFontData (QuarnelleAssets::DejaVuSans_ttf,
                                                                             (size_t) QuarnelleAssets::DejaVuSans_ttfSize) };

    // Without the symbol face plain Inter is returned, and null if Inter itself failed to load.
    if (inter.typeface == nullptr || symbols.typeface == nullptr)
        return inter.typeface;
    return new FallbackTypeface (std::move (inter), std::move (symbols));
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
    // If this is the last Holder, the cache goes when the function returns, but the returned
    // pointer still keeps its typeface alive.
    ThemeTypefaces::Holder typefaces;
    auto& slot = bold ? typefaces->bold : typefaces->regular;

    if (slot == nullptr)
        slot = makeTypeface (bold, typefaces->symbols);

    return slot;
}

juce::Font getThemeFont (float size, bool bold)
{
    // Holds the cache across the calls below, so both weights are loaded together and fontOn finds
    // its typeface ready.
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
    // 0.7692308 is 1 / 1.3 and cancels getThemeFont's scale: 12.5 becomes about 9.615, then 12.5
    // again.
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

bool themeFontCanDraw (juce::juce_wchar c, bool bold)
{
    // The cast yields a raw pointer, so the Holder must outlive its use.
    ThemeTypefaces::Holder keepAlive;
    if (auto* typeface = dynamic_cast<FallbackTypeface*> (getThemeTypeface (bold).get()))
        return typeface->canDraw (c);
    // Reached when the typeface is null or plain Inter, whatever the character.
    return false;
}
