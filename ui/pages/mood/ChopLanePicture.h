#pragma once

#include "ui/pages/mood/ChopLanePattern.h"
#include "ui/pages/mood/HologramTrail.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// One trail frame of the chop lane as plain copies taken on the message thread, so that the pad's
// worker can draw it: the pattern, the slice waves where the lane strokes them, and the texts as
// pictures made on the message thread (no glyphs are drawn on the worker).
namespace chop_lane
{
inline constexpr int maxWavePoints = 160;

struct TextPicture
{
    juce::Image image;
    juce::Point<int> at;
};

struct Scene
{
    Pattern lane;
    Geometry geo;
    float t = 0, glow = 0;
    juce::Colour accent;
    int wavePoints = 0;
    // Per cell: the ORIGINAL row's wave (slice m forwards) and the lane cell's (its slice as it plays).
    std::array<std::array<float, maxWavePoints>, maxCells> originalWave {}, cellWave {};
    // Per cell: the text under the gate's shade, the "+" of a cell without a sweep, the texts below it.
    std::array<TextPicture, maxCells> underTexts, plusTexts, belowTexts;
    TextPicture captions;
};

// A cell's left edge this frame: the cells drift a little.
float cellXAt (const Geometry&, int cell, float t);
// The wave's steps across a cell: 2 px apart, as many as fit.
int wavePointsFor (float cellW);
// Samples a slice's wave at each step, at fraction u of the slice (1 - u mirrored) as sampleAt (u) gives.
template <typename SampleAt>
void sampleWave (std::array<float, maxWavePoints>& wave, float cellW, bool mirrored, SampleAt&& sampleAt)
{
    const float span = cellW - 2.0f;
    int k = 0;
    // Summed step by step, as the stroke walks it.
    for (float d = 0.0f; d <= span && k < maxWavePoints; d += 2.0f, ++k)
    {
        const float u = span > 0.0f ? d / span : 0.0f;
        wave[(size_t) k] = sampleAt (mirrored ? 1.0f - u : u);
    }
}

// Draws the lane of the scene; reads nothing else.
void drawScene (juce::Graphics&, const Scene&);

// One trail frame on the trail: the MOOD figure, or the lane of the scene; then the display image.
void drawTrailFrame (HologramTrail&, juce::Image& display, const hologram::Frame&, int jitterKey, const Scene&);

// The lane's texts as pictures, made again only when what they say or where they sit within their
// cell changes. Message thread only; the pictures it hands out are never drawn into again.
class TextPictures
{
public:
    // Fills the scene's text pictures for its pattern, geometry, accent and time.
    void update (Scene&, int userSeed, float width);

    struct Item
    {
        juce::String text;
        juce::Rectangle<int> box;
        float fontHeight = 8;
        juce::Colour colour;
        juce::Justification justification { juce::Justification::centred };
        bool operator== (const Item&) const;
    };
    static constexpr int maxItems = 4;
    struct Layout
    {
        std::array<Item, maxItems> items;
        int count = 0;
        void add (Item);
        bool operator== (const Layout&) const;
        bool operator!= (const Layout& other) const { return ! operator== (other); }
    };

    // Pictures made so far: tests see what is kept.
    int getPicturesMade() const noexcept { return picturesMade; }

private:
    struct Kept
    {
        // Relative to the cell's whole-pixel left edge, so a drifting cell moves its picture.
        Layout layout;
        juce::Image image;
        juce::Rectangle<int> bounds;
    };
    void keep (Kept&, const Layout&, int originX, TextPicture&);

    std::array<Kept, maxCells> under, plus, below;
    Kept captions;
    int picturesMade = 0;
};
} // namespace chop_lane
