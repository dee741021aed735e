#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/render/ClipAndDevice.h"
#include "ui/render/PicturesAhead.h"

#include <atomic>
#include <cmath>

// The page's still layers and rim, baked again at the fraction of a device pixel the page sits at, are
// pure pixel work on pictures that no longer change: a flight hands copies of them to the pictures
// worker, and the landing's paint takes what it made instead of baking them itself.

namespace
{
// What a baked sprite is listed under besides its size: the fraction and the listing's own number (a
// listing left untaken by a page since gone is never taken for another).
PixelsAhead::Detail shiftedDetail (juce::Point<float> fraction, juce::uint32 number)
{
    return { fraction.x, fraction.y, (float) (number >> 16), (float) (number & 0xffffu) };
}
} // namespace

void DelayTerminalUI::shiftLayersAhead (float pixelScale, juce::Point<float> pageFraction)
{
    // At a pixel scale of 1 nothing is shifted.
    if (std::abs (pixelScale - 1.0f) < 0.001f || getWidth() <= 0 || getHeight() <= 0)
        return;
    if (stillScreen.isValid() && stillRowsDone >= stillLayer.getHeight()
        && stillLayer.getWidth() == juce::roundToInt ((float) getWidth() * pixelScale))
    {
        shiftAhead (stillScreen, stillScreenShifted, pageFraction);
        shiftAhead (stillLayer, stillLayerShifted, pageFraction);
    }
    // The rim at another scale is one picture, drawn whole in one pass; its corner lies past the page's.
    const auto [mx, my, rw, rh] = rimPlace (getWidth(), getHeight(), pixelScale);
    if (rimBandsMade >= 1 && rimSprite.getWidth() == rw && rimSprite.getHeight() == rh)
        shiftAhead (rimSprite, rimShifted, devicePixelFraction (juce::Point<float> (-mx, -my) * pixelScale + pageFraction));
}

void DelayTerminalUI::shiftAhead (const juce::Image& sprite, ShiftedSprite& shifted, juce::Point<float> fraction)
{
    if ((shifted.fraction == fraction && shifted.image.isValid()) || shifted.aheadFraction == fraction)
        return;
    static std::atomic<juce::uint32> listings { 0 };
    shifted.aheadFraction = fraction;
    shifted.aheadNumber = ++listings;
    // The worker draws into a clear ARGB picture: an opaque sprite's bake is laid there whole, and is
    // opaque again when taken.
    const auto copy = sprite.createCopy();
    PixelsAhead::Holder()->addDrawing (&shifted, sprite.getWidth() + 1, sprite.getHeight() + 1,
                                       shiftedDetail (fraction, shifted.aheadNumber), [copy, fraction] (juce::Graphics& g)
                                       {
                                           if (copy.getFormat() == juce::Image::RGB)
                                               g.drawImageAt (bakeShifted (copy, fraction), 0, 0);
                                           else
                                               g.drawImageTransformed (copy, juce::AffineTransform::translation (fraction.x, fraction.y));
                                       });
}

std::optional<juce::Image> DelayTerminalUI::takeShiftedAhead (const juce::Image& sprite, ShiftedSprite& shifted, juce::Point<float> fraction)
{
    if (shifted.aheadFraction != fraction)
        return {};
    shifted.aheadFraction = { -1.0f, -1.0f };
    auto made = PixelsAhead::Holder()->takeDrawing (&shifted, sprite.getWidth() + 1, sprite.getHeight() + 1,
                                                    shiftedDetail (fraction, shifted.aheadNumber));
    if (made && sprite.getFormat() == juce::Image::RGB)
        return made->convertedToFormat (juce::Image::RGB);
    return made;
}
