#pragma once

#include "ui/editor/EditorState.h"
#include "ui/editor/MainPageMath.h"

#include <functional>
#include <map>
#include <vector>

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

    // Off for a copy used away from the message thread: a text it holds no mask for is then not drawn
    // (text may only be laid out there) but noted, and missedAny() tells.
    void setDrawsText (bool draws) { drawsText = draws; }
    bool missedAny() const { return ! missed.empty(); }
    // Copies of the masks noted missing, from source where it has them; the notes go.
    void copyMissedFrom (const TextMasks& source);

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
    bool drawsText = true;
    std::vector<Key> missed;

    const Mask& find (const Key&, juce::Colour, const juce::String& text, const juce::Font&, juce::Rectangle<float> area,
                      juce::Justification);
};

// The fonts of a card's slot number, title and subtitle.
struct LabelFonts
{
    juce::Font slot, title, subtitle;
};
LabelFonts themeLabelFonts();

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

// Where a card so placed lays its screen.
juce::Rectangle<int> screenAreaOf (const main_page::CardProjection&);

// Draws ahead, into the body cache, the slab that the first of the next ticks (each advancing the
// clock by clockStep) that moves the card out of its kept slab will need, unless one is ready or
// the kept slab no longer stands. Its refresh then takes it instead of drawing. True when it drew.
bool drawSlabAhead (int engine, juce::Rectangle<int> bounds, bool dimmed, juce::Colour accent, const CardLook&,
                    CardBodyCache& body, float clockStep, int ticksAhead);

// What a slab drawn apart from the paint (on a worker thread) is drawn for: the card's inputs on a
// coming tick, and what that tick's refresh compares before taking it.
struct SlabOrder
{
    int slot = -1, engine = 0;
    juce::Rectangle<int> bounds;
    bool dimmed = false;
    juce::Colour accent;
    CardLook look;
    juce::String key;
    // Where the card's face stands (its corners are what the refresh compares); and, for an order of its labels instead, fonts of their own.
    main_page::CardProjection face;
    bool labels = false;
    LabelFonts fonts;
};

// The order for the slab a paint of these inputs would draw anew over body's kept one; false when
// the kept slab would stand (or the card has no slab to keep).
bool orderSlab (int engine, juce::Rectangle<int> bounds, int slot, bool dimmed, juce::Colour accent, const CardLook&,
                const CardBodyCache& body, SlabOrder&);

// Draws an order's slab exactly as a refresh drawing it anew does, into image (design units of area),
// through a face layer of the caller's own: it reads and writes nothing else, so any thread may.
void drawOrderedSlab (const SlabOrder&, juce::Image& image, juce::Rectangle<int>& area, card_face::Layer& face);

// The same for the card's kept labels: the order for the labels a paint of these inputs would draw
// anew; false when the kept ones would stand or are not used.
bool orderLabels (int engine, juce::Rectangle<int> bounds, int slot, bool dimmed, juce::Colour accent, const CardLook&,
                  const CardBodyCache& body, SlabOrder&);

// Draws an order (a slab's or labels') as a paint would, through the caller's own face layer and
// text masks (which draw no text: false when they lacked a mask, the drawing then being unusable).
bool drawOrdered (const SlabOrder&, juce::Image& image, juce::Rectangle<int>& area, card_face::Layer& face, TextMasks& masks);

// Gives body what was drawn for an order (its slab or labels) as the one drawn ahead, unless one is
// ready: the refresh of the order's tick takes it if its inputs turn out to be the order's. The image
// body had there comes back in image. True when it was given.
bool giveAhead (CardBodyCache& body, const SlabOrder&, juce::Image& image, juce::Rectangle<int> area, ShadeOverlay* shade = nullptr);
// Worker thread: makes the table the paint would make to lay the layer drawn for order into a window.
void keepAhead (const SlabOrder&, const juce::Image& image, juce::Rectangle<int> area, ShadeOverlay& shade);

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
