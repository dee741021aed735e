#include "ui/kit/OpaqueBackingImage.h"

#include <gtest/gtest.h>

namespace
{
// Paints all it is asked to in one colour, which the test changes without asking for a repaint.
struct BackedSquare final : juce::Component
{
    BackedSquare()
    {
        setOpaque (true);
        setCachedComponentImage (new OpaqueBackingImage (*this));
    }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (shade);
    }
    juce::Colour shade { juce::Colours::red };
    int paints = 0;
};

struct BackedSquareParent
{
    BackedSquareParent()
    {
        parent.setSize (60, 50);
        square.setBounds (10, 10, 40, 30);
        parent.addAndMakeVisible (square);
    }
    juce::Colour at (int x, int y, float scale = 1.0f)
    {
        return parent.createComponentSnapshot (parent.getLocalBounds(), true, scale).getPixelAt ((int) ((float) x * scale), (int) ((float) y * scale));
    }
    juce::Component parent;
    BackedSquare square;
};
} // namespace

TEST (OpaqueBackingImage, APaintOverItCopiesWhatItKeptAndRedrawsOnlyWhatItAskedFor)
{
    BackedSquareParent f;
    EXPECT_EQ (f.at (20, 20), juce::Colours::red);

    // Changed without a repaint: the parent's repaint shows the kept pixels and paints nothing of it.
    f.square.shade = juce::Colours::blue;
    const auto paints = f.square.paints;
    EXPECT_EQ (f.at (20, 20), juce::Colours::red);
    EXPECT_EQ (f.square.paints, paints);

    // Asked for part of itself: that part shows the new colour, the rest what it kept.
    f.square.repaint (0, 0, 10, 30);
    EXPECT_EQ (f.at (12, 20), juce::Colours::blue);
    EXPECT_EQ (f.at (30, 20), juce::Colours::red);

    // Asked for the rest: the parts add up to what a whole paint shows.
    f.square.repaint (10, 0, 30, 30);
    for (const auto x : { 11, 25, 49 })
        EXPECT_EQ (f.at (x, 20), juce::Colours::blue) << x;
}

TEST (OpaqueBackingImage, ANewSizeOrScaleRedrawsItWholeAndAFractionalScaleDrawsItDirectly)
{
    BackedSquareParent f;
    f.at (20, 20);
    f.square.shade = juce::Colours::green;
    EXPECT_EQ (f.at (20, 20, 2.0f), juce::Colours::green);

    f.square.shade = juce::Colours::yellow;
    f.square.setSize (39, 30);
    EXPECT_EQ (f.at (20, 20, 2.0f), juce::Colours::yellow);

    // Between device pixels a copy would be resampled: painted as if nothing were kept.
    f.square.shade = juce::Colours::white;
    EXPECT_EQ (f.at (20, 20, 1.5f), juce::Colours::white);
    f.square.shade = juce::Colours::black;
    EXPECT_EQ (f.at (20, 20, 1.5f), juce::Colours::black);
}
