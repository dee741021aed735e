/*
 * Paints the cover of a switched-off engine's page and handles clicks on it. Shown fully at a
 * pixel scale of 1, it lays a kept picture of all but the prompt and draws the pulsing prompt over
 * it; in other cases it draws both afresh. A Look (opacity, name, snapshot, bounds) decides both
 * how much a tick repaints and whether the kept picture still holds, so the public fields must be
 * set before repaintForTick or prepareStill. The engine_off functions do the drawing and keep no
 * state of their own.
 */
#include "ui/editor/EngineOffOverlay.h"

#include "ui/kit/ThemeFonts.h"

#include <cmath>

EngineOffOverlay::EngineOffOverlay()
{
    setInterceptsMouseClicks (true, false);
}

EngineOffOverlay::~EngineOffOverlay()
{
    engineName = {};
    snapshot = {};
    onClick = nullptr;
}

bool EngineOffOverlay::hitTest (int x, int y)
{
    // At a width of 100, x from 2 to 97 counts. With fadeStep's fall from 1 to 0.78, 0.61 and
    // 0.47, clicks reach the page from the third step on.
    return opacity > 0.5f && x >= 2 && y >= 2 && x < getWidth() - 2 && y < getHeight() - 2;
}

void EngineOffOverlay::mouseUp (const juce::MouseEvent& e)
{
    // The place of the release is tested, so a press dragged off the overlay before letting go
    // does nothing.
    const auto p = e.getPosition();
    if (hitTest (p.x, p.y) && onClick)
        onClick();
}

void EngineOffOverlay::repaintForTick()
{
    // The phase is left out, since it changes the prompt alone. Images compare equal when they
    // share the same pixel data, so a snapshot redrawn in place would not count as a change.
    const Look now { opacity, engineName, snapshot, getLocalBounds() };
    if (! (now == lastPainted))
    {
        lastPainted = now;
        repaint();
        return;
    }
    // The prompt line of drawLabel, with a pixel to spare for its shadow.
    const auto cy = getLocalBounds().toFloat().getCentreY();
    // drawLabelPrompt's two text boxes reach from cy + 22 to cy + 45.5, and this band from cy + 21
    // to cy + 47. Move the prompt there and this must follow, or parts of it stop pulsing.
    repaint (juce::Rectangle<float> (0.0f, cy + 21.0f, (float) getWidth(), 26.0f).getSmallestIntegerContainer());
}

void EngineOffOverlay::paint (juce::Graphics& g)
{
    if (opacity < 0.001f)
        return;
    const float a = juce::jlimit (0.0f, 1.0f, opacity);
    const auto bounds = getLocalBounds().toFloat();

    // The still holds one pixel per unit, so another scale would have to resample it, and during a
    // fade its look changes with each step. Here it is dropped and everything is drawn directly.
    if (a < 1.0f || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        still = {};
        stillShade.forget();
        engine_off::paintStill (g, bounds, snapshot, engineName, a);
        engine_off::paintPrompt (g, bounds, phase, a);
        return;
    }

    if (! stillIsCurrent())
        makeStill();
    stillShade.layKept (g, still);
    engine_off::paintPrompt (g, bounds, phase, a);
}

bool EngineOffOverlay::stillIsCurrent() const
{
    return still.isValid() && stillLook == Look { opacity, engineName, snapshot, getLocalBounds() };
}

void EngineOffOverlay::makeStill()
{
    // Cleared on creation, so what lies outside the rounded corners stays transparent. The size is
    // at least 1 x 1 even for a component without any.
    still = juce::Image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    {
        juce::Graphics sg (still);
        engine_off::paintStill (sg, getLocalBounds().toFloat(), snapshot, engineName, juce::jlimit (0.0f, 1.0f, opacity));
    }
    stillLook = { opacity, engineName, snapshot, getLocalBounds() };
    // What stillShade holds belongs to the former picture, so it is forgotten whenever the still
    // is replaced or dropped.
    stillShade.forget();
}

void EngineOffOverlay::prepareStill()
{
    // Below full opacity paint would throw the still away again, so none is made.
    if (opacity < 1.0f || stillIsCurrent())
        return;
    makeStill();
    stillShade.keepAhead (still, still.getBounds());
}

void EngineOffOverlay::visibilityChanged()
{
    // Only hiding frees the still; one prepared while hidden survives being shown.
    if (! isVisible())
    {
        still = {};
        stillShade.forget();
    }
}

namespace engine_off
{
juce::String engineName (int engine)
{
    static const char* const names[] { "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC", "MOOD" };
    // An index outside 0 to 4, such as the overlay's initial -1, gives an empty name. The bound
    // must match the list's length.
    return juce::isPositiveAndBelow (engine, 5) ? juce::String (names[engine]) : juce::String();
}

bool isFlat (const juce::Image& image)
{
    if (! image.isValid())
        return true;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const int stepX = juce::jmax (1, data.width / 24), stepY = juce::jmax (1, data.height / 24);
    // Starting values the wrong way round: an image under 3 px in either direction yields no
    // sample, the spread comes out as -1 and the image counts as flat.
    float low = 1.0f, high = 0.0f;
    for (int y = 2; y < data.height; y += stepY)
    {
        for (int x = 2; x < data.width; x += stepX)
        {
            const auto c = data.getPixelColour (x, y);
            const float l = 0.3f * c.getFloatRed() + 0.59f * c.getFloatGreen() + 0.11f * c.getFloatBlue();
            low = juce::jmin (low, l);
            high = juce::jmax (high, l);
        }
    }
    return high - low <= 0.02f;
}

namespace
{
// The clip stays on g, so callers save its state first.
void roundedClip (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path clip;
    clip.addRoundedRectangle (area, 14.0f);
    g.reduceClipRegion (clip);
}

// The label but for the prompt.
void drawLabelStill (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, float a)
{
    const float x = area.getX(), w = area.getWidth(), h = area.getHeight();
    const float cx = area.getCentreX(), cy = area.getCentreY();

    const juce::Colour shade (0xff020306);
    juce::ColourGradient dark (shade.withAlpha (0.8f * a), cx, cy, shade.withAlpha (0.0f), cx + 0.72f * w, cy, true);
    dark.addColour (0.3, shade.withAlpha (0.62f * a));
    dark.addColour (0.62, shade.withAlpha (0.26f * a));
    g.setGradientFill (dark);
    // The gradient is a circle of radius 0.72 w; the ellipse cuts it to at most 210 above and
    // below the centre.
    const float halfHeight = juce::jmin (210.0f, h * 0.5f);
    g.fillEllipse (cx - 0.72f * w, cy - halfHeight, 1.44f * w, 2.0f * halfHeight);

    const auto title = name + " OFF";

    g.setFont (getThemeFontPlain (46.0f, true));
    g.setColour (juce::Colour (0xff04050a).withAlpha (0.55f * a));
    // Eight dark copies, 2 px off in each direction, outline the title; the white one must come
    // last to lie on top.
    for (int i = -2; i <= 2; i += 2)
        for (int j = -2; j <= 2; j += 2)
            if (i != 0 || j != 0)
                g.drawText (title, juce::Rectangle<float> (x + (float) i, cy - 46.0f + (float) j, w, 60.0f),
                            juce::Justification::centred, false);
    g.setColour (juce::Colours::white.withAlpha (0.95f * a));
    g.drawText (title, juce::Rectangle<float> (x, cy - 46.0f, w, 60.0f), juce::Justification::centred, false);

    const juce::Colour light (0xffced2dc);
    g.setColour (light.withAlpha (0.3f * a));
    g.fillRect (cx - 60.0f, cy + 12.0f, 120.0f, 1.0f);
}

void drawLabelPrompt (juce::Graphics& g, juce::Rectangle<float> area, float phase, float a)
{
    const float x = area.getX(), w = area.getWidth(), cy = area.getCentreY();
    // Runs between 0.72 and 1, so at full opacity the light text's alpha swings from 0.684 to
    // 0.95. The shadow does not pulse.
    const float pulse = std::sin (phase * 1.6f) * 0.14f + 0.86f;
    const juce::Colour light (0xffced2dc);

    juce::Font small = getThemeFont (13.0f, true);
    small.setExtraKerningFactor (0.22f);
    g.setFont (small);
    const juce::String prompt ("CLICK TO TURN ON");
    g.setColour (juce::Colour (0xff04050a).withAlpha (0.5f * a));
    g.drawText (prompt, juce::Rectangle<float> (x, cy + 23.5f, w, 22.0f), juce::Justification::centred, false);
    g.setColour (light.withAlpha (juce::jlimit (0.0f, 1.0f, 0.95f * pulse * a)));
    g.drawText (prompt, juce::Rectangle<float> (x, cy + 22.0f, w, 22.0f), juce::Justification::centred, false);
}
} // namespace

void drawLabel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, float phase, float opacity)
{
    const float a = juce::jlimit (0.0f, 1.0f, opacity);
    drawLabelStill (g, area, name, a);
    drawLabelPrompt (g, area, phase, a);
}

void paintStill (juce::Graphics& g, juce::Rectangle<float> area, const juce::Image& snapshot, const juce::String& name, float opacity)
{
    const float a = juce::jlimit (0.0f, 1.0f, opacity);
    juce::Graphics::ScopedSaveState state (g);
    roundedClip (g, area);
    if (snapshot.isValid())
    {
        g.setOpacity (a);
        // The snapshot is stretched to fill the area, whatever its own proportions.
        g.drawImage (snapshot, area);
    }
    else
    {
        g.setColour (juce::Colour (0xff0b0c10).withAlpha (a));
        g.fillRect (area);
    }
    drawLabelStill (g, area, name, a);
}

void paintPrompt (juce::Graphics& g, juce::Rectangle<float> area, float phase, float opacity)
{
    juce::Graphics::ScopedSaveState state (g);
    roundedClip (g, area);
    drawLabelPrompt (g, area, phase, juce::jlimit (0.0f, 1.0f, opacity));
}

float fadeStep (float opacity)
{
    // From 1 the 24th step gives 0.0026, which becomes 0; without the cut the fade would linger on
    // invisible values.
    const float next = opacity - opacity * 0.22f;
    return next < 0.003f ? 0.0f : next;
}
} // namespace engine_off
