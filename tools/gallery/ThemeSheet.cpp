/*
 * Shows the theme on one sheet: palette, engine accents, font makers, scaled and desaturated
 * images, and the holographic drawing helpers. Each block pairs a cell and caption with a paint
 * function, and a Painter component calls that function with its local bounds. The paint functions
 * place everything relative to the area they receive and keep no state, so they can run again on
 * every repaint. The two test images are made once, up front, and shared with their block through
 * a capture.
 */
#include "GallerySheet.h"

#include "ui/kit/HoloDrawing.h"
#include "ui/render/KeptImages.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeDrawing.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>
#include <functional>

namespace
{
using sheet_margin::left, sheet_margin::top;

// Turns a plain function into a component, so each block needs no class of its own.
struct Painter : juce::Component
{
    explicit Painter (std::function<void (juce::Graphics&, juce::Rectangle<int>)> p) : paintFunction (std::move (p)) {}
    void paint (juce::Graphics& g) override { paintFunction (g, getLocalBounds()); }
    std::function<void (juce::Graphics&, juce::Rectangle<int>)> paintFunction;
};

void paintPalette (juce::Graphics& g, juce::Rectangle<int> area)
{
    const std::pair<const char*, juce::Colour> palette[] {
        { "diffusionBackground", Theme::diffusionBackground }, { "moodText", Theme::moodText },
        { "diffusionText", Theme::diffusionText },             { "iceText", Theme::iceText },
        { "steelBlue", Theme::steelBlue },                     { "panelNavy", Theme::panelNavy },
        { "harmonicAccent", Theme::harmonicAccent },           { "delayAccent", Theme::delayAccent },
        { "moodAccent", Theme::moodAccent },                   { "gold", Theme::gold },
        { "textureAccent", Theme::textureAccent },             { "cyan", Theme::cyan },
        { "white", Theme::white },                             { "black", Theme::black },
        { "lightCyan", Theme::lightCyan },                     { "moodPaleCyan", Theme::moodPaleCyan },
        { "diffusionAccent", Theme::diffusionAccent },
    };

    g.setFont (getThemeFontPlain (10.0f, false));
    // The count must match the palette, which has 17 entries. With six to a row, the last one,
    // index 16, falls in column 4 of the third row.
    for (int i = 0; i < 17; ++i)
    {
        // Swatches sit 100 apart and 40 down but measure 92 by 34, which leaves gaps of 8 and 6
        // pixels.
        const juce::Rectangle<int> swatch (area.getX() + (i % 6) * 100, area.getY() + (i / 6) * 40, 92, 34);
        g.setColour (palette[i].second);
        // The colour fills the top 18 pixels; the name goes in the 15 that remain from 19 down.
        g.fillRoundedRectangle (swatch.withHeight (18).toFloat(), 3.0f);
        g.setColour (juce::Colours::white.withAlpha (0.15f));
        // The faint outline gives an edge to colours close to the background.
        g.drawRoundedRectangle (swatch.withHeight (18).toFloat(), 3.0f, 0.6f);
        g.setColour (Theme::iceText.withAlpha (0.7f));
        g.drawText (palette[i].first, swatch.withTrimmedTop (19), juce::Justification::centredLeft, true);
    }
}

void paintAccents (juce::Graphics& g, juce::Rectangle<int> area)
{
    // Must stay in the order of Theme::engineAccents, since one index reads both.
    const char* names[] { "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC", "MOOD" };
    for (int i = 0; i < 5; ++i)
    {
        const auto accent = Theme::engineAccents[(size_t) i];
        const juce::Rectangle<int> tile (area.getX() + i * 120, area.getY(), 110, 40);
        g.setColour (accent.withAlpha (0.12f));
        g.fillRoundedRectangle (tile.toFloat(), 5.0f);
        g.setColour (accent.withAlpha (0.7f));
        // Half a pixel in from the edge, so the one-pixel stroke stays wholly inside the tile.
        g.drawRoundedRectangle (tile.toFloat().reduced (0.5f), 5.0f, 1.0f);
        g.setFont (getThemeFont (10.0f, true));
        drawGlowText (g, names[i], tile.getX(), tile.getY(), tile.getWidth(), tile.getHeight(),
                      juce::Justification::centred, accent, 1.5f);
    }
}

void paintFonts (juce::Graphics& g, juce::Rectangle<int> area)
{
    const std::pair<juce::String, juce::Font> fonts[] {
        { "getThemeFont 11 bold", getThemeFont (11.0f, true) },
        { "getThemeFont 11", getThemeFont (11.0f, false) },
        { "getThemeFontPlain 14.5 bold", getThemeFontPlain (14.5f, true) },
        { "getThemeFontStyled 12.5", getThemeFontStyled (12.5f, 0) },
        { "getHarmonicThemeFont 13", getHarmonicThemeFont (13.0f, false) },
        { "getTerminalThemeFont 11 bold", getTerminalThemeFont (11.0f, true) },
    };

    auto y = area.getY();
    // Each row shows the font's name in a plain small face at the left, then the sample text in
    // the font itself from 190 pixels on.
    for (const auto& [name, font] : fonts)
    {
        g.setColour (Theme::steelBlue.brighter (0.4f));
        g.setFont (getThemeFontPlain (10.0f, false));
        g.drawText (name, area.getX(), y, 190, 24, juce::Justification::centredLeft, true);
        g.setColour (Theme::iceText);
        g.setFont (font);
        // The bullet and the degree sign are built from their code points, so the sample tests
        // glyphs outside ASCII without depending on the encoding of the source.
        g.drawText (juce::String ("DELAY 350 ms  Feedback 72 % ") + juce::String::charToString (0x2022) + " 1/8 "
                        + juce::String::charToString (0x00b0),
                    area.getX() + 190, y, area.getWidth() - 190, 24, juce::Justification::centredLeft, true);
        // Rows are 24 high and 26 apart, so the six of them take 156 pixels.
        y += 26;
    }
}

juce::Image makeArtwork()
{
    // The last argument clears the image, so the corners outside the circle stay transparent and
    // the scaling is tested on alpha edges too.
    juce::Image image (juce::Image::ARGB, 96, 96, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (Theme::textureAccent, 0.0f, 0.0f, Theme::moodAccent, 96.0f, 96.0f, false));
    g.fillEllipse (4.0f, 4.0f, 88.0f, 88.0f);
    g.setColour (Theme::gold);
    // Centred: 30 pixels on each side of a 36-pixel square make 96.
    g.fillRect (30, 30, 36, 36);
    return image;
}

void paintImages (juce::Graphics& g, juce::Rectangle<int> area, const juce::Image& artwork, const juce::Image& grey)
{
    const auto x = (float) area.getX(), y = (float) area.getY();
    drawImageScaledCached (g, artwork, x, y, 80.0f, 80.0f);
    // The offsets of 20 here and 30 below put all three sizes on one middle line: 20 + 40 / 2 and
    // 30 + 20 / 2 both give 40.
    drawImageScaledCached (g, artwork, x + 90.0f, y + 20.0f, 40.0f, 40.0f);
    drawImageScaledCached (g, artwork, x + 140.0f, y + 30.0f, 20.0f, 20.0f);
    drawImageScaledCached (g, grey, x + 180.0f, y, 80.0f, 80.0f);
}

void paintHolo (juce::Graphics& g, juce::Rectangle<int> area)
{
    std::vector<juce::Point<float>> wave;
    for (int i = 0; i <= 60; ++i)
        wave.push_back ({ (float) area.getX() + (float) i * 4.0f,
                          (float) area.getCentreY() + 18.0f * std::sin ((float) i * 0.25f) });

    drawHoloPolyline (g, wave, 1.7f, Theme::moodPaleCyan, 0.9f, 1.6f, 3.0f, 1.6f, 0.95f, 1.2f);
    drawSparkle (g, (float) area.getX() + 260.0f, (float) area.getCentreY(), 0.4f, 1.0f, Theme::moodAccent);
}
} // namespace

std::unique_ptr<GallerySheet> makeThemeSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Theme: palette, accents, fonts and drawing helpers");
    // Two columns of 640. The left one is the taller, 180 + 190 = 370, which leaves 12 pixels
    // below it.
    sheet->setSize (left * 2 + 640 * 2, top + 382);

    const auto artwork = makeArtwork();
    // A juce::Image is a handle to shared pixels, so a plain assignment would turn the artwork
    // grey as well; createCopy gives this one its own.
    auto grey = artwork.createCopy();
    desaturateImage (grey);

    struct Block
    {
        juce::Rectangle<int> cell;
        const char* caption;
        std::function<void (juce::Graphics&, juce::Rectangle<int>)> paint;
    };
    // The image block captures its two handles by value, which keeps the pixels alive for paints
    // that come after this function has returned. The cells are placed by hand: a new height on
    // the right must be carried into the offsets below it, 90 and then 90 + 130 = 220.
    const Block blocks[] {
        { { left, top, 640, 180 }, "palette", paintPalette },
        { { left + 640, top, 640, 90 }, "engine accents with glow text", paintAccents },
        { { left + 640, top + 90, 640, 130 }, "scaled image cache: 80, 40, 20 px; desaturated",
          [artwork, grey] (juce::Graphics& g, juce::Rectangle<int> a) { paintImages (g, a, artwork, grey); } },
        { { left, top + 180, 640, 190 }, "font makers", paintFonts },
        { { left + 640, top + 220, 640, 110 }, "holographic polyline and sparkle", paintHolo },
    };

    for (const auto& block : blocks)
    {
        const auto area = sheet->addCell (block.cell, block.caption);
        // The Painter stores its own copy of the function, because the blocks array ends with this
        // call.
        auto& painter = sheet->own<Painter> (block.paint);
        painter.setBounds (area);
        sheet->addAndMakeVisible (painter);
    }

    return sheet;
}
