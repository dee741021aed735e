#include "helpers/SamePixels.h"
#include "ui/render/BoundedFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// Noise, or (ARGB only) a clear layer, where a level of one shows.
juce::Image boundedFillTarget (juce::Image::PixelFormat format, bool clear)
{
    return clear ? juce::Image (format, 90, 70, true, juce::SoftwareImageType()) : randomPixelsImage (format, 90, 70, 41);
}

// A jittered polyline, as the hologram strokes are, and a small rounded body, as a grain is.
juce::Path boundedFillZigzag()
{
    juce::Path p;
    p.startNewSubPath (8.0f, 30.3f);
    for (int i = 1; i < 12; ++i)
        p.lineTo (8.0f + 6.1f * (float) i, 30.3f + ((i % 2) != 0 ? 7.7f : -4.2f));
    return p;
}
} // namespace

// The same pixels as the Graphics call, whatever the target, transform and clip, for paths inside the
// clip, across its edge and wholly outside it (a scale or a fractional shift draws through the call).
TEST (BoundedFill, GivesThePixelsOfTheGraphicsCall)
{
    struct Setting
    {
        const char* what;
        std::function<void (juce::Graphics&)> apply;
    };
    const Setting settings[] {
        { "plain", [] (juce::Graphics&) {} },
        { "whole-pixel offset", [] (juce::Graphics& g) { g.setOrigin ({ -13, 9 }); } },
        { "scale 1.5", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.5f)); } },
        { "fractional slide", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::translation (0.37f, -0.61f)); } },
        { "fractional slide and shrink", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (0.37f).translated (7.3f, 2.6f)); } },
        { "clip of rows", [] (juce::Graphics& g)
          {
              juce::RectangleList<int> rows;
              for (int y = 10; y < 60; y += 3)
                  rows.addWithoutMerging ({ 5 + y / 4, y, 70, 2 });
              g.reduceClipRegion (rows);
          } },
        { "clip of a rounded outline", [] (juce::Graphics& g)
          {
              juce::Path outline;
              outline.addRoundedRectangle (12.5f, 9.5f, 55.0f, 40.0f, 11.0f);
              g.reduceClipRegion (outline);
          } },
        { "clip path under a fractional slide", [] (juce::Graphics& g)
          {
              g.addTransform (juce::AffineTransform::translation (3.4f, -1.7f).scaled (0.8f));
              juce::Path outline;
              outline.addEllipse (15.0f, 12.0f, 60.0f, 44.0f);
              g.reduceClipRegion (outline);
          } },
    };
    juce::Path grain;
    grain.addRoundedRectangle (0.0f, 0.0f, 17.3f, 6.5f, 2.0f);
    // A hologram stroke nearly level: the renderer steps along its caps' flattest edges past their ends,
    // and leaves a level of one a few pixels wide of the stroke.
    juce::Path level;
    level.restoreFromString ("m 22.186 142.275 c 21.911 142.275 21.686 142.05 21.687 141.775 21.687 141.5 21.912 141.275 22.187 "
                             "141.275 l 66.286 141.296 66.293 141.296 110.9 141.989 155.371 141.192 155.38 141.191 199.578 "
                             "141.196 243.839 141.124 243.843 141.124 287.313 141.439 287.314 141.439 332.118 141.82 c 332.393 "
                             "141.823 332.616 142.05 332.614 142.325 332.612 142.6 332.385 142.823 332.11 142.82 l 287.305 "
                             "142.439 287.306 142.439 243.839 142.124 199.58 142.196 199.579 142.196 155.385 142.191 110.909 "
                             "142.989 110.893 142.989 66.281 142.296 22.186 142.275 z");
    const juce::PathStrokeType stroke (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    const std::pair<juce::Image::PixelFormat, bool> targets[] { { juce::Image::RGB, false }, { juce::Image::ARGB, false }, { juce::Image::ARGB, true } };
    for (const auto& [format, clear] : targets)
        for (const auto& setting : settings)
            for (const juce::Point<float> at : { juce::Point<float> (20.4f, 25.7f), { 76.2f, 3.1f }, { 140.0f, 120.0f } })
            {
                SCOPED_TRACE (juce::String (setting.what) + (format == juce::Image::RGB ? " RGB " : clear ? " clear ARGB " : " ARGB ") + at.toString());
                auto expected = boundedFillTarget (format, clear);
                auto bounded = expected.createCopy();
                const auto draw = [&] (juce::Image& target, bool viaBounds)
                {
                    juce::Graphics g (target);
                    setting.apply (g);
                    g.setColour (juce::Colour (0xb066ddff));
                    const auto zigzag = boundedFillZigzag().createPathWithRoundedCorners (0.0f);
                    juce::Path moved (zigzag);
                    moved.applyTransform (juce::AffineTransform::translation (at.x - 20.0f, at.y - 30.0f));
                    // By whole pixels: where it lies in a pixel is what the renderer steps on.
                    const auto levelAt = juce::AffineTransform::translation (std::round (at.x) - 22.0f, std::round (at.y) - 141.0f);
                    if (viaBounds)
                    {
                        bounded_fill::strokePath (g, moved, stroke);
                        bounded_fill::fillPath (g, grain, juce::AffineTransform::translation (at));
                        bounded_fill::fillPath (g, level, levelAt);
                    }
                    else
                    {
                        g.strokePath (moved, stroke);
                        g.fillPath (grain, juce::AffineTransform::translation (at));
                        g.fillPath (level, levelAt);
                    }
                };
                draw (expected, false);
                draw (bounded, true);
                EXPECT_TRUE (sameImageBytes (expected, bounded));
            }
}
