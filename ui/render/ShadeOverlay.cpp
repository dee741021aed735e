/*
 * Lays images, layers and plain colours directly onto a software renderer's pixels. For an RGB
 * target, drawOver uses a table made whole in setImage, while drawKeptOver fills its table row by
 * row as runs first reach it, or beforehand through keepAhead. Both tables stand for the pixels at
 * the time they were read and are matched by image identity, so a layer changed in place needs
 * setImage, forget or keepAhead before the next draw. Most drawing calls return false when the
 * target or image doesn't suit them, and the caller then draws another way; having nothing to draw
 * counts as success.
 */
#include "ui/render/ShadeOverlay.h"

#include "ui/render/ArgbBlend.h"
#include "ui/render/ShadeBytes.h"
#include "ui/render/detail/ShadeRuns.h"

#include <algorithm>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
 #include <tmmintrin.h>
#endif

namespace
{
using shade_runs::bytesState;
using shade_runs::overClip;
using shade_runs::softwareState;

// A premultiplied ARGB image, each pixel blended as JUCE blends it.
struct ImageSource
{
    static constexpr bool mixesAtLevel = false;
    // Held by reference: the BitmapData must outlive the source, which is why the callers create
    // both in the same scope.
    const juce::Image::BitmapData& data;
    int left, top, width, height;

    // Takes y before x, both counted from the top left of the part being drawn; left and top move
    // them into the image.
    const juce::PixelARGB* pixels (int y, int x) const noexcept
    {
        return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (left + x, top + y));
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept { blendRow (d, pixels (y, x), w); }
    void rowAtLevel (juce::PixelRGB* d, int y, int x, int w, juce::uint32 level) const noexcept { blendRow (d, pixels (y, x), w, level); }
};
// A table's bytes for the row below the one at byte i (w pixels of a table width pixels wide,
// height rows tall): a clip's rectangles are walked a row at a time.
void fetchTableRowBelow (const juce::uint8* keep, const juce::uint8* add, size_t i, int y, int w, int width, int height) noexcept
{
    // The last row has nothing below it, and the offset would point past the table.
    if (y + 1 >= height)
        return;
    const auto below = i + (size_t) width * 3;
    shade_bytes::prefetch (keep + below, w * 3);
    shade_bytes::prefetch (add + below, w * 3);
}
} // namespace

struct ShadeOverlay::Table
{
    static constexpr bool mixesAtLevel = false;
    const ShadeOverlay& layer;
    int width, height;
    shade_bytes::ByteOrder order;

    // Rebuilds the premultiplied pixel from the table: keep holds 255 - alpha, so 191 gives back
    // alpha 64, and the colour bytes are read from the places the target's order put them in.
    juce::PixelARGB pixel (int y, int x) const noexcept
    {
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        const auto* a = layer.add.data() + i;
        return juce::PixelARGB ((juce::uint8) (255 - layer.keep[i]), a[order.r], a[order.g], a[order.b]);
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept
    {
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        fetchTableRowBelow (layer.keep.data(), layer.add.data(), i, y, w, width, height);
        shade_bytes::overByteKept (reinterpret_cast<juce::uint8*> (d), layer.keep.data() + i, layer.add.data() + i, w * 3);
    }

    void rowAtLevel (juce::PixelRGB* d, int y, int x, int w, juce::uint32 level) const noexcept
    {
        // The table's factors are for full strength. At a partial level both alpha and colour must
        // be scaled, so each pixel is put together again and left to blend.
        for (int i = 0; i < w; ++i)
            d[i].blend (pixel (y, x + i), level);
    }
};

// A kept layer's table, each row's bytes made as a run first reaches them.
struct ShadeOverlay::KeptTable
{
    static constexpr bool mixesAtLevel = false;
    // Not const, although the methods are: ink and row record what they find in the layer's kept*
    // vectors, so drawing a kept layer changes the ShadeOverlay.
    ShadeOverlay& layer;
    const juce::Image::BitmapData& data;
    int left, top, width, height;
    shade_bytes::ByteOrder order;

    const juce::PixelARGB* pixels (int y, int x) const noexcept
    {
        return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (left + x, top + y));
    }

    // Makes the table bytes of pixels x0 up to but not including x1 in row y. It doesn't note them
    // in keptBuilt; the callers do that.
    void make (int y, int x0, int x1) const noexcept
    {
        const auto from = shade_bytes::ByteOrder::ofARGB();
        const auto* p = reinterpret_cast<const juce::uint8*> (pixels (y, x0));
        const auto i0 = ((size_t) y * (size_t) width + (size_t) x0) * 3;
        auto* k = layer.keptKeep.data() + i0;
        auto* a = layer.keptAdd.data() + i0;
        int x = x0;
        // Four pixels at a time where the target keeps a pixel's colour bytes as the layer does, alpha last.
        if (from.a == 3 && order.sameColourBytes (from) && data.pixelStride == 4)
            for (; x + 4 <= x1; x += 4, p += 16, k += 12, a += 12)
            {
                // One alpha becomes three equal factors; stored as 255 - alpha so that a clear
                // pixel's 255 still fits a byte.
                for (int q = 0; q < 4; ++q)
                    k[3 * q] = k[3 * q + 1] = k[3 * q + 2] = (juce::uint8) (255 - p[4 * q + 3]);
                // Each four-byte copy also puts the pixel's alpha in the next pixel's first place,
                // where the following copy overwrites it. The last copy takes only three bytes: a
                // fourth would land on the pixel at x + 4, which may already be built, or past the
                // end of the table.
                std::memcpy (a, p, 4);
                std::memcpy (a + 3, p + 4, 4);
                std::memcpy (a + 6, p + 8, 4);
                std::memcpy (a + 9, p + 12, 3);
            }
        // Takes the last one to three pixels, or the whole run where the byte orders or the stride
        // rule out the copies above.
        for (; x < x1; ++x, p += data.pixelStride, k += 3, a += 3)
        {
            k[0] = k[1] = k[2] = (juce::uint8) (255 - p[from.a]);
            a[order.r] = p[from.r];
            a[order.g] = p[from.g];
            a[order.b] = p[from.b];
        }
    }

    // Most of a label's layer is clear at either end of its rows: only what lies between is laid.
    const std::pair<int, int>& ink (int y) const noexcept
    {
        auto& found = layer.keptInk[(size_t) y];
        // first > second, as in { 1, 0 }, marks a row not yet looked at. A row found wholly clear
        // is stored with equal ends instead, for example { 8, 8 } at width 8, so it isn't scanned
        // again.
        if (found.first > found.second)
        {
            // A pixel word of zero has neither alpha nor colour and leaves the target as it is, so
            // skipping it changes nothing. Testing alpha alone would not be the same, as a
            // premultiplied pixel with alpha 0 and some colour still adds light.
            const auto* p = reinterpret_cast<const juce::uint32*> (data.getPixelPointer (left, top + y));
            int x0 = 0, x1 = width;
            while (x0 < x1 && p[x0] == 0)
                ++x0;
            while (x1 > x0 && p[x1 - 1] == 0)
                --x1;
            found = { x0, x1 };
        }
        return found;
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept
    {
        // The run is cut to the row's inked span first, so clear ends are neither built nor
        // blended.
        const auto& inked = ink (y);
        const int from = juce::jmax (x, inked.first), to = juce::jmin (x + w, inked.second);
        if (from >= to)
            return;
        // d points at the pixel for the old x, so it has to move before x is overwritten.
        d += from - x;
        x = from;
        w = to - from;
        // The one span of this row whose table bytes exist, end excluded. It must stay free of
        // gaps, since two numbers can't describe a hole.
        auto& built = layer.keptBuilt[(size_t) y];
        if (built.first >= built.second)
        {
            make (y, x, x + w);
            built = { x, x + w };
        }
        // Builds right up to the old span, even past the run's own end. With 10 to 20 built and a
        // run from 2 to 5, pixels 2 to 9 are made and the span becomes 2 to 20.
        if (x < built.first)
        {
            make (y, x, built.first);
            built.first = x;
        }
        // The same on the other side: a run from 30 to 40 after a span ending at 20 makes 20 to
        // 39, closing the gap.
        if (x + w > built.second)
        {
            make (y, built.second, x + w);
            built.second = x + w;
        }
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        fetchTableRowBelow (layer.keptKeep.data(), layer.keptAdd.data(), i, y, w, width, height);
        shade_bytes::overByteKept (reinterpret_cast<juce::uint8*> (d), layer.keptKeep.data() + i, layer.keptAdd.data() + i, w * 3);
    }

    // Reads the layer's own pixels, so it neither needs nor fills the table.
    void rowAtLevel (juce::PixelRGB* d, int y, int x, int w, juce::uint32 level) const noexcept { blendRow (d, pixels (y, x), w, level); }
};

void ShadeOverlay::forget()
{
    // Dropping the image makes the next readyKept start afresh even for the same layer, which is
    // what a layer repainted in place needs. The byte tables keep their storage; the spans reset
    // below are what declare their contents stale.
    kept = {};
    keptPart = {};
    std::fill (keptBuilt.begin(), keptBuilt.end(), std::pair<int, int> {});
    std::fill (keptInk.begin(), keptInk.end(), std::pair<int, int> { 1, 0 });
}

bool ShadeOverlay::drawKeptOver (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<int> part, juce::Point<int> origin)
{
    if (! layer.isValid() || layer.getFormat() != juce::Image::ARGB)
        return false;
    // For a target that isn't plain RGB bytes the table is of no use, so the layer is blended
    // directly and the kept state stays as it was.
    if (shade_runs::bytesState (g) == nullptr)
        return blendOverArgb (g, layer, part, origin);
    // Nothing of the part lies inside the layer: there is nothing to draw, and true keeps the
    // caller from trying another way.
    if (! readyKept (layer, part))
        return true;
    const juce::Image::BitmapData data (layer, juce::Image::BitmapData::readOnly);
    KeptTable table { *this, data, part.getX(), part.getY(), part.getWidth(), part.getHeight(), shade_bytes::ByteOrder::ofRGB() };
    return overClip (g, table, origin);
}

bool ShadeOverlay::readyKept (const juce::Image& layer, juce::Rectangle<int>& part)
{
    // part is cut down for the caller too, which must size its KeptTable from the result: the
    // table's rows are laid out by this width.
    part = part.getIntersection (layer.getBounds());
    if (part.isEmpty())
        return false;
    // Images compare by the pixel data they share, not by content, so new pixels in the same image
    // go unnoticed here.
    if (layer != kept || part != keptPart)
    {
        forget();
        kept = layer;
        keptPart = part;
        const auto bytes = (size_t) part.getWidth() * (size_t) part.getHeight() * 3;
        // The storage only grows, and both vectors grow together, so one size speaks for both.
        // Bytes left from an earlier layer do no harm, because the empty spans set below mean that
        // a row is made again before it is read.
        if (bytes > keptKeep.size())
        {
            keptKeep.resize (bytes);
            keptAdd.resize (bytes);
        }
        keptBuilt.assign ((size_t) part.getHeight(), {});
        keptInk.assign ((size_t) part.getHeight(), { 1, 0 });
    }
    return true;
}

void ShadeOverlay::layKept (juce::Graphics& g, const juce::Image& layer)
{
    if (drawKeptOver (g, layer, layer.getBounds(), {}))
        return;
    // drawImageAt follows the context's opacity, so it is set to full to match what the table
    // would have laid. The context is left that way.
    g.setOpacity (1.0f);
    g.drawImageAt (layer, 0, 0);
}

void ShadeOverlay::keepAhead (const juce::Image& layer, juce::Rectangle<int> part)
{
    // Done even when the layer is the one already kept, so that its present pixels are read again.
    forget();
    if (! layer.isValid() || layer.getFormat() != juce::Image::ARGB || ! readyKept (layer, part))
        return;
    const juce::Image::BitmapData data (layer, juce::Image::BitmapData::readOnly);
    const KeptTable table { *this, data, part.getX(), part.getY(), part.getWidth(), part.getHeight(), shade_bytes::ByteOrder::ofRGB() };
    for (int y = 0; y < part.getHeight(); ++y)
    {
        // Finds and makes every row's inked span now, so that a later row call of this layer and
        // part finds its bytes already built and only blends.
        const auto& inked = table.ink (y);
        if (inked.first < inked.second)
            table.make (y, inked.first, inked.second);
        // A clear row's ink is stored as equal ends, such as { 8, 8 }; its built span is reset to
        // the plain empty pair.
        keptBuilt[(size_t) y] = inked.first < inked.second ? inked : std::pair<int, int> {};
    }
}

bool ShadeOverlay::keptInkBounds (const juce::Image& layer, juce::Rectangle<int> part, juce::Rectangle<int>& bounds) const
{
    // Answers only for the layer and part now kept, compared after the same clipping as in
    // readyKept. False means not known; true with empty bounds means known to be clear.
    if (! kept.isValid() || layer != kept || part.getIntersection (layer.getBounds()) != keptPart || keptInk.size() != (size_t) keptPart.getHeight())
        return false;
    // The starting values are inside out, so the first inked row sets all of them. Rows 2 and 4
    // with ink { 3, 9 } and { 1, 5 } give x from 1 to 9 and y from 2 to 5.
    int x0 = keptPart.getWidth(), x1 = 0, y0 = -1, y1 = -1;
    for (size_t y = 0; y < keptInk.size(); ++y)
    {
        const auto& row = keptInk[y];
        if (row.first > row.second)
            return false; // a row never looked at
        if (row.first == row.second)
            continue;
        x0 = juce::jmin (x0, row.first);
        x1 = juce::jmax (x1, row.second);
        y0 = y0 < 0 ? (int) y : y0;
        y1 = (int) y + 1;
    }
    // Row and column numbers count from the part, so its position is added to give bounds in the
    // layer's coordinates.
    bounds = y0 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1) + keptPart.getPosition();
    return true;
}

void ShadeOverlay::setImage (const juce::Image& image)
{
    // Kept so that drawOver can tell whether its layer is the one in the table; the reference also
    // keeps the pixel data alive, so a new image can't take its identity.
    source = image;
    keep.clear();
    add.clear();
    width = height = 0;
    if (! image.isValid())
        return;

    auto table = shade_bytes::tableOf (image);
    width = table.width;
    height = table.height;
    keep.resize (table.keep.size());
    // Factors run from 1 to 256, so one less fits a byte: 256 becomes 255 and 1 becomes 0.
    // overByteKept adds the one back.
    std::transform (table.keep.begin(), table.keep.end(), keep.begin(), [] (juce::uint16 k) { return (juce::uint8) (k - 1); });
    add = std::move (table.add);
}

bool ShadeOverlay::drawOver (juce::Graphics& g, const juce::Image& layer, juce::Point<int> origin)
{
    if (software_clip::stateOf (g) == nullptr || ! layer.isValid() || layer.getFormat() != juce::Image::ARGB)
        return false;
    // Rebuilds only for a different image, so a layer repainted in place has to go through
    // setImage first.
    if (layer != source)
        setImage (layer);
    Table table { *this, width, height, shade_bytes::ByteOrder::ofRGB() };
    // A window of ARGB pixels (a host's, on Linux) is blended into four pixels at a time instead.
    return overClip (g, table, origin) || blendOverArgb (g, layer, layer.getBounds(), origin);
}

namespace
{
bool blendImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin, bool atOpacity)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    part = part.getIntersection (image.getBounds());
    if (part.isEmpty())
        return true;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    ImageSource src { data, part.getX(), part.getY(), part.getWidth(), part.getHeight() };
    // The direct blend into an ARGB target is tried only when overClip declines, and both ways get
    // the same atOpacity choice.
    return overClip (g, src, origin, atOpacity) || (atOpacity ? blendOverArgbAtOpacity (g, image, part, origin) : blendOverArgb (g, image, part, origin));
}
} // namespace

bool ShadeOverlay::blendImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendImagePart (g, image, part, origin, false);
}

bool ShadeOverlay::blendImageAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendImagePart (g, image, part, origin, true);
}

namespace
{
#if JUCE_LITTLE_ENDIAN && ! JUCE_MAC && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
 #define QUARNELLE_RGB_SHUFFLE 1
// Sixteen three-byte pixels (48 bytes) at a time, each four spread to four words by one byte shuffle.
// The build targets plain x86-64: this is compiled for SSSE3 alone and picked where the processor has it.
__attribute__ ((target ("ssse3"))) int setRowFromRgbShuffled (juce::PixelARGB* to, const juce::uint8* from, int w) noexcept
{
    // Each -1 writes a zero byte in the fourth place, where the opaque mask then sets the alpha to
    // 255.
    const auto spread = _mm_setr_epi8 (0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const auto opaque = _mm_set1_epi32 ((int) 0xff000000);
    int x = 0;
    for (; x + 16 <= w; x += 16, from += 48)
    {
        const auto a = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (from));
        const auto b = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (from + 16));
        const auto c = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (from + 32));
        // Four pixels take 12 bytes, so the groups start at bytes 0, 12, 24 and 36 of the 48. Two
        // of them straddle a load and are joined by alignr; the last is shifted down inside c, so
        // nothing past byte 47 is read.
        const __m128i quads[4] { a, _mm_alignr_epi8 (b, a, 12), _mm_alignr_epi8 (c, b, 8), _mm_srli_si128 (c, 4) };
        for (int q = 0; q < 4; ++q)
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (to + x + 4 * q), _mm_or_si128 (_mm_shuffle_epi8 (quads[q], spread), opaque));
    }
    // The count of pixels done, a multiple of 16; the caller finishes the row from there.
    return x;
}

bool hasByteShuffle() noexcept
{
    static const bool has = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("ssse3") != 0;
    }();
    return has;
}
#else
 #define QUARNELLE_RGB_SHUFFLE 0
#endif

// PixelARGB::set (PixelRGB) along a row of three-byte pixels, four at a time from three words.
void setRowFromRgb (juce::PixelARGB* to, const juce::uint8* from, int w, int stride) noexcept
{
    int x = 0;
#if QUARNELLE_RGB_SHUFFLE
    // The shuffle expects pixels packed three bytes apart, so another stride goes to the plain
    // loop at the end.
    if (stride == 3 && w >= 16 && hasByteShuffle())
    {
        x = setRowFromRgbShuffled (to, from, w);
        // The callee moved only its own copy of from, so the source is brought level with x here.
        from += 3 * x;
    }
#endif
#if JUCE_LITTLE_ENDIAN && ! JUCE_MAC
    constexpr juce::uint32 opaque = 0xff000000, rgb = 0x00ffffff;
    for (; stride == 3 && x + 4 <= w; x += 4, from += 12)
    {
        juce::uint32 word[3];
        std::memcpy (word, from, sizeof (word));
        // The three words hold bytes 0 to 11. Pixel 1 is byte 3 (the top of word 0) followed by
        // bytes 4 and 5 (the bottom of word 1), hence >> 24 and << 8. The mask clears what spills
        // into the alpha byte; pixel 3 needs none, since word[2] >> 8 already leaves that byte
        // zero.
        juce::uint32 out[4] { (word[0] & rgb) | opaque, (((word[0] >> 24) | (word[1] << 8)) & rgb) | opaque,
                              (((word[1] >> 16) | (word[2] << 16)) & rgb) | opaque, (word[2] >> 8) | opaque };
        std::memcpy (to + x, out, sizeof (out));
    }
#endif
    for (; x < w; ++x, from += stride)
        to[x].set (*reinterpret_cast<const juce::PixelRGB*> (from));
}

// copyOpaque into a window of ARGB pixels: each pixel made opaque, as the renderer sets it.
bool copyOpaqueIntoArgb (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin)
{
    auto* state = softwareState (g);
    // The rows are set, not blended, so the copy can stand in for drawing only under a plain
    // translation and a fill alpha of 255.
    if (state == nullptr || state->image.getFormat() != juce::Image::ARGB || ! state->transform.isOnlyTranslated
        || state->fillType.colour.getAlpha() != 255)
        return false;
    const auto at = origin + state->transform.offset;
    // Cut to both the image and the target, which keeps the source reads and the writes below in
    // range. An image at x = -10 is reached from target column 0, which reads its column 10.
    const auto reach = (image.getBounds() + at).getIntersection (state->image.getBounds());
    return shade_runs::overRectangles (*state, 4, [&] (const juce::RectangleList<int>& clip, const juce::Image::BitmapData& dest)
    {
        const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
        for (const auto& r : clip)
        {
            const auto area = r.getIntersection (reach);
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                const auto* from = src.getPixelPointer (area.getX() - at.x, y - at.y);
                auto* to = reinterpret_cast<juce::PixelARGB*> (dest.getPixelPointer (area.getX(), y));
                setRowFromRgb (to, from, area.getWidth(), src.pixelStride);
            }
        }
    });
}
} // namespace

bool ShadeOverlay::copyOpaque (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin)
{
    if (! image.isValid() || image.getFormat() != juce::Image::RGB)
        return false;
    auto* state = bytesState (g);
    // No plain RGB target: the ARGB way is tried, and its answer is the result.
    if (state == nullptr)
        return copyOpaqueIntoArgb (g, image, origin);
    const auto at = origin + state->transform.offset;
    const auto reach = (image.getBounds() + at).getIntersection (state->image.getBounds());
    return shade_runs::overRgbRectangles (*state, [&] (const juce::RectangleList<int>& clip, const juce::Image::BitmapData& dest)
    {
        const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
        for (const auto& r : clip)
        {
            const auto area = r.getIntersection (reach);
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                if (y + 1 < area.getBottom())
                {
                    // The next row's source and target are both requested early; the test above
                    // keeps the addresses inside the area.
                    shade_bytes::prefetch (src.getPixelPointer (area.getX() - at.x, y + 1 - at.y), area.getWidth() * 3);
                    shade_bytes::prefetch (dest.getPixelPointer (area.getX(), y + 1), area.getWidth() * 3);
                }
                // Source and target are both RGB with the same channel order, so a row goes over
                // as plain bytes.
                std::memcpy (dest.getPixelPointer (area.getX(), y), src.getPixelPointer (area.getX() - at.x, y - at.y),
                             (size_t) area.getWidth() * 3);
            }
        }
    });
}

bool ShadeOverlay::layImage (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin)
{
    // An image without alpha can be copied; the rest are blended. A null image has neither format,
    // so blendImage turns it down with false.
    return image.getFormat() == juce::Image::RGB ? copyOpaque (g, image, origin) : blendImage (g, image, image.getBounds(), origin);
}

bool ShadeOverlay::fillColour (juce::Graphics& g, juce::Colour colour)
{
    auto* state = bytesState (g);
    if (state == nullptr)
        return false;
    // Checked after the target, so an unsuitable target still reports false even for a colour that
    // would leave no mark.
    if (colour.isTransparent())
        return true;

    // The colour's byte pattern is made once and then serves every row of the clip.
    const shade_bytes::ColourOverRgb laid (colour.getPixelARGB());
    const auto bounds = state->image.getBounds();
    return shade_runs::overRgbRectangles (*state, [&] (const juce::RectangleList<int>& clip, const juce::Image::BitmapData& dest)
    {
        for (const auto& r : clip)
        {
            const auto area = r.getIntersection (bounds);
            // Each row starts at a whole pixel (x * 3), as the repeating pattern in laid requires.
            for (int y = area.getY(); y < area.getBottom(); ++y)
                laid.over (dest.getLinePointer (y) + area.getX() * 3, area.getWidth() * 3);
        }
    });
}

bool ShadeOverlay::findTarget (juce::Graphics& g, Target& target)
{
    auto* state = softwareState (g);
    if (state == nullptr)
        return false;
    const auto format = state->image.getFormat();
    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return false;
    // Copying a juce::Image shares its pixels, so drawing into target.image reaches the context's
    // own target. On the false returns above, target is left untouched.
    target.image = state->image;
    target.toPixels = state->transform.getTransform();
    // The clip's bounding box, which may take in pixels the clip itself leaves out; a state
    // without a clip gives an empty box.
    target.clipBounds = state->clip != nullptr ? state->clip->getClipBounds().getIntersection (state->image.getBounds())
                                               : juce::Rectangle<int>();
    return true;
}

