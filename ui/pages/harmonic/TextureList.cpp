/*
 * Works out where the texture list and its buttons lie and what a point among them hits, using
 * only the numbers passed in.
 */
#include "ui/pages/harmonic/TextureList.h"

namespace texture_list
{
juce::Colour iconColour (int value) noexcept
{
    static const juce::uint32 colours[] { 0xff46ffff, 0xffff46e6, 0xffc878ff, 0xffffd246,
                                          0xff46ff82, 0xff4678ff, 0xffffb464, 0xff78c8ff };
    // A value outside 1..8 takes the nearest end's colour.
    return juce::Colour (colours[juce::jlimit (1, 8, value) - 1]);
}

Placement place (float anchorX, int selectorBottom, int pageWidth)
{
    // 163 is half the list's width of 326, so it centres on the anchor: 400 gives 237.
    const int wanted = (int) (anchorX - 163.0f);
    const int x = wanted < 16 ? 16 : juce::jmin (wanted, juce::jmax (pageWidth - 350, 16));
    const int y = selectorBottom + 4;
    Placement p;
    p.list = { x, y, 326, 188 };
    p.off = { x + 262, y + 7, 54, 18 };
    for (int i = 0; i < 8; ++i)
        p.items[(size_t) i] = { x + 10 + 156 * (i % 2), y + 30 + 38 * (i / 2), 150, 34 };
    return p;
}

Hit hitTest (const Placement& p, int x, int y)
{
    // OFF and the items lie inside the list, so they must be tested before it.
    if (p.off.contains (x, y))
        return { Hit::pick, 0 };
    for (int i = 0; i < 8; ++i)
        if (p.items[(size_t) i].contains (x, y))
            return { Hit::pick, i + 1 };
    if (p.list.contains (x, y))
        return { Hit::taken, -1 };
    return {};
}
} // namespace texture_list
