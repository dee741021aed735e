#pragma once

// A float canvas for the procedural artwork: light is added, not painted over, so glows and neon
// lines pile up the way they do on a screen.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace resgen
{
struct Rgb
{
    float r = 0.0f, g = 0.0f, b = 0.0f;

    Rgb operator* (float k) const { return { r * k, g * k, b * k }; }
    Rgb operator+ (Rgb o) const { return { r + o.r, g + o.g, b + o.b }; }
    Rgb& operator+= (Rgb o) { r += o.r; g += o.g; b += o.b; return *this; }
};

Rgb rgbFromHex (uint32_t rgb);
Rgb mix (Rgb a, Rgb b, float t);
Rgb hueColour (float hue, float saturation, float brightness);

struct Vec2
{
    float x = 0.0f, y = 0.0f;
};

class Canvas
{
public:
    Canvas (int w, int h) : width (w), height (h), pixels ((size_t) w * (size_t) h), alpha ((size_t) w * (size_t) h, 1.0f) {}

    Rgb& at (int x, int y) { return pixels[(size_t) y * (size_t) width + (size_t) x]; }
    const Rgb& at (int x, int y) const { return pixels[(size_t) y * (size_t) width + (size_t) x]; }
    float& alphaAt (int x, int y) { return alpha[(size_t) y * (size_t) width + (size_t) x]; }

    void add (int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            at (x, y) += c;
    }

    // Calls f(x, y) -> Rgb for every pixel and stores the result.
    template <typename F>
    void shade (F&& f)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                at (x, y) = f ((float) x + 0.5f, (float) y + 0.5f);
    }

    const int width, height;
    std::vector<Rgb> pixels;
    std::vector<float> alpha;
};

// Evaluates a slowly varying field f(x, y) on a grid of `step` pixels and interpolates between the
// samples: nebulae and glows cost a fraction of a per-pixel evaluation.
template <typename T, typename F>
std::vector<T> smoothField (int width, int height, int step, F&& f)
{
    const int gw = width / step + 2, gh = height / step + 2;
    std::vector<T> grid ((size_t) (gw * gh));
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i)
            grid[(size_t) (j * gw + i)] = f ((float) (i * step), (float) (j * step));

    std::vector<T> field ((size_t) width * (size_t) height);
    for (int y = 0; y < height; ++y)
    {
        const auto j = y / step;
        const auto ty = (float) (y - j * step) / (float) step;
        for (int x = 0; x < width; ++x)
        {
            const auto i = x / step;
            const auto tx = (float) (x - i * step) / (float) step;
            const auto& a = grid[(size_t) (j * gw + i)];
            const auto& b = grid[(size_t) (j * gw + i + 1)];
            const auto& c = grid[(size_t) ((j + 1) * gw + i)];
            const auto& d = grid[(size_t) ((j + 1) * gw + i + 1)];
            field[(size_t) y * (size_t) width + (size_t) x] = (a * (1.0f - tx) + b * tx) * (1.0f - ty) + (c * (1.0f - tx) + d * tx) * ty;
        }
    }
    return field;
}

// Anti-aliased additive strokes and dots.
void addLine (Canvas& canvas, Vec2 a, Vec2 b, float width, Rgb colour);
void addPolyline (Canvas& canvas, const std::vector<Vec2>& points, float width, Rgb colour, bool closed = false);
void addDisc (Canvas& canvas, Vec2 centre, float radius, Rgb colour, float softness = 1.0f);
void addRing (Canvas& canvas, Vec2 centre, float radius, float width, Rgb colour);

// Three box passes: close to a Gaussian of the given radius, at a cost independent of it.
void blur (Canvas& canvas, float radius);
void addScaled (Canvas& target, const Canvas& source, float gain);

// Light bleeding around bright strokes: the canvas plus two blurred copies of itself.
void bloom (Canvas& canvas, float radius, float strength);

// Smooth 2D value noise in 0..1 and its fractal sum.
float valueNoise (float x, float y, uint32_t seed);
float fractalNoise (float x, float y, int octaves, uint32_t seed);
float pixelHash (int x, int y, uint32_t seed);

// Soft shoulder above 0.8, a little dither, 8 bits per channel.
juce::Image toImage (const Canvas& canvas, bool withAlpha, uint32_t ditherSeed);
} // namespace resgen
