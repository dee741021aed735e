/*
 * Lays one plain colour through an edge table onto an RGB or ARGB image, the pixel type being
 * chosen once per fill so that one callback serves both. fill picks the Runs for the image's
 * format and stride and iterates the table; line calls go through lay, which overwrites, blends
 * bytes or blends pixels. fillPath gets its region from pathRegion and falls back on the region's
 * own fill where fill refuses.
 */
#include "ui/render/detail/SolidRuns.h"

#include "ui/render/PixelQuads.h"
#include "ui/render/ShadeBytes.h"

#include <type_traits>

namespace solid_runs
{
namespace
{
// The renderer's SolidColour filler, not replacing: the same calls, the same arithmetic.
template <typename Pixel>
struct Runs
{
    const juce::Image::BitmapData& dest;
    juce::PixelARGB colour;
    // For an RGB target, the colour's bytes for whole runs, made once: most runs of a fill are whole.
    const shade_bytes::ColourOverRgb* whole = nullptr;
    // Indexed by whole pixels, which holds only because fill checks that the stride equals the
    // pixel's size.
    Pixel* line = nullptr;

    void setEdgeTableYPos (int y) noexcept { line = reinterpret_cast<Pixel*> (dest.getLinePointer (y)); }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (colour, (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (colour); }
    void handleEdgeTableLine (int x, int w, int level) const noexcept
    {
        auto p = colour;
        p.multiplyAlpha (level);
        lay (line + x, w, p, nullptr);
    }
    void handleEdgeTableLineFull (int x, int w) const noexcept { lay (line + x, w, colour, whole); }

    static void lay (Pixel* d, int w, juce::PixelARGB p, const shade_bytes::ColourOverRgb* bytes) noexcept
    {
        int i = 0;
        if (p.getAlpha() >= 0xff)
        {
            for (; i < w; ++i)
                d[i].set (p);
            return;
        }
        if constexpr (std::is_same_v<Pixel, juce::PixelRGB>)
        {
            // A run of 8 RGB pixels goes as 24 bytes; one of 7 drops to the loop at the end.
            if (w >= 8)
            {
                if (bytes != nullptr)
                    bytes->over (reinterpret_cast<juce::uint8*> (d), w * 3);
                else
                    shade_bytes::ColourOverRgb (p).over (reinterpret_cast<juce::uint8*> (d), w * 3);
                return;
            }
        }
        else
            i = pixel_quads::blendArgbColour (d, p, w);
        // For ARGB, i starts at what blendArgbColour returned, so only the pixels it left are
        // blended here; for a short RGB run it starts at 0.
        for (; i < w; ++i)
            d[i].blend (p);
    }
};
} // namespace

bool fill (software_clip::State& state, software_clip::Regions::Base& region, juce::PixelARGB colour)
{
    auto* edges = dynamic_cast<software_clip::Regions::EdgeTableRegion*> (&region);
    // An invalid image counts as an unknown format, so the test below refuses it.
    const auto format = state.image.isValid() ? state.image.getFormat() : juce::Image::UnknownFormat;
    if (edges == nullptr || (format != juce::Image::RGB && format != juce::Image::ARGB))
        return false;
    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    if (format == juce::Image::RGB && dest.pixelStride == 3)
    {
        // Has to outlive the iteration, as runs only points to it.
        const shade_bytes::ColourOverRgb whole (colour);
        Runs<juce::PixelRGB> runs { dest, colour, &whole };
        edges->edgeTable.iterate (runs);
    }
    else if (format == juce::Image::ARGB && dest.pixelStride == 4)
    {
        Runs<juce::PixelARGB> runs { dest, colour };
        edges->edgeTable.iterate (runs);
    }
    else
        return false;
    return true;
}

bool fillPath (juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform)
{
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || ! state->fillType.isColour())
        return false;
    const auto format = state->image.getFormat();
    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return false;
    if (path.isEmpty())
        return true;
    const auto colour = state->fillType.colour.getPixelARGB();
    // A null region means nothing falls within the clip, and the call still returns true.
    if (auto shape = software_clip::pathRegion (*state, path, state->transform.getTransformWith (transform)))
        if (! fill (*state, *shape, colour))
            shape->fillAllWithColour (*state, colour, false);
    return true;
}
} // namespace solid_runs
