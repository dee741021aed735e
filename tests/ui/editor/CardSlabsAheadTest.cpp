#include "ui/editor/CardSlabsAhead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
const juce::Rectangle<int> slabsAheadBounds (202, 302, 185, 185);
constexpr int slabsAheadEngine = 3, slabsAheadSlot = 2;

juce::Image paintSlabsAheadCard (juce::Rectangle<int> bounds, juce::Colour accent, const engine_card::CardLook& look, CardBodyCache& body,
                                 engine_card::TextMasks& masks)
{
    const int w = (int) std::ceil (600.0f * look.pixelScale), h = (int) std::ceil (700.0f * look.pixelScale);
    juce::Image image (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (look.pixelScale));
    g.fillAll (juce::Colour (0xff102030));
    engine_card::paintEngineCard (g, slabsAheadEngine, bounds, slabsAheadSlot, false, accent, look, {}, masks, &body);
    return image;
}

bool sameSlabsAheadPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

engine_card::CardLook slabsAheadLook (float clock, float hover, float scale = 1.0f, float glow = 1.0f)
{
    engine_card::CardLook look;
    look.animClock = clock;
    look.hover = hover;
    look.pixelScale = scale;
    look.activeGlow = glow;
    return look;
}
} // namespace

// A slab or labels drawn apart for the coming tick are what that tick's paint would draw for the card
// exactly, and are taken only when the tick's inputs are the ones ordered: any other hover, clock,
// colour, glow or scale draws anew. Away from the message thread no text is laid out: until the masks
// it lacks are copied over, the labels' drawing is refused.
TEST (CardSlabsAhead, APictureDrawnAheadIsTakenOnlyForTheInputsItWasDrawnFor)
{
    const auto accent = main_page::engineAccent (slabsAheadEngine);
    const auto ordered = slabsAheadLook (4.0f, 0.3f);
    struct Case
    {
        const char* what;
        engine_card::CardLook painted;
        juce::Colour accent;
        bool taken;
    };
    const Case cases[] {
        { "as ordered", ordered, accent, true },
        { "hover moved on", slabsAheadLook (4.0f, 0.38f), accent, false },
        { "clock moved on", slabsAheadLook (4.05f, 0.3f), accent, false },
        { "engine turned off", ordered, main_page::cardAccentColour (accent, true, 1.0f), false },
        { "glow faded", slabsAheadLook (4.0f, 0.3f, 1.0f, 0.6f), accent, false },
        { "other scale", slabsAheadLook (4.0f, 0.3f, 1.5f), accent, false },
    };
    for (const bool labels : { false, true })
        for (const auto& c : cases)
        {
            const auto what = juce::String (labels ? "labels, " : "slab, ") + c.what;
            engine_card::TextMasks masks;
            // Kept from a tick before, with another hover: the ordered tick draws anew. The twin is
            // given nothing, and draws its labels inline over the same slab.
            CardBodyCache body, twin;
            for (auto* b : { &body, &twin })
                paintSlabsAheadCard (slabsAheadBounds, accent, slabsAheadLook (3.95f, 0.2f), *b, masks);

            engine_card::SlabOrder order;
            ASSERT_TRUE (labels ? engine_card::orderLabels (slabsAheadEngine, slabsAheadBounds, slabsAheadSlot, false, accent, ordered, body, order)
                                : engine_card::orderSlab (slabsAheadEngine, slabsAheadBounds, slabsAheadSlot, false, accent, ordered, body, order))
                << what;
            engine_card::TextMasks ownMasks;
            ownMasks.setDrawsText (false);
            card_face::Layer face;
            juce::Image picture;
            juce::Rectangle<int> area;
            if (labels)
            {
                ASSERT_FALSE (engine_card::drawOrdered (order, picture, area, face, ownMasks)) << what;
                ownMasks.copyMissedFrom (masks);
                ASSERT_FALSE (ownMasks.missedAny());
            }
            ASSERT_TRUE (engine_card::drawOrdered (order, picture, area, face, ownMasks)) << what;

            const auto handed = picture;
            ASSERT_TRUE (engine_card::giveAhead (body, order, picture, area)) << what;
            const auto shown = paintSlabsAheadCard (slabsAheadBounds, c.accent, c.painted, body, masks);
            EXPECT_EQ ((labels ? body.labels : body.image) == handed, c.taken) << what;
            if (c.taken)
            {
                // A slab drawn anew inline as the hover eases carries its face's fills over: an exact
                // drawing is a fresh card's.
                CardBodyCache fresh;
                EXPECT_TRUE (sameSlabsAheadPixels (shown, paintSlabsAheadCard (slabsAheadBounds, c.accent, c.painted, labels ? twin : fresh, masks)))
                    << what;
            }
        }
}

// A card whose slab and labels stand on the coming tick orders nothing: only what would be drawn anew
// goes to the worker.
TEST (CardSlabsAhead, NothingIsOrderedForACardThatStands)
{
    const auto accent = main_page::engineAccent (slabsAheadEngine);
    engine_card::TextMasks masks;
    CardBodyCache body;
    const auto look = slabsAheadLook (4.0f, 0.3f);
    paintSlabsAheadCard (slabsAheadBounds, accent, look, body, masks);
    engine_card::SlabOrder order;
    EXPECT_FALSE (engine_card::orderSlab (slabsAheadEngine, slabsAheadBounds, slabsAheadSlot, false, accent, look, body, order));
    EXPECT_FALSE (engine_card::orderLabels (slabsAheadEngine, slabsAheadBounds, slabsAheadSlot, false, accent, look, body, order));
    // Slid by whole pixels, as a dimmed card pushed aside: both still stand.
    EXPECT_FALSE (engine_card::orderSlab (slabsAheadEngine, slabsAheadBounds.translated (3, 1), slabsAheadSlot, false, accent, look, body, order));
    EXPECT_FALSE (engine_card::orderLabels (slabsAheadEngine, slabsAheadBounds.translated (3, 1), slabsAheadSlot, false, accent, look, body, order));
    // Shrunk by a pixel each side, as a card dimming: both are drawn anew.
    EXPECT_TRUE (engine_card::orderSlab (slabsAheadEngine, slabsAheadBounds.reduced (1), slabsAheadSlot, false, accent, look, body, order));
    EXPECT_TRUE (engine_card::orderLabels (slabsAheadEngine, slabsAheadBounds.reduced (1), slabsAheadSlot, false, accent, look, body, order));
}

// On its own thread the worker draws what it was handed once started, and what a collect gives the
// card is the picture a paint would draw inline; the labels come on the round after the masks they
// lacked were copied over.
TEST (CardSlabsAhead, TheWorkerHandsOverWhatAPaintWouldDraw)
{
    const auto accent = main_page::engineAccent (slabsAheadEngine);
    engine_card::TextMasks masks;
    std::array<CardBodyCache, 5> bodies;
    auto& body = bodies[(size_t) slabsAheadSlot];
    paintSlabsAheadCard (slabsAheadBounds, accent, slabsAheadLook (3.95f, 0.2f), body, masks);

    const auto ordered = slabsAheadLook (4.0f, 0.3f);
    std::vector<engine_card::SlabOrder> orders (2);
    ASSERT_TRUE (engine_card::orderSlab (slabsAheadEngine, slabsAheadBounds, slabsAheadSlot, false, accent, ordered, body, orders[0]));
    ASSERT_TRUE (engine_card::orderLabels (slabsAheadEngine, slabsAheadBounds, slabsAheadSlot, false, accent, ordered, body, orders[1]));

    CardSlabsAhead ahead;
    ahead.setThreaded (true);
    auto roundTrip = [&]
    {
        ASSERT_TRUE (ahead.submit (orders));
        ahead.start();
        // Waits for the worker (not a measure of its speed): a collect gives nothing while it is busy.
        for (int i = 0; i < 500 && ! body.next.ready; ++i)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            ahead.collect (bodies, masks);
        }
    };
    roundTrip();
    ASSERT_TRUE (body.next.ready);
    EXPECT_FALSE (body.nextLabels.ready);
    body.next.ready = false;
    roundTrip();
    ASSERT_TRUE (body.next.ready);
    EXPECT_TRUE (body.nextLabels.ready);

    const auto shown = paintSlabsAheadCard (slabsAheadBounds, accent, ordered, body, masks);
    EXPECT_FALSE (body.next.ready || body.nextLabels.ready);
    CardBodyCache fresh;
    EXPECT_TRUE (sameSlabsAheadPixels (shown, paintSlabsAheadCard (slabsAheadBounds, accent, ordered, fresh, masks)));
}
