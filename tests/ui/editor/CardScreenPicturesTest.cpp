#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "ui/editor/CardScreenPictures.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/MoodCardWaves.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const juce::Colour aheadScreenAccent (0xff3ab0e0);
const juce::Rectangle<int> aheadScreenArea (14, 11, 177, 131);

AmbientState aheadScreenAmbient()
{
    AmbientState a;
    juce::Random random (7);
    main_page::seedAmbient (a, random);
    for (int i = 0; i < 53; ++i)
        main_page::advanceAmbient (a, random);
    return a;
}

// A face's contents as a card lays its screen on them: a copy of the window (RGB) or of a dimmed card's layer (ARGB),
// clipped to the face's box.
juce::Image aheadScreenFace (juce::Rectangle<int> clip, float scale, const std::function<void (juce::Graphics&)>& draw,
                             juce::Image::PixelFormat format = juce::Image::RGB)
{
    juce::Image image (format, (int) (220 * scale), (int) (170 * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff10202c), 0.0f, 0.0f, juce::Colour (0xff6a3050), 220.0f, 170.0f, false));
    g.fillAll();
    if (g.reduceClipRegion (clip))
        draw (g);
    return image;
}

// The screen as the editor draws it inline.
void aheadScreenInline (juce::Graphics& g, const card_screens::ScreenSnapshot& s, const card_screens::ScreenInputs& in)
{
    switch (s.engine)
    {
        case 0: card_screens::paintDelayEngineScreen (g, s.area, s.accent, in); break;
        case 1: card_screens::paintDiffusionEngineScreen (g, s.area, s.accent, in); break;
        case 2: card_screens::paintTextureEngineScreen (g, s.area, s.accent, in); break;
        case 3: card_screens::paintHarmonicEngineScreen (g, s.area, s.accent, in); break;
        default: mood_screen::paintWaves (g, s.area, s.accent, s.animClock, *in.scratch); break;
    }
}

void aheadScreenDrawAhead (card_screens::ScreensAhead& ahead, const std::vector<card_screens::ScreenSnapshot>& snapshots)
{
    ahead.setThreaded (true);
    for (const auto& s : snapshots)
        ahead.plan (s);
    ahead.handOver();
    ahead.worker().waitUntilIdle();
}

struct AheadScreenText
{
    engine_card::TextMasks masks;
    juce::Image scratch;
    card_screens::ScreenInputs inputsFor (const card_screens::ScreenSnapshot& s)
    {
        card_screens::ScreenInputs in;
        in.animClock = s.animClock;
        in.ambient = &s.ambient;
        in.masks = &masks;
        in.scratch = &scratch;
        return in;
    }
};
} // namespace

// Each screen drawn ahead on the worker and laid onto a face equals the screen drawn there inline, within two levels of
// rounding from laying it over the face at once rather than a fill at a time; under the whole face's box and under a part of
// it, on a window and on a card's layer.
TEST (CardScreenPictures, ScreenDrawnAheadEqualsTheScreenDrawnInline)
{
    const auto ambient = aheadScreenAmbient();
    AheadScreenText text;
    card_screens::ScreensAhead ahead;
    std::vector<card_screens::ScreenSnapshot> snapshots;
    for (int engine = 0; engine < 5; ++engine)
        snapshots.push_back ({ engine, aheadScreenArea, aheadScreenAccent, 17.35f, ambient });
    aheadScreenDrawAhead (ahead, snapshots);

    struct Face
    {
        juce::Rectangle<int> clip;
        juce::Image::PixelFormat format;
    };
    for (const auto& face : { Face { aheadScreenArea.expanded (2), juce::Image::RGB }, Face { { 60, 40, 70, 50 }, juce::Image::RGB },
                              Face { aheadScreenArea.expanded (2), juce::Image::ARGB } })
        for (const auto& s : snapshots)
        {
            SCOPED_TRACE (s.engine);
            SCOPED_TRACE (face.clip.toString() + (face.format == juce::Image::RGB ? " RGB" : " ARGB"));
            const auto in = text.inputsFor (s);
            const auto inline_ = aheadScreenFace (face.clip, 1.0f, [&] (juce::Graphics& g) { aheadScreenInline (g, s, in); }, face.format);
            bool used = false;
            const auto laid = aheadScreenFace (face.clip, 1.0f, [&] (juce::Graphics& g) { used = ahead.paintFromPicture (g, s, in); }, face.format);
            ASSERT_TRUE (used);
            // The clouds and waves are laid from device pixels inline too: the very same bytes.
            EXPECT_LE (levelsApart (inline_, laid, 2).maxLevels, s.engine == 1 || s.engine == 4 ? 0 : 2);
        }
    EXPECT_EQ (ahead.used, 15);
}

// A picture stands for exactly the inputs it was drawn from: any change to what its screen shows, or a face it cannot be
// laid on pixel for pixel, finds none and draws nothing; an input the screen does not read does not matter.
TEST (CardScreenPictures, APictureIsNotUsedWhenAnInputChanged)
{
    using Snapshot = card_screens::ScreenSnapshot;
    struct Case
    {
        const char* what;
        int engine;
        std::function<void (Snapshot&)> change;
        float scale;
        bool used;
    };
    const std::vector<Case> cases {
        { "unchanged", 1, [] (Snapshot&) {}, 1.0f, true },
        { "moved a pixel", 0, [] (Snapshot& s) { s.area.translate (1, 0); }, 1.0f, false },
        { "a pixel taller", 4, [] (Snapshot& s) { s.area.setHeight (s.area.getHeight() + 1); }, 1.0f, false },
        { "accent", 3, [] (Snapshot& s) { s.accent = s.accent.withAlpha (0.9f); }, 1.0f, false },
        { "clock", 3, [] (Snapshot& s) { s.animClock += 0.05f; }, 1.0f, false },
        { "comet phase", 0, [] (Snapshot& s) { s.ambient.phase += 0.005f; }, 1.0f, false },
        { "a cloud moved", 1, [] (Snapshot& s) { s.ambient.floaters[5].x += 1.5f; }, 1.0f, false },
        { "a rain head moved", 2, [] (Snapshot& s) { s.ambient.rainHeads[3].y += 1.2f; }, 1.0f, false },
        { "another engine", 3, [] (Snapshot& s) { s.engine = 4; }, 1.0f, false },
        { "at 1.5", 2, [] (Snapshot&) {}, 1.5f, false },
        { "what harmonic bars do not read", 3, [] (Snapshot& s) { s.ambient.phase += 0.005f; s.ambient.rainHeads[0].y += 3.0f; }, 1.0f, true },
    };

    const auto ambient = aheadScreenAmbient();
    AheadScreenText text;
    card_screens::ScreensAhead ahead;
    std::vector<Snapshot> drawn;
    for (int engine = 0; engine < 5; ++engine)
        drawn.push_back ({ engine, aheadScreenArea, aheadScreenAccent, 4.2f + (float) engine, ambient });
    aheadScreenDrawAhead (ahead, drawn);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto now = drawn[(size_t) c.engine];
        c.change (now);
        const auto clip = now.area.expanded (2);
        bool used = ! c.used;
        const auto laid = aheadScreenFace (clip, c.scale, [&] (juce::Graphics& g) { used = ahead.paintFromPicture (g, now, text.inputsFor (now)); });
        EXPECT_EQ (used, c.used);
        if (! c.used)
        {
            EXPECT_TRUE (sameImagePixels (laid, aheadScreenFace (clip, c.scale, [] (juce::Graphics&) {})));
        }
    }
}

// On the main page the next tick's screens are drawn ahead for where the cards will be, at rest and while a hovered card and
// its neighbours ease, and all five are laid from their pictures; the frame equals the one an editor without the worker
// paints, within the pictures' rounding.
TEST (CardScreenPictures, MainPageLaysEveryScreenFromItsPicture)
{
    struct Case
    {
        const char* what;
        std::function<void (editor_harness::EditorHarness&)> arrange;
    };
    const std::vector<Case> cases {
        { "at rest", [] (editor_harness::EditorHarness& h) { h.tick (40); } },
        { "a card easing under the pointer", [] (editor_harness::EditorHarness& h)
          {
              h.tick (40);
              h.mouseMove (h.editor().cards.cardBounds[2].getCentre().toFloat());
              h.tick (3);
              EXPECT_EQ (h.editor().cards.hoveredCard, 2);
              EXPECT_LT (h.editor().cards.cardHover[2], 0.9f);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        editor_harness::EditorHarness ahead, inlineOnly;
        ahead.editor().cardScreensAheadOffWindow = true;
        for (auto* h : { &ahead, &inlineOnly })
        {
            h->paint();
            c.arrange (*h);
            h->paint();
        }
        auto& screens = ahead.editor().cardScreensAhead;
        screens.handOver();
        screens.worker().waitUntilIdle();
        const int before = screens.used;

        ahead.tick();
        inlineOnly.tick();
        const auto a = ahead.paint(), b = inlineOnly.paint();
        EXPECT_EQ (screens.used - before, 5);
        EXPECT_LE (levelsApart (a, b, 2).maxLevels, 2);
    }
}
