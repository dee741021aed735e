#include "helpers/SamePixels.h"
#include "ui/kit/LayerBackingImage.h"

#include <gtest/gtest.h>

namespace
{
// Laid over its parent as the delay page is: an opaque middle, a translucent rim round it, and a mark
// painted past its bounds (it paints unclipped). The test changes its colour without asking for a repaint.
struct LayeredSquare final : juce::Component
{
    LayeredSquare()
    {
        setPaintingIsUnclipped (true);
        setCachedComponentImage (kept = new LayerBackingImage (*this));
    }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        const auto area = getLocalBounds().toFloat();
        g.setColour (shade.withAlpha (0.45f));
        g.fillRoundedRectangle (area.reduced (0.5f), 7.0f);
        g.setColour (shade);
        g.fillRect (getLocalBounds().reduced (6));
        g.setColour (juce::Colours::yellow.withAlpha (0.7f));
        g.fillRect (-4, 4, 4, 8);
    }
    juce::Colour shade { 0xffc04020 };
    LayerBackingImage* kept = nullptr;
    int paints = 0;
};

// An opaque sheet that can lie over the square.
struct OpaqueSheet final : juce::Component
{
    OpaqueSheet() { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgreen); }
};

struct LayeredSquareParent final : juce::Component
{
    LayeredSquareParent()
    {
        setSize (80, 60);
        square.setBounds (12, 8, 50, 40);
        addAndMakeVisible (square);
        sheet.setBounds (square.getBounds());
        addChildComponent (sheet);
    }
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill ({ juce::Colour (0xff203060), 0, 0, juce::Colour (0xff90a0b0), 80, 60, false });
        g.fillAll();
    }
    juce::Image window() { return createComponentSnapshot (getLocalBounds(), true, 1.0f); }
    LayeredSquare square;
    OpaqueSheet sheet;
};
} // namespace

TEST (LayerBackingImage, KeptPixelsShowWhatAPaintWouldAndAParentsRepaintPaintsNothingOfIt)
{
    LayeredSquareParent f;
    const auto direct = f.window();
    f.square.kept->setKeeping (true);
    EXPECT_TRUE (sameImagePixels (f.window(), direct)) << "one translucent layer over the parent blends as painted directly";

    // Changed without a repaint: the parent's repaint lays the kept pixels and paints nothing of it
    // inside; the mark past its bounds is painted as ever.
    f.square.shade = juce::Colour (0xff2040c0);
    const int paints = f.square.paints;
    const auto kept = f.window();
    EXPECT_TRUE (sameImagePixels (kept, direct));
    EXPECT_EQ (f.square.paints, paints + 1) << "only the pass past its bounds";

    // Asked for part of itself, then the rest: the parts add up to a whole paint of the new colour.
    // (Split by rows: the renderer's anti-aliased edges are the same whatever rows a clip holds.)
    f.square.repaint (0, 0, 50, 20);
    const auto half = f.window();
    EXPECT_EQ (half.getPixelAt (12 + 25, 8 + 10), juce::Colour (0xff2040c0));
    EXPECT_EQ (half.getPixelAt (12 + 25, 8 + 30), juce::Colour (0xffc04020));
    f.square.repaint (0, 20, 50, 20);
    const auto whole = f.window();
    f.square.kept->setKeeping (false);
    EXPECT_TRUE (sameImagePixels (whole, f.window()));
}

TEST (LayerBackingImage, WhatAnOpaqueSiblingAboveCoversIsNotPaintedAndNotKeptStale)
{
    LayeredSquareParent f;
    f.square.kept->setKeeping (true);
    f.sheet.setVisible (true);
    const int paints = f.square.paints;
    f.window();
    EXPECT_TRUE (f.square.kept->getValidArea().isEmpty()) << "nothing of it shows under the sheet";
    EXPECT_EQ (f.square.paints, paints + 1) << "only the pass past its bounds";

    // Once the sheet goes, what it hid is painted then, as it is now.
    f.square.shade = juce::Colour (0xff30a030);
    f.sheet.setVisible (false);
    const auto shown = f.window();
    f.square.kept->setKeeping (false);
    EXPECT_TRUE (sameImagePixels (shown, f.window()));
}

TEST (LayerBackingImage, NotKeepingOrAtAnotherScaleItPaintsEveryTime)
{
    LayeredSquareParent f;
    int paints = f.square.paints;
    f.window();
    EXPECT_EQ (f.square.paints, paints + 1);

    f.square.kept->setKeeping (true);
    f.createComponentSnapshot (f.getLocalBounds(), true, 2.0f);
    paints = f.square.paints;
    f.createComponentSnapshot (f.getLocalBounds(), true, 2.0f);
    EXPECT_EQ (f.square.paints, paints + 1);
    EXPECT_TRUE (f.square.kept->getValidArea().isEmpty());
}
