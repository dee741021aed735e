#pragma once

#include "ui/editor/EditorState.h"
#include "ui/editor/MainPageMath.h"

#include <functional>
#include <map>
#include <optional>

// One engine card of the main page: a tilted slab with shaded sides, a live screen on its front face,
// scanlines, a passing comet, its slot number, title and subtitle; or, while it flies open, its back.
namespace engine_card
{
// The labels' text as images in the face's own coordinates (one per text, size and colour), drawn
// through the face's shear every frame instead of laying out and filling glyph outlines again.
class TextMasks
{
public:
    // Draws text in area in a colour, as drawText would.
    void draw (juce::Graphics&, juce::Colour, const juce::String& text, const juce::Font&, juce::Rectangle<float> area,
               juce::Justification, float pixelScale, bool supersample = true);
    void clear() { masks.clear(); }
    size_t size() const { return masks.size(); }

private:
    struct Mask
    {
        // Cut down to the text's ink and a clear margin, where it stood within the whole mask: the
        // clear rest drew nothing, at the cost of resampling it through the face's shear.
        juce::Point<int> inkOrigin;
        juce::Image image;
        float scale = 1.0f;
        // For centred text, the mask is made once in a width of its own (the text's and a little):
        // any area at least this wide centres it at the same place, shifted by half the difference.
        float ownWidth = 0.0f;
    };
    // Sizes in thousandths or hundredths: a few hundred draws a frame look their mask up without
    // formatting a string.
    struct Key
    {
        juce::String text;
        int height = 0, bold = 0, width = 0, areaHeight = 0, justification = 0, scale = 0;
        juce::uint32 rgb = 0;
        bool operator< (const Key&) const;
    };
    std::map<Key, Mask> masks;

    const Mask& find (const Key&, juce::Colour, const juce::String& text, const juce::Font&, juce::Rectangle<float> area,
                      juce::Justification);
};

struct CardLook
{
    float animClock = 0.0f;
    float tilt = 1.0f;
    float activeGlow = 1.0f;
    float hover = 0.0f;
    bool flipped = false;
    // The scale the card ends up at on screen; the text masks are made for it.
    float pixelScale = 1.0f;
    // Drawn into a layer cleared for it: the slab, laid down first, can be copied in instead of blended.
    bool ontoClearLayer = false;
};

using ScreenPainter = std::function<void (juce::Graphics&, int engine, juce::Rectangle<int> area, juce::Colour accent)>;

// accent is the card's colour after greying and fading (main_page::cardAccentColour). With a body
// cache, the slab is drawn again only once it has moved by three quarters of a pixel, after half a
// clock unit, or when anything else about it changes; otherwise its last drawing is copied.
void paintEngineCard (juce::Graphics&, int engine, juce::Rectangle<int> bounds, int slot, bool dimmed,
                      juce::Colour accent, const CardLook&, const ScreenPainter&, TextMasks&, CardBodyCache* body = nullptr);

// Where paintEngineCard lays a card's front face with its body cache as it stands, and whether it
// draws the slab anew (otherwise its kept drawing stands, with everything on the face drawn where it was).
struct CardPlacement
{
    main_page::CardProjection projection;
    bool slabRedrawn = true;
};
CardPlacement placeCard (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook&,
                         const CardBodyCache* body);

// Draws ahead, into the body cache, the slab that the first of the next ticks (each advancing the
// clock by clockStep) that moves the card out of its kept slab will need, unless one is ready or
// the kept slab no longer stands. Its refresh then takes it instead of drawing. True when it drew.
bool drawSlabAhead (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook&,
                    CardBodyCache& body, float clockStep, int ticksAhead);

// What drawSlabAhead draws, planned on the message thread so that it can be drawn elsewhere: the
// slab for clock, as the card stands when planned.
struct SlabJob
{
    juce::String key;
    float clock = 0.0f, k = 1.0f, hover = 0.0f, tilt = 1.0f, scale = 1.0f;
    juce::Colour accent;
    main_page::CardProjection projection;
};
std::optional<SlabJob> planSlabAhead (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook&,
                                      const CardBodyCache& body, float clockStep, int ticksAhead);
// Draws a planned slab into image (made or grown as needed) and the face layer given, touching nothing
// else: any thread may.
void drawPlannedSlab (const SlabJob&, juce::Image& image, juce::Rectangle<int>& area, card_face::Layer& face);
// Takes a planned slab drawn elsewhere as the body's slab drawn ahead (swapping images) where the body
// still has no other, still stands as planned, and the slab's clock is still to come after clock.
bool takePlannedSlab (CardBodyCache& body, const SlabJob&, juce::Image& image, juce::Rectangle<int> area, float clock);

// The same for the labels' kept layer: drawn ahead for the first coming tick that redraws it while
// the slab stands or takes the slab drawn ahead.
bool drawLabelsAhead (int engine, juce::Rectangle<int> bounds, int slot, juce::Colour accent, const CardLook&,
                      CardBodyCache& body, TextMasks&, float clockStep, int ticksAhead);

// Where a card's kept slab, as it was last drawn for bounds, leaves any pixel that is not clear, in
// the card's units with a pixel to spare; empty when it has none.
juce::Rectangle<int> keptSlabInk (CardBodyCache& body, juce::Rectangle<int> bounds, float pixelScale);

// Whether a card's comet runs round its face at clock t.
bool cometShows (int engine, float t);

// Whether a cached slab drawn at cachedClock with cachedCorners may stand for the one at clock with corners.
bool cardBodyStillFits (const std::array<juce::Point<float>, 8>& cachedCorners, float cachedClock,
                        const std::array<juce::Point<float>, 8>& corners, float clock);

// A closed path through four corners, each rounded by a quadratic curve of at most radius (and at
// most 0.4 of either edge beside it).
juce::Path makeRoundedQuad (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d, float radius);
} // namespace engine_card
