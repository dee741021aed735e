#include "helpers/EditorHarness.h"
#include "ui/editor/EngineCardPainting.h"
#include "ui/editor/MainPageRepaint.h"
#include "ui/kit/ThemeFonts.h"

#include <gtest/gtest.h>

#include <cstring>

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
        // Placed first as it was drawn, as the tick before a change places it.
        ASSERT_FALSE (engine_card::placeCard (1, bounds, false, accent, look, &body).slabRedrawn) << c.what;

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

// A text mask keeps only its ink: drawn through a face's shear, at either scale, any justification
// and any width of its area, it lays down what a whole mask of that area would, ink to its last
// pixel. Centred text takes one mask whatever the width (a face easing wider under the pointer), as
// long as the text fits and the shift is whole pixels of the mask; otherwise one of the area's own.
TEST (EngineCardPainting, ATextMaskCutToItsInkDrawsAsTheWholeMask)
{
    struct Case
    {
        const char* text;
        juce::Justification justification;
        float pixelScale;
        std::vector<float> widths;
        size_t masksMade;
    };
    const Case cases[] {
        { "DIFFUSION", juce::Justification::centred, 1.0f, { 150.0f, 151.0f, 157.0f, 164.0f }, 1 },
        { "DIFFUSION", juce::Justification::centred, 1.5f, { 150.0f, 153.0f, 162.0f }, 1 },
        { "DIFFUSION", juce::Justification::centred, 1.0f, { 150.0f, 150.3f }, 2 },
        // Too narrow for the text: cut short with an ellipsis in a mask of its own width.
        { "DIFFUSION", juce::Justification::centred, 1.0f, { 150.0f, 60.0f }, 2 },
        { "03", juce::Justification::centredLeft, 1.0f, { 150.0f, 151.0f }, 2 },
        { "spectral smear", juce::Justification::centredRight, 1.5f, { 150.0f }, 1 },
    };
    const auto font = getThemeFont (17.6923f, true);
    const auto shear = juce::AffineTransform (0.93f, 0.12f, 21.3f, -0.08f, 0.97f, 17.6f);
    const auto colour = juce::Colour (0xffffeedd).withAlpha (0.8f);
    for (const auto& c : cases)
    {
        engine_card::TextMasks masks;
        for (const float width : c.widths)
        {
            const juce::Rectangle<float> area (3.0f, 20.0f, width, 28.0f);
            auto canvas = [&c] { return juce::Image (juce::Image::RGB, (int) (220 * c.pixelScale), (int) (90 * c.pixelScale), true); };
            auto cut = canvas(), whole = canvas();
            {
                juce::Graphics g (cut);
                g.addTransform (juce::AffineTransform::scale (c.pixelScale));
                g.addTransform (shear);
                masks.draw (g, colour, c.text, font, area, c.justification, c.pixelScale);
            }
            {
                const float scale = c.pixelScale <= 1.0f ? 2.0f : 4.0f;
                juce::Image mask (juce::Image::ARGB, (int) std::ceil (area.getWidth() * scale), (int) std::ceil (area.getHeight() * scale), true);
                {
                    juce::Graphics mg (mask);
                    mg.addTransform (juce::AffineTransform::scale (scale));
                    mg.setColour (colour.withAlpha (1.0f));
                    mg.setFont (font);
                    mg.drawText (c.text, juce::Rectangle<float> (0, 0, area.getWidth(), area.getHeight()), c.justification, true);
                }
                juce::Graphics g (whole);
                g.addTransform (juce::AffineTransform::scale (c.pixelScale));
                g.addTransform (shear);
                g.setOpacity (colour.getFloatAlpha());
                g.drawImageTransformed (mask, juce::AffineTransform::scale (1.0f / scale).translated (area.getX(), area.getY()));
            }
            EXPECT_LE (cardPaintingWorstLevel (cut, whole), 2) << c.text << " at " << c.pixelScale << " in " << width;
        }
        EXPECT_EQ (masks.size(), c.masksMade) << c.text << " at " << c.pixelScale;
    }
}

// A card laid down at an opacity goes down only where its kept slab or its face (with the comet's
// glow) drew: nothing of the card lies beyond, wherever it slid, at either scale, and once its slab
// is drawn anew the part follows it.
TEST (EngineCardPainting, NothingOfACardLiesBeyondItsSlabInkAndFace)
{
    const juce::Rectangle<int> bounds (202, 302, 185, 185);
    struct Case
    {
        const char* what;
        int engine;
        float scale, clock, hover;
        juce::Point<int> slide;
    };
    const Case cases[] {
        { "at rest", 1, 1.0f, 3.9f, 0.0f, {} },
        { "hovered, slid", 2, 1.0f, 3.9f, 0.3f, { 4, -2 } },
        { "at 1.5, slid", 0, 1.5f, 7.2f, 0.0f, { 2, 2 } },
        { "comet running", 3, 1.0f, 0.6f, 0.0f, {} },
        { "hover moved on", 4, 1.0f, 3.9f, 0.6f, {} },
    };
    for (const auto& c : cases)
    {
        CardBodyCache body;
        engine_card::CardLook look;
        look.animClock = 3.9f;
        look.pixelScale = c.scale;
        const auto accent = main_page::engineAccent (c.engine);
        paintCardWithCache (c.engine, bounds, false, accent, look, body);
        engine_card::keptSlabInk (body, bounds, c.scale);

        look.animClock = c.clock;
        look.hover = c.hover;
        const auto at = bounds + c.slide;
        juce::Image card (juce::Image::ARGB, (int) std::ceil (600.0f * c.scale), (int) std::ceil (700.0f * c.scale), true);
        {
            juce::Graphics g (card);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            engine_card::TextMasks masks;
            engine_card::paintEngineCard (g, c.engine, at, 2, false, accent, look, {}, masks, &body);
        }
        const auto placed = engine_card::placeCard (c.engine, at, false, accent, look, &body);
        ASSERT_FALSE (placed.slabRedrawn) << c.what;
        const auto laid = engine_card::keptSlabInk (body, at, c.scale)
                              .getUnion (main_page_repaint::cardMoverArea (placed.projection, false, engine_card::cometShows (c.engine, c.clock), {}));
        const auto inPixels = (laid.toFloat() * c.scale).getSmallestIntegerContainer();
        const juce::Image::BitmapData d (card, juce::Image::BitmapData::readOnly);
        int beyond = 0;
        for (int y = 0; y < card.getHeight(); ++y)
            for (int x = 0; x < card.getWidth(); ++x)
                if (d.getPixelColour (x, y).getAlpha() != 0 && ! inPixels.contains (x, y))
                    ++beyond;
        EXPECT_EQ (beyond, 0) << c.what;
    }
}

// The pointer sweeping over the card row, as a user would: each tick's repaint areas add up to the
// picture a whole repaint gives. On a window the easing cards' slabs and labels come from a worker
// thread as well.
TEST (EngineCardPainting, AHoverSweepRepaintsAllThatChanged)
{
    for (const bool onWindow : { false, true })
    {
        editor_harness::EditorHarness::Options options;
        options.onDesktop = onWindow;
        editor_harness::EditorHarness h (options);
        auto& host = h.host();
        host.dirty.add (host.getLocalBounds());
        host.paintDirty();

        for (int i = 0; i < 120; ++i)
        {
            h.mouseMove ({ 80.0f + (float) ((i * 7) % 740), 300.0f });
            editor_harness::dispatchPendingMessages();
            h.tick();
            host.paintDirty();
            if (i % 20 != 19)
                continue;

            const auto whole = host.paintedWhole();
            // The faint bands lag by a round of slices at most: a few levels. (The tip bar below the
            // cards keeps its title's pulse until something repaints it.)
            EXPECT_LE (cardPaintingWorstLevel (host.frame, whole, { 0, 0, host.getWidth(), 660 }), 4) << "tick " << i << " on a window " << onWindow;
        }
    }
}

// A card's kept labels stand while its face stands, for under half a clock unit (their pulse is slow
// and faint), and are drawn anew with the face's slab or once half a unit has passed.
TEST (EngineCardPainting, KeptLabelsStandForHalfAClockUnit)
{
    const juce::Rectangle<int> bounds (202, 302, 185, 185);
    const auto accent = main_page::engineAccent (2);
    struct Case
    {
        float later;
        bool drawnAnew;
    };
    // Barely tilted, the face sways by a hair: only the clock decides.
    const Case cases[] { { 0.05f, false }, { 0.2f, false }, { 0.45f, false }, { 0.5f, true }, { 0.8f, true } };
    for (const auto& c : cases)
    {
        CardBodyCache body;
        engine_card::CardLook look;
        look.tilt = 0.1f;
        look.animClock = 2.0f;
        paintCardWithCache (2, bounds, false, accent, look, body);
        ASSERT_EQ (body.labelClock, 2.0f);
        look.animClock = 2.0f + c.later;
        paintCardWithCache (2, bounds, false, accent, look, body);
        EXPECT_EQ (body.labelClock != 2.0f, c.drawnAnew) << c.later;
        // The labels go with the slab: never kept over a slab drawn anew.
        EXPECT_EQ (body.labelClock, body.animClock) << c.later;
    }
}

// A card drawn into a layer cleared for it (a card at an opacity) may copy its kept slab in rather
// than blend it: inside the layer's clip that gives the very bytes a blend gives, for a slab drawn
// anew and for one that stands, under a whole-pixel offset and a clip of several pieces.
TEST (EngineCardPainting, ASlabCopiedIntoAClearLayerMatchesOneBlendedThere)
{
    const juce::Rectangle<int> bounds (40, 50, 185, 185);
    const juce::Point<int> offset (-17, -9);
    juce::RectangleList<int> clip;
    clip.add ({ 0, 0, 120, 260 });
    clip.add ({ 150, 40, 120, 90 });

    auto lookAt = [] (float clock, bool ontoClear)
    {
        engine_card::CardLook look;
        look.animClock = clock;
        look.hover = 0.2f;
        look.ontoClearLayer = ontoClear;
        return look;
    };
    auto paintIntoLayer = [&] (bool ontoClear, CardBodyCache& body, float clock)
    {
        juce::Image layer (juce::Image::ARGB, 280, 280, true, juce::SoftwareImageType());
        juce::Graphics g (layer);
        g.reduceClipRegion (clip);
        g.addTransform (juce::AffineTransform::translation ((float) offset.x, (float) offset.y));
        const auto look = lookAt (clock, ontoClear);
        engine_card::TextMasks masks;
        engine_card::paintEngineCard (g, 3, bounds, 1, false, main_page::engineAccent (3), look, {}, masks, &body);
        return layer;
    };
    auto sameInClip = [&] (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
        int differing = 0;
        for (const auto& r : clip)
            for (int y = r.getY(); y < r.getBottom(); ++y)
                for (int x = r.getX(); x < r.getRight(); ++x)
                    differing += std::memcmp (da.getPixelPointer (x, y), db.getPixelPointer (x, y), 4) != 0 ? 1 : 0;
        return differing;
    };

    CardBodyCache copied, blended;
    EXPECT_EQ (sameInClip (paintIntoLayer (true, copied, 2.0f), paintIntoLayer (false, blended, 2.0f)), 0) << "drawn anew";
    ASSERT_FALSE (engine_card::placeCard (3, bounds, false, main_page::engineAccent (3), lookAt (2.1f, true), &copied).slabRedrawn);
    EXPECT_EQ (sameInClip (paintIntoLayer (true, copied, 2.1f), paintIntoLayer (false, blended, 2.1f)), 0) << "standing";
}
