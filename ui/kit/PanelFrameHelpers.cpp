#include "ui/kit/PanelFrameHelpers.h"

#include <array>
#include <cmath>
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
    if (const auto found = cache->images.find (base64Text); found != cache->images.end())
    {
        target = found->second;
        return;
    }

    const auto decoded = decodeText (base64Text);
    if (! decoded)
        return;
    target = *decoded;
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

juce::Point<float> roundedRectPerimeterPoint (juce::Rectangle<float> rect, float radius, float t)
{
    constexpr float quarterTurn = 1.5708f;
    const auto x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight(), r = radius;

    auto a = t - std::floor (t);
    if (a >= 1.0f)
        a = 0.0f;

    const auto gx = w - 2.0f * r, gy = h - 2.0f * r, q = quarterTurn * r;
    auto s = a * (2.0f * gx + 2.0f * gy + 4.0f * q);

    // Each piece takes what it can of s and passes the rest on.
    auto within = [&s] (float length) {
        if (s <= length)
            return true;
        s -= length;
        return false;
    };
    auto angle = [&s] (float arc) { return s / arc * quarterTurn; };

    if (within (gx))
        return { x + r + s, y };
    if (within (q))
    {
        const auto e = angle (q);
        return { x + w - r + r * std::sin (e), y + r - r * std::cos (e) };
    }
    if (within (gy))
        return { x + w, y + r + s };
    if (within (q))
    {
        const auto e = angle (q);
        return { x + w - r + r * std::cos (e), y + h - r + r * std::sin (e) };
    }
    if (within (gx))
        return { x + w - r - s, y + h };
    if (within (q))
    {
        const auto e = angle (q);
        return { x + r - r * std::sin (e), y + h - r + r * std::cos (e) };
    }
    if (within (gy))
        return { x, y + h - r - s };

    const auto lastArc = juce::jmax (q, 0.1f);
    const auto e = angle (lastArc);
    return { x + r - r * std::cos (e), y + r - r * std::sin (e) };
}

juce::Image tintToHue (const juce::Image& source, float hue)
{
    if (source.isNull())
        return {};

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

juce::Colour runningLightColour (int segment, int numSegments, float phase)
{
    static const std::array<juce::Colour, 7> table { juce::Colour (0xffff465a), juce::Colour (0xff46ff82),
                                                     juce::Colour (0xff4678ff), juce::Colour (0xffff46e6),
                                                     juce::Colour (0xff46ffff), juce::Colour (0xffffd246),
                                                     juce::Colour (0xffc878ff) };

    const auto raw = 3.0f * (float) segment / (float) numSegments - 0.15f * phase;
    const auto u = raw - std::floor (raw);
    const auto scaled = 7.0f * u;
    const auto k = ((int) scaled) % 7;
    return table[(size_t) k].interpolatedWith (table[(size_t) ((k + 1) % 7)], scaled - std::floor (scaled));
}
