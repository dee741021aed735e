#pragma once

#include "ui/pages/mood/HologramScene.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <utility>
#include <vector>

namespace hologram
{
// What one paint of the pad draws with, taken once: plain values, so a copy can go to another thread.
struct Frame
{
    Geometry geo;
    float t = 0, breath = 0, glow = 0, dir = 0, smear = 0, skew = 0, phase = 0;
    bool freeze = false, chop = false;
    float sign = 1;
    juce::Colour accent;
};
// The display image's wobble and jitter change 30 times a second.
inline int jitterKeyAt (float t) { return (int) std::floor (30.0f * t); }
} // namespace hologram

// The pad's trail: each trail frame's picture (the MOOD figure with its afterimages and streaks, or
// the chop lane its owner draws), torn and dropped out, laid over the fading history; and the display
// image made from that history. It holds everything its drawing touches, so whoever holds it (the
// pad, or a job on the pad's worker) may draw it alone.
class HologramTrail
{
public:
    HologramTrail() = default;
    // Moved, never copied: a copy would share the images' pixels.
    HologramTrail (HologramTrail&&) = default;
    HologramTrail& operator= (HologramTrail&&) = default;
    HologramTrail (const HologramTrail&) = delete;
    HologramTrail& operator= (const HologramTrail&) = delete;

    // Fresh images for a component size (their history cleared).
    void resize (int width, int height);
    // A cleared ARGB image whose pixels the trail steps can work on.
    static juce::Image softwareImage (int w, int h);

    // Clears the picture, lets draw (called with a Graphics on it) fill it, then tears it.
    template <typename Draw>
    void drawPicture (float t, Draw&& draw)
    {
        trailImage.clear (trailImage.getBounds());
        {
            juce::Graphics g (trailImage);
            std::forward<Draw> (draw) (g);
        }
        applyGlitch (t);
    }
    void drawMoodPicture (const hologram::Frame&);
    // Lays the picture over the history, which fades by 30 %.
    void persist();
    // The history, wobbled row by row and reflected below the floor, into target (of the trail's size).
    void rebuildDisplayInto (juce::Image& target, float floorY, int jitterKey) const;

    // One MOOD trail frame, and the display image it makes (made again if not of the trail's size).
    void drawMoodFrameInto (juce::Image& display, const hologram::Frame&, int jitterKey);

private:
    void drawMoodTrail (juce::Graphics&, const hologram::Frame&);
    void drawHologramFigure (juce::Graphics&, float x, float size, float alpha, float t, float phase, float skew, float smear,
                             juce::Colour colour, float seed, bool afterimage);
    void drawFigureRing (juce::Graphics&, const std::vector<juce::Point<float>>& points, float t, float seed, float alpha, float width,
                         juce::Colour colour, bool afterimage);
    void applyGlitch (float t);

    juce::Image trailImage, persistImage, scratchImage;
    // Kept between frames: ring points, the stroke path, the torn row.
    std::vector<juce::Point<float>> ringPoints;
    std::vector<juce::PixelARGB> rowCopy;
    juce::Path trailPath;
    float figureCentreY = 0;
};
