#include "ui/kit/ThemeDrawing.h"

juce::Colour withHueOf (juce::Colour hueSource, juce::Colour saturationAndBrightness)
{
    return juce::Colour (hueSource.getHue(), saturationAndBrightness.getSaturation(),
                         saturationAndBrightness.getBrightness(), 1.0f);
}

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

namespace
{
// JUCE's float-to-byte for a colour channel, inline.
inline juce::uint8 unitToByte (float n) noexcept
{
    return n <= 0.0f ? 0 : (n >= 1.0f ? 255 : (juce::uint8) juce::roundToInt (n * 255.0f));
}

// A pixel's grey, in the arithmetic of reading it as a Colour and writing back fromFloatRGBA.
inline juce::PixelARGB desaturated (juce::PixelARGB unpremultiplied) noexcept
{
    const float l = 0.3f * ((float) unpremultiplied.getRed() / 255.0f) + 0.59f * ((float) unpremultiplied.getGreen() / 255.0f)
                    + 0.11f * ((float) unpremultiplied.getBlue() / 255.0f);
    juce::PixelARGB grey (unitToByte ((float) unpremultiplied.getAlpha() / 255.0f), unitToByte (l * 0.92f), unitToByte (l * 0.92f),
                          unitToByte (l * 0.98f));
    grey.premultiply();
    return grey;
}
} // namespace

void desaturateImage (juce::Image& image)
{
    if (image.isNull())
        return;

    // BitmapData reads every format as an unpremultiplied colour and writes it back in the image's own
    // format; a single-channel image only takes the alpha back, so it is left as it was. The loops do
    // that a row at a time: a call per pixel was most of a page snapshot's cost.
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    if (data.pixelFormat == juce::Image::ARGB)
    {
        // A page's flat fills repeat a pixel along a row: the last one's grey is kept.
        juce::uint32 lastIn = 0;
        juce::PixelARGB lastOut (0, 0, 0, 0);
        for (int y = 0; y < data.height; ++y)
        {
            auto* p = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));
            for (int x = 0; x < data.width; ++x)
            {
                const auto in = p[x].getNativeARGB();
                if (in != lastIn)
                {
                    lastIn = in;
                    lastOut = desaturated (p[x].getUnpremultiplied());
                }
                p[x] = lastOut;
            }
        }
    }
    else if (data.pixelFormat == juce::Image::RGB)
    {
        for (int y = 0; y < data.height; ++y)
        {
            auto* line = data.getLinePointer (y);
            for (int x = 0; x < data.width; ++x)
            {
                auto* p = reinterpret_cast<juce::PixelRGB*> (line + x * data.pixelStride);
                p->set (desaturated (juce::PixelARGB (255, p->getRed(), p->getGreen(), p->getBlue())));
            }
        }
    }
}
