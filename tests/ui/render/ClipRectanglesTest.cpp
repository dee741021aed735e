/*
 * Runs the clip of a fresh image through five setups and compares clipRectangles() with a list
 * worked out beforehand. Each case carries either the rectangles it should give or no list, which
 * stands for the clip's bounds. The comparison goes by count and then by index, so the order of
 * the rectangles counts as well.
 */
#include "ui/render/ClipRectangles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The clip's own rectangles where it is made of them, at any whole-pixel origin; where it is not
// (a path, a scaled graphics), the clip's bounds, which hold all of it.
TEST (ClipRectangles, GivesTheClipsRectanglesOrBoundsThatHoldThem)
{
    juce::RectangleList<int> parts;
    parts.add ({ 2, 3, 10, 4 });
    parts.add ({ 30, 20, 5, 9 });
    juce::RectangleList<int> shifted (parts);
    // The list is read in the graphics' own coordinates, so it moves against the origin: with the
    // origin at (7, -5), the part at (2, 3) reads as (-5, 8).
    shifted.offsetAll (-7, 5);
    struct Case
    {
        const char* what;
        std::function<void (juce::Graphics&)> setup;
        // Empty: the clip's bounds.
        std::optional<juce::RectangleList<int>> own;
    };
    const Case cases[] {
        { "rectangles", [&parts] (juce::Graphics& g) { g.reduceClipRegion (parts); }, parts },
        { "rectangles under an origin", [&parts] (juce::Graphics& g) { g.reduceClipRegion (parts); g.setOrigin ({ 7, -5 }); }, shifted },
        { "nothing left", [] (juce::Graphics& g) { g.reduceClipRegion (0, 0, 0, 0); }, juce::RectangleList<int>() },
        { "a path", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addEllipse (10.5f, 10.5f, 20.0f, 12.0f);
              g.reduceClipRegion (p);
          },
          std::nullopt },
        { "scaled", [&parts] (juce::Graphics& g) { g.reduceClipRegion (parts); g.addTransform (juce::AffineTransform::scale (2.0f)); },
          std::nullopt },
    };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::RGB, 64, 48, true);
        juce::Graphics g (image);
        c.setup (g);
        const auto got = clipRectangles (g);
        // An empty list is still a value here: "nothing left" expects no rectangles, while nullopt
        // expects one list made from the bounds.
        const auto expected = c.own.value_or (juce::RectangleList<int> (g.getClipBounds()));
        EXPECT_EQ (got.getNumRectangles(), expected.getNumRectangles()) << c.what;
        for (int i = 0; i < juce::jmin (got.getNumRectangles(), expected.getNumRectangles()); ++i)
            EXPECT_EQ (got.getRectangle (i), expected.getRectangle (i)) << c.what;
    }
}
