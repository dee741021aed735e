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

namespace
{
// Soft edges that fall between device pixels at most scales, over an opaque fill.
struct Drawn final : juce::Component
{
    explicit Drawn (bool kept)
    {
        setOpaque (true);
        if (kept)
            setCachedComponentImage (new OpaqueBackingImage (*this, true));
    }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (shade);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.fillEllipse (3.3f, 2.7f, 25.1f, 17.4f);
        g.setColour (juce::Colours::orange);
        g.drawLine (1.0f, 27.0f, 37.0f, 4.5f, 1.3f);
    }
    juce::Colour shade { juce::Colours::darkblue };
    int paints = 0;
};

struct DrawnInParent
{
    DrawnInParent (bool kept, juce::Point<int> at) : drawn (kept)
    {
        parent.setSize (60, 50);
        drawn.setBounds (at.x, at.y, 40, 30);
        parent.addAndMakeVisible (drawn);
    }
    // As a window paints the parent at scale s into its image, through a clip in device pixels.
    juce::Image paint (float s, const juce::RectangleList<int>& clip)
    {
        juce::Image image (juce::Image::ARGB, (int) std::ceil (60.0f * s), (int) std::ceil (50.0f * s), true);
        image.clear (image.getBounds(), juce::Colours::green);
        juce::Graphics g (image);
        if (! clip.isEmpty())
            g.reduceClipRegion (clip);
        g.addTransform (juce::AffineTransform::scale (s));
        parent.paintEntireComponent (g, true);
        return image;
    }
    juce::Component parent;
    Drawn drawn;
};

// Within an area of device pixels, or everywhere when it is empty.
int pixelsDiffering (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& within = {})
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (within.isEmpty() || within.containsPoint ({ x, y }))
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing;
}
} // namespace

TEST (OpaqueBackingImage, KeptAtAnyScaleLaysThePixelsAPlainPaintGivesAndPaintsAgainOnlyBetweenPixels)
{
    juce::RectangleList<int> scattered;
    for (const auto& r : { juce::Rectangle<int> (3, 5, 7, 4), { 20, 18, 30, 9 }, { 40, 2, 5, 40 }, { 14, 30, 3, 3 } })
        scattered.add (r);
    struct Case
    {
        float scale;
        juce::Point<int> at;
        bool onWholePixels;
    };
    for (const auto& c : { Case { 0.75f, { 8, 8 }, true }, Case { 1.1f, { 10, 10 }, true }, Case { 1.25f, { 8, 12 }, true },
                           Case { 1.5f, { 10, 10 }, true }, Case { 2.0f, { 7, 9 }, true }, Case { 1.25f, { 10, 10 }, false },
                           Case { 1.5f, { 11, 10 }, false } })
        for (const auto& clip : { juce::RectangleList<int>(), scattered })
        {
            SCOPED_TRACE (juce::String (c.scale) + " at " + c.at.toString() + (clip.isEmpty() ? " whole" : " scattered"));
            // Kept, a whole paint's pixels; between pixels, a plain paint's through the clip (which JUCE
            // can leave a level off at the right edge of the clip's rectangles, whatever the scale).
            DrawnInParent plain (false, c.at), kept (true, c.at);
            const auto expected = plain.paint (c.scale, c.onWholePixels ? juce::RectangleList<int>() : clip);
            EXPECT_EQ (pixelsDiffering (kept.paint (c.scale, clip), expected, clip), 0);
            // Painted again over it, the kept pixels are laid without a paint where they lie on whole pixels.
            const auto paints = kept.drawn.paints;
            EXPECT_EQ (pixelsDiffering (kept.paint (c.scale, clip), expected, clip), 0);
            EXPECT_EQ (kept.drawn.paints == paints, c.onWholePixels);
        }
}

TEST (OpaqueBackingImage, APartAskedForAtAFractionalScaleRedrawsEveryDevicePixelItTouches)
{
    // At 1.25 the part's right edge, x 13 from the component's origin at 8, lands a quarter into a device pixel.
    const auto s = 1.25f;
    const juce::Point<int> at (8, 8);
    DrawnInParent before (true, at), after (false, at);
    before.paint (s, {});
    const auto old = before.paint (s, {});
    before.drawn.shade = after.drawn.shade = juce::Colours::darkred;
    const auto fresh = after.paint (s, {});

    before.drawn.repaint (0, 0, 13, 30);
    const auto shown = before.paint (s, {});
    const auto firstKept = (int) std::ceil ((float) (at.x + 13) * s);
    // The part is painted through a clip, which JUCE may leave a level off at its right edge.
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 3 && std::abs (a.getGreen() - b.getGreen()) <= 3
            && std::abs (a.getBlue() - b.getBlue()) <= 3;
    };
    int wrong = 0;
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
            wrong += near (shown.getPixelAt (x, y), (x < firstKept ? fresh : old).getPixelAt (x, y)) ? 0 : 1;
    EXPECT_EQ (wrong, 0);
}
