/*
 * Strokes a folder outline at fixed offsets from an anchor point, returns its click box, and
 * passes a folder to the platform services to be shown.
 */
#include "ui/library/FolderIcon.h"

#include "ui/kit/PlatformServices.h"

#include <cmath>

juce::Rectangle<int> drawFolderIcon (juce::Graphics& g, int x, int y, juce::Colour colour)
{
    const auto fx = (float) x, fy = (float) y;
    juce::Path outline;
    outline.startNewSubPath (fx - 14.5f, fy + 13.5f);
    outline.lineTo (fx - 14.5f, fy + 5.0f);
    outline.lineTo (fx - 8.62f, fy + 5.0f);
    outline.lineTo (fx - 6.66f, fy + 2.5f);
    outline.lineTo (fx - 0.5f, fy + 2.5f);
    outline.lineTo (fx - 0.5f, fy + 13.5f);
    outline.closeSubPath();

    // 65% of the colour's own alpha: 255 gives 165.75, rounded to 166.
    const auto alpha = juce::jmin (255, (int) std::lround (colour.getAlpha() * 0.65));
    g.setColour (colour.withAlpha ((juce::uint8) alpha));
    g.strokePath (outline, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    // Larger than the outline, reaching from x - 18 to x + 3.
    return { x - 18, y - 2, 21, 20 };
}

void revealEnginePresetFolder (const juce::File& folder)
{
    getPlatformServices().revealToUser (folder);
}
