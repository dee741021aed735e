// The detail pane's category artwork: the user's own pictures, the stored ones, and the procedural
// emblems drawn when there is neither.
#include "ui/browser/PresetBrowser.h"

#include "presets/DocumentsFolder.h"
#include "ui/browser/PresetBrowserPaintData.h"

#include <BinaryData.h>

namespace
{
// Returns an invalid image both when the file does not exist and when its contents cannot be
// decoded; getCategoryArt relies on that to move on to its next choice.
juce::Image decodedArt (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    return juce::ImageFileFormat::loadFrom (file);
}

// The name must already be in the mangled form that browser_paint::resourceName produces, since
// getNamedResource looks it up as given. An unknown name yields an invalid image, just as a
// missing file does in decodedArt.
juce::Image storedArt (const juce::String& resource)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resource.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}
} // namespace

// The user's folder is tried for every candidate before any stored resource, so a user's generic
// picture beats a more specific stored one. For "BASS" the order is Bass.png, Bass.jpg, then the
// resources Bass_png and Bass_jpg. An invalid result means there is no picture for the label.
juce::Image PresetBrowser::getCategoryArt (const juce::String& label)
{
    auto& cache = categoryArtCache();
    if (const auto found = cache.find (label); found != cache.end())
        return found->second;

    const auto candidates = browser_paint::artCandidates (label);
    const auto folder = getUserDocumentsFolder().getChildFile ("Quarnelle").getChildFile ("CategoryArt");
    juce::Image art;
    // The loop condition is tested only between candidates, so the inner isValid check is what
    // keeps a .jpg from replacing a .png already found under the same name.
    for (int i = 0; i < candidates.size() && ! art.isValid(); ++i)
        for (const auto* extension : { ".png", ".jpg" })
            if (! art.isValid())
                art = decodedArt (folder.getChildFile (candidates[i] + extension));
    for (int i = 0; i < candidates.size() && ! art.isValid(); ++i)
        for (const auto* extension : { ".png", ".jpg" })
            if (! art.isValid())
                art = storedArt (browser_paint::resourceName (candidates[i], extension));

    // An invalid image is cached too, so a label without a picture costs the file and resource
    // lookups once. A picture added to the folder afterwards is not seen while that entry stays in
    // the cache.
    cache[label] = art;
    return art;
}

// Here s is the size unit in pixels, k scales vertical extents and may be negative, and a
// multiplies every opacity. The art rectangle matters to the wave of style 2 alone. A style
// outside 0 to 3 falls to the scattered dots, so every value draws something.
void PresetBrowser::drawEmblem (juce::Graphics& g, int style, juce::Point<float> centre, float s, juce::Colour c,
                                juce::Rectangle<float> art, float k, float a)
{
    const juce::Graphics::ScopedSaveState saved (g);
    const auto cx = centre.x, cy = centre.y;
    // Clamped because withAlpha expects 0 to 1, and the caller's factor could push the product
    // outside that range.
    auto faded = [&] (float alpha) { return c.withAlpha (juce::jlimit (0.0f, 1.0f, alpha * a)); };
    auto white = [&] (float alpha) { return juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, alpha * a)); };
    // A negative vertical factor mirrors: the rectangle keeps a positive height around the same centre.
    auto ellipse = [] (float x, float y, float w, float h)
    { return h < 0.0f ? juce::Rectangle<float> (x, y + h, w, -h) : juce::Rectangle<float> (x, y, w, h); };

    switch (style)
    {
        case 0:
            for (int i = 0; i < 3; ++i)
            {
                // Radii grow as 0.55, 0.77 and 0.99 of s while the opacity falls from 0.55 to 0.43
                // to 0.31.
                const auto r = (0.55f + 0.22f * (float) i) * s;
                const auto q = std::abs (0.35f * std::sin ((float) i));
                g.setColour (faded (0.55f - 0.12f * (float) i));
                // The top sits half the height above cy, (0.5q + 0.32) against (q + 0.64), which
                // keeps the rings concentric whatever q and k are.
                g.drawEllipse (ellipse (cx - r, cy - (0.5f * q + 0.32f) * r * k, 2.0f * r, (q + 0.64f) * r * k), 1.3f);
            }
            g.setColour (faded (0.22f));
            g.fillEllipse (cx - 0.55f * s, cy - 0.55f * s, 1.1f * s, 1.1f * s);
            g.setColour (white (0.75f));
            g.fillEllipse (cx - 0.13f * s, cy - 0.13f * s, 0.26f * s, 0.26f * s);
            break;
        case 1:
            for (int i = 0; i < 5; ++i)
            {
                // Gives 0.3, 0.47, 0.64, 0.81 and 0.98 of s, with the outer rings fainter.
                const auto r = (0.85f * (0.2f * (float) i) + 0.3f) * s;
                g.setColour (faded ((1.0f - 0.2f * (float) i) * 0.65f));
                g.drawEllipse (ellipse (cx - r, cy - 0.3f * r * k, 2.0f * r, 0.6f * r * k), 1.4f);
            }
            g.setColour (white (0.7f));
            g.fillEllipse (cx - 3.0f, cy - 3.0f, 6.0f, 6.0f);
            break;
        case 2:
        {
            juce::Path wave;
            bool started = false;
            // An area narrower than 20 pixels gives no points, and the empty path strokes nothing.
            // The sine weights add up to 1, so the wave stays within 0.55 * s * k of the centre
            // line.
            for (auto x = art.getX() + 10.0f; x <= art.getRight() - 10.0f; x += 2.5f)
            {
                const auto y = cy + (0.4f * std::sin (0.017f * x) + 0.6f * std::sin (0.045f * x)) * 0.55f * s * k;
                // Path::isEmpty stays true until a line is added: a flag tells the first point.
                if (! started)
                    wave.startNewSubPath (x, y);
                else
                    wave.lineTo (x, y);
                started = true;
            }
            // Widest and faintest first: the later, thinner strokes must land on top to read as a
            // bright core inside a glow.
            const std::pair<float, juce::Colour> strokes[] { { 6.0f, faded (0.2f) }, { 2.2f, faded (0.75f) }, { 0.9f, white (0.55f) } };
            for (const auto& [thickness, colour] : strokes)
            {
                g.setColour (colour);
                g.strokePath (wave, juce::PathStrokeType (thickness));
            }
            break;
        }
        case 3:
        {
            const auto bw = 0.55f * s, bh = 1.5f * s * k;
            const auto box = ellipse (cx - bw / 2.0f, cy - bh / 2.0f, bw, bh);
            const auto glow = box.expanded (5.0f);
            g.setColour (faded (0.16f));
            g.fillRoundedRectangle (glow.withSize (juce::jmax (0.0f, glow.getWidth()), juce::jmax (0.0f, glow.getHeight())), 4.0f);
            g.setColour (faded (0.55f));
            g.drawRoundedRectangle (box, 3.0f, 1.4f);
            g.setColour (white (0.55f));
            // Uses the signed height, unlike box: with s = 40 and k = 1 the bright edge lies at cy
            // - 30, with k = -1 at cy + 30, the lower side of the same box.
            const auto top = cy - bh / 2.0f;
            g.drawLine (box.getX(), top, box.getRight(), top, 1.6f);
            break;
        }
        default:
            for (int i = 0; i < 10; ++i)
            {
                const auto angle = 0.63f * (float) i;
                const auto m = (0.35f + 0.2f * (float) (i % 3)) * s;
                // Ten steps of 0.63 radians make about one full turn. The 1.3 in the sine and the
                // three alternating distances keep the dots from lining up on one ellipse.
                const juce::Point<float> p (cx + 1.7f * m * std::cos (angle), cy + 0.55f * m * k * std::sin (1.3f * angle));
                g.setColour (faded (0.18f));
                g.fillEllipse (ellipse (p.x - 6.0f, p.y - 6.0f * k, 12.0f, 12.0f * k));
                g.setColour (faded (0.9f));
                g.fillEllipse (ellipse (p.x - 1.8f, p.y - 1.8f * k, 3.6f, 3.6f * k));
            }
            break;
    }
}
