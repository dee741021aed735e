#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>

// Decodes base64 text holding an image file into target; target stays as it was when the text is
// not base64 (and becomes invalid when the bytes are no known image format). While a
// DecodedImageCache::Holder lives, each text is decoded once and every caller shares its pixels
// (callers only read them).
void loadBase64Image (const char* base64Text, juce::Image& target);

// The image in base64 text as the shared cache holds it, or an invalid image when it holds none: decodes nothing.
juce::Image alreadyDecodedImage (const char* base64Text);

// The image in base64 text, decoded afresh (no cache), or an invalid image. Safe off the message thread.
juce::Image decodeBase64Image (const char* base64Text);

// Images decoded from the built-in base64 assets, by the address of their text. Editors keep a
// Holder, so a page opened after another reuses the frame images instead of decoding them again.
class DecodedImageCache
{
public:
    using Holder = juce::SharedResourcePointer<DecodedImageCache>;
    std::map<const char*, juce::Image> images;
};

// Pixels of the bezel with a visible colour take the accent's hue; greys (saturation 0.06 or less)
// and transparent pixels keep theirs.
juce::Image tintToHue (const juce::Image& source, float hue);
inline bool takesHueTint (juce::Colour pixel) { return pixel.getAlpha() != 0 && pixel.getSaturation() > 0.06f; }
// Calls visit with each pixel of pixels that takesHueTint, and its colour as getPixelColour gives it;
// clear pixels of an ARGB image are passed over without making their colour.
void visitHueTintPixels (const juce::Image::BitmapData& pixels, const std::function<void (int x, int y, juce::Colour)>& visit);
