#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The delay chain as the page shows it: six blocks in processing order, the first four as tiles.
// Blocks: 0 SATURATION, 1 (unused), 2 FEEDBACK EQ, 3 DUCKING, 4 (unused), 5 PITCH BEND.
namespace delay_chain
{
using Order = std::array<int, 6>;

constexpr Order pageDefaultOrder { 0, 2, 3, 5, 1, 4 };
constexpr int numSlots = 4;
constexpr float tileWidth = (380.0f * 0.92f - 3.0f * 6.0f) / 4.0f;
constexpr float tilePitch = tileWidth + 6.0f;
constexpr float firstTileX = 16.0f + 380.0f * 0.04f;
constexpr float tileTop = 176.0f;
constexpr float tileHeight = 170.0f;
// Before the first focused tick places them, tiles stand this much lower.
constexpr float restingTileTop = 209.0f;
constexpr float parked = -10000.0f;
constexpr float glidePerTick = 0.18f;

// Slot k in design units.
juce::Rectangle<float> slotRect (int slot);
// The slot whose centre is nearest to a scaled point (ties to the lower slot), or fallback.
int nearestSlot (juce::Point<float> scaledPoint, float scale, int fallback);
// The entry at position from moved to position to among the first four (the rest unchanged).
Order moveAmongTiles (Order order, int from, int to);
// A processor order as the page shows it: anything but a permutation of 0..5 becomes the page's
// default, and blocks 1 and 4 (no stage behind them) go behind the four named blocks, which keep
// their relative order.
Order namedBlocksFirst (const Order& order);

bool blockHasName (int block);
const char* tileName (int block);
juce::Colour blockColour (int block);
// "IN  >  SAT  >  ...  >  OUT" over the four tiles, nameless blocks left out.
juce::String chainText (const Order& order);
// Only these blocks have a group lock that holds anything.
bool blockCanLock (int block);
constexpr int lockGroupOfBlock (int block) { return 4 + block; }
} // namespace delay_chain
