#include "ui/editor/EditorChrome.h"

#include "ui/render/WindowLayers.h"
#include "ui/kit/ThemeFonts.h"

ResizeGrip::ResizeGrip()
{
    setInterceptsMouseClicks (false, false);
}

void ResizeGrip::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    for (int i = 0; i < 3; ++i)
    {
        const float m = 4.0f + 5.6f * (float) i;
        g.setColour (juce::Colours::white.withAlpha ((0.42f + 0.13f * (float) i) * 0.8f));
        g.drawLine (w - m, h - 2.5f, w - 2.5f, h - m, 1.9f);
    }
}

void DynIndicator::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto centre = bounds.getCentre();
    const float r = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.4f;
    const float v = juce::jlimit (0.0f, 1.0f, level);

    auto dot = [&] (float diameter, juce::Colour c)
    {
        g.setColour (c);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
    };
    dot (4.0f * r, colour.withAlpha (0.2f * v));
    dot (2.0f * r, colour.withAlpha (0.35f * v + 0.15f));
    dot (1.2f * r, colour.withAlpha (0.7f * v + 0.2f));
    if (v > 0.3f)
        dot (0.5f * r, juce::Colours::white.withAlpha ((v - 0.3f) * 0.8f));
}

namespace
{
// Colours blended one over another, as one colour that blends the same in a single pass.
juce::Colour layeredColour (std::initializer_list<juce::Colour> colours)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f, through = 1.0f; // premultiplied, and what shows from below
    for (const auto c : colours)
    {
        const auto a = c.getFloatAlpha();
        red = c.getFloatRed() * a + red * (1.0f - a);
        green = c.getFloatGreen() * a + green * (1.0f - a);
        blue = c.getFloatBlue() * a + blue * (1.0f - a);
        through *= 1.0f - a;
    }
    const auto alpha = 1.0f - through;
    if (alpha <= 0.0f)
        return juce::Colours::transparentBlack;
    return juce::Colour::fromFloatRGBA (red / alpha, green / alpha, blue / alpha, alpha);
}
} // namespace

VeilOverlay::VeilOverlay()
{
    setInterceptsMouseClicks (false, false);
}

juce::Colour VeilOverlay::wash() const
{
    const float a = juce::jlimit (0.0f, 1.0f, amount);

    auto divided = [this] (float by)
    {
        return juce::Colour ((juce::uint8) ((float) colour.getRed() / by), (juce::uint8) ((float) colour.getGreen() / by),
                             (juce::uint8) ((float) colour.getBlue() / by));
    };
    // Three washes, one over another, blended over the page as one: a third of the pixels' work.
    return layeredColour ({ divided (1.78f).withAlpha (juce::jmin (1.2f * a, 1.0f)), divided (1.45f).withAlpha (0.45f * a),
                            colour.withAlpha (0.12f * a) });
}

void VeilOverlay::paint (juce::Graphics& g)
{
    if (amount <= 0.0f)
        return;
    const auto colourNow = wash();
    // Rounded as the page it lies on. The body, the bounds without their corner squares, is
    // rectangles, laid fast; only the four corners take the rounded clip.
    const auto bounds = getLocalBounds();
    const auto r = juce::jmin (cornerRadius, bounds.getWidth() / 2, bounds.getHeight() / 2);
    juce::RectangleList<int> body (bounds.reduced (r, 0));
    body.add (bounds.reduced (0, r));
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (body);
        if (! ShadeOverlay::fillColour (g, colourNow))
            g.fillAll (colourNow);
    }
    juce::RectangleList<int> corners (bounds);
    corners.subtract (body);
    juce::Path rounded;
    rounded.addRoundedRectangle (bounds.toFloat(), (float) r);
    g.reduceClipRegion (corners);
    g.reduceClipRegion (rounded);
    g.fillAll (colourNow);
}
