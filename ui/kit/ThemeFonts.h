#pragma once

#include <juce_graphics/juce_graphics.h>

// The two stored typefaces, made once from the plug-in's own font files. Editors and look-and-feels
// keep a ThemeTypefaces::Holder so the typefaces live as long as any of them and are released before
// JUCE shuts down (a function-static typeface would outlive the font engine).
struct ThemeTypefaces
{
    juce::Typeface::Ptr regular, bold;
    // The face both draw the symbols Inter lacks with.
    juce::Typeface::Ptr symbols;

    using Holder = juce::SharedResourcePointer<ThemeTypefaces>;
};

// Inter regular or bold; characters Inter lacks are drawn from a stored symbol face.
juce::Typeface::Ptr getThemeTypeface (bool bold);
// Whether text in the theme typeface shows a glyph for c (from either face).
bool themeFontCanDraw (juce::juce_wchar c, bool bold);

// Most painters: height size x 1.3, extra kerning 0.07.
juce::Font getThemeFont (float size, bool bold);
// Exactly the height given, no extra kerning.
juce::Font getThemeFontPlain (float height, bool bold);
// Exactly the height given with getThemeFont's kerning; bit 0 bold, bit 1 italic.
juce::Font getThemeFontStyled (float height, int styleFlags);
// Harmonic page: size x 1.04, kerning 0.04.
juce::Font getHarmonicThemeFont (float size, bool bold);
// Texture terminal page and its library: size x 1.35, kerning 0.05.
juce::Font getTerminalThemeFont (float size, bool bold);
