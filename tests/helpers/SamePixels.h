#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstring>

// Whether two images of the same size hold the very same pixels (but within an area left out).
inline bool sameImagePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> leftOut = {})
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! leftOut.contains (x, y) && a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// How far apart two images of the same size are: the largest change of a colour channel, and how many
// pixels change by more than overLevels.
struct LevelsApart
{
    int maxLevels = 0, over = 0, pixels = 0;
};

inline LevelsApart levelsApart (const juce::Image& a, const juce::Image& b, int overLevels)
{
    LevelsApart d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const int m = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()));
            d.maxLevels = juce::jmax (d.maxLevels, m);
            d.over += m > overLevels ? 1 : 0;
            ++d.pixels;
        }
    return d;
}

// A layer drawn over a gradient page two ways (by the component under test, and by the painter it
// should match), for comparing what a kept picture lays with what drawing in one go gives.
struct PaintedAndDirect
{
    juce::Image painted, direct;
};

template <typename Painted, typename Direct>
PaintedAndDirect paintOverGradientPage (int width, int height, Painted&& painted, Direct&& direct)
{
    auto page = [width, height]
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        juce::Graphics g (image);
        g.setGradientFill ({ juce::Colour (0xff3050a0), 0, 0, juce::Colour (0xffa06020), (float) width, 40, false });
        g.fillAll();
        return image;
    };
    PaintedAndDirect out { page(), page() };
    {
        juce::Graphics g (out.painted);
        painted (g);
    }
    juce::Graphics g (out.direct);
    direct (g);
    return out;
}

// An image of random pixels (any alpha) from a seed: a ground that shows any byte a drawing gets wrong.
inline juce::Image randomPixelsImage (juce::Image::PixelFormat format, int w, int h, juce::int64 seed)
{
    juce::Image image (format, w, h, true, juce::SoftwareImageType());
    juce::Random random (seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256)));
    return image;
}

// Whether two images of the same size and format hold the very same bytes.
inline bool sameImageBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}
