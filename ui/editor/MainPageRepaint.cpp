/*
 * Turns the moving parts of the main page into whole-pixel rectangles to repaint. addSkyAreas
 * collects the sky's areas into one list for a clock value and a tick count, which picks the
 * drifting light and the band slices whose turn it is. Cards are measured apart, and dropCovered
 * then thins a combined list whose covering areas must stand first. Nothing is kept between calls,
 * so the tick count has to advance steadily for the turns to come round.
 */
#include "ui/editor/MainPageRepaint.h"

#include "ui/editor/NightSky.h"
#include "ui/editor/PageNavigation.h"

#include <algorithm>

namespace main_page_repaint
{
juce::Rectangle<int> starArea (const BackdropStar& s)
{
    // A size of 2 at x = 10 gives r = 3 and a span from 6 to 15: one pixel more to the right than
    // to the left.
    const float r = juce::jmax (s.size, 0.5f) + 1.0f;
    return juce::Rectangle<float> (s.x - r - 1.0f, s.y - r - 1.0f, 2.0f * r + 3.0f, 2.0f * r + 3.0f).getSmallestIntegerContainer();
}

juce::Rectangle<int> shootingStarArea (const ShootingStar& s)
{
    if (! s.active)
        return {};
    // The trail reaches three steps back; the step before adds one more.
    const auto head = juce::Rectangle<float> (s.x - 16.0f, s.y - 16.0f, 32.0f, 32.0f);
    // Four steps back is the trail's end as it stood a tick ago, so the old trail is wiped as
    // well.
    const auto tail = juce::Rectangle<float> (s.x - 4.0f * s.vx, s.y - 4.0f * s.vy, 0.0f, 0.0f).expanded (s.size + 2.0f);
    const auto before = head.translated (-s.vx, -s.vy);
    return head.getUnion (tail).getUnion (before).getSmallestIntegerContainer();
}

juce::Rectangle<int> driftingLightArea (int index, float t)
{
    const auto light = night_sky::driftingLight (index, t);
    const float r = 20.0f * light.pulse + 30.0f + 2.0f;
    return juce::Rectangle<float> (light.cx - r, light.cy - r, 2.0f * r, 2.0f * r).getSmallestIntegerContainer();
}

bool driftingLightDue (int index, int tickCount)
{
    // The second modulo keeps the turn positive for a negative count: -1 gives -1, then 2, so
    // light 2 is due.
    return ((tickCount % driftingLightTurns) + driftingLightTurns) % driftingLightTurns == index % driftingLightTurns;
}

juce::Rectangle<int> orbitingLightArea (int index, float t)
{
    juce::Rectangle<float> area;
    for (const float clock : { t, t - 0.05f })
    {
        const float a = night_sky::orbitAngle (index, clock);
        for (int l = 0; l <= 8; ++l)
        {
            const auto p = night_sky::orbitPoint (index, a - 0.04f * (float) l);
            const auto dot = juce::Rectangle<float> (p.x, p.y, 0.0f, 0.0f).expanded (l == 0 ? 6.0f : 2.0f);
            // The first dot replaces the empty rectangle, since a union with it would stretch the
            // area to the origin.
            area = area.isEmpty() ? dot : area.getUnion (dot);
        }
    }
    return area.getSmallestIntegerContainer();
}

std::array<juce::Rectangle<int>, 2> bandSlicesAt (int tickCount)
{
    const int slice = ((tickCount % bandSlices) + bandSlices) % bandSlices;
    auto cut = [slice] (juce::Rectangle<int> band)
    {
        // Multiplying before dividing makes neighbouring slices share an edge: a width of 100 is
        // cut at 0, 12, 25, 37 and so on up to 100, with no column left out.
        const int x0 = band.getWidth() * slice / bandSlices, x1 = band.getWidth() * (slice + 1) / bandSlices;
        return band.withX (band.getX() + x0).withWidth (x1 - x0);
    };
    return { cut (night_sky::horizonBandArea), cut (night_sky::groundWaveArea) };
}

juce::Rectangle<int> cardArea (juce::Rectangle<int> drawRect, float animClock, float hover, float tilt)
{
    const auto corners = page_navigation::projectCardCorners (drawRect, animClock, hover, tilt);
    return juce::Rectangle<float>::findAreaContainingPoints (corners.data(), (int) corners.size()).expanded (30.0f).getSmallestIntegerContainer();
}

juce::Rectangle<int> cardMoverArea (const main_page::CardProjection& face, bool slabRedrawn, bool cometShows, juce::Rectangle<int> wholeArea)
{
    if (slabRedrawn)
        return wholeArea;
    const auto box = juce::Rectangle<float> (face.minX, face.minY, face.faceW, face.faceH).getSmallestIntegerContainer().expanded (1);
    // With the comet the box reaches 10 pixels past the face: the one above plus cometReach.
    return cometShows ? box.expanded (cometReach) : box;
}

void addSkyAreas (const BackdropAnimation& sky, float t, int tickCount, std::vector<juce::Rectangle<int>>& out)
{
    for (const auto& star : sky.stars)
        out.push_back (starArea (star));
    for (const auto& s : sky.shootingStars)
        if (s.active)
            out.push_back (shootingStarArea (s));
    for (int i = 0; i < 3; ++i)
    {
        if (driftingLightDue (i, tickCount))
            out.push_back (driftingLightArea (i, t));
        out.push_back (orbitingLightArea (i, t));
    }
    for (const auto& slice : bandSlicesAt (tickCount))
        out.push_back (slice);
}

void dropCovered (std::vector<juce::Rectangle<int>>& areas, size_t firstCovered)
{
    // Clamped so that an index past the end leaves an empty range to erase from.
    const auto covers = juce::jmin (firstCovered, areas.size());
    const auto coveredByOne = [&] (juce::Rectangle<int> area)
    {
        for (size_t c = 0; c < covers; ++c)
            if (areas[c].contains (area))
                return true;
        return false;
    };
    // Only entries from `covers` on are shifted, so the ones the test reads stay in place. Two
    // later areas are not compared with each other.
    areas.erase (std::remove_if (areas.begin() + (std::ptrdiff_t) covers, areas.end(), coveredByOne), areas.end());
}
} // namespace main_page_repaint
