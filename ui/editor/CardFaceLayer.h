#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// What lies on a card's face is drawn into an image of the face's box, clipped by a rectangle only,
// and mixed into the target through a kept mask of the face's rounded outline: one clip to the
// outline for the lot, where clipping every fill and stroke to it cost each of them an edge table.
namespace card_face
{
// What a mask was drawn for: the face's corners from the mask's top left in 64ths of a target pixel,
// the target transform's scale and turn in thousandths, and the mask's size. A face that slides by
// whole pixels, or moves by less than a 128th of one, keeps its mask.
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

// A face's kept mask, the image its contents are drawn into, and how many times the mask was drawn.
struct Layer
{
    MaskKey key;
    juce::Image mask, contents;
    int maskBuilds = 0;
};

// Draws what draw draws (in g's coordinates) as if g were clipped to face, the rounded outline
// through corners. Where g's pixels cannot be reached it is drawn so.
void paintOnFace (juce::Graphics& g, const juce::Path& face, const std::array<juce::Point<float>, 4>& corners, Layer&,
                  const std::function<void (juce::Graphics&)>& draw);
} // namespace card_face
