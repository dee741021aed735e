#pragma once

#include "ui/pages/harmonic/ResonatorField.h"
#include "ui/pages/harmonic/StillLayer.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// What the harmonic page's moving backdrop needs for one frame, copied from the page: the backdrop is
// drawn from this alone, so a worker can draw it while the message thread goes on.
struct HarmonicBackdropFrame
{
    int w = 0, h = 0;
    // Where the page's top left lies in the window's pixels: a picture drawn there makes every edge the
    // very pixels a paint in place makes.
    juce::Point<int> origin;
    // At a pixel scale other than 1 the picture holds the page's own device pixels instead (as
    // layerPixelsOf gives them), its top left the fraction of a pixel past a whole one a paint there sees.
    float scale = 1.0f;
    juce::Point<float> fraction;
    float time = 0.0f;
    bool grey = false;
    resonator_field::Scene scene;
    float movement = 0.0f, density = 0.0f, amount = 0.0f, decay = 0.0f, shimmer = 0.0f, mix = 0.0f, distance = 1.0f;
    float engineLevel = 0.0f;
    std::array<float, 12> pitchClassLevels {};
    std::array<bool, 12> inScale {};
    // How brightly each pitch class's key on the scale keyboard shows it sounding.
    std::array<float, 12> activity {};
};

// The page's backdrop: the base and its drifting glows, the resonator field's screen (its shadow, glow,
// dust, cubes and orbs under the scan lines), the static and the vignette. Keeps its still layers;
// one instance is drawn by one thread only.
class HarmonicBackdrop
{
public:
    void paintBase (juce::Graphics&, const HarmonicBackdropFrame&);
    // The screen's shadow and base, laid outside the screen's clip.
    void paintScreenBase (juce::Graphics&, const HarmonicBackdropFrame&);
    // Glow, dust, cubes, orbs and scan lines, with g already cut to the screen.
    void paintScreenInside (juce::Graphics&, const HarmonicBackdropFrame&);
    void paintStatic (juce::Graphics&, const HarmonicBackdropFrame&);
    // Over the page but the screen's rectangle, which it leaves clear.
    void paintVignette (juce::Graphics&, const HarmonicBackdropFrame&);
    // The vowel section's panel, its control row's band and the line between them.
    void paintSectionBase (juce::Graphics&, const HarmonicBackdropFrame&);
    // The vowel pad's base, glows and drifting dust, with g already cut to the pad.
    void paintPadBackground (juce::Graphics&, const HarmonicBackdropFrame&);
    // Cuts g's clip to the page outside the screen as the picture drawn ahead leaves it (the screen's
    // overlay, drawn by the page over the picture, lies under the static and the vignette in a paint in place).
    static void leaveScreenOut (juce::Graphics&, const HarmonicBackdropFrame&);
    // The slider rows' shadows and the beds of their bars, which never move.
    static void paintRowBeds (juce::Graphics&, const HarmonicBackdropFrame&);
    // The two short lines in the page's bottom right corner.
    static void paintCornerMark (juce::Graphics&, const HarmonicBackdropFrame&);

    // The page as far as the backdrop goes (with the vowel section's still base and pad background, the
    // rows' beds, the corner mark and the scale keyboard's keys, which nothing the page draws before
    // them overlaps), for a picture drawn ahead, at the frame's origin in an image reaching from the
    // window's top left: what the screen's own overlay (axes, ring, fade) and the static over the
    // screen would cover is left to the page, drawn after the picture in the order a paint in place
    // draws them.
    void paintPicture (juce::Graphics&, const HarmonicBackdropFrame&);

    // The page's rounded outline, the screen's, and the vowel pad's.
    // Takes those of other's still layers and glows this lacks (other not being drawn meanwhile).
    void adoptMissingLayers (const HarmonicBackdrop& other);

    static juce::Path pageShape (int w, int h);
    // The squares at the page's corners its rounded outline cuts through (the rest of its bounds it covers whole).
    static std::array<juce::Rectangle<int>, 4> pageCorners (int w, int h);
    static juce::Path screenShape (juce::Rectangle<float> V);
    // What the screen and its shadow reach on a page of this size.
    static juce::Rectangle<int> screenReach (int w, int h);
    static juce::Rectangle<float> padArea (int w, int h);
    static juce::Path padShape (int w, int h);

private:
    // The four glows at one size and grey mode; as with the still layers, the last two are kept.
    struct GlowSprites
    {
        std::array<juce::Image, 4> images;
        int side = 0;
        bool grey = false;
        bool isFor (int s, bool g) const { return images[3].isValid() && side == s && grey == g; }
    };
    const GlowSprites& glowSpritesFor (int side, bool grey);
    std::array<GlowSprites, 2> glowSprites;
    StillLayer vignetteLayer, screenBaseLayer, screenOverLayer, padBaseLayer;
};
