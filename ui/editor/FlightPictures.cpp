/*
 * Keeps the pictures a flight reuses and paints them anew only when their key changes. Each update
 * function compares the kept key with the one asked for, makes the image fit, runs the caller's
 * painter into it and returns whether it painted. Card and landed pictures can be filled over
 * several calls, with rowsDone marking how far they got; faceReach gives the scale to make a card
 * picture at, and framesUntilFaceShows the number of frames its rows can be spread over. The draw
 * side then places the results with pictureTransform and drawGridLayer.
 */
#include "ui/editor/FlightPictures.h"

#include "ui/editor/MainPageMath.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

#include <cmath>
#include <cstring>

namespace flight_pictures
{
juce::Point<float> faceReach (bool opening, bool closing, juce::Rectangle<float> card, juce::Rectangle<float> box, bool flipped)
{
    // The card grows with the flight while it turns: a face's largest size is at one end of the turn,
    // found closely enough by stepping through the flight.
    juce::Point<float> reach (1.0f, 1.0f);
    // 201 samples, 0.005 of the zoom apart, with both ends included.
    constexpr int steps = 200;
    for (int i = 0; i <= steps; ++i)
    {
        const auto f = main_page::flightGeometry ((float) i / (float) steps, opening, closing, card, box);
        if (f.flipped != flipped)
            continue;
        // The turn narrows the card in width only: at kx 2.4 and squash 0.5 the face is 1.2 cards
        // wide, while its height is still ky.
        reach.x = juce::jmax (reach.x, f.kx * f.squash);
        reach.y = juce::jmax (reach.y, f.ky);
    }
    return reach;
}

int framesUntilFaceShows (float pageZoom, float step, bool opening, bool closing, juce::Rectangle<float> card, juce::Rectangle<float> box,
                          bool flipped)
{
    // Also keeps the division by step below from dividing by zero.
    if (step <= 0.0f)
        return 0;
    const float direction = opening ? 1.0f : -1.0f;
    // Counting starts at 1, since the frame at pageZoom is the present one, which leaves 0 free to
    // mean that the face does not show. A step of 0.04 tries at most 26 frames.
    for (int n = 1; n <= (int) std::ceil (1.0f / step) + 1; ++n)
    {
        const float zoom = pageZoom + direction * step * (float) n;
        // Half a step of tolerance absorbs the rounding of repeated steps: at 0.04 a zoom of
        // 1.0001 still counts as the last frame and is clamped to 1, while 1.04 ends the search.
        if (zoom < -0.5f * step || zoom > 1.0f + 0.5f * step)
            break;
        const auto f = main_page::flightGeometry (juce::jlimit (0.0f, 1.0f, zoom), opening, closing, card, box);
        // A lift below 0.05 counts as lying flat.
        if (f.lift < 0.05f && f.flipped == flipped)
            return n;
    }
    return 0;
}

namespace
{
void paintCardRows (CardPicture& picture, juce::Rectangle<float> card, const FlatCardPainter& paint, int rows)
{
    // The painter draws the whole card each time; the clip keeps its pixels to the rows due.
    const int h = picture.image.getHeight();
    // With 300 rows in the picture, 120 done and 100 due, this call paints rows 120 to 219 and the
    // next one the last 80.
    const int to = rows <= 0 ? h : juce::jmin (h, picture.rowsDone + rows);
    juce::Graphics g (picture.image);
    // Set before the scale is added, so that the rows are counted in image pixels and not in card
    // units.
    g.reduceClipRegion (0, picture.rowsDone, picture.image.getWidth(), to - picture.rowsDone);
    g.addTransform (juce::AffineTransform::scale (picture.scaleX, picture.scaleY));
    if (paint)
        paint (g, { 0, 0, juce::jmax (1, (int) card.getWidth()), juce::jmax (1, (int) card.getHeight()) });
    // Counted even without a painter, so that the picture still becomes complete.
    picture.rowsDone = to;
}
} // namespace

bool updateCardPicture (CardPicture& picture, const CardKey& key, juce::Rectangle<float> card, juce::Point<float> reach,
                        const FlatCardPainter& paint, int rows)
{
    // The key alone decides: under an equal key a different card size or reach is not looked at
    // for the picture's size, and painting goes on from rowsDone.
    if (picture.image.isValid() && picture.key == key)
    {
        if (picture.complete())
            return false;
        paintCardRows (picture, card, paint, rows);
        return true;
    }

    const int cw = juce::jmax (1, (int) card.getWidth()), ch = juce::jmax (1, (int) card.getHeight());
    // Rounded up so that the face is not short of pixels: a card 101 wide at a reach of 1.25 and a
    // pixel scale of 1 needs 126.25 and gets 127.
    const int pw = juce::jmax (1, (int) std::ceil ((float) cw * reach.x * key.pixelScale));
    const int ph = juce::jmax (1, (int) std::ceil ((float) ch * reach.y * key.pixelScale));
    // A picture a frame drawn ahead still holds keeps its pixels.
    if (picture.image.getWidth() != pw || picture.image.getHeight() != ph || picture.image.getReferenceCount() > 1)
        picture.image = juce::Image (juce::Image::ARGB, pw, ph, true);
    else
        picture.image.clear (picture.image.getBounds());

    // Taken from the rounded size, not from reach, so that the card fills the picture to its edge:
    // 127 / 101 in the example above.
    picture.scaleX = (float) pw / (float) cw;
    picture.scaleY = (float) ph / (float) ch;
    picture.key = key;
    picture.rowsDone = 0;
    paintCardRows (picture, card, paint, rows);
    return true;
}

juce::AffineTransform pictureTransform (const CardPicture& picture, const juce::AffineTransform& cardTransform)
{
    // Picture pixels are first brought back to card units, then follow the card: at a scaleX of
    // 1.5, pixel 300 becomes card x 200 before cardTransform applies.
    return juce::AffineTransform::scale (1.0f / picture.scaleX, 1.0f / picture.scaleY).followedBy (cardTransform);
}

//==============================================================================
bool updateGridLayer (GridLayer& layer, const GridKey& key, juce::Rectangle<int> area, const LayerPainter& paint)
{
    if (layer.image.isValid() && layer.key == key)
        return false;

    // The device pixels the area covers, so that the layer is laid on the window pixel for pixel.
    const float s = key.pixelScale;
    const auto pixels = layerPixelsOf (area, s);
    const int pw = juce::jmax (1, pixels.getWidth()), ph = juce::jmax (1, pixels.getHeight());
    // A kept image is cleared to transparent, or the old cards would show through wherever the
    // painter leaves gaps.
    if (layer.image.getWidth() != pw || layer.image.getHeight() != ph)
        layer.image = juce::Image (juce::Image::ARGB, pw, ph, true);
    else
        layer.image.clear (layer.image.getBounds());
    layer.key = key;
    layer.area = area;

    juce::Graphics g (layer.image);
    // Lets the painter draw in design coordinates, as it would on the window.
    g.addTransform (designToLayer (area, s));
    if (paint)
        paint (g);
    return true;
}

bool updateSkyLayer (SkyLayer& layer, const SkyKey& key, const LayerPainter& paint)
{
    if (layer.image.isValid() && layer.key == key)
        return false;

    // The key holds a reference to the backdrop, so that image stays alive while it is compared by
    // identity.
    layer.key = key;
    if (! key.backdrop.isValid())
    {
        // With no image to keep, the next call gets past the early return again and reports true
        // once more.
        layer.image = {};
        return true;
    }
    // Painted into a copy of its own: the backdrop is shared with the frames that draw it plain.
    if (layer.image.getBounds() != key.backdrop.getBounds() || layer.image.getFormat() != key.backdrop.getFormat()
        || layer.image.getReferenceCount() > 1)
        layer.image = juce::Image (key.backdrop.getFormat(), key.backdrop.getWidth(), key.backdrop.getHeight(), false);
    {
        // Both pixel accesses end with this block, before a Graphics is opened on the same image.
        const juce::Image::BitmapData from (key.backdrop, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (layer.image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < from.height; ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (from.width * from.pixelStride));
    }
    juce::Graphics g (layer.image);
    if (paint)
        paint (g);
    return true;
}

bool updateLandedPicture (LandedPicture& picture, const LandedKey& key, juce::Point<int> size, const LayerPainter& paint, int rows)
{
    // An image's bounds start at (0, 0), so their bottom right corner is its size.
    const bool sized = picture.image.getBounds().getBottomRight() == size;
    if (picture.image.isValid() && picture.key == key && sized && picture.complete())
        return false;
    if (! sized)
        picture.image = juce::Image (juce::Image::RGB, juce::jmax (1, size.x), juce::jmax (1, size.y), false);
    // Only the count is reset: rows not yet repainted may hold the former picture's pixels, or
    // none ever set in a new image, so complete() has to be asked before the picture is used.
    if (! sized || picture.key != key)
    {
        picture.key = key;
        picture.rowsDone = 0;
    }

    // The painter draws the whole picture each time; the clip keeps its pixels to the rows due.
    const int h = picture.image.getHeight();
    const int to = rows <= 0 ? h : juce::jmin (h, picture.rowsDone + rows);
    juce::Graphics g (picture.image);
    g.reduceClipRegion (0, picture.rowsDone, picture.image.getWidth(), to - picture.rowsDone);
    // The RGB image was made without clearing, so black goes under the painter; the clip keeps it
    // off the rows already done.
    g.fillAll (juce::Colours::black);
    if (paint)
        paint (g);
    picture.rowsDone = to;
    return true;
}

void drawGridLayer (juce::Graphics& g, const GridLayer& layer)
{
    if (! layer.image.isValid())
        return;
    g.setOpacity (1.0f);
    const float s = layer.key.pixelScale;
    // At a scale of 1 design units and pixels are the same, so the area's own corner is the place.
    if (s == 1.0f)
    {
        g.drawImageAt (layer.image, layer.area.getX(), layer.area.getY());
        return;
    }
    {
        DevicePixels device (g);
        // When the device runs at the layer's own scale, its pixels land one to one; drawImageAt
        // steps in if blendImage declines.
        if (device.isAt (s))
        {
            const auto at = layerPixelsOf (layer.area, s).getPosition();
            if (! ShadeOverlay::blendImage (g, layer.image, layer.image.getBounds(), at))
                g.drawImageAt (layer.image, at.x, at.y);
            return;
        }
    }
    // At another scale the layer is resampled into its area, with the context as it was before
    // device was made.
    g.drawImageTransformed (layer.image, layerToDesign (layer.area, s));
}
} // namespace flight_pictures
