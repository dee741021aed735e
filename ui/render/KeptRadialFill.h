#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A radial gradient laid through a fixed outline (a glow round a box, say) whose colours change from
// frame to frame while its shape stands. Where each device pixel falls in the gradient and how much of
// it the outline covers are kept per shape and placement; a frame in new colours is then a table
// look-up and JUCE's own blend per pixel: the bytes that reduceClipRegion (outline), setGradientFill
// and fillRect (area) give, without a square root per pixel or an edge table per frame. Works where g
// is the software renderer, shifted or scaled (another interface size) but not rotated, on an RGB or
// ARGB image under a clip of rectangles (a window repainting what changed); elsewhere it draws through
// g as those calls would.
class KeptRadialFill
{
public:
    void fill (juce::Graphics& g, const juce::Path& outline, juce::Rectangle<float> area, const juce::ColourGradient& gradient);

    // Whether the last fill went down from the kept tables, and how often they were made.
    bool lastFillWasKept() const noexcept { return lastKept; }
    int getTableBuilds() const noexcept { return tableBuilds; }

private:
    bool fillKept (juce::Graphics& g, const juce::Path& outline, juce::Rectangle<float> area, const juce::ColourGradient& gradient);
    void build (const juce::Path& outline, const juce::AffineTransform& toDevice, juce::Rectangle<int> imageBounds, const juce::ColourGradient& placed,
                const juce::AffineTransform& gradientTransform, int entries);
    void blendRgbRuns (const juce::Image::BitmapData& dest, const juce::RectangleList<int>& clip, int entries);
    void blendArgbRuns (const juce::Image::BitmapData& dest, const juce::RectangleList<int>& clip);
    template <typename Fn>
    void eachRun (const juce::RectangleList<int>& clip, Fn&& fn) const;

    struct Key
    {
        juce::Path outline;
        juce::AffineTransform toDevice, gradientTransform;
        juce::Rectangle<int> imageBounds;
        juce::Point<float> from, to;
        int entries = 0;
        bool operator== (const Key& o) const
        {
            return toDevice == o.toDevice && gradientTransform == o.gradientTransform && imageBounds == o.imageBounds && from == o.from && to == o.to && entries == o.entries && outline == o.outline;
        }
    };
    Key key;
    bool built = false;
    // The device pixels the tables cover, and per pixel the gradient's table entry and the outline's cover.
    juce::Rectangle<int> bounds;
    std::vector<juce::uint16> index;
    std::vector<juce::uint8> cover;
    // Each row's stretches of pixels the outline covers, wholly or in part (a row's from rowRuns[row]).
    struct Run
    {
        int x0, x1;
        bool whole;
    };
    std::vector<Run> runs;
    std::vector<int> rowRuns;
    juce::HeapBlock<juce::PixelARGB> colours;
    // Per table entry its addends in an RGB target's order, and a row of them laid out. The factors
    // follow the entries' alphas alone, which a change of colour leaves as they are: each whole pixel's
    // are kept, laid out as the target's bytes, for the alphas they were made with.
    std::vector<juce::uint32> entryAdd;
    std::vector<juce::uint8> rowAdd, keptAlphas, keepBytes;
    bool lastKept = false;
    int tableBuilds = 0;
};
