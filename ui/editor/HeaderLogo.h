#pragma once

#include "ui/editor/EditorState.h"

// The product logo at the top centre: letters tinted by the engines that are on, with glows built
// once per pair of radii and the whole logo kept as one image until its look changes.
namespace header_logo
{
// Brings the logo's kept drawing (cache.logoComposite, laid at cache.logoCompositeAt) up to date and
// rewrites logo.logoBounds.
void updateLogoComposite (LogoState& logo, BackdropCache& cache, float pixelScale);

// Draws the logo and rewrites logo.logoBounds. pixelScale is the scale it ends up on screen at. With
// parts (at a pixel scale of 1), the kept drawing goes down as night_sky::drawBakedInParts lays it.
void paintHeaderLogo (juce::Graphics&, LogoState& logo, BackdropCache& cache, float pixelScale,
                      const juce::RectangleList<int>* parts = nullptr);

// "QUARNELLE" in the logo font: the string width rounded up, and each character's cell.
struct LogoLayout
{
    int stringWidth = 0;
    float x0 = 0;
    juce::Array<float> cellX;
    juce::Array<int> cellW;
};
LogoLayout layoutLogo();
} // namespace header_logo
