#pragma once

#include <juce_graphics/juce_graphics.h>

// The few JUCE 8 calls the UI kit needs, spelled for JUCE 7.0.5. Everything that differs between the
// two versions lives here so that moving to JUCE 8 touches one file.
namespace compat
{
// JUCE 8: Typeface::createSystemTypefaceFor (Span<const std::byte>).
inline juce::Typeface::Ptr createTypefaceFromMemory (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (data, size);
}

// JUCE 8: juce::Font (juce::FontOptions (typeface)). JUCE 7 builds the font straight from the typeface;
// its default height is replaced by every caller.
inline juce::Font fontFromTypeface (const juce::Typeface::Ptr& typeface)
{
    if (typeface == nullptr)
        return juce::Font();
    return juce::Font (typeface);
}

// JUCE 8: juce::GlyphArrangement::getStringWidth (font, text).
inline float stringWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}
} // namespace compat
