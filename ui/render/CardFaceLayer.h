#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

// What lies on a card's face is drawn into an image of the face's box, clipped by a rectangle only,
// and mixed into the target through a kept mask of the face's rounded outline: one clip to the
// outline for the lot, where clipping every fill and stroke to it cost each of them an edge table.
namespace card_face
{
// What a mask was drawn for: the face's corners from the mask's top left in 64ths of a target pixel,
// the target transform's scale and turn in thousandths, and the mask's size. A face that stands or
// slides by whole pixels keeps its mask, and so does one that moves by a hair within those steps.
struct MaskKey
{
    std::array<int, 8> corners {};
    std::array<int, 4> linear {};
    int width = 0, height = 0;
    bool operator== (const MaskKey&) const;
    bool operator!= (const MaskKey& other) const { return ! operator== (other); }
};

// box: the mask's place in the target's pixels.
MaskKey maskKey (const std::array<juce::Point<float>, 4>& corners, const juce::AffineTransform& toPixels, juce::Rectangle<int> box);

// A face's kept masks (for the face on show and for one drawn ahead of it), the images its contents
// are drawn into, and how many times a mask was drawn.
struct Layer
{
    struct Mask
    {
        MaskKey key;
        juce::Image image;
    };
    std::array<Mask, 2> masks;
    size_t lastUsed = 0;
    // One for a target of each format: a window's RGB, a kept layer's ARGB.
    juce::Image rgbContents, argbContents;
    int maskBuilds = 0;
    // Draws through a clip to the outline instead: what the mask stands in for.
    bool clipOnly = false;
};

// The mask for key, drawn from face through toPixels into box's place unless one of layer's masks was
// drawn for it.
const juce::Image& maskFor (Layer&, const MaskKey& key, const juce::Path& face, const juce::AffineTransform& toPixels, juce::Rectangle<int> box);

// Draws what draw draws (in g's coordinates) as if g were clipped to face, the rounded outline
// through corners. Where g's pixels cannot be reached it is drawn so.
void paintOnFace (juce::Graphics& g, const juce::Path& face, const std::array<juce::Point<float>, 4>& corners, Layer&,
                  const std::function<void (juce::Graphics&)>& draw);
} // namespace card_face
