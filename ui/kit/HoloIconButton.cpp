/*
 * Lets the user edit one parameter through a tile and paints that tile in layers. The mouse
 * handlers turn drags, wheel turns and double clicks into normalised 0..1 values, write them
 * through the shared gesture and ask for a repaint. paint reads the value back from the parameter,
 * packs it with geometry and animation phases into a Frame, and hands that to glow, plate, screen
 * and footer, back to front. The layers' literal offsets assume the tile at (8, 8) and the screen
 * 5 px further in, so they have to change together with Frame::tile and Frame::screen.
 */
#include "ui/kit/HoloIconButtonFrame.h"

#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

// Adding a whole turn before fmod keeps negative hues in range: hue 5 with a shift of -10 gives -5
// / 360 + 1, about 0.986, where fmod alone would stay negative. This holds down to a sum of -360.
juce::Colour HoloIconButton::hsl (float s, float l, float a, float hueShift) const
{
    const auto h = std::fmod ((hue + hueShift) / 360.0f + 1.0f, 1.0f);
    return juce::Colour::fromHSL (h, juce::jlimit (0.0f, 1.0f, s), juce::jlimit (0.0f, 1.0f, l), juce::jlimit (0.0f, 1.0f, a));
}

// Stores the value at the press, the base mouseDrag measures from. Without a parameter dragging
// stays false, so later drag events do nothing.
void HoloIconButton::mouseDown (const juce::MouseEvent& e)
{
    if (parameter == nullptr)
        return;
    dragging = true;
    dragStartValue = parameter->getValue();
    setMouseCursor (juce::MouseCursor::NoCursor);
    // Lets the pointer travel past the screen edge, so a press near the top can still cover the
    // full range.
    e.source.enableUnboundedMouseMovement (true, true);
}

// Measures from the press, not from the previous event, so rounding doesn't add up: a start value
// of 0.5 and 40 px upwards give moved = -40 and 0.5 + 40 * 0.005 = 0.7. Movement past either end
// is clamped but still counted, so the pointer has to come back over that distance before the
// value changes again.
void HoloIconButton::mouseDrag (const juce::MouseEvent& e)
{
    if (parameter == nullptr || ! dragging)
        return;
    const auto moved = (float) juce::roundToInt (e.position.y - e.mouseDownPosition.y);
    gesture.write (*parameter, juce::jlimit (0.0f, 1.0f, dragStartValue - moved * dragPerPixel));
    repaint();
}

// Has no parameter check: the flag, the gesture and the cursor are reset however the press began.
void HoloIconButton::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    gesture.end();
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

// JUCE sends this after the second release, when mouseUp has already ended the drag, so the reset
// is a write of its own.
void HoloIconButton::mouseDoubleClick (const juce::MouseEvent&)
{
    if (parameter == nullptr)
        return;
    gesture.writeOnce (*parameter, parameter->getDefaultValue());
    repaint();
}

// Starts from the parameter's current value and completes one write per wheel event: a deltaY of
// 0.2 adds 0.03.
void HoloIconButton::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (parameter == nullptr)
        return;
    gesture.writeOnce (*parameter, juce::jlimit (0.0f, 1.0f, parameter->getValue() + wheelStep * wheel.deltaY));
    repaint();
}

void HoloIconButton::paint (juce::Graphics& g)
{
    Frame f {};
    // Leaves 8 px free on the left and top, 11 px on the right and 27 px below for the value bar,
    // status light and caption. A 90 x 100 component gets a 71 x 65 tile.
    f.tw = (float) getWidth() - 19.0f;
    f.th = (float) getHeight() - 35.0f;
    if (f.tw <= 10.0f || f.th <= 10.0f)
        return;
    f.rc = 0.28f * juce::jmin (f.tw, f.th);
    f.v = parameter != nullptr ? juce::jlimit (0.0f, 1.0f, parameter->getValue()) : 0.0f;
    f.t = animationTime;
    f.kind = iconKind;
    f.pulse = std::sin (0.8f * (float) iconKind + 1.2f * f.t) * 0.5f + 0.5f;
    f.cx = 13.0f + (f.tw - 10.0f) / 2.0f;
    f.cy = 13.0f + (f.th - 10.0f) / 2.0f;
    f.size = 0.34f * (f.tw - 10.0f);

    paintGlow (g, f);
    paintPlate (g, f);
    {
        // Keeps sheen, bloom and emblem inside the rounded tile. The clip has to be gone again
        // before paintFooter, whose value bar starts 6 px below the tile's edge.
        const juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (f.tile(), f.rc);
        g.reduceClipRegion (clip);
        paintScreen (g, f);
    }
    paintFooter (g, f);
}

void HoloIconButton::paintGlow (juce::Graphics& g, const Frame& f) const
{
    if (f.v <= 0.02f)
        return;

    const auto sb = 0.65f + 0.25f * f.v;
    const auto lift = 1.0f + 0.12f * f.pulse * f.v, a = f.v * f.v;
    struct Layer
    {
        float x, grow, corner, saturation, lightness, alpha;
    };
    // Widest layer first. x serves as left and top, and grow is twice 8 - x, which keeps each
    // layer centred on the tile: -4 with 24 reaches 12 px out on every side, 6 with 4 reaches 2
    // px.
    const Layer layers[] { { -4.0f, 24.0f, 10.0f, 0.8f, 0.30f, 0.05f },
                           { 1.0f, 14.0f, 5.0f, 0.85f, 0.34f, 0.10f },
                           { 4.0f, 8.0f, 3.0f, 0.9f, 0.40f, 0.16f },
                           { 6.0f, 4.0f, 1.0f, 1.0f, 0.45f, 0.20f } };
    for (const auto& layer : layers)
    {
        g.setColour (hsl (layer.saturation * sb, layer.lightness, layer.alpha * a * lift));
        g.fillRoundedRectangle (layer.x, layer.x, f.tw + layer.grow, f.th + layer.grow, f.rc + layer.corner);
    }

    if (f.v <= 0.15f)
        return;
    // Two ripples fade as they spread by up to 14 px. weight climbs from 0 at v = 0.15 to 1 at v =
    // 1; because of the 0.001 cut-off below, nothing is drawn until v passes 0.32, where weight is
    // 0.2 squared = 0.04.
    const auto weight = std::pow ((f.v - 0.15f) / 0.85f, 2.0f);
    for (int i = 0; i < 2; ++i)
    {
        const auto s = std::sin ((0.4f + 0.15f * (float) i) * f.t + 0.7f * (float) f.kind + 1.5f * (float) i) * 0.5f + 0.5f;
        const auto alpha = (1.0f - s) * weight * 0.025f;
        if (alpha <= 0.001f)
            continue;
        g.setColour (hsl (sb, 0.36f, alpha));
        g.fillRoundedRectangle (juce::Rectangle<float> (-4.0f, -4.0f, f.tw + 24.0f, f.th + 24.0f).expanded (14.0f * s),
                                f.rc + 10.0f + 4.2f * s);
    }
}

void HoloIconButton::paintPlate (juce::Graphics& g, const Frame& f) const
{
    g.setColour (Theme::black.withAlpha (0.35f));
    g.fillRoundedRectangle (10.0f, 12.0f, f.tw, f.th, f.rc);
    g.setColour (Theme::black.withAlpha (0.15f));
    g.fillRoundedRectangle (9.0f, 10.0f, f.tw, f.th, f.rc);

    g.setColour (hsl (0.1f, 0.09f));
    g.fillRoundedRectangle (11.0f, 11.0f, f.tw, f.th, f.rc);

    juce::ColourGradient plate (hsl (0.12f, 0.24f + 0.03f * f.v), 0.3f * f.tw + 8.0f, 8.0f, hsl (0.07f, 0.1f),
                                0.7f * f.tw + 8.0f, f.th + 8.0f, false);
    plate.addColour (0.15, hsl (0.1f, 0.21f + 0.02f * f.v));
    plate.addColour (0.5, hsl (0.08f, 0.15f + 0.01f * f.v));
    plate.addColour (0.8, hsl (0.06f, 0.11f));
    g.setGradientFill (plate);
    g.fillRoundedRectangle (f.tile(), f.rc);
}

// Runs inside the clip set by paint, so the plain rectangles filled here get the tile's rounded
// corners. The emblem goes over the screen and its light but under the final overlay, which
// therefore shades it like glass.
void HoloIconButton::paintScreen (juce::Graphics& g, const Frame& f) const
{
    const auto white = Theme::white, black = Theme::black;
    const auto tw = f.tw, th = f.th, v = f.v;
    // Fills area with a vertical blend. Rows outside y0..y1 take the nearer end colour, so area
    // may be taller than the blend.
    const auto vertical = [&g] (juce::Colour top, float y0, juce::Colour bottom, float y1, juce::Rectangle<float> area)
    {
        g.setGradientFill ({ top, 0.0f, y0, bottom, 0.0f, y1, false });
        g.fillRect (area);
    };

    // Glass shading.
    vertical (white.withAlpha (0.06f + 0.02f * v), 8.0f, white.withAlpha (0.0f), 8.0f + 0.3f * th, { 8.0f, 8.0f, tw, 0.3f * th });
    vertical (white.withAlpha (0.1f + 0.03f * v), 8.0f, white.withAlpha (0.0f), 8.0f + 0.08f * th, { 8.0f, 8.0f, tw, 0.08f * th });
    g.setColour (white.withAlpha (0.18f + 0.04f * v));
    g.drawLine (8.0f + f.rc, 8.5f, 8.0f + tw - f.rc, 8.5f, 0.5f);
    g.setColour (white.withAlpha (0.08f + 0.02f * v));
    g.drawLine (8.5f, 8.0f + f.rc, 8.5f, 8.0f + th - f.rc, 0.4f);
    g.setColour (black.withAlpha (0.12f));
    g.drawLine (8.0f + f.rc, th + 7.5f, 8.0f + tw - f.rc, th + 7.5f, 0.4f);
    g.setColour (black.withAlpha (0.08f));
    g.drawLine (tw + 7.5f, 8.0f + f.rc, tw + 7.5f, 8.0f + th - f.rc, 0.3f);
    g.setColour (white.withAlpha (0.03f + 0.01f * v));
    g.fillEllipse (8.0f - 0.08f * tw, 8.0f - 0.08f * th, 0.4f * tw, 0.4f * th);
    vertical (white.withAlpha (0.04f), 10.0f, white.withAlpha (0.0f), 10.0f + 0.1f * th, { 8.0f, 10.0f, tw, 0.1f * th });
    vertical (white.withAlpha (0.0f), 8.0f + 0.85f * th, white.withAlpha (0.06f), th + 6.0f,
              { 8.0f, 8.0f + 0.85f * th, tw, 0.15f * th });
    g.setGradientFill ({ white.withAlpha (0.012f), 8.0f, 8.0f, white.withAlpha (0.0f), 8.0f + tw, 8.0f + th, false });
    g.fillRect (f.tile());

    // Moving sheen.
    const auto x0 = (std::sin (std::fmod (1.2f * (float) f.kind + 0.35f * f.t, 6.28f)) * 0.5f + 0.5f) * tw + 8.0f;
    // The band is 50 px wide around x0, which swings between the tile's left and right edges. Both
    // ends are transparent, so filling the whole tile changes nothing outside the band.
    juce::ColourGradient sheen (white.withAlpha (0.0f), x0 - 25.0f, 0.0f, white.withAlpha (0.0f), x0 + 25.0f, 0.0f, false);
    sheen.addColour (0.3, white.withAlpha (0.015f + 0.02f * v));
    sheen.addColour (0.5, white.withAlpha (0.03f + 0.03f * v));
    sheen.addColour (0.7, white.withAlpha (0.015f + 0.02f * v));
    g.setGradientFill (sheen);
    g.fillRect (f.tile());

    // Screen.
    const auto screen = f.screen();
    // A tile side just over 10 px gives an rc of about 2.8, and rc - 3 would be negative.
    const auto sc = juce::jmax (f.rc - 3.0f, 0.0f);
    g.setColour (black.withAlpha (0.1f));
    g.fillRoundedRectangle (screen, sc);
    g.setGradientFill ({ hsl (0.08f, 0.1f + 0.015f * v), 0.0f, 13.0f, hsl (0.04f, 0.06f), 0.0f, th + 3.0f, false });
    g.fillRoundedRectangle (13.5f, 13.5f, tw - 11.0f, th - 11.0f, sc);
    g.setColour (hsl (0.2f, 0.15f + 0.04f * v, 0.12f + 0.08f * v));
    g.drawRoundedRectangle (screen, sc, 0.4f);
    g.setColour (white.withAlpha (0.035f + 0.015f * v));
    g.drawLine (13.0f + sc, 13.5f, 13.0f + tw - 10.0f - sc, 13.5f, 0.5f);

    // Value light and centre bloom.
    if (v > 0.04f)
    {
        const auto lightAlpha = 0.06f + 0.25f * v * v + 0.06f * v * v * f.pulse;
        const auto light = hsl (0.85f + 0.1f * v, 0.45f, lightAlpha);
        vertical (light.withAlpha (0.0f), screen.getBottom() - 20.0f, light, screen.getBottom(),
                  screen.withTop (screen.getBottom() - 20.0f));
        if (v > 0.2f)
        {
            g.setGradientFill ({ light.withMultipliedAlpha (0.3f), 13.0f, 0.0f, light.withAlpha (0.0f), 33.0f, 0.0f, false });
            g.fillRect (screen.withWidth (20.0f));
        }
        const auto v2 = v * v;
        g.setColour (hsl (0.85f, 0.5f, 0.03f * f.pulse * v2 + 0.12f * v2));
        g.fillEllipse (f.cx - 1.5f * f.size, f.cy - 1.5f * f.size, 3.0f * f.size, 3.0f * f.size);
        g.setColour (hsl (0.85f, 0.55f, 0.06f * f.pulse * v2 + 0.25f * v2));
        g.fillEllipse (f.cx - 0.75f * f.size, f.cy - 0.75f * f.size, 1.5f * f.size, 1.5f * f.size);
    }

    paintEmblem (g, f);

    // Screen overlay.
    const auto sh = th - 10.0f;
    vertical (black.withAlpha ((juce::uint8) 13), 13.0f, black.withAlpha (0.0f), 13.0f + 0.25f * sh,
              { 13.0f, 13.0f, tw - 10.0f, 0.25f * sh });
    vertical (black.withAlpha (0.0f), 13.0f + 0.7f * sh, black.withAlpha ((juce::uint8) 20), 13.0f + sh,
              { 13.0f, 13.0f + 0.65f * sh, tw - 10.0f, 0.35f * sh });
    g.setGradientFill ({ white.withAlpha (0.025f + 0.01f * v), 13.0f, 13.0f, white.withAlpha (0.0f), 13.0f + 0.6f * tw,
                         13.0f + 0.6f * sh, false });
    g.fillRoundedRectangle (screen, sc);
    vertical (white.withAlpha (0.03f + 0.01f * v), 14.0f, white.withAlpha (0.0f), 14.0f + 0.16f * sh,
              { 15.0f, 14.0f, tw - 14.0f, 0.16f * sh });
}

void HoloIconButton::paintFooter (juce::Graphics& g, const Frame& f) const
{
    const auto tw = f.tw, th = f.th, v = f.v;
    const auto v2 = v * v;

    g.setColour (hsl (0.4f + 0.2f * v, 0.16f + 0.15f * v2, 0.2f + 0.3f * v2));
    g.drawRoundedRectangle (f.tile(), f.rc, 0.7f + 0.3f * v2);
    if (v > 0.05f)
    {
        g.setColour (hsl (0.7f, 0.45f, 0.25f * v));
        g.drawRoundedRectangle (6.5f, 6.5f, tw + 3.0f, th + 3.0f, f.rc + 1.0f, 0.8f);
    }

    // Value bar.
    g.setColour (juce::Colour (0xff060504));
    g.fillRoundedRectangle (10.0f, th + 14.0f, tw - 4.0f, 2.5f, 1.5f);
    const auto length = (tw - 4.0f) * v;
    if (length > 1.0f)
    {
        g.setGradientFill ({ hsl (0.55f, 0.22f, 0.4f), 10.0f, 0.0f, hsl (0.9f, 0.48f + 0.1f * v, 0.6f + 0.3f * v),
                             10.0f + length, 0.0f, false });
        g.fillRoundedRectangle (10.0f, th + 14.0f, length, 2.5f, 1.5f);
        g.setColour (hsl (0.85f, 0.62f, 0.3f * v));
        g.fillRoundedRectangle (10.0f, th + 14.0f, length, 0.8f, 0.5f);
    }

    // Status light.
    const auto lx = tw / 2.0f + 8.0f, ly = th + 19.5f;
    const auto disc = [&] (float diameter, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillEllipse (lx - diameter / 2.0f, ly - diameter / 2.0f, diameter, diameter);
    };
    // Three discs on one centre, largest first so the smaller ones stay visible. At v = 1 they
    // measure 16, 7 and 3.6 px; at v = 0 the halo is left out and faint dots of 4 and 2 px remain.
    if (v > 0.1f)
        disc (8.0f * v + 8.0f, hsl (0.65f, 0.42f, 0.12f * v));
    disc (3.0f * v + 4.0f, hsl (0.85f, 0.46f + 0.22f * v, 0.12f + 0.6f * v));
    disc (1.6f * v + 2.0f, Theme::white.withAlpha (0.08f + 0.65f * v));

    g.setFont (getThemeFontPlain (9.0f, true));
    g.setColour (hsl (0.45f, 0.55f, 0.4f + 0.25f * v));
    // As th is the height less 35, this 12 px row ends at the component's bottom edge: height 100
    // gives y = 88.
    g.drawText (caption, 8, (int) (th + 23.5f), (int) tw, 12, juce::Justification::centred, false);
}
