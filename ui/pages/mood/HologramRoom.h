#pragma once

#include "ui/pages/mood/HologramTrail.h"
#include "ui/render/WindowLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The pad's scene under its captions: the fill, background and grid, the room's glows and lines, the
// trail's display image, orbs, specks, scanlines, smudges and the vignette. Its layers are made once
// per size (the glow once per accent and smear) and laid with a blit, the drawing what the gradients
// would give at the layer's largest strength, laid at the frame's opacity. It holds everything its
// drawing touches, so whoever holds it (the pad, or a job on the pad's worker) may draw it alone.
class HologramRoom
{
public:
    HologramRoom() = default;
    // Moved, never copied: a copy would share the layers' pixels.
    HologramRoom (HologramRoom&&) = default;
    HologramRoom& operator= (HologramRoom&&) = default;
    HologramRoom (const HologramRoom&) = delete;
    HologramRoom& operator= (const HologramRoom&) = delete;

    // The layers for a component size.
    void resize (int width, int height);
    bool fits (int width, int height) const noexcept { return builtWidth == width && builtHeight == height; }

    // The scene for a frame over g's clip, the display image laid at the frame's jitter.
    void draw (juce::Graphics&, const hologram::Frame&, const juce::Image& display);
    // The same into scene, an opaque image made again where it is not of the room's size.
    void drawInto (juce::Image& scene, const hologram::Frame&, const juce::Image& display);
    // Makes what the first paint for a frame would make: the glow, the vignette's table.
    void prepare (const hologram::Frame&);

    // The display image's jitter for a frame: now and then a row or two up or down.
    static int displayJitter (int jitterKey);
    // Lays image at opacity, byte-wise where the target allows, else as drawImageAt would.
    static void layAtOpacity (juce::Graphics&, const juce::Image&, juce::Point<int> at, float opacity);

private:
    void drawRoomLayers (juce::Graphics&, const hologram::Frame&);
    void updateGlow (const hologram::Frame&);
    void drawCentralGlow (juce::Graphics&, const hologram::Frame&);
    void drawSpecksAndScanlines (juce::Graphics&, const hologram::Frame&);
    void drawSmudgesAndVignette (juce::Graphics&, const hologram::Frame&);

    int builtWidth = 0, builtHeight = 0;
    juce::Image base, vignette, glow;
    ShadeOverlay vignetteShade;
    std::array<juce::Image, 3> smudges;
    juce::Colour glowAccent;
    int glowSmearKey = -1;
};

// The border's ten soft outlines, made once per accent at full pulse and laid at the pulse's strength.
struct HologramBorderGlow
{
    juce::Image image;
    juce::Colour accent;
    // At another interface size, the glow resampled onto the window's pixels for the place it was made for.
    juce::Image laid;
    device_laid::Place laidPlace;

    // Made again for another accent (as layerAccent steps it) or size.
    void update (juce::Colour accent, float width, float height);
    // Resampled again for another place, or once the glow was made again.
    void resampleFor (device_laid::Place);
    bool fits (float width, float height) const noexcept
    {
        return image.isValid() && image.getWidth() == juce::jmax ((int) width, 1) && image.getHeight() == juce::jmax ((int) height, 1);
    }
};
