/*
 * Builds the page's three font variants through one helper and shortens five captions.
 */
#include "ui/pages/diffusion/DiffusionFonts.h"

#include "ui/kit/ThemeFonts.h"

namespace
{
juce::Font diffusionFont (float height, bool bold, float kerning)
{
    // The limit applies after scaling: height 10 asks for 13.5, while zero or a negative height
    // still gets a 0.1 font.
    auto f = getThemeFontPlain (juce::jlimit (0.1f, 10000.0f, height * 1.35f), bold);
    f.setExtraKerningFactor (kerning);
    return f;
}
} // namespace

juce::Font makeDiffusionTightFont (float height) { return diffusionFont (height, true, 0.04f); }
juce::Font makeDiffusionFont (float height) { return diffusionFont (height, true, 0.05f); }
juce::Font makeDiffusionSpacedFont (float height, bool bold) { return diffusionFont (height, bold, 0.06f); }

juce::String shortDiffusionCaption (const juce::String& caption)
{
    static const char* const pairs[][2] = { { "SHAPE", "SHP" }, { "DECAY", "DCY" }, { "REGEN", "RGN" },
                                            { "CHAOS", "CHS" }, { "DRAMA", "DRM" } };
    // The match is exact and case-sensitive, so "Shape" comes back as it went in.
    for (auto& p : pairs)
        if (caption == p[0])
            return p[1];
    return caption;
}
