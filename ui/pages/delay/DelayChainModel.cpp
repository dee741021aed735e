/*
 * Turns a processor order into what the chain shows and a drag back into a new order. A block
 * number picks a row of one constant table, which supplies names, colours and, through an empty
 * tile name, the answer to whether a block is named at all. An order is passed through
 * namedBlocksFirst, so the four tiles hold the named blocks; nearestSlot then finds a drop
 * position and moveAmongTiles applies it. The code keeps no state, and the functions hand back new
 * orders rather than change the caller's.
 */
#include "ui/pages/delay/DelayChainModel.h"

#include <algorithm>

namespace delay_chain
{
namespace
{
struct BlockInfo
{
    const char* tile;
    const char* shortName;
    juce::uint32 colour;
};

// Indexed by block number, so the rows must keep this order. The empty names of rows 1 and 4 are
// what blockHasName tests.
constexpr BlockInfo blocks[6] {
    { "SATURATION", "SAT", 0xffff8c28 }, { "", "", 0xff00f0c0 },      { "FEEDBACK EQ", "EQ", 0xff30aaff },
    { "DUCKING", "DUCK", 0xffff40ff },   { "", "", 0xffff2080 },      { "PITCH BEND", "BEND", 0xff00e8ff },
};

const BlockInfo& info (int block) { return blocks[juce::jlimit (0, 5, block)]; }
} // namespace

juce::Rectangle<float> slotRect (int slot)
{
    return { firstTileX + (float) slot * tilePitch, tileTop, tileWidth, tileHeight };
}

int nearestSlot (juce::Point<float> p, float s, int fallback)
{
    // The strict comparison below keeps the lower slot on a tie. A point 9999 or more from the
    // four centres leaves fallback in place.
    int best = fallback;
    float bestDistance = 9999.0f;
    for (int k = 0; k < numSlots; ++k)
    {
        const auto d = p.getDistanceFrom (slotRect (k).getCentre() * s);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

Order moveAmongTiles (Order order, int from, int to)
{
    if (! juce::isPositiveAndBelow (from, numSlots) || ! juce::isPositiveAndBelow (to, numSlots) || from == to)
        return order;

    // The block is lifted out, the entries between the two positions shift by one, and it drops
    // into the gap. From 0 to 2, { 0, 2, 3, 5, 1, 4 } becomes { 2, 3, 0, 5, 1, 4 }. Moving right
    // needs the forward copy and moving left the backward one, so that no entry is overwritten
    // before it is read.
    const int block = order[(size_t) from];
    if (from < to)
        std::move (order.begin() + from + 1, order.begin() + to + 1, order.begin() + from);
    else
        std::move_backward (order.begin() + to, order.begin() + from, order.begin() + from + 1);
    order[(size_t) to] = block;
    return order;
}

Order namedBlocksFirst (const Order& order)
{
    // Sorting a copy exposes duplicates and out-of-range numbers in one comparison.
    Order sorted = order;
    std::sort (sorted.begin(), sorted.end());
    if (sorted != Order { 0, 1, 2, 3, 4, 5 })
        return pageDefaultOrder;

    // Two passes keep the relative order inside each group: { 1, 0, 4, 5, 2, 3 } becomes { 0, 5,
    // 2, 3, 1, 4 }. Having passed the permutation check, the input fills all six places exactly
    // once.
    Order result {};
    size_t n = 0;
    for (int block : order)
        if (blockHasName (block))
            result[n++] = block;
    for (int block : order)
        if (! blockHasName (block))
            result[n++] = block;
    return result;
}

// The range check comes first because info() clamps, and would answer for block 9 with the row of
// block 5.
bool blockHasName (int block) { return block >= 0 && block <= 5 && info (block).tile[0] != 0; }
const char* tileName (int block) { return info (block).tile; }
juce::Colour blockColour (int block) { return juce::Colour (info (block).colour); }
bool blockCanLock (int block) { return block == 0 || block == 3 || block == 5; }

juce::String chainText (const Order& order)
{
    juce::String text ("IN");
    for (int k = 0; k < numSlots; ++k)
        if (const auto* name = info (order[(size_t) k]).shortName; name[0] != 0)
            text << "  >  " << name;
    return text + "  >  OUT";
}
} // namespace delay_chain
