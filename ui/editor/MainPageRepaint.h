#pragma once

#include "ui/editor/EditorState.h"
#include "ui/editor/MainPageMath.h"

#include <vector>

// What a tick of the resting main page invalidates instead of the whole window. Each area covers
// what is drawn there on this tick and on the one before, so that nothing moved leaves a trace.
namespace main_page_repaint
{
// A twinkling star: its dot (sprite, square or ellipse) and a pixel's drift around it.
juce::Rectangle<int> starArea (const BackdropStar&);

// A shooting star's head, halo and trail, now and one step back; empty when it is not flying.
juce::Rectangle<int> shootingStarArea (const ShootingStar&);

// A drifting light's glow at clock t (it moves less than a pixel per tick).
juce::Rectangle<int> driftingLightArea (int index, float t);

// The drifting lights drift by a tenth of a pixel a tick and pulse over some 25 s: each is refreshed
// on one tick in this many, in turn. Its area holds it now and as it was drawn a round before.
inline constexpr int driftingLightTurns = 3;
bool driftingLightDue (int index, int tickCount);

// An orbiting light with its trail at clock t and one tick (0.05) before.
juce::Rectangle<int> orbitingLightArea (int index, float t);

// The horizon band and the ground wave cross the whole width and move by a tenth of a pixel per
// tick at a few levels of alpha: they are refreshed one slice per tick, all within this many ticks.
inline constexpr int bandSlices = 8;
std::array<juce::Rectangle<int>, 2> bandSlicesAt (int tickCount);

// A card drawn at a rectangle: its projected slab with shadows and comet glow.
juce::Rectangle<int> cardArea (juce::Rectangle<int> drawRect, float animClock, float hover, float tilt);

// How far a card's comet glow reaches past the edges of its front face.
inline constexpr int cometReach = 9;

// What a resting card changes on a tick: its whole area when its slab is drawn anew; otherwise only
// its front face (screen, scanlines, labels and shine all stay on it), grown by the comet's glow
// while the comet runs.
juce::Rectangle<int> cardMoverArea (const main_page::CardProjection& face, bool slabRedrawn, bool cometShows, juce::Rectangle<int> wholeArea);

// Every sky area of a tick at clock t.
void addSkyAreas (const BackdropAnimation&, float t, int tickCount, std::vector<juce::Rectangle<int>>& out);

// Drops the areas from index `firstCovered` on that one of the areas before it holds whole (a star
// behind a card's face): repainting them again adds no pixel, and each area handed to the window
// costs a pass over all the others it already holds.
void dropCovered (std::vector<juce::Rectangle<int>>& areas, size_t firstCovered);
} // namespace main_page_repaint
