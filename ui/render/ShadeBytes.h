#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A premultiplied ARGB layer laid over an RGB image's bytes with the renderer's own arithmetic, each
// byte becoming dest x (256 - alpha) / 256 + src (at most 255): the layer is first turned into a table
// of each target byte's factor and addend, in the target's byte order, so that a row is one loop over
// bytes, eight at a time.
namespace shade_bytes
{
// Where a pixel keeps its channels (byte offsets; alpha is -1 in an RGB pixel).
struct ByteOrder
{
    int r = 2, g = 1, b = 0, a = -1;

    static ByteOrder ofRGB();
    static ByteOrder ofARGB();
    bool sameColourBytes (const ByteOrder& o) const noexcept { return r == o.r && g == o.g && b == o.b; }
};

struct Table
{
    int width = 0, height = 0;
    // Per target byte: 256 - the pixel's alpha, and the layer's premultiplied channel.
    std::vector<juce::uint16> keep;
    std::vector<juce::uint8> add;

    size_t at (int x, int y) const noexcept { return ((size_t) y * (size_t) width + (size_t) x) * 3; }
};

// The table of a premultiplied ARGB image for targets keeping their bytes in order (an RGB image's
// order unless told otherwise). Empty for anything but a valid ARGB image.
Table tableOf (const juce::Image& argb, ByteOrder order = ByteOrder::ofRGB());
// The same into table, whose storage is used again (a large layer's fresh memory costs more than its table).
void fillTable (Table& table, const juce::Image& argb, ByteOrder order = ByteOrder::ofRGB());

// Asks for n bytes from p to be fetched into the cache: a clip's rectangles are walked a row at a time, and
// the row below's table bytes are what the pass would otherwise wait on.
inline void prefetch (const void* p, int n) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    for (int b = 0; b < n; b += 64)
        __builtin_prefetch (static_cast<const char*> (p) + b);
#else
    juce::ignoreUnused (p, n);
#endif
}

// d[i] = min (255, ((d[i] x keep[i]) >> 8) + add[i]) for n bytes.
void over (juce::uint8* d, const juce::uint16* keep, const juce::uint8* add, int n) noexcept;
// The same with each factor kept in a byte as 255 - alpha (keep - 1): a table of two thirds the bytes,
// which is what a pass over a large layer waits on.
void overByteKept (juce::uint8* d, const juce::uint8* keepLessOne, const juce::uint8* add, int n) noexcept;

// One premultiplied colour over an RGB target's bytes as PixelRGB::blend lays it, eight pixels' bytes
// at a time.
struct ColourOverRgb
{
    static constexpr int chunk = 24;
    juce::uint16 keep[chunk];
    juce::uint8 add[chunk];

    explicit ColourOverRgb (juce::PixelARGB colour) noexcept;
    void over (juce::uint8* d, int bytes) const noexcept;
};
} // namespace shade_bytes
