/*
 * Turns the card row's state into outlines, hit tests and eased motion. A card's rectangle grows
 * if it is the hovered one, then projectCardCorners and makeCardQuad give the tilted outline that
 * hitTestCards asks about. stepCardAnimation moves a CardState one tick on in place, with
 * easeTowards smoothing each value, and rowAfterTick runs the hit test and that step on a copy to
 * foresee the coming tick. The rest are small calculations on slots, engine order, points and
 * colours that keep no state.
 */
#include "ui/editor/PageNavigation.h"

#include <cmath>

namespace page_navigation
{
// The face is a square on the card's shorter side, turned by yaw and then pitch about the card's
// centre. At tilt 1 it rests near -38 and 22 degrees with a slow sway on top, and full hover
// brings that to -12 and 12, so the card turns to face the viewer. At tilt 0 the angles and the
// thickness vanish and the square lies flat.
std::array<juce::Point<float>, 8> projectCardCorners (juce::Rectangle<int> card, float animClock, float hover, float tilt)
{
    const float cx = (float) (card.getX() + card.getWidth() / 2);
    const float cy = (float) (card.getY() + card.getHeight() / 2);
    const float r = (float) juce::jmin (card.getWidth(), card.getHeight()) * 0.5f;
    const float d = 6.5f * tilt;
    const float yaw = juce::degreesToRadians (6.0f * tilt * std::sin (0.4f * animClock) - 38.0f * tilt + 26.0f * tilt * hover);
    const float pitch = juce::degreesToRadians (3.0f * tilt * std::cos (0.3f * animClock) + 22.0f * tilt - 10.0f * tilt * hover);
    const float cY = std::cos (yaw), sY = std::sin (yaw), cP = std::cos (pitch), sP = std::sin (pitch);

    // Orthographic: no perspective divide.
    auto project = [&] (float X, float Y, float Z)
    {
        // Z * cY - X * sY is the depth after the yaw; the pitch mixes it into y, and the depth
        // left after that is dropped.
        return juce::Point<float> (X * cY + Z * sY + cx, Y * cP - (Z * cY - X * sY) * sP + cy);
    };

    return { project (-r, -r, d), project (r, -r, d), project (r, r, d), project (-r, r, d),
             project (-r, -r, -d), project (r, -r, -d), project (r, r, -d), project (-r, r, -d) };
}

juce::Path makeCardQuad (juce::Rectangle<int> card, float animClock, float hover, float tilt)
{
    const auto p = projectCardCorners (card, animClock, hover, tilt);
    juce::Path quad;
    quad.startNewSubPath (p[0]);
    quad.lineTo (p[1]);
    quad.lineTo (p[2]);
    quad.lineTo (p[3]);
    quad.closeSubPath();
    return quad;
}

juce::Rectangle<int> growForHover (juce::Rectangle<int> card, float hover)
{
    // Floored to whole units and added on every side, so the card grows about its centre: width
    // 140 at full hover gives 11.2, hence 11 a side and a width of 162.
    const int k = (int) std::floor ((float) card.getWidth() * hover * 0.08f);
    return { card.getX() - k, card.getY() - k, juce::jmax (card.getWidth() + 2 * k, 0), juce::jmax (card.getHeight() + 2 * k, 0) };
}

juce::Rectangle<int> cardBoundsOf (const CardState& cards, int slot)
{
    if (! juce::isPositiveAndBelow (slot, numSlots))
        return {};
    const auto card = cards.cardBounds[(size_t) slot];
    return slot == cards.hoveredCard ? growForHover (card, cards.cardHover[(size_t) slot]) : card;
}

int hitTestCards (const CardState& cards, float animClock, juce::Point<float> point)
{
    auto contains = [&] (int slot)
    {
        return makeCardQuad (cardBoundsOf (cards, slot), animClock, cards.cardHover[(size_t) slot], cards.cardTilt)
            .contains (point, 1.0f);
    };

    // Asked before the others, so the hovered card keeps the hover where its grown quad overlaps a
    // neighbour in a lower slot.
    if (juce::isPositiveAndBelow (cards.hoveredCard, numSlots) && contains (cards.hoveredCard))
        return cards.hoveredCard;

    for (int slot = 0; slot < numSlots; ++slot)
        if (contains (slot))
            return slot;
    return -1;
}

int nearestSlot (float x)
{
    int best = 0;
    // The strict comparison settles ties: 216.5 is 77.5 away from both 139 and 294, and slot 0
    // stays.
    for (int slot = 1; slot < numSlots; ++slot)
        if (std::abs (x - (float) slotCentres[(size_t) slot]) < std::abs (x - (float) slotCentres[(size_t) best]))
            best = slot;
    return best;
}

int slotOfEngine (const std::array<int, numSlots>& order, int engine)
{
    for (int slot = 0; slot < numSlots; ++slot)
        if (order[(size_t) slot] == engine)
            return slot;
    return -1;
}

int wrapSlot (int slot, int delta)
{
    // % keeps the sign of a negative sum, hence the second round: slot 0 with delta -1 gives -1,
    // then 4.
    return ((slot + delta) % numSlots + numSlots) % numSlots;
}

std::array<int, numSlots> moveCard (std::array<int, numSlots> order, int from, int to)
{
    if (! juce::isPositiveAndBelow (from, numSlots) || ! juce::isPositiveAndBelow (to, numSlots))
        return order;

    // The moved engine is held while the cards between close the gap, and at most one of the two
    // loops runs. From 1 to 3, the order 0 1 2 3 4 becomes 0 2 3 1 4.
    const int engine = order[(size_t) from];
    for (int i = from; i < to; ++i)
        order[(size_t) i] = order[(size_t) i + 1];
    for (int i = from; i > to; --i)
        order[(size_t) i] = order[(size_t) i - 1];
    order[(size_t) to] = engine;
    return order;
}

bool dragHasStarted (juce::Point<float> press, juce::Point<float> now)
{
    return std::abs (now.y - press.y) + std::abs (now.x - press.x) > 4.0f;
}

int resizeCursorZone (juce::Point<float> p)
{
    // The zones are 36 units deep in a 900 by 750 design, so 864 and 714 must follow if the
    // editor's design size changes.
    const bool top = p.y < 36.0f, bottom = p.y > 714.0f, left = p.x < 36.0f, right = p.x > 864.0f;
    if ((top && left) || (bottom && right))
        return 1;
    if ((top && right) || (bottom && left))
        return 2;
    return 0;
}

juce::Rectangle<int> grownLogoArea (juce::Rectangle<int> logo)
{
    return { logo.getX() - 60, logo.getY() - 50, logo.getWidth() + 120, logo.getHeight() + 100 };
}

juce::Colour veilAccent (int engine)
{
    static const juce::Colour accents[] { juce::Colour (0xffff6633), juce::Colour (0xffcc44ff), juce::Colour (0xffff2288),
                                          juce::Colour (0xff6666ff), juce::Colour (0xff4488ff) };
    return accents[(engine % numSlots + numSlots) % numSlots];
}

float easeTowards (float value, float target, float rate, float snap)
{
    value += (target - value) * rate;
    // Without the snap the value would only creep up on the target; once closer than snap it lands
    // exactly.
    return std::abs (target - value) < snap ? target : value;
}

void stepCardAnimation (CardState& cards)
{
    const int hovered = cards.hoveredCard;
    const bool anyHovered = juce::isPositiveAndBelow (hovered, numSlots);

    for (int s = 0; s < numSlots; ++s)
    {
        const auto i = (size_t) s;
        cards.cardHover[i] = easeTowards (cards.cardHover[i], s == hovered ? 1.0f : 0.0f, 0.09f, 0.003f);

        float dim = 0.0f, push = 0.0f;
        if (anyHovered && s != hovered)
        {
            // Never 0 here, as the hovered slot is excluded, so the division below holds. One slot
            // away gives dim 0.48 and a push of 16.8 units; four away, dim is capped at 1 and the
            // push is 8.75.
            const int distance = std::abs (hovered - s);
            dim = juce::jmin (1.0f, 0.3f + 0.18f * (float) distance);
            push = (1.0f / (float) distance) * (dim * 35.0f) * (s < hovered ? -1.0f : 1.0f);
        }
        cards.cardDim[i] = easeTowards (cards.cardDim[i], dim, 0.09f, 0.003f);
        cards.cardPush[i] = easeTowards (cards.cardPush[i], push, 0.18f, 0.3f);

        float slide = 0.0f;
        const int pressed = cards.cardPressSlot, drop = cards.cardDropSlot;
        // The cards between the pressed slot and the drop slot move one pitch towards the gap,
        // showing the order moveCard would give: pressed 1 and drop 3 slide slots 2 and 3 left by
        // 155.
        if (pressed >= 0 && cards.cardDragging && s != pressed && drop >= 0 && drop != pressed)
        {
            if (drop > pressed && s > pressed && s <= drop)
                slide = -(float) slotPitch;
            else if (drop < pressed && s >= drop && s < pressed)
                slide = (float) slotPitch;
        }
        cards.cardSlide[i] = easeTowards (cards.cardSlide[i], slide, 0.15f, 0.5f);
    }

    if (cards.cardDropAnimSlot >= 0 && cards.cardDropProgress < 1.0f)
    {
        // Ten steps of 0.1 add up to a hair under 1 in floats; the tenth tick ends it.
        cards.cardDropProgress += 0.1f;
        if (cards.cardDropProgress >= 0.999f)
        {
            cards.cardDropProgress = 1.0f;
            cards.cardDropAnimSlot = -1;
        }
    }
}

CardState rowAfterTick (CardState cards, float animClock, const PointerPace& pace)
{
    // A drop under way keeps the hover where it is.
    if (pace.overRow && ! (cards.cardDropAnimSlot >= 0 && cards.cardDropProgress < 1.0f))
        cards.hoveredCard = hitTestCards (cards, animClock, pace.expected());
    // Stepped after the hit test, so the newly hovered card already starts to ease in the returned
    // row.
    stepCardAnimation (cards);
    return cards;
}
} // namespace page_navigation
