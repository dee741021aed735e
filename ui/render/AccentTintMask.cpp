/*
 * Recolours the accent of a drawing without drawing it again. update renders the drawing once with
 * a black accent and once with a white one, and keeps the black picture plus a byte per pixel for
 * how much the accent adds there. tinted and tintInto then add the wanted accent, scaled by that
 * byte, to the black picture. Until update has run they have nothing to work from: tinted returns
 * a null image and tintInto leaves its target alone.
 */
#include "ui/render/AccentTintMask.h"

#include <algorithm>
#include <array>
#include <cstring>

void AccentTintMask::update (Key key, const Drawer& draw)
{
    // Only the key is compared, so whatever changes the drawing must also change the key. The
    // validity test makes the first call draw even if its key equals the initial one.
    if (black.isValid() && key == kept)
        return;
    kept = key;
    // A size of 0 or less still makes a valid 1 by 1 image.
    const auto w = std::max (1, key.width), h = std::max (1, key.height);
    black = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Image white (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    draw (black, juce::Colours::black);
    draw (white, juce::Colours::white);
    added.assign ((size_t) w * (size_t) h, 0);
    const juce::Image::BitmapData b (black, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData wh (white, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < h; ++y)
    {
        const auto* bp = reinterpret_cast<const juce::PixelARGB*> (b.getLinePointer (y));
        const auto* wp = reinterpret_cast<const juce::PixelARGB*> (wh.getLinePointer (y));
        auto* m = added.data() + (size_t) y * (size_t) w;
        for (int x = 0; x < w; ++x)
        {
            const auto& k = bp[x];
            const auto& t = wp[x];
            // The least any channel gained, and never past the pixel's alpha: an add can then neither
            // carry into the next channel nor leave a colour brighter than its coverage.
            int gain = std::min ({ (int) t.getRed() - k.getRed(), (int) t.getGreen() - k.getGreen(), (int) t.getBlue() - k.getBlue() });
            // With alpha 200 and a brightest channel of 60 the room is 140, so a gain of 150 is
            // cut to 140 and a white accent ends exactly at 200.
            const int room = (int) k.getAlpha() - std::max ({ (int) k.getRed(), (int) k.getGreen(), (int) k.getBlue() });
            m[x] = (juce::uint8) juce::jlimit (0, std::max (0, room), gain);
        }
    }
}

juce::Image AccentTintMask::tinted (juce::Colour accent, juce::Image reuse) const
{
    if (black.isNull())
        return {};
    // A reference count above 1 means another handle shares these pixels and would see them
    // change. A caller must therefore move its image in; passing a copy while keeping its own
    // always allocates. The new image is not cleared because tintInto writes every pixel of it.
    if (reuse.getBounds() != black.getBounds() || reuse.getFormat() != juce::Image::ARGB || reuse.getReferenceCount() > 1)
        reuse = juce::Image (juce::Image::ARGB, black.getWidth(), black.getHeight(), false, juce::SoftwareImageType());
    tintInto (accent, reuse);
    return reuse;
}

void AccentTintMask::tintInto (juce::Colour accent, juce::Image& target, juce::Point<int> at) const
{
    if (black.isNull() || ! target.isValid())
        return;
    // Clips the mask, placed at this offset, to the target. At x = -5 the area starts at 0 and x0
    // below becomes 5, skipping the five columns that fall outside.
    const auto area = black.getBounds().translated (at.x, at.y).getIntersection (target.getBounds());
    if (area.isEmpty())
        return;

    // What each level of the mask adds, packed as the pixel is, so a pixel is one look-up and one add.
    std::array<juce::uint32, 256> add {};
    for (int m = 0; m < 256; ++m)
    {
        // Rounds to nearest: level 255 gives the accent channel unchanged, and 200 at level 128
        // gives 100. The alpha part is 0, so the add leaves the pixel's coverage as it was.
        const auto part = [m] (juce::uint8 c) { return (juce::uint8) ((c * m + 127) / 255); };
        add[(size_t) m] = juce::PixelARGB (0, part (accent.getRed()), part (accent.getGreen()), part (accent.getBlue())).getNativeARGB();
    }
    const juce::Image::BitmapData from (black, juce::Image::BitmapData::readOnly);
    // The target's old pixels in this area are replaced, not blended with.
    juce::Image::BitmapData to (target, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);
    const auto rgb = target.getFormat() == juce::Image::RGB;
    const auto w = area.getWidth(), x0 = area.getX() - at.x;
    for (int y = 0; y < area.getHeight(); ++y)
    {
        const auto sy = area.getY() - at.y + y;
        const auto* src = reinterpret_cast<const juce::uint32*> (from.getPixelPointer (x0, sy));
        const auto* m = added.data() + (size_t) sy * (size_t) from.width + (size_t) x0;
        if (rgb)
        {
            auto* line = to.getLinePointer (y);
            for (int x = 0; x < w; ++x)
            {
                // An RGB target has no alpha, so it keeps the premultiplied colour, which looks as
                // if laid over black. The sum is one packed pixel, unpacked first because RGB
                // pixels are stored at their own stride.
                const auto sum = src[x] + add[m[x]];
                juce::PixelARGB pixel;
                std::memcpy (static_cast<void*> (&pixel), &sum, sizeof (sum));
                reinterpret_cast<juce::PixelRGB*> (line + x * to.pixelStride)->set (pixel);
            }
        }
        else
        {
            // Any format other than RGB is written as four-byte pixels, so the target has to be
            // ARGB here.
            auto* dst = reinterpret_cast<juce::uint32*> (to.getLinePointer (y));
            for (int x = 0; x < w; ++x)
                dst[x] = src[x] + add[m[x]];
        }
    }
}
