/*
 * Paints a card face's contents in three steps: copy the target's pixels under the face, draw over
 * that copy, and mix it back through a mask of the outline. Masks are looked up by a rounded key
 * and redrawn on a miss, and both they and the scratch images live in the caller's Layer between
 * calls. Where the direct route is not available, the drawing goes through an ordinary path clip.
 */
#include "ui/render/CardFaceLayer.h"

#include "ui/render/ShadeBytes.h"
#include "ui/render/ShadeOverlay.h"

#include <cstring>
#include <tuple>

namespace card_face
{
bool MaskKey::operator== (const MaskKey& o) const
{
    return std::tie (corners, linear, width, height) == std::tie (o.corners, o.linear, o.width, o.height);
}

MaskKey maskKey (const std::array<juce::Point<float>, 4>& corners, const juce::AffineTransform& toPixels, juce::Rectangle<int> box)
{
    MaskKey key;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        // Measured from the box, a move by whole pixels leaves the key alone. A corner 10.51
        // pixels in gives 672.64, kept as 673, and so does one at 10.52 (673.28).
        const auto p = corners[i].transformedBy (toPixels) - box.getPosition().toFloat();
        key.corners[2 * i] = juce::roundToInt (p.x * 64.0f);
        key.corners[2 * i + 1] = juce::roundToInt (p.y * 64.0f);
    }
    key.linear = { juce::roundToInt (toPixels.mat00 * 1000.0f), juce::roundToInt (toPixels.mat01 * 1000.0f),
                   juce::roundToInt (toPixels.mat10 * 1000.0f), juce::roundToInt (toPixels.mat11 * 1000.0f) };
    key.width = box.getWidth();
    key.height = box.getHeight();
    return key;
}

const juce::Image& maskFor (Layer& layer, const MaskKey& key, const juce::Path& face, const juce::AffineTransform& toPixels,
                            juce::Rectangle<int> box)
{
    for (size_t i = 0; i < layer.masks.size(); ++i)
        if (layer.masks[i].image.isValid() && layer.masks[i].key == key)
        {
            layer.lastUsed = i;
            return layer.masks[i].image;
        }

    // A miss overwrites the slot after the one last used, so with two slots the mask used just
    // before survives. The reference returned for the overwritten slot now shows the new mask.
    layer.lastUsed = (layer.lastUsed + 1) % layer.masks.size();
    auto& mask = layer.masks[layer.lastUsed];
    if (mask.image.getWidth() != box.getWidth() || mask.image.getHeight() != box.getHeight())
        mask.image = juce::Image (juce::Image::SingleChannel, juce::jmax (1, box.getWidth()), juce::jmax (1, box.getHeight()), true);
    else
        mask.image.clear (mask.image.getBounds());
    juce::Graphics mg (mask.image);
    mg.setColour (juce::Colours::white);
    mg.fillPath (face, toPixels.translated ((float) -box.getX(), (float) -box.getY()));
    // Set only once the mask is drawn, so the key describes the pixels beside it.
    mask.key = key;
    ++layer.maskBuilds;
    return mask.image;
}

namespace
{
void drawClipped (juce::Graphics& g, const juce::Path& face, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (face);
    draw (g);
}

// The target's pixels in area, into the top left of into (of the same format and at least as large).
void copyPixels (juce::Image from, juce::Rectangle<int> area, juce::Image& into)
{
    const juce::Image::BitmapData src (from, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dst (into, 0, 0, area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);
    const auto bytes = (size_t) (area.getWidth() * src.pixelStride);
    for (int y = 0; y < area.getHeight(); ++y)
    {
        // The window's rows are mostly cold by the time a frame reaches them.
        if (y + 1 < area.getHeight())
            shade_bytes::prefetch (src.getLinePointer (y + 1), (int) bytes);
        std::memcpy (dst.getLinePointer (y), src.getLinePointer (y), bytes);
    }
}
} // namespace

void paintOnFace (juce::Graphics& g, const juce::Path& face, const std::array<juce::Point<float>, 4>& corners, Layer& layer,
                  const std::function<void (juce::Graphics&)>& draw)
{
    ShadeOverlay::Target target;
    if (layer.clipOnly || ! ShadeOverlay::findTarget (g, target))
    {
        drawClipped (g, face, draw);
        return;
    }
    const auto box = face.getBoundsTransformed (target.toPixels).getSmallestIntegerContainer();
    const auto shown = box.getIntersection (target.clipBounds);
    if (shown.isEmpty())
        return;

    const auto& mask = maskFor (layer, maskKey (corners, target.toPixels, box), face, target.toPixels, box);

    // The face's contents are drawn over a copy of what lies under them, so that the mask's edge
    // mixes them with it as a clip's edge would.
    const auto format = target.image.getFormat();
    auto& contents = format == juce::Image::RGB ? layer.rgbContents : layer.argbContents;
    // The scratch image only grows within a format: at 200 by 80, a shown area of 150 by 100 makes
    // it 200 by 100. It needs no clearing, as the copy below overwrites the part used.
    if (! contents.isValid() || contents.getFormat() != format || contents.getWidth() < shown.getWidth()
        || contents.getHeight() < shown.getHeight())
        contents = juce::Image (format, juce::jmax (shown.getWidth(), contents.getWidth()), juce::jmax (shown.getHeight(), contents.getHeight()), false);
    copyPixels (target.image, shown, contents);
    {
        juce::Graphics cg (contents);
        // The scratch image may be larger than the shown area, and pixels beyond it are left from
        // earlier calls.
        cg.reduceClipRegion (0, 0, shown.getWidth(), shown.getHeight());
        cg.addTransform (target.toPixels.translated ((float) -shown.getX(), (float) -shown.getY()));
        draw (cg);
    }
    const auto part = contents.getBounds() == shown.withZeroOrigin() ? contents : contents.getClippedImage (shown.withZeroOrigin());
    // The contents start at the shown area but the mask at the whole box, so each is passed its
    // own position. When this returns false, draw runs a second time, so it must be repeatable.
    if (! ShadeOverlay::mixThroughMask (g, part, shown.getPosition(), mask, box.getPosition()))
        drawClipped (g, face, draw);
}
} // namespace card_face
