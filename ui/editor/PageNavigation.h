#pragma once

#include "ui/editor/EditorState.h"

#include <array>

// The main page's card row and the page navigation as arithmetic on the editor's state records, so
// the card painter, the mouse handlers and the tick share one answer and tests read it as data.
namespace page_navigation
{
inline constexpr int numSlots = 5;
inline constexpr int slotPitch = 155;
inline constexpr std::array<int, numSlots> slotCentres { 139, 294, 449, 604, 759 };
// The page box an open page fills, in design units.
inline const juce::Rectangle<float> openPageBounds { 140.0f, 65.0f, 620.0f, 620.0f };

// The card slab's eight corners seen on screen: 0..3 the front face (top-left, top-right,
// bottom-right, bottom-left), 4..7 the back face in the same order.
std::array<juce::Point<float>, 8> projectCardCorners (juce::Rectangle<int> card, float animClock, float hover, float tilt);

// The card's tilted quad (its front face): the painter draws it and the hit test asks it, so both
// always agree.
juce::Path makeCardQuad (juce::Rectangle<int> card, float animClock, float hover, float tilt);

// The card rectangle grown by its hover (only the hovered card grows).
juce::Rectangle<int> growForHover (juce::Rectangle<int> card, float hover);
juce::Rectangle<int> cardBoundsOf (const CardState&, int slot);

// The slot whose card quad holds the point (the hovered card first), or -1.
int hitTestCards (const CardState&, float animClock, juce::Point<float>);

// The slot whose centre is nearest to x; ties go to the lower slot.
int nearestSlot (float x);
int slotOfEngine (const std::array<int, numSlots>& order, int engine);
int wrapSlot (int slot, int delta);
// The order after taking the card in slot `from` out and putting it in at slot `to`.
std::array<int, numSlots> moveCard (std::array<int, numSlots> order, int from, int to);
// A press becomes a reorder drag after more than four units of travel (city-block).
bool dragHasStarted (juce::Point<float> press, juce::Point<float> now);

// Corner zones of the resize cursor: 0 none, 1 top-left or bottom-right, 2 top-right or bottom-left.
int resizeCursorZone (juce::Point<float>);

// What repaints when the logo's look changes: its glow reaches beyond it.
juce::Rectangle<int> grownLogoArea (juce::Rectangle<int> logo);

// The veil's colour over an engine's page (any index, taken mod 5).
juce::Colour veilAccent (int engine);

float easeTowards (float value, float target, float rate, float snap);

// One tick of the card row: hover, dim and push easing, the drag slide and the drop animation.
void stepCardAnimation (CardState&);

// Where the pointer is over the card row and where it was at the last two ticks: the coming tick
// expects it one more step on at the pace it kept.
struct PointerPace
{
    bool overRow = false;
    juce::Point<float> now, atTick, beforeTick;

    void moved (juce::Point<float> p, bool hoversRow) noexcept { now = p; overRow = hoversRow; }
    void ticked() noexcept { beforeTick = atTick; atTick = now; }
    juce::Point<float> expected() const noexcept { return now + (atTick - beforeTick); }
};

// The row as the coming tick leaves it: if the pointer hovers the row, the card it is expected over
// then is the one hovered, as a move there would make it.
CardState rowAfterTick (CardState, float animClock, const PointerPace&);
} // namespace page_navigation
