/*
 * Answers where a point falls and how far things move. The hit tests walk their regions in a fixed
 * order and give back the first match or -1, so the order of checks settles an overlap. The motion
 * helpers turn fractions into speeds, widths and points, and those with a bounded result clamp it
 * themselves.
 */
#include "ui/pages/texture/TerminalLayout.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace texture_layout
{
// Chosen by the row's index field, not its place in modulationRows. DRIFT (11) has no case of its
// own and is what default answers.
float rowValue (const ModulationRow& row, float manual, float rate, float depth, float res, float amount, float drift) noexcept
{
    switch (row.index)
    {
        case 5: return manual;
        case 7: return rate;
        case 6: return depth;
        case 12: return res;
        case 10: return amount;
        default: return drift;
    }
}

int elementAt (const Registry& elements, juce::Point<int> p) noexcept
{
    for (int i = 0; i < numElements; ++i)
    {
        const auto& e = elements[(size_t) i];
        if (e.parameterId == nullptr)
            continue;
        // Moving x left by 8 needs 16 more width to gain 8 on the right too: 100..150 becomes
        // 92..158.
        const auto r = i == mixElement ? e.bounds.withX (e.bounds.getX() - 8).withWidth (e.bounds.getWidth() + 16) : e.bounds;
        if (r.contains (p))
            return i;
    }
    return -1;
}

int valueFieldAt (const Registry& fields, juce::Point<int> p) noexcept
{
    for (int i = 0; i < numElements; ++i)
        if (fields[(size_t) i].parameterId != nullptr && fields[(size_t) i].bounds.contains (p))
            return i;
    return -1;
}

int reelAt (juce::Point<int> p) noexcept
{
    const auto within = [p] (int cx)
    {
        const int dx = p.x - cx, dy = p.y - 290;
        // Squared distance against 60 squared, so no root is needed. A point exactly 60 px away
        // misses.
        return dx * dx + dy * dy < 3600;
    };
    if (within (99))
        return leftReel;
    if (within (255))
        return rightReel;
    if (p.x >= 149 && p.x <= 216 && p.y >= 184 && p.y <= 221)
        return headStack;
    return noReel;
}

const char* reelParameterId (int reel) noexcept
{
    switch (reel)
    {
        case leftReel: return ParamID::texFlangRate;
        case rightReel: return ParamID::texBloomShimmer;
        case headStack: return ParamID::texFlangManual;
        default: return nullptr;
    }
}

float reelSpeed (int reel, float rateN) noexcept
{
    const float left = 2.0f * rateN + 0.25f;
    // At a rateN of 1 the left reel turns at 2.25 and the right at about 3.26.
    return reel == rightReel ? 1.45f * left : left;
}

int litHead (float manualN) noexcept
{
    // A fraction of 0.5 gives floor (1.5) = 1. At 1.0 the floor is 3, which the limit brings back
    // to head 2.
    return juce::jlimit (0, 2, (int) std::floor (3.0f * manualN));
}

float traceAmplitude (int trace, float driftN) noexcept
{
    return 1.2f * (float) (trace % 3) + 6.0f * driftN + 2.5f;
}

float recOutlineWidth (float progress) noexcept
{
    return juce::jlimit (0.0f, 1.0f, 1.0f - progress) * 94.0f;
}

float barPercentFromX (juce::Rectangle<int> bar, int x) noexcept
{
    if (bar.getWidth() <= 1)
        return 0.0f;
    // The left edge gives 0, but 100 needs x at or past the right edge: the last pixel of a 238 px
    // bar gives about 99.6.
    return juce::jlimit (0.0f, 1.0f, (float) (x - bar.getX()) / (float) bar.getWidth()) * 100.0f;
}

std::vector<juce::Point<float>> tapePath (float wobble, float offset)
{
    const juce::Point<float> corners[] { { 99.0f, 240.0f }, { 147.0f, 218.0f + wobble }, { 207.0f, 218.0f + wobble }, { 255.0f, 240.0f } };
    std::vector<juce::Point<float>> points;
    points.reserve (32);
    for (int s = 0; s < 3; ++s)
    {
        const auto a = corners[s], b = corners[s + 1];
        // Steps stay under 8 px, and the added 1 keeps n from being 0 in the division below. With
        // no wobble the legs give 8, 9 and 8 points, 25 in all, within the reserved 32.
        const int n = 1 + (int) std::floor (a.getDistanceFrom (b) / 8.0f);
        for (int i = 0; i <= n; ++i)
        {
            const float f = (float) i / (float) n;
            points.push_back ({ a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f + offset });
        }
    }
    return points;
}
} // namespace texture_layout
