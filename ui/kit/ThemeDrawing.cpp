#include "ui/kit/ThemeDrawing.h"

void drawGlowText (juce::Graphics& g, const juce::String& text, int x, int y, int width, int height,
                   juce::Justification justification, juce::Colour colour, float glow)
{
    const juce::Rectangle<float> area ((float) x, (float) y, (float) width, (float) height);

    if (glow > 0.001f)
    {
        // A strong glow saturates to an opaque under-pass.
        g.setColour (colour.withAlpha (juce::jmin (1.0f, glow * 0.22f)));
        g.drawText (text, area, justification, false);
    }

    g.setColour (colour);
    g.drawText (text, area, justification, false);
}

void desaturateImage (juce::Image& image)
{
    if (image.isNull())
        return;

    // BitmapData reads every format as an unpremultiplied colour and writes it back in the image's own
    // format; a single-channel image only takes the alpha back, so it is left as it was.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            const auto c = data.getPixelColour (x, y);
            const auto l = 0.3f * c.getFloatRed() + 0.59f * c.getFloatGreen() + 0.11f * c.getFloatBlue();
            data.setPixelColour (x, y, juce::Colour::fromFloatRGBA (l * 0.92f, l * 0.92f, l * 0.98f, c.getFloatAlpha()));
        }
    }
}
