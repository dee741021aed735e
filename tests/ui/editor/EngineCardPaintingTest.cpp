#include "helpers/EditorHarness.h"
#include "ui/editor/EngineCardPainting.h"

#include <gtest/gtest.h>

namespace
{
// The most two pictures differ by in any channel of any pixel.
// And how many of its pixels differ by more than a few levels.
int cardPaintingWorstLevel (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area = { 0, 0, 1 << 16, 1 << 16 },
                            int* beyondFew = nullptr)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    area = area.getIntersection (a.getBounds());
    int worst = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = da.getPixelColour (x, y), q = db.getPixelColour (x, y);
            const int d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                      std::abs (p.getBlue() - q.getBlue()));
            worst = juce::jmax (worst, d);
            if (beyondFew != nullptr && d > 4)
                ++*beyondFew;
        }
    return worst;
}

juce::Image paintCardWithCache (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent,
                                const engine_card::CardLook& look, CardBodyCache& body)
{
    const int w = (int) std::ceil (600.0f * look.pixelScale), h = (int) std::ceil (700.0f * look.pixelScale);
    juce::Image image (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (look.pixelScale));
    g.fillAll (juce::Colour (0xff102030));
    engine_card::TextMasks masks;
    engine_card::paintEngineCard (g, engine, bounds, 2, dimmed, accent, look, {}, masks, &body);
    return image;
}
} // namespace

// A card's kept slab stands when the card only slid by whole pixels or its hover drifted a hair, and
// is drawn anew when what it shows changes: its hover, size, scale, accent, dimming or glow.
TEST (EngineCardPainting, KeptSlabStandsForASlideAndGoesWhenItsLookChanges)
{
    const juce::Rectangle<int> bounds (202, 302, 185, 185);
    const auto accent = main_page::engineAccent (1);
    engine_card::CardLook look;
    look.animClock = 3.9f;
    look.hover = 0.3f;

    struct Case
    {
        const char* what;
        juce::Point<int> slide;
        int grow = 0;
        float hover = 0.3f, scale = 1.0f, glow = 1.0f;
        bool dimmed = false, bypassed = false, stands = false;
    };
    const Case cases[] {
        { "unchanged", {}, 0, 0.3f, 1.0f, 1.0f, false, false, true },
        { "slid by whole pixels", { 3, -2 }, 0, 0.3f, 1.0f, 1.0f, false, false, true },
        { "hover drifted a hair", {}, 0, 0.3005f, 1.0f, 1.0f, false, false, true },
        { "hover moved", {}, 0, 0.4f, 1.0f, 1.0f, false, false, false },
        { "grown", {}, 2, 0.3f, 1.0f, 1.0f, false, false, false },
        { "dimmed", {}, 0, 0.3f, 1.0f, 1.0f, true, false, false },
        { "bypassed", {}, 0, 0.3f, 1.0f, 1.0f, false, true, false },
        { "glow faded", {}, 0, 0.3f, 1.0f, 0.6f, false, false, false },
        { "other scale", {}, 0, 0.3f, 1.5f, 1.0f, false, false, false },
    };
    for (const auto& c : cases)
    {
        CardBodyCache body;
        paintCardWithCache (1, bounds, false, accent, look, body);

        auto changed = look;
        changed.hover = c.hover;
        changed.pixelScale = c.scale;
        changed.activeGlow = c.glow;
        const auto moved = (bounds + c.slide).expanded (c.grow);
        const auto shown = c.bypassed ? main_page::cardAccentColour (accent, true, 1.0f) : accent;
        const auto placed = engine_card::placeCard (1, moved, c.dimmed, shown, changed, &body);
        EXPECT_EQ (! placed.slabRedrawn, c.stands) << c.what;
        // One that only slid shows the very pixels a fresh drawing gives there.
        if (c.slide != juce::Point<int>())
        {
            CardBodyCache fresh;
            EXPECT_EQ (cardPaintingWorstLevel (paintCardWithCache (1, moved, false, accent, changed, body),
                                               paintCardWithCache (1, moved, false, accent, changed, fresh)),
                       0)
                << c.what;
        }
    }

    // At 1.5 a slide by one design pixel is a pixel and a half: the slab is drawn anew there, and
    // stands for a slide by two.
    auto large = look;
    large.pixelScale = 1.5f;
    for (const auto& [slide, stands] : { std::pair { 1, false }, std::pair { 2, true } })
    {
        CardBodyCache body;
        paintCardWithCache (1, bounds, false, accent, large, body);
        EXPECT_EQ (! engine_card::placeCard (1, bounds.translated (slide, 0), false, accent, large, &body).slabRedrawn, stands) << slide;
    }
}

// While a card's hover eases, its face's fills are carried over from a nearby drawing: the card
// stays within a few levels of an exact drawing inside its face, a little more along its edges, and
// a change of its colour, glow or scale on the way is never carried over.
TEST (EngineCardPainting, ACardInMotionStaysCloseToItsExactDrawing)
{
    const juce::Rectangle<int> bounds (202, 302, 185, 185);
    const auto accent = main_page::engineAccent (4);
    struct Case
    {
        const char* what;
        juce::Colour accent;
        float glow, scale;
    };
    const Case cases[] {
        { "hover eases", accent, 1.0f, 1.0f },
        { "the engine goes off", main_page::cardAccentColour (accent, true, 1.0f), 1.0f, 1.0f },
        { "the glow fades", accent, 0.5f, 1.0f },
        { "at another scale", accent, 1.0f, 1.5f },
    };
    for (const auto& c : cases)
    {
        CardBodyCache body;
        engine_card::CardLook look;
        look.animClock = 3.0f;
        look.hover = 0.2f;
        auto shown = accent;
        paintCardWithCache (4, bounds, false, shown, look, body);
        // Steps as the hover's easing takes them early on, each drawing the slab anew; the change
        // comes halfway.
        for (int step = 0; step < 5; ++step)
        {
            if (step == 2)
            {
                shown = c.accent;
                look.activeGlow = c.glow;
                look.pixelScale = c.scale;
            }
            look.hover += 0.09f;
            CardBodyCache fresh;
            const auto inMotion = paintCardWithCache (4, bounds, false, shown, look, body);
            int beyondFew = 0;
            const int worst = cardPaintingWorstLevel (inMotion, paintCardWithCache (4, bounds, false, shown, look, fresh),
                                                      inMotion.getBounds(), &beyondFew);
            EXPECT_LE (worst, 12) << c.what << " step " << step;
            // About the face's outline.
            EXPECT_LT (beyondFew, (int) (900.0f * look.pixelScale)) << c.what << " step " << step;
        }
    }
}

// The pointer sweeping over the card row, as a user would: each tick's repaint areas add up to the
// picture a whole repaint gives.
TEST (EngineCardPainting, AHoverSweepRepaintsAllThatChanged)
{
    editor_harness::EditorHarness h;
    auto& host = h.host();
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();

    for (int i = 0; i < 120; ++i)
    {
        h.mouseMove ({ 80.0f + (float) ((i * 7) % 740), 300.0f });
        h.tick();
        host.paintDirty();
        if (i % 20 != 19)
            continue;

        juce::Image whole (juce::Image::RGB, host.getWidth(), host.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (whole);
            host.paintEntireComponent (g, false);
        }
        // The faint bands lag by a round of slices at most: a few levels. (The tip bar below the
        // cards keeps its title's pulse until something repaints it.)
        EXPECT_LE (cardPaintingWorstLevel (host.frame, whole, { 0, 0, host.getWidth(), 660 }), 4) << "tick " << i;
    }
}
