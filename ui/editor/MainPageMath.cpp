/*
 * Computes numbers, rectangles and colours for the main page without drawing anything. Most
 * functions are pure: the same arguments give the same result, and cards, glows and flights are
 * derived afresh from the state passed in. The stateful ones are the tick steps,
 * updateBypassVisuals, advanceAmbient and advanceStars, and the seeding functions, which write
 * into structures the caller owns. The seeders must run before their advance steps, and since they
 * share one random source, the order of their draws decides what a given seed produces.
 */
#include "ui/editor/MainPageMath.h"

#include "ui/editor/PageNavigation.h"

#include <cmath>

namespace main_page
{
// Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875. p is not clamped, so
// callers keep it within 0..1.
float easeInOutQuad (float p)
{
    return p < 0.5f ? 2.0f * p * p : 1.0f - 2.0f * (1.0f - p) * (1.0f - p);
}

// Flat at both ends: 0.25 gives 0.15625. x is not clamped here; flightGeometry limits its own
// argument first.
float smoothstep (float x)
{
    return (3.0f - 2.0f * x) * x * x;
}

// The mask drops the top bit, so the result also fits a non-negative int. A state of 0 is no trap:
// it moves on to 12345.
juce::uint32 lcgNext (juce::uint32 r)
{
    return (r * 1103515245u + 12345u) & 0x7fffffffu;
}

namespace
{
// Indexed by engine, while logoColours below is indexed by logo position. The two lists hold the
// same colours with entries 1 and 2 swapped, matching logoEngineOrder, so a changed accent has to
// be changed in both.
const juce::uint32 accents[] { 0xffff6633, 0xffcc44ff, 0xffff2288, 0xff6666ff, 0xff4488ff };
const char* const names[] { "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC", "MOOD" };
const char* const subtitles[] { "TEMPORAL CORE", "NEBULA CORE", "ATMOSPHERIC", "FREQ LATTICE", "MICRO LOOPER" };
const float labelPhases[] { 0.0f, 7.3f, 3.1f, 11.7f, 5.9f };
const juce::uint32 logoColours[] { 0xffff6633, 0xffff2288, 0xffcc44ff, 0xff6666ff, 0xff4488ff };

bool validEngine (int engine) { return juce::isPositiveAndBelow (engine, 5); }
} // namespace

// The four lookups treat a bad index differently: the accent falls back to a pale blue, the name
// to an empty string, the subtitle clamps to the nearest entry and the phase wraps round.
juce::Colour engineAccent (int engine) { return juce::Colour (validEngine (engine) ? accents[engine] : 0xff9fd0ffu); }
const char* engineName (int engine) { return validEngine (engine) ? names[engine] : ""; }
const char* engineSubtitle (int engine) { return subtitles[juce::jlimit (0, 4, engine)]; }
// The double modulo handles negatives, whose remainder is negative in C++: -1 becomes 4 and gives
// 5.9.
float engineLabelPhase (int engine) { return labelPhases[((engine % 5) + 5) % 5]; }

// A negative soloEngine means no solo. Bypass wins over solo, so a soloed engine that is bypassed
// still shows off.
bool engineShownOff (bool bypassed, int engine, int soloEngine)
{
    return bypassed || (soloEngine >= 0 && soloEngine != engine);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha plays no part.
float perceivedBrightness (juce::Colour c)
{
    const float r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

juce::Colour cardAccentColour (juce::Colour base, bool engineOff, float activeGlow)
{
    auto c = base;
    if (engineOff)
    {
        const float b = perceivedBrightness (base);
        // The grey keeps a share of the base's brightness, with slightly more blue. White becomes
        // 0.25, 0.25, 0.28.
        c = juce::Colour::fromFloatRGBA (0.25f * b, 0.25f * b, 0.28f * b, 1.0f);
    }

    const float m = 1.0f - juce::jlimit (0.0f, 1.0f, activeGlow);
    if (m > 0.001f)
    {
        // Brightness is measured again on the possibly greyed colour, so the two steps compound: a
        // white base with its engine off and activeGlow 0 ends near 0.055. At full glow this step
        // is skipped and c stays as it was.
        const float b2 = perceivedBrightness (c);
        c = c.interpolatedWith (juce::Colour::fromFloatRGBA (0.22f * b2, 0.22f * b2, 0.26f * b2, 1.0f), m);
    }
    return c;
}

//==============================================================================
CardProjection projectCard (juce::Rectangle<int> bounds, float animClock, float hover, float tilt)
{
    CardProjection c;
    c.p = page_navigation::projectCardCorners (bounds, animClock, hover, tilt);
    // With tilt 1 the turn is -38 degrees at rest and -12 at full hover, swaying up to 6 degrees
    // either way with the clock. Tilt 0 gives no turn.
    c.yawRadians = juce::degreesToRadians (tilt * (-38.0f + 26.0f * hover + 6.0f * std::sin (0.4f * animClock)));

    // The sign of the cross product tells which way three projected corners run. With y pointing
    // down, clockwise is positive: (0,0), (1,0), (1,1) gives 1, so the face is seen from outside.
    // An edge-on face gives 0 and counts as hidden.
    auto facing = [&c] (int a, int b, int d)
    {
        const auto& p = c.p;
        return (p[(size_t) b].x - p[(size_t) a].x) * (p[(size_t) d].y - p[(size_t) a].y)
                   - (p[(size_t) d].x - p[(size_t) a].x) * (p[(size_t) b].y - p[(size_t) a].y)
               > 0.0f;
    };
    // The corner triples rely on the order 0 to 3 clockwise round the front from its top left,
    // with 4 to 7 behind them in the same order.
    c.front = facing (0, 1, 2);
    c.left = facing (4, 0, 3);
    c.right = facing (1, 5, 6);
    c.top = facing (4, 5, 1);
    c.bottom = facing (3, 2, 6);

    c.minX = c.maxX = c.p[0].x;
    c.minY = c.maxY = c.p[0].y;
    // Covers the four front corners alone, so faceW, faceH and the centre ignore the slab's depth.
    // fx and fy are the middle of this bounding box, not of the slanted face.
    for (size_t i = 1; i < 4; ++i)
    {
        c.minX = juce::jmin (c.minX, c.p[i].x);
        c.maxX = juce::jmax (c.maxX, c.p[i].x);
        c.minY = juce::jmin (c.minY, c.p[i].y);
        c.maxY = juce::jmax (c.maxY, c.p[i].y);
    }
    c.faceW = c.maxX - c.minX;
    c.faceH = c.maxY - c.minY;
    c.fx = c.minX + c.faceW * 0.5f;
    c.fy = c.minY + c.faceH * 0.5f;
    return c;
}

juce::Point<float> quadPerimeterPoint (const CardProjection& c, float x)
{
    // Each edge takes a quarter of the range whatever its length. x = 0.375 gives q = 1.5, halfway
    // from corner 1 to corner 2. Adding 4 lets x go down to -4 without a negative remainder.
    const float q = std::fmod (x + 4.0f, 1.0f) * 4.0f;
    const int edge = juce::jlimit (0, 3, (int) q);
    const float f = q - (float) edge;
    const auto a = c.p[(size_t) edge], b = c.p[(size_t) ((edge + 1) % 4)];
    return a + (b - a) * f;
}

juce::Rectangle<int> slotRect (const CardState& cards, int slot)
{
    const auto i = (size_t) slot;
    // Slots are 155 px apart but cards are 185 wide, so neighbours overlap by 30 px.
    const int baseX = 47 + 155 * slot, baseY = 302, size = 185;

    // Dragging is tested first, so the held card follows the pointer even if a drop animation
    // names the same slot. 92 is half of 185 rounded down, which centres the card on the pointer.
    if (slot == cards.cardPressSlot && cards.cardDragging)
        return { (int) cards.cardDragPos.x - 92, (int) cards.cardDragPos.y - 92, size, size };

    if (slot == cards.cardDropAnimSlot && cards.cardDropProgress < 1.0f)
    {
        // A cubic ease-out: halfway through the drop the card has covered 0.875 of the distance.
        // At progress 1 the branch is skipped and the resting rectangle takes over.
        const float p = cards.cardDropProgress, e = 1.0f - (1.0f - p) * (1.0f - p) * (1.0f - p);
        const auto from = cards.cardDropFrom - juce::Point<float> (92.0f, 92.0f);
        return { (int) (from.x + ((float) baseX - from.x) * e), (int) (from.y + ((float) baseY - from.y) * e), size, size };
    }

    // floor rounds towards the left on both sides of zero, so -0.5 gives -1; a plain cast would
    // hold the card still across zero.
    return { baseX + (int) std::floor (cards.cardSlide[i]), baseY, size, size };
}

juce::Rectangle<int> cardDrawRect (const CardState& cards, int slot, juce::Rectangle<int> r, float& opacity)
{
    const auto i = (size_t) slot;
    opacity = 1.0f;
    const float dim = cards.cardDim[i], hover = cards.cardHover[i];

    if (dim > 0.02f)
    {
        // Dimming takes precedence over hover growth. A 185 px card at dim 1 is inset by 11 on
        // each side to 163 px, moved down a further 6 and drawn at 0.75 opacity.
        const int k = (int) std::floor ((float) r.getWidth() * dim * 0.06f);
        opacity = 1.0f - 0.25f * dim;
        return { r.getX() + k + (int) std::floor (cards.cardPush[i]), r.getY() + k + (int) std::floor (6.0f * dim),
                 juce::jmax (0, r.getWidth() - 2 * k), juce::jmax (0, r.getHeight() - 2 * k) };
    }
    if (hover > 0.02f)
        return page_navigation::growForHover (r, hover);
    return r;
}

juce::Rectangle<int> rowCardRect (const CardState& cards, int slot, float& opacity)
{
    const auto r = slotRect (cards, slot);
    const auto drawn = cardDrawRect (cards, slot, r, opacity);
    if (slot != cards.hoveredCard)
        return drawn;
    // Replaces the opacity that cardDrawRect has just written, and grows from the slot rectangle
    // r, not from the receded one.
    opacity = 1.0f;
    return page_navigation::growForHover (r, cards.cardHover[(size_t) slot]);
}

// The lower limit also covers a zero or negative width. A 185 px card would give 18 columns and is
// capped at 12.
int rainColumnsDrawn (int width)
{
    return juce::jmin (juce::jmax (1, width / 10), 12);
}

float moodNoise (int x, int y, int frame)
{
    // Unsigned: the products wrap in 32 bits instead of overflowing.
    const juce::uint32 n = (juce::uint32) x + 137u * (juce::uint32) y + 7919u * (juce::uint32) frame;
    const juce::uint32 m = n ^ (n << 13);
    const juce::uint32 v = (m * (m * m * 15731u + 789221u) - 771171059u) & 0x7fffffffu;
    // v has 31 bits, so the quotient stays below 1 in double, but the cast to float can round the
    // largest values up to exactly 1. Code that turns this into an index must allow for that.
    return (float) ((double) v * (1.0 / 2147483648.0));
}

// 7919 shares no factor with 25, so the line shows when k is a multiple of 25, as long as the
// product has not wrapped. At five counts a second that is one fifth of a second in every five.
bool moodGlitchLineShows (int k)
{
    return (7919u * (juce::uint32) k) % 25u == 0;
}

// The height test prevents a modulo by zero. k = 25 in a height of 100 gives 333425 % 100 = row
// 25.
int moodGlitchLineRow (int k, int height)
{
    return height > 0 ? (int) ((13337u * (juce::uint32) k) % (juce::uint32) height) : 0;
}

// 48271 shares no factor with 80, so until the mask cuts in (above 44488) the code is a multiple
// of 80 just when halfSeconds is, once in 40 seconds. Count 0 gives code 0, which also qualifies.
juce::uint32 moodTearCode (int halfSeconds)
{
    return ((juce::uint32) halfSeconds * 48271u) & 0x7fffffffu;
}

//==============================================================================
juce::Colour logoColour (int position) { return juce::Colour (logoColours[juce::jlimit (0, 4, position)]); }

// Bit positions follow the logo's order, not the engine index. With engine 1 alone switched on,
// the mask is 4, because that engine stands third in logoEngineOrder.
int logoEngineMask (const std::array<bool, 5>& bypassedByEngine)
{
    int mask = 0;
    for (int i = 0; i < 5; ++i)
        if (! bypassedByEngine[(size_t) logoEngineOrder[i]])
            mask |= 1 << i;
    return mask;
}

// Mask 5 picks logo positions 0 and 2. Bits above the fifth are ignored, and the result holds at
// least one colour for letterGradientAt to use.
std::vector<juce::Colour> letterColours (int mask)
{
    std::vector<juce::Colour> colours;
    for (int i = 0; i < 5; ++i)
        if ((mask & (1 << i)) != 0)
            colours.push_back (logoColour (i));
    if (colours.empty())
        colours = { juce::Colour (0xfff6f4ff), juce::Colour (0xffffffff) };
    return colours;
}

juce::Colour letterGradientAt (const std::vector<juce::Colour>& colours, float proportion)
{
    const int n = (int) colours.size();
    if (n == 0)
        return juce::Colours::white;
    if (n == 1)
        return colours.front();
    // Spreads the colours evenly: with three of them, 0.75 gives q = 1.5, halfway between the
    // second and the third. The limit of 0.999 keeps i below the last entry, so there is a next
    // colour to blend with.
    const float q = (float) (n - 1) * juce::jlimit (0.0f, 0.999f, proportion);
    const int i = (int) q, j = juce::jmin (i + 1, n - 1);
    return colours[(size_t) i].interpolatedWith (colours[(size_t) j], q - (float) i);
}

// activeGlow multiplies the whole, so a faded-out logo has no glow. Fully active, the strength is
// 0.85 at reveal 0, 1.2 at reveal 1, and 1.8 with full hover. Reveal has no upper clamp, so its
// overshoot during power-up brightens the glow.
float logoGlowStrength (float logoReveal, float activeGlow, float logoHoverGlow)
{
    const float v = juce::jmax (logoReveal, 0.0f);
    return (0.35f * v + 0.85f) * juce::jlimit (0.0f, 1.0f, activeGlow) * (1.0f + 0.5f * juce::jlimit (0.0f, 1.0f, logoHoverGlow));
}

// Truncating to whole pixels limits how often drawLogo must rebuild its glow images. z = 1 gives
// radii 6 and 22; z = 0.5 gives the lower limits, 3 and 12.
int tightGlowRadius (float z) { return (int) juce::jlimit (3.0f, 7.0f, 6.0f * z); }
int wideGlowRadius (float z) { return (int) juce::jlimit (12.0f, 26.0f, 22.0f * z); }

bool updateBypassVisuals (LogoState& s, bool globalBypassed, int engineOnMask)
{
    const bool active = ! globalBypassed;
    // Fires on the change from bypassed to active, not while active lasts. The reveal restarts
    // from 0 and the flash below carries it up.
    if (active && ! s.wasActive)
    {
        s.powerUpFlash = 1.0f;
        s.logoReveal = 0.0f;
    }
    s.wasActive = active;

    const float hoverTarget = s.logoHovered ? 1.0f : 0.0f, activeTarget = active ? 1.0f : 0.0f;
    s.logoHoverGlow += (hoverTarget - s.logoHoverGlow) * 0.18f;
    s.activeGlow += (activeTarget - s.activeGlow) * 0.22f;

    if (s.powerUpFlash > 0.001f)
    {
        s.powerUpFlash *= 0.78f;
        // The reveal chases a target above 1 while the flash decays: it reaches about 0.73 on the
        // first tick and 1.05 on the second, then settles back. The flash drops under 0.001 after
        // 28 ticks, when both values are set to their exact ends.
        s.logoReveal += (1.0f + 0.6f * s.powerUpFlash - s.logoReveal) * 0.5f;
        if (s.powerUpFlash <= 0.001f)
        {
            s.powerUpFlash = 0.0f;
            s.logoReveal = 1.0f;
        }
        s.engineOnMask = engineOnMask;
        return true;
    }

    s.logoReveal = 1.0f;
    // Must read s.engineOnMask before the next statement overwrites it. The eased glows approach
    // their targets without a definite arrival, so the 0.002 tolerance is what lets the reports of
    // change stop.
    const bool changed = std::abs (s.activeGlow - activeTarget) > 0.002f || std::abs (s.logoHoverGlow - hoverTarget) > 0.002f
                         || engineOnMask != s.engineOnMask;
    s.engineOnMask = engineOnMask;
    return changed;
}

//==============================================================================
juce::Rectangle<int> prevArrowRect() { return { 10, 343, 46, 64 }; }
// Mirrors the previous arrow across the 900 px page: both sit 10 px from their edge.
juce::Rectangle<int> nextArrowRect() { return { 844, 343, 46, 64 }; }
int engineTabCentreX (int slot) { return 34 + 23 * slot; }
// The width equals the 23 px spacing, so tabs meet without gap or overlap: slot 0 covers x from 23
// to 46, and slot 1 starts at 46.
juce::Rectangle<int> engineTabRect (int slot) { return { engineTabCentreX (slot) - 11, 19, 23, 30 }; }

// Also returns the label's width, at least 56. For slot 0, a text of 40.2 gives width 56 and x =
// 6; a text of 80 would start at -11 and is held at 4. The inner jmax keeps the upper limit from
// falling below the lower one in a narrow editor.
int hoverLabelX (int slot, float textWidth, int editorWidth, int& labelWidth)
{
    labelWidth = juce::jmax ((int) std::ceil (textWidth) + 10, 56);
    const int x = (int) ((float) engineTabCentreX (slot) - (float) labelWidth * 0.5f);
    return juce::jlimit (4, juce::jmax (4, editorWidth - labelWidth - 4), x);
}

bool hintLinesShown (int editorWidth)
{
    return juce::jmax (0, editorWidth - 161) > 90;
}

//==============================================================================
namespace
{
// Clears the sign bit, so the remainders taken from it are not negative.
int nextRandom (juce::Random& random) { return random.nextInt() & 0x7fffffff; }
} // namespace

// Head speeds start between 1.5 and 4.4, and floater velocities between -0.7 and 0.686 on each
// axis. Adding, removing or reordering a draw changes everything a seed produces after it.
void seedAmbient (AmbientState& a, juce::Random& random)
{
    a.phase = 0.0f;
    for (auto& head : a.rainHeads)
    {
        head.y = (float) (nextRandom (random) % 200);
        head.speed = (float) (nextRandom (random) % 30) * 0.1f + 1.5f;
    }
    for (auto& f : a.floaters)
    {
        f.x = (float) (nextRandom (random) % 200);
        f.y = (float) (nextRandom (random) % 200);
        f.size = (float) (nextRandom (random) % 40 + 20);
        f.vx = (float) (nextRandom (random) % 100 - 50) * 0.014f;
        f.vy = (float) (nextRandom (random) % 100 - 50) * 0.014f;
        f.phase = (float) (nextRandom (random) % 628) * 0.01f;
        f.speed = (float) (nextRandom (random) % 20) * 0.002f + 0.03f;
    }
}

void advanceAmbient (AmbientState& a, juce::Random& random)
{
    a.phase += 0.005f;
    if (a.phase > 1.0f)
        a.phase -= 1.0f;

    for (auto& head : a.rainHeads)
    {
        head.y += head.speed * 1.2f;
        // A head that has left the bottom re-enters just above the top with a new speed of 2.0 to
        // 5.9, somewhat faster than the seeded range.
        if (head.y > 210.0f)
        {
            head.y = -10.0f;
            head.speed = (float) (nextRandom (random) % 40) * 0.1f + 2.0f;
        }
    }

    // A floater leaving one side comes back at the other, 30 px outside the 200 px field it was
    // seeded in.
    auto wrap = [] (float v) { return v < -30.0f ? 230.0f : v > 230.0f ? -30.0f : v; };
    for (auto& f : a.floaters)
    {
        f.x = wrap (f.x + f.vx * 1.5f);
        f.y = wrap (f.y + f.vy * 1.5f);
    }
}

void seedStars (BackdropAnimation& b, juce::Random& random)
{
    for (auto& star : b.stars)
    {
        star.x = (float) (nextRandom (random) % 900);
        star.y = (float) (nextRandom (random) % 750);
        star.size = (float) (nextRandom (random) % 15) * 0.1f + 0.3f;
        star.brightness = (float) (nextRandom (random) % 100) / 100.0f;
        star.phase = (float) (nextRandom (random) % 628) * 0.01f;
        star.driftX = (float) (nextRandom (random) % 100 - 50) * 0.002f;
        star.driftY = (float) (nextRandom (random) % 100 - 50) * 0.001f;
    }

    // Clears shooting stars and both counters, so seeding again restarts the sequence with nothing
    // left in flight.
    b.shootingStars = {};
    b.shootingStarCounter = 0;
    b.starTickCount = 0;

    for (auto& nebula : b.nebulae)
    {
        nebula.x = (float) (nextRandom (random) % 900);
        nebula.y = (float) (nextRandom (random) % 750);
        nebula.radius = (float) (nextRandom (random) % 120 + 60);
        nebula.colourIndex = nextRandom (random) % 5;
    }
}

void spawnShootingStar (ShootingStar& s, juce::Random& random)
{
    s.active = true;
    s.age = 0.0f;
    s.life = (float) (nextRandom (random) % 40 + 30);
    s.size = (float) (nextRandom (random) % 30) * 0.1f + 1.5f;
    s.brightness = (float) (nextRandom (random) % 50) * 0.01f + 0.5f;
    // One bit chooses the entry: the left edge within the upper half of the page, or anywhere
    // along the top. Both velocities are positive, so the star crosses down and to the right.
    if ((nextRandom (random) & 1) != 0)
    {
        s.x = -10.0f;
        s.y = (float) (nextRandom (random) % 375);
    }
    else
    {
        s.x = (float) (nextRandom (random) % 900);
        s.y = -10.0f;
    }
    s.vx = (float) (nextRandom (random) % 80) * 0.1f + 6.0f;
    s.vy = (float) (nextRandom (random) % 50) * 0.1f + 3.0f;
}

void advanceStars (BackdropAnimation& b, juce::Random& random)
{
    // Only the parity matters; kept small so it never overflows.
    b.starTickCount = (b.starTickCount + 1) & 1;
    // Stars drift on alternate ticks and wrap 5 px outside the 900 by 750 page.
    if (b.starTickCount == 0)
    {
        for (auto& star : b.stars)
        {
            star.x += star.driftX;
            star.y += star.driftY;
            star.x = star.x < -5.0f ? 905.0f : star.x > 905.0f ? -5.0f : star.x;
            star.y = star.y < -5.0f ? 755.0f : star.y > 755.0f ? -5.0f : star.y;
        }
    }

    b.shootingStarCounter += 1;
    // The threshold is drawn anew on each tick, from 40 to 119, so a spawn comes on the 41st tick
    // at the earliest and the 120th at the latest. The counter restarts even when no slot was
    // free.
    if (b.shootingStarCounter > nextRandom (random) % 80 + 40)
    {
        for (auto& s : b.shootingStars)
        {
            if (! s.active)
            {
                spawnShootingStar (s, random);
                break;
            }
        }
        b.shootingStarCounter = 0;
    }

    // A star spawned above already moves in this same tick. With a life of 30 it is switched off
    // on its 31st step.
    for (auto& s : b.shootingStars)
    {
        if (! s.active)
            continue;
        s.x += s.vx;
        s.y += s.vy;
        s.age += 1.0f;
        if (s.age > s.life)
            s.active = false;
    }
}

//==============================================================================
FlightGeometry flightGeometry (float pageZoom, bool opening, bool closing, juce::Rectangle<float> card, juce::Rectangle<float> box)
{
    FlightGeometry f;
    const float d = easeInOutQuad (pageZoom);
    f.eased = d;

    // The flight has two stages split at b0: the lift falls from 1 to 0, then the flip runs from 0
    // to pi. Both are 0 at the split, so nothing jumps. Closing gives the lift a longer share and
    // a smoother curve.
    const float b0 = closing ? 0.2f : 0.08f;
    if (d < b0)
    {
        const float e = 1.0f - d / b0;
        f.lift = closing ? (3.0f - 2.0f * e) * e * e : e;
        f.flip = 0.0f;
    }
    else
    {
        const float e = 1.0f - (d - b0) / (1.0f - b0);
        f.lift = 0.0f;
        // The turn starts fast and slows towards pi. Opening with d = 0.54 gives e = 0.5 and a
        // flip of 0.75 pi, already past edge-on.
        f.flip = juce::MathConstants<float>::pi * (1.0f - e * e);
    }

    f.cosFlip = std::cos (f.flip);
    f.sinFlip = std::abs (std::sin (f.flip));
    // The floor of 0.02 keeps a sliver of width when the card is edge-on. backMix fades between
    // flips of 0.3 pi and 0.7 pi, so it is half done at that same moment.
    f.squash = juce::jmax (std::abs (f.cosFlip), 0.02f);
    f.backMix = smoothstep (juce::jlimit (0.0f, 1.0f, (f.flip / juce::MathConstants<float>::pi - 0.3f) / 0.4f));
    f.flipped = f.cosFlip < 0.0f;

    // Opening starts 16 percent of the card's width larger in both directions: a 185 px card
    // begins at 214.6. The extra fades with d, so at d = 1 the size is exactly the box.
    const float bulge = opening ? 0.16f * card.getWidth() : 0.0f;
    const float w0 = card.getWidth() + bulge, h0 = card.getHeight() + bulge;
    f.width = w0 + (box.getWidth() - w0) * d;
    f.height = h0 + (box.getHeight() - h0) * d;
    f.cx = card.getCentreX() + (box.getCentreX() - card.getCentreX()) * d;
    f.cy = card.getCentreY() + (box.getCentreY() - card.getCentreY()) * d;
    // Scales are relative to the card's real size, without the bulge. An empty card gives 1
    // instead of a division by zero.
    f.kx = card.getWidth() > 0.0f ? f.width / card.getWidth() : 1.0f;
    f.ky = card.getHeight() > 0.0f ? f.height / card.getHeight() : 1.0f;
    f.halfVisible = f.squash * f.width * 0.5f;
    return f;
}

juce::Point<float> roundedFramePoint (juce::Rectangle<float> box, float r, float u)
{
    u -= std::floor (u);
    const float left = box.getX(), top = box.getY(), right = box.getRight(), bottom = box.getBottom();
    const float lt = juce::jmax (0.0f, box.getWidth() - 2.0f * r), ls = juce::jmax (0.0f, box.getHeight() - 2.0f * r);
    const float arc = juce::MathConstants<float>::halfPi * r;
    // d is a true distance along the outline, so equal steps of u move equally far on sides and
    // corners. Each test below consumes one stretch and passes the rest on. A 100 by 60 box with r
    // = 10 and u = 0.5 uses up top, corner, side and corner, ending at (90, 60).
    float d = u * (2.0f * lt + 2.0f * ls + 4.0f * arc);

    auto onArc = [r] (float cx, float cy, float from, float along)
    {
        // Angles grow clockwise because y points down. With r = 0 the arcs have no length, and the
        // test avoids dividing by it.
        const float a = from + (r > 0.0f ? along / r : 0.0f);
        return juce::Point<float> (cx + r * std::cos (a), cy + r * std::sin (a));
    };
    const float pi = juce::MathConstants<float>::pi;

    if (d <= lt) return { left + r + d, top };
    d -= lt;
    if (d <= arc) return onArc (right - r, top + r, -0.5f * pi, d);
    d -= arc;
    if (d <= ls) return { right, top + r + d };
    d -= ls;
    if (d <= arc) return onArc (right - r, bottom - r, 0.0f, d);
    d -= arc;
    if (d <= lt) return { right - r - d, bottom };
    d -= lt;
    if (d <= arc) return onArc (left + r, bottom - r, 0.5f * pi, d);
    d -= arc;
    if (d <= ls) return { left, bottom - r - d };
    d -= ls;
    // The last arc takes whatever remains; jmin stops rounding error from carrying the point past
    // the starting position.
    return onArc (left + r, top + r, pi, juce::jmin (d, arc));
}
} // namespace main_page
