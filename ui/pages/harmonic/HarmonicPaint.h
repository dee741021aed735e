#pragma once

#include "ui/kit/BypassGrey.h"
#include "ui/kit/ThemeFonts.h"

#include <juce_graphics/juce_graphics.h>

// Small helpers every painter of the harmonic page shares.
namespace harmonic_paint
{
// The editor's grey flag belongs to the message thread; a thread drawing a page picture ahead says
// its own through ScopedPictureGrey.
inline thread_local const bool* pictureGrey = nullptr;

class ScopedPictureGrey
{
public:
    explicit ScopedPictureGrey (const bool& grey) : setter (pictureGrey, &grey) {}

private:
    juce::ScopedValueSetter<const bool*> setter;
};

inline bool paintingGrey()
{
    return pictureGrey != nullptr ? *pictureGrey : themeBypassGrey;
}

// The colour as drawn: its saturation taken away while the plug-in is bypassed.
inline juce::Colour displayColour (juce::Colour c)
{
    return paintingGrey() ? c.withSaturation (0.0f) : c;
}

// The colour at alpha a (0..1), through the grey mode.
inline juce::Colour at (juce::Colour c, float a)
{
    return displayColour (c.withAlpha (juce::jlimit (0.0f, 1.0f, a)));
}

inline juce::Colour at (juce::uint8 r, juce::uint8 g, juce::uint8 b, float a)
{
    return at (juce::Colour (r, g, b), a);
}

// Each channel moved toward white: 255 - (255 - v) / k.
inline juce::Colour lightened (juce::Colour c, float k)
{
    auto f = [k] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) (255.0f - (255.0f - (float) v) / k)); };
    return juce::Colour (f (c.getRed()), f (c.getGreen()), f (c.getBlue())).withAlpha (c.getAlpha());
}

inline juce::Font font (float size, bool bold, float kerning = 0.0f)
{
    auto f = getHarmonicThemeFont (size, bold);
    if (kerning != 0.0f)
        f = f.withExtraKerningFactor (f.getExtraKerningFactor() + kerning);
    return f;
}

inline void fillAndOutline (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill, juce::Colour outline,
                            float width)
{
    g.setColour (fill);
    g.fillRoundedRectangle (r, corner);
    g.setColour (outline);
    g.drawRoundedRectangle (r, corner, width);
}

// The five vowels' colours, AH to UH.
inline juce::Colour vowelColour (int k)
{
    static constexpr juce::uint8 rgb[5][3] { { 255, 70, 90 }, { 70, 255, 130 }, { 70, 120, 255 }, { 255, 70, 230 }, { 70, 255, 255 } };
    const auto& c = rgb[juce::jlimit (0, 4, k)];
    return juce::Colour (c[0], c[1], c[2]);
}

inline float fract (double v)
{
    return (float) (v - std::floor (v));
}

inline float pulse (double time, float rate)
{
    return (float) std::sin (time * rate) * 0.5f + 0.5f;
}
} // namespace harmonic_paint
