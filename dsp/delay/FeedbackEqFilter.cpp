/*
 * Runs the wet EQ sample by sample and moves its coefficients from one setting to the next.
 * setBands turns each band into per-stage targets and arms that band's countdown. processSample
 * counts down, blends now between from and target and calls derive, since the filter loop reads
 * only the derived factors. settle ends a glide and marks the stages that can be skipped, and
 * updateIdle condenses this into the flag that lets a flat EQ return early.
 */
#include "dsp/delay/FeedbackEqFilter.h"

#include "dsp/common/SCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
// Exact comparison is enough because settle copies the target instead of relying on a blend to
// reach it.
bool passesThrough (const float m0, const float m1, const float m2) noexcept
{
    return m0 == 1.0f && m1 == 0.0f && m2 == 0.0f;
}
} // namespace

void FeedbackEqFilter::derive (Stage& s) noexcept
{
    // The trapezoidal state-variable filter: v3 = x - ic2, band-pass v1 = a1 ic1 + a2 v3, low-pass
    // v2 = ic2 + a2 ic1 + a3 v3, output m0 x + m1 v1 + m2 v2, new states 2 v1 - ic1 and 2 v2 - ic2.
    const auto& c = s.now;
    // With v3 replaced by x - ic2, v1 = a2 x + a1 ic1 - a2 ic2 and v2 = a3 x + a2 ic1 + (1 - a3)
    // ic2; the nine factors collect these terms. For g = k = 1, a1, a2 and a3 are all 1/3, so
    // first1 is -1/3 and second2 is 1/3.
    const float a1 = 1.0f / (1.0f + c.g * (c.g + c.k)), a2 = c.g * a1, a3 = c.g * a2;
    s.out0 = Float4::fill (c.m0 + c.m1 * a2 + c.m2 * a3);
    s.out1 = Float4::fill (c.m1 * a1 + c.m2 * a2);
    s.out2 = Float4::fill (c.m2 * (1.0f - a3) - c.m1 * a2);
    s.first0 = Float4::fill (2.0f * a2);
    s.first1 = Float4::fill (2.0f * a1 - 1.0f);
    s.first2 = Float4::fill (-2.0f * a2);
    s.second0 = Float4::fill (2.0f * a3);
    s.second1 = Float4::fill (2.0f * a2);
    s.second2 = Float4::fill (1.0f - 2.0f * a3);
}

void FeedbackEqFilter::settle (Band& band) noexcept
{
    for (auto& s : band)
    {
        s.now = s.from = s.target;
        derive (s);
        s.passes = passesThrough (s.now.m0, s.now.m1, s.now.m2);
        // A stage that passes its input through ignores what it holds: it waits empty.
        if (s.passes)
            s.ic1 = s.ic2 = Float4::fill (0.0f);
    }
}

void FeedbackEqFilter::reset() noexcept
{
    // Coefficients and countdowns stay as they are; landAtOnce makes the next accepted setBands
    // overwrite them.
    for (auto& band : bands)
        for (auto& s : band)
            s.ic1 = s.ic2 = Float4::fill (0.0f);
    landAtOnce = true;
}

bool FeedbackEqFilter::isGliding() const noexcept
{
    return std::any_of (glideLeft.begin(), glideLeft.end(), [] (int n) { return n > 0; });
}

void FeedbackEqFilter::setBands (const FeedbackEqBandSet& values, double sampleRate) noexcept
{
    // Written as a negation so that a NaN rate is refused too; landAtOnce then stays set for the
    // next usable call.
    if (! (sampleRate >= 1000.0))
        return;
    glideLength = std::max (1, (int) (glideSeconds * sampleRate));
    for (size_t b = 0; b < bands.size(); ++b)
    {
        const auto svf = makeFeedbackEqSvf (values[b], (float) sampleRate);
        auto& band = bands[b];
        for (size_t i = 0; i < band.size(); ++i)
        {
            auto& s = band[i];
            // With svf.stages = 2, stages 0 and 1 sound and stages 2 and 3 head for pass-through.
            const bool sounds = svf.enabled && (int) i < svf.stages;
            // A stage leaving keeps its corner and only stops shaping; one arriving from rest takes
            // its corner at once, as nothing it holds is heard yet.
            const bool fromRest = s.passes && glideLeft[b] == 0;
            s.target = sounds ? Coefficients { svf.g, svf.k, svf.m0, svf.m1, svf.m2 }
                              : Coefficients { fromRest ? svf.g : s.now.g, fromRest ? svf.k : s.now.k, 1.0f, 0.0f, 0.0f };
            // For a resting stage that stays unused, now equals target after this, so a new corner
            // alone does not start a glide.
            if (fromRest)
            {
                s.now.g = s.target.g;
                s.now.k = s.target.k;
                derive (s);
            }
        }
        if (landAtOnce)
        {
            settle (band);
            glideLeft[b] = 0;
            continue;
        }
        bool moves = false;
        for (auto& s : band)
        {
            // A call in mid-glide starts from the values sounding now, so nothing jumps, and the
            // countdown gets its full length again.
            s.from = s.now;
            moves = moves || s.target.g != s.now.g || s.target.k != s.now.k || s.target.m0 != s.now.m0
                    || s.target.m1 != s.now.m1 || s.target.m2 != s.now.m2;
        }
        // In a moving band a stage stays skipped only if it passes at both ends; one on its way
        // out keeps running until settle marks it.
        glideLeft[b] = moves ? glideLength : 0;
        if (! moves)
            settle (band);
        else
            for (auto& s : band)
                s.passes = s.passes && passesThrough (s.target.m0, s.target.m1, s.target.m2);
    }
    landAtOnce = false;
    // Must follow the loop, as it reads the countdowns and passes flags set there.
    updateIdle();
}

void FeedbackEqFilter::updateIdle() noexcept
{
    // A glide alone must keep idle false, because processSample counts down only beyond its idle
    // exit.
    idle = ! isGliding();
    for (const auto& band : bands)
        for (const auto& s : band)
            idle = idle && s.passes;
}

void FeedbackEqFilter::processSample (float& left, float& right) noexcept
{
    // Flat and still (the usual case), every stage would pass the pair through.
    if (idle)
    {
        if (! (std::isfinite (left) && std::isfinite (right)))
            left = right = 0.0f;
        return;
    }
    Float4 x = Float4::set (left, right, 0.0f, 0.0f);

    for (size_t b = 0; b < bands.size(); ++b)
    {
        auto& band = bands[b];
        if (glideLeft[b] > 0)
        {
            // Counting down first means a glideLength of 4 blends at 1/4, 2/4 and 3/4, and the
            // fourth sample lands exactly on the target.
            if (--glideLeft[b] == 0)
            {
                settle (band);
                updateIdle();
            }
            else
            {
                const float w = sCurve (1.0f - (float) glideLeft[b] / (float) glideLength);
                const auto at = [w] (float from, float to) { return from + (to - from) * w; };
                for (auto& s : band)
                {
                    s.now = { at (s.from.g, s.target.g), at (s.from.k, s.target.k), at (s.from.m0, s.target.m0),
                              at (s.from.m1, s.target.m1), at (s.from.m2, s.target.m2) };
                    derive (s);
                }
            }
        }
        for (auto& s : band)
        {
            if (s.passes)
                continue;
            const Float4 y = s.out0 * x + (s.out1 * s.ic1 + s.out2 * s.ic2);
            const Float4 ic1 = s.first0 * x + (s.first1 * s.ic1 + s.first2 * s.ic2);
            // The new ic1 waits in a local because this line still needs the old one.
            s.ic2 = s.second0 * x + (s.second1 * s.ic1 + s.second2 * s.ic2);
            s.ic1 = ic1;
            x = y;
        }
    }

    float l = x.lane<0>(), r = x.lane<1>();
    if (! (std::isfinite (l) && std::isfinite (r)))
    {
        // A bad value runs down the whole cascade, so every stage is emptied, and both channels
        // fall silent even if only one was bad.
        for (auto& band : bands)
            for (auto& s : band)
                s.ic1 = s.ic2 = Float4::fill (0.0f);
        l = r = 0.0f;
    }
    left = l;
    right = r;
}
