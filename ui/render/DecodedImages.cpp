/*
 * Turns base64 text into images and moves an image's coloured pixels to another hue. Decoded
 * images are shared through one cache, which loadBase64Image fills and alreadyDecodedImage only
 * reads, while decodeBase64Image goes round it. Tinting works on a copy: one walk picks the pixels
 * and a callback writes each new colour back.
 */
#include "ui/render/DecodedImages.h"

#include <optional>

namespace
{
// Nothing when the text is not base64; an invalid image when its bytes are no known image format.
std::optional<juce::Image> decodeText (const char* base64Text)
{
    juce::MemoryOutputStream bytes;
    if (base64Text == nullptr || ! juce::Base64::convertFromBase64 (bytes, juce::StringRef (base64Text)))
        return std::nullopt;
    return juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getDataSize());
}
} // namespace

void loadBase64Image (const char* base64Text, juce::Image& target)
{
    if (base64Text == nullptr)
        return;

    DecodedImageCache::Holder cache;
    // The key is the text's address, not its characters, so the text must stay in place unchanged;
    // equal texts at two addresses are decoded twice.
    if (const auto found = cache->images.find (base64Text); found != cache->images.end())
    {
        target = found->second;
        return;
    }

    const auto decoded = decodeText (base64Text);
    if (! decoded)
        return;
    target = *decoded;
    // An invalid image is not stored, so its text is decoded again at the next call.
    if (target.isValid())
        cache->images[base64Text] = target;
}

juce::Image alreadyDecodedImage (const char* base64Text)
{
    DecodedImageCache::Holder cache;
    const auto found = cache->images.find (base64Text);
    return found != cache->images.end() ? found->second : juce::Image();
}

juce::Image decodeBase64Image (const char* base64Text)
{
    return decodeText (base64Text).value_or (juce::Image());
}

juce::Image tintToHue (const juce::Image& source, float hue)
{
    if (source.isNull())
        return {};

    // Image handles share their pixels, so without the copy the tint would show through every
    // handle on source.
    auto tinted = source.createCopy();
    const juce::Image::BitmapData pixels (tinted, juce::Image::BitmapData::readWrite);
    visitHueTintPixels (pixels, [&pixels, hue] (int x, int y, juce::Colour colour)
                        { pixels.setPixelColour (x, y, juce::Colour (hue, colour.getSaturation(), colour.getBrightness(), colour.getAlpha())); });
    return tinted;
}

void visitHueTintPixels (const juce::Image::BitmapData& pixels, const std::function<void (int x, int y, juce::Colour)>& visit)
{
    const bool argb = pixels.pixelFormat == juce::Image::ARGB;
    for (int y = 0; y < pixels.height; ++y)
    {
        // The cast fits ARGB data alone; for other formats the row goes unread and getPixelColour
        // is used.
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        for (int x = 0; x < pixels.width; ++x)
        {
            if (argb && row[x].getAlpha() == 0)
                continue;
            const auto colour = argb ? juce::Colour (row[x].getUnpremultiplied()) : pixels.getPixelColour (x, y);
            if (takesHueTint (colour))
                visit (x, y, colour);
        }
    }
}
