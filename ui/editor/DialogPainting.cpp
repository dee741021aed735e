/*
 * Works out where a dialog's card and buttons go, and paints the dialog and the panel shown while
 * a file is dragged over. The layout measures the labels in the font the painter later draws them
 * with, and the resulting rectangles serve both for drawing and for the hover test. Layout and
 * painter therefore need the same labels in the same order, and must agree on whether there is a
 * caption. Painting goes from back to front, each layer covering the last: veil, card, caption,
 * title, body, buttons.
 */
#include "ui/editor/DialogPainting.h"

#include "ui/kit/Juce7Compat.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace dialog_painting
{
namespace
{
juce::Font kerned (float size, bool bold, float kerning)
{
    return getThemeFont (size, bold).withExtraKerningFactor (kerning);
}

juce::Colour toned (juce::Colour accent, float saturation, float brightness)
{
    // Both values are set outright, not scaled, so a pale and a vivid accent of one hue give the
    // same tone.
    return accent.withSaturation (saturation).withBrightness (brightness);
}

void fillCentreFadeLine (juce::Graphics& g, juce::Colour colour, float peakAlpha, juce::Rectangle<float> line)
{
    // Both ends are the line's own colour at zero alpha, so just the opacity changes along it;
    // equal y values make the fade purely horizontal.
    juce::ColourGradient fade (colour.withAlpha (0.0f), line.getX(), 0.0f, colour.withAlpha (0.0f), line.getRight(), 0.0f, false);
    fade.addColour (0.5, colour.withAlpha (peakAlpha));
    g.setGradientFill (fade);
    g.fillRect (line);
}
} // namespace

juce::Font buttonFont()
{
    return kerned (11.0f, true, 0.06f);
}

DialogLayout layoutDialog (const juce::StringArray& labels, bool hasCaption, int width, int height)
{
    DialogLayout layout;
    // An empty list still gets one button rectangle; with n at 0 the row width would be -10.
    const int n = juce::jmax (labels.size(), 1);
    const auto font = buttonFont();

    int bw = 104;
    // The widest label sets the width of all buttons: a label 90.2 wide gives 91 + 30 = 121, while
    // short ones stay at 104.
    for (const auto& label : labels)
        bw = juce::jmax (bw, (int) std::ceil (compat::stringWidth (font, label)) + 30);
    // The last button has no gap after it: three of 104 take 114 * 3 - 10 = 332.
    const int rowWidth = (bw + 10) * n - 10;

    const float cardHeight = 196.0f + (hasCaption ? 22.0f : 0.0f);
    // That row of 332 asks for 394, so the minimum of 430 applies; the window's width less 60 is
    // the final limit.
    const float cardWidth = (float) juce::jmin (width - 60, juce::jmax (430, rowWidth + 62));
    layout.card = { ((float) width - cardWidth) / 2.0f, ((float) height - cardHeight) / 2.0f, cardWidth, cardHeight };
    layout.buttonWidth = bw;

    // Centres the row on the card: in a window 900 wide the 430 card starts at 235, its middle is
    // 450, and a row of 332 starts at 284.
    const int sx = (int) (layout.card.getX() + cardWidth / 2.0f) - rowWidth / 2;
    const int by = (int) (layout.card.getBottom()) - 56;
    for (int i = 0; i < n; ++i)
        layout.buttons.add ({ sx + i * (bw + 10), by, bw, 32 });
    return layout;
}

void drawGlassCard (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent)
{
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // The glow is seven stacked shapes, the largest first. The outermost reaches 25.2 pixels out
    // at alpha 0.034; next to the card all seven overlap and add up to a little under 0.136.
    for (int k = 7; k >= 1; --k)
    {
        const float s = 3.6f * (float) k;
        g.setColour (accent.withAlpha ((float) k * 0.034f / 7.0f));
        g.fillRoundedRectangle (x - s, y - s, juce::jmax (w + 2 * s, 0.0f), juce::jmax (h + 2 * s, 0.0f), 13.0f + 1.7f * (float) k);
    }

    juce::ColourGradient body (toned (accent, 0.62f, 0.13f), x + w / 2, y, toned (accent, 0.4f, 0.022f), x + w / 2, y + h, false);
    body.addColour (0.45, toned (accent, 0.55f, 0.065f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (area, 13.0f);

    {
        // The sheen is filled as a plain rectangle, so the clip keeps it out of the rounded
        // corners; the saved state lifts that clip before the lines and outline are drawn.
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path shape;
        shape.addRoundedRectangle (area, 13.0f);
        g.reduceClipRegion (shape);
        juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.075f), x, y, juce::Colours::white.withAlpha (0.0f),
                                    x + 0.85f * w, y + 0.72f * h, false);
        sheen.addColour (0.42, juce::Colours::white.withAlpha (0.024f));
        g.setGradientFill (sheen);
        g.fillRect (area);
    }

    fillCentreFadeLine (g, juce::Colours::white, 0.42f, { x + 10, y + 0.7f, w - 20, 1.0f });
    fillCentreFadeLine (g, accent, 0.95f, { x + 16, y + 2.6f, w - 32, 1.8f });

    juce::ColourGradient outline (accent.withAlpha (0.62f), x, y, accent.withAlpha (0.10f), x, y + h, false);
    g.setGradientFill (outline);
    // A stroke is centred on its path, so half of 1.2 lies outside it; the inset of 0.7 keeps the
    // outline 0.1 inside the card's edge.
    g.drawRoundedRectangle (x + 0.7f, y + 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f), 13.0f, 1.2f);
}

void paintDialog (juce::Graphics& g, const juce::String& caption, const juce::String& title, const juce::String& body,
                  const juce::StringArray& labels, juce::Colour accent, const DialogLayout& layout, juce::Point<int> mouse)
{
    g.fillAll (juce::Colour (0xff05030a).withAlpha (0.92f));

    const auto card = layout.card;
    const float x = card.getX(), cw = card.getWidth();
    drawGlassCard (g, card, accent);

    float r = card.getY() + 20.0f;
    if (caption.isNotEmpty())
    {
        // A bar splits the caption into a left and a right part; a missing part stays empty and
        // further ones are ignored.
        const auto parts = juce::StringArray::fromTokens (caption, "|", "");
        const auto left = parts.size() > 0 ? parts[0] : juce::String();
        const auto right = parts.size() > 1 ? parts[1] : juce::String();
        const auto font = kerned (10.0f, true, 0.26f);
        const float wl = compat::stringWidth (font, left), wr = compat::stringWidth (font, right);
        // Centres both parts and the dash between them as one: widths of 60 and 40 make 134 in
        // all, so the left part starts 67 before the middle.
        const float x0 = x + cw / 2 - (wl + 9 + 16 + 9 + wr) / 2;
        g.setFont (font);
        g.setColour (juce::Colours::white.withAlpha (0.94f));
        g.drawText (left, juce::Rectangle<float> (x0, r, wl + 2, 12), juce::Justification::centredLeft, false);
        g.setColour (accent.withAlpha (0.55f));
        g.fillRect (x0 + wl + 9, r + 6, 16.0f, 1.0f);
        g.setColour (accent.withAlpha (0.95f));
        g.drawText (right, juce::Rectangle<float> (x0 + wl + 34, r, wr + 2, 12), juce::Justification::centredLeft, false);
        // Matches the 22 the layout adds to the card's height for a caption, so title and body
        // keep their distance from the buttons.
        r += 22.0f;
    }

    g.setColour (juce::Colour (0xfff6f0fa));
    g.setFont (kerned (16.0f, true, 0.06f));
    g.drawText (title, juce::Rectangle<float> (x, r + 4, cw, 20), juce::Justification::centred, false);

    g.setColour (juce::Colour (0xffc6bcd1));
    g.setFont (getThemeFont (12.8f, false));
    // Wraps to at most three lines; the minimum scale of 1.0 keeps the letters from being squeezed
    // sideways.
    g.drawFittedText (body, juce::roundToInt (x + 24), juce::roundToInt (r + 32), juce::jmax ((int) cw - 48, 0), 52,
                      juce::Justification::centredTop, 3, 1.0f);

    const auto font = buttonFont();
    g.setFont (font);
    for (int i = 0; i < layout.buttons.size(); ++i)
    {
        const auto button = layout.buttons[i].toFloat();
        // Tested against the layout's whole-pixel rectangle, so the mouse must be in the same
        // coordinates as the layout.
        const bool hovered = layout.buttons[i].contains (mouse);
        // The first button is the accented one, and its label stays bright without hover.
        const bool primary = i == 0;
        g.setColour (primary ? accent.withAlpha (hovered ? 0.34f : 0.2f) : juce::Colours::white.withAlpha (hovered ? 0.13f : 0.05f));
        g.fillRoundedRectangle (button, 6.0f);
        g.setColour (primary ? accent.withAlpha (hovered ? 1.0f : 0.8f) : juce::Colours::white.withAlpha (hovered ? 0.42f : 0.2f));
        g.drawRoundedRectangle (button, 6.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (hovered || primary ? 0.97f : 0.72f));
        g.drawText (labels[i], button, juce::Justification::centred, false);
    }
}

void paintDropHighlight (juce::Graphics& g, const juce::String& caption, int width, int height)
{
    g.fillAll (juce::Colour (0xff050b18).withAlpha (0.72f));

    // At 900 wide the panel takes its full 520; at 400 it shrinks to 320, leaving 40 on each side.
    const float bw = (float) juce::jmin (width - 80, 520);
    const float x = ((float) width - bw) / 2, y = ((float) height - 150) / 2;
    g.setColour (juce::Colour (0xff0a1f3c).withAlpha (0.95f));
    g.fillRoundedRectangle (x, y, bw, 150, 12);
    g.setColour (juce::Colour (0xff4fc3ff).withAlpha (0.85f));
    g.drawRoundedRectangle (x + 1, y + 1, juce::jmax (bw - 2, 0.0f), 148, 12, 1.6f);

    juce::Path frame, dashed;
    frame.addRoundedRectangle (x + 14, y + 14, juce::jmax (bw - 28, 0.0f), 122, 8);
    const float dashes[] { 7.0f, 6.0f };
    // The dashed stroke comes back as an outline of the dashes, 7 long with gaps of 6, which is
    // why it is filled below and not stroked.
    juce::PathStrokeType (1.2f).createDashedStroke (dashed, frame, dashes, 2);
    g.setColour (juce::Colour (0xff4fc3ff).withAlpha (0.4f));
    g.fillPath (dashed);

    g.setColour (juce::Colours::white.withAlpha (0.97f));
    g.setFont (kerned (17.0f, true, 0.06f));
    // The two text boxes overlap, but centring puts the caption's middle 49 below the panel's top
    // and the hint's 114 below it.
    g.drawText (caption, juce::Rectangle<float> (x, y, bw, 98), juce::Justification::centred, false);
    g.setColour (juce::Colour (0xff7ad7ff).withAlpha (0.72f));
    g.setFont (getThemeFont (11.5f, false));
    g.drawText ("Release to add it to your preset library", juce::Rectangle<float> (x, y + 78, bw, 72),
                juce::Justification::centred, false);
}
} // namespace dialog_painting
