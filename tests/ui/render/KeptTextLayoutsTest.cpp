#include "helpers/SamePixels.h"
#include "ui/render/KeptTextLayouts.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct TextCase
{
    const char* text;
    juce::Rectangle<float> area;
    juce::Justification justification;
    float height;
    bool bold;
};

const TextCase textCases[] {
    { "AMOUNT", { 17.0f, 12.0f, 100.0f, 16.0f }, juce::Justification::centredLeft, 14.0f, true },
    { "42%", { 9.5f, 30.25f, 72.0f, 16.0f }, juce::Justification::centredRight, 14.0f, true },
    { "OH", { 40.0f, 50.0f, 48.0f, 21.0f }, juce::Justification::centred, 17.0f, false },
    // Wider than its area: cut short as drawText cuts it.
    { "A NAME FAR TOO LONG FOR ITS BOX", { 3.0f, 70.0f, 60.0f, 24.0f }, juce::Justification::centred, 15.5f, true },
};

// A page-like background, then the case's text drawn by draw, at scale under a clip that cuts it.
juce::Image drawn (const TextCase& c, float scale, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::RGB, 180, 150, false);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101a40), 0.0f, 0.0f, juce::Colour (0xff503020), 180.0f, 150.0f, false));
    g.fillAll();
    g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (juce::Rectangle<int> (0, 0, 150, 90));
    g.setFont (juce::Font (c.height, c.bold ? juce::Font::bold : juce::Font::plain));
    g.setColour (juce::Colour (0xb4ffd070));
    draw (g);
    return image;
}
} // namespace

// Each text comes out as Graphics::drawText draws it, when first laid out and when kept, at a
// pixel scale of 1 and 1.5, and still after so many others that the kept ones were dropped.
TEST (KeptTextLayouts, DrawsTheTextsDrawTextDraws)
{
    KeptTextLayouts texts;
    for (const float scale : { 1.0f, 1.5f })
        for (const auto& c : textCases)
        {
            const auto expected = drawn (c, scale, [&] (juce::Graphics& g) { g.drawText (c.text, c.area, c.justification, false); });
            for (int round = 0; round < 2; ++round)
                EXPECT_TRUE (sameImagePixels (expected, drawn (c, scale, [&] (juce::Graphics& g) { texts.draw (g, c.text, c.area, c.justification); })))
                    << c.text << " at " << scale << ", round " << round;
        }

    const juce::Image scratch (juce::Image::RGB, 8, 8, true);
    juce::Graphics g (scratch);
    for (int i = 0; i < 1100; ++i)
        texts.draw (g, juce::String (i), { 0.0f, 0.0f, 8.0f, 8.0f }, juce::Justification::centred);
    const auto& c = textCases[0];
    EXPECT_TRUE (sameImagePixels (drawn (c, 1.0f, [&] (juce::Graphics& g2) { g2.drawText (c.text, c.area, c.justification, false); }),
                                  drawn (c, 1.0f, [&] (juce::Graphics& g2) { texts.draw (g2, c.text, c.area, c.justification); })));
}
