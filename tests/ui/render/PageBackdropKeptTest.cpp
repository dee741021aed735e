#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using editor_harness::EditorHarness;

bool keptSamePicture (const juce::Image& a, const juce::Image& b)
{
    return a.isValid() && a.getPixelData() == b.getPixelData();
}

// The main page settled, then the backdrop of a page opening from slot 2.
void bakeKeptBackdrop (EditorHarness& h)
{
    auto& e = h.editor();
    h.tick();
    h.paint();
    e.mainPaint.cardLeftOut = e.cards.cardOrder[2];
    e.renderPageBackdrop();
}
} // namespace

// A backdrop is baked again when anything it shows has changed, and shown again when only what it
// leaves out (hover), does not show or what moves by itself (the clock) has.
TEST (PageBackdropKept, ABackdropIsBakedAgainOnlyWhenWhatItShowsChanges)
{
    struct Case
    {
        const char* what;
        std::function<void (EditorHarness&)> change;
        bool bakedAgain;
    };
    const std::vector<Case> cases {
        { "nothing", [] (EditorHarness&) {}, false },
        { "hover", [] (EditorHarness& h)
          {
              h.editor().cards.hoveredCard = 1;
              h.editor().cards.cardHover[1] = 1.0f;
              h.editor().cards.cardDim = { 0.5f, 0.0f, 0.5f, 0.5f, 0.5f };
          },
          false },
        { "the clock", [] (EditorHarness& h) { h.editor().mainPaint.animClock += 3.0f; }, false },
        // Only the mood page's own screen shows its power; the card in the row shows waves.
        { "the mood screen's power", [] (EditorHarness& h) { h.editor().cards.moodScreenPower = 0.3f; }, false },
        { "the card left out", [] (EditorHarness& h) { h.editor().mainPaint.cardLeftOut = h.editor().cards.cardOrder[3]; }, true },
        { "a bypass", [] (EditorHarness& h) { h.processor().apvts.getParameter (ParamID::bypassTexture)->setValueNotifyingHost (1.0f); }, true },
        { "a solo", [] (EditorHarness& h) { h.editor().cards.soloEngine = h.editor().cards.cardOrder[0]; }, true },
        { "the cards' glow", [] (EditorHarness& h) { h.editor().logo.activeGlow = 0.4f; }, true },
        { "the card order", [] (EditorHarness& h) { std::swap (h.editor().cards.cardOrder[0], h.editor().cards.cardOrder[4]); }, true },
        { "the sky's shift", [] (EditorHarness& h)
          {
              auto& e = h.editor();
              e.page.pageActive = true;
              e.page.pageZoom = 1.0f;
              e.page.pageEngine = e.mainPaint.cardLeftOut;
              e.page.zoomFromRect = e.cards.cardBounds[2].toFloat();
          },
          true },
        { "the pixel scale", [] (EditorHarness& h) { h.paint (1.5f); }, true },
        { "the size", [] (EditorHarness& h) { h.editor().setSize (h.editor().getWidth() - 40, h.editor().getHeight()); }, true },
    };

    for (const auto& c : cases)
    {
        EditorHarness h;
        auto& e = h.editor();
        bakeKeptBackdrop (h);
        const auto first = e.mainPaint.pageBackdrop;
        ASSERT_TRUE (first.isValid());

        c.change (h);
        e.renderPageBackdrop();
        EXPECT_EQ (! keptSamePicture (first, e.mainPaint.pageBackdrop), c.bakedAgain) << c.what;
        EXPECT_EQ (e.mainPaint.pageBackdrop.getWidth(), e.getWidth()) << c.what;
    }
}

// A page's opening and closing bakes both stay kept, so a page opened again finds its backdrop.
TEST (PageBackdropKept, APageOpenedAgainFindsItsBackdrop)
{
    EditorHarness h;
    auto& e = h.editor();
    bakeKeptBackdrop (h);
    const auto opening = e.mainPaint.pageBackdrop;

    const int leftOut = e.mainPaint.cardLeftOut;
    e.mainPaint.cardLeftOut = -1;
    e.renderPageBackdrop();
    EXPECT_FALSE (keptSamePicture (opening, e.mainPaint.pageBackdrop));

    e.mainPaint.cardLeftOut = leftOut;
    e.renderPageBackdrop();
    EXPECT_TRUE (keptSamePicture (opening, e.mainPaint.pageBackdrop));
}

// A bake that starts from the kept quarter-size sky lands on the pixels of one that draws it.
TEST (PageBackdropKept, ABakeFromTheKeptSkyMatchesOneDrawingIt)
{
    EditorHarness h;
    auto& e = h.editor();
    bakeKeptBackdrop (h);
    ASSERT_TRUE (e.mainPaint.quarterSky.isValid());

    e.mainPaint.keptBackdrops.clear();
    e.renderPageBackdrop();
    const auto fromKeptSky = e.mainPaint.pageBackdrop;

    // With no sky baked yet the bake draws it (and bakes it) itself.
    e.mainPaint.keptBackdrops.clear();
    e.backdropCache.backdrop = {};
    e.renderPageBackdrop();
    EXPECT_TRUE (e.backdropCache.backdrop.isValid());
    const auto drawn = e.mainPaint.pageBackdrop;

    ASSERT_FALSE (keptSamePicture (fromKeptSky, drawn));
    EXPECT_TRUE (sameImagePixels (fromKeptSky, drawn));
}
