/*
 * Paints a 1200 x 678 picture for a named category entirely by calculation. drawCategoryArt looks
 * the name up in the style table, derives a palette and a noise seed from the row, and paints two
 * layers: a dark backdrop, and a separate light canvas with the grid floor and the category's
 * figure. Only the light layer is bloomed before it is added to the backdrop, so the stars and
 * nebula stay unblurred. Scan lines and vignette come last and darken the sum. The row's position
 * gives both the order of the public name list and the seed, so moving a row changes its picture's
 * noise too.
 */
#include "CategoryArt.h"

#include "CategoryMotifs.h"

#include <cmath>

namespace resgen
{
namespace
{
constexpr int artWidth = 1200, artHeight = 678;

// One table row. `name` is the lookup key and is matched with its case; `motif` is a plain
// function pointer that returns the painter when the picture is drawn.
struct CategoryStyle
{
    const char* name;
    float mainHue, accentHue, saturation;
    MotifPainter (*motif)();
};

const CategoryStyle styles[] {
    { "Ambient", 0.48f, 0.75f, 0.75f, ambientMotif },
    { "Bass", 0.78f, 0.90f, 0.85f, bassMotif },
    { "Drive", 0.05f, 0.13f, 0.9f, driveMotif },
    { "Drums", 0.99f, 0.08f, 0.85f, drumsMotif },
    { "Echo", 0.53f, 0.60f, 0.8f, echoMotif },
    { "Guitar", 0.11f, 0.88f, 0.85f, guitarMotif },
    { "Harmonizer", 0.73f, 0.92f, 0.7f, harmonizerMotif },
    { "Keys", 0.60f, 0.50f, 0.8f, keysMotif },
    { "Modulation", 0.38f, 0.50f, 0.8f, modulationMotif },
    { "Pitch", 0.20f, 0.52f, 0.85f, pitchMotif },
    { "Reverb", 0.63f, 0.76f, 0.8f, reverbMotif },
    { "Rhythmic", 0.93f, 0.06f, 0.85f, rhythmicMotif },
    { "Synths", 0.56f, 0.80f, 0.85f, synthsMotif },
    { "Tape Echo", 0.08f, 0.47f, 0.8f, tapeEchoMotif },
    { "Vocals", 0.96f, 0.80f, 0.7f, vocalsMotif },
    { "User", 0.55f, 0.58f, 0.3f, userMotif },
};

// Dark space tinted with the category's hue: a soft central glow, thin nebula and stars.
void paintBackdrop (Canvas& canvas, const ArtPalette& palette, uint32_t seed)
{
    const auto w = (float) artWidth, h = (float) artHeight;
    canvas.pixels = smoothField<Rgb> (artWidth, artHeight, 4, [&] (float x, float y) {
        const auto dx = (x - w * 0.5f) / w, dy = (y - h * 0.45f) / h;
        // The glow is 1 at its centre and falls to about 0.47 at the left and right edges, where
        // dx is 0.5. The deep colour is thus scaled by 1.4 in the middle and by about 0.98 at the
        // sides.
        const auto centre = std::exp (-(dx * dx * 3.0f + dy * dy * 5.0f));
        // The powers suppress middling noise and leave the peaks: 0.5 becomes about 0.18 for the
        // clouds and 0.06 for the wisps. The wisps use a smaller x scale than y scale, which
        // stretches them upright.
        const auto cloud = std::pow (fractalNoise (x / 280.0f, y / 200.0f, 5, seed), 2.5f);
        const auto wisps = std::pow (fractalNoise (x / 140.0f + 7.0f, y / 340.0f, 4, seed + 1), 4.0f);
        return palette.deep * (0.6f + 0.8f * centre) + palette.main * (0.1f * centre + 0.16f * cloud) + palette.accent * (0.14f * wisps);
    });

    for (int i = 0; i < 260; ++i)
    {
        // The factor 0.8 keeps the stars above the horizon that paintGridFloor puts at the same
        // height.
        const Vec2 p { pixelHash (i, 0, seed + 2) * w, pixelHash (i, 1, seed + 2) * h * 0.8f };
        // The fifth power makes bright stars rare: a hash of 0.5 gives only about 0.03, which sets
        // both the radius and the brightness.
        const auto b = std::pow (pixelHash (i, 2, seed + 2), 5.0f);
        addDisc (canvas, p, 0.5f + 1.1f * b, mix (palette.main, { 1.0f, 1.0f, 1.0f }, 0.6f) * (0.12f + 0.5f * b), 1.0f);
    }

}

// A faint grid floor receding to a horizon low in the picture, drawn into the light layer.
void paintGridFloor (Canvas& light, const ArtPalette& palette)
{
    const auto w = (float) artWidth, h = (float) artHeight;
    const auto horizon = h * 0.8f;
    // The lines fan out from one vanishing point at the middle of the horizon. The outermost end
    // 1920 pixels to either side, far outside the picture, so the floor fills the lower corners.
    for (int k = -24; k <= 24; ++k)
        addLine (light, { w * 0.5f, horizon }, { w * 0.5f + (float) k / 24.0f * w * 1.6f, h + 4.0f }, 1.0f, palette.main * 0.12f);
    for (int j = 1; j <= 9; ++j)
    {
        // Squaring u bunches the rows near the horizon, which gives the perspective: the first
        // lies under 2 pixels below it, while the last gap is about 28 pixels. Nearer rows are
        // also brighter.
        const auto u = (float) j / 9.0f;
        const auto y = horizon + u * u * (h - horizon);
        addLine (light, { 0.0f, y }, { w, y }, 1.0f, palette.main * (0.04f + 0.1f * u));
    }
    addLine (light, { 0.0f, horizon }, { w, horizon }, 1.0f, palette.main * 0.22f);
}

// Scan lines and a vignette: the holographic screen the figure is shown on.
void finish (Canvas& canvas)
{
    const auto w = (float) artWidth, h = (float) artHeight;
    for (int y = 0; y < artHeight; ++y)
        for (int x = 0; x < artWidth; ++x)
        {
            const auto dx = ((float) x + 0.5f) / w - 0.5f, dy = ((float) y + 0.5f) / h - 0.5f;
            // Nothing is lost at the centre, while a corner keeps about 0.3 of its light. The
            // later clamp stops stronger settings from turning the factor negative.
            const auto vignette = 1.0f - 0.75f * std::pow (dx * dx * 1.6f + dy * dy * 2.2f, 1.2f);
            const auto scan = (y % 3 == 2) ? 0.86f : 1.0f;
            canvas.at (x, y) = canvas.at (x, y) * (std::max (vignette, 0.0f) * scan);
        }
}
} // namespace

const juce::StringArray& categoryArtNames()
{
    // Built once, on the first call, in table order. drawCategoryArt relies on that order to use
    // an index into this list as an index into `styles`.
    static const juce::StringArray names = [] {
        juce::StringArray list;
        for (const auto& style : styles)
            list.add (style.name);
        return list;
    }();
    return names;
}

juce::Image drawCategoryArt (const juce::String& category)
{
    const auto index = categoryArtNames().indexOf (category);
    if (index < 0)
        return {};

    const auto& style = styles[index];
    // The deep colour is the main hue at very low brightness with slightly more saturation, capped
    // at 1: Drive goes from 0.9 to 1.0.
    const ArtPalette palette { hueColour (style.mainHue, style.saturation, 1.0f),
                               hueColour (style.accentHue, style.saturation, 1.0f),
                               hueColour (style.mainHue, std::min (1.0f, style.saturation + 0.1f), 0.045f) };
    // A picture uses the seed plus offsets up to 5, so a step of 17 keeps the categories from
    // sharing noise patterns: index 0 starts at 1000, index 1 at 1017.
    const auto seed = 1000u + 17u * (uint32_t) index;

    Canvas canvas (artWidth, artHeight);
    paintBackdrop (canvas, palette, seed);

    Canvas light (artWidth, artHeight);
    paintGridFloor (light, palette);
    style.motif() (light, palette);
    bloom (light, 5.0f, 1.1f);
    addScaled (canvas, light, 1.0f);
    finish (canvas);
    return toImage (canvas, false, seed + 5);
}
} // namespace resgen
