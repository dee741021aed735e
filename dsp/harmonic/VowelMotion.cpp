/*
 * Moves a point along a chosen figure, once per block. advance steps the phase, takes the offset
 * from figure, blends out the jump left by a change of mode, then rotates the offset and adds the
 * base position. The remembered point is the one before rotation, so spin does not enter into a
 * takeover.
 */
#include "dsp/harmonic/VowelMotion.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/SCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double takeoverSeconds = FadeTime::vowelTakeover;
} // namespace

void VowelMotion::figure (int mode, double p, double w, double h, double& x, double& y) noexcept
{
    x = y = 0.0;
    switch (mode)
    {
        case circle:      x = std::cos (p) * w; y = std::sin (p) * h; break;
        case sway:        x = std::sin (p) * w; break;
        case figureEight: x = std::sin (p) * w; y = std::sin (2.0 * p) * h; break;
        case wander:
            // The weights in each axis sum to 1, which keeps the point within w and h.
            x = (0.4 * std::sin (1.66 * p + 1.3) + 0.6 * std::sin (p)) * w;
            y = (0.6 * std::sin (0.82 * p + 0.7) + 0.4 * std::sin (1.34 * p + 2.1)) * h;
            break;
        default: break;
    }
}

VowelMotion::Position VowelMotion::advance (const Controls& c, int numSamples, double sampleRate) noexcept
{
    constexpr double twoPi = 6.283185307179586;
    if (c.reset)
        reset();

    const double seconds = sampleRate > 0.0 ? numSamples / sampleRate : 0.0;
    // Left unwrapped: wander uses fractional multiples of the phase, so taking off a whole turn
    // would make it jump. Rate 0 gives 0.03 turns a second, rate 1 gives 0.8.
    motionPhase += (c.rate * c.rate * 0.77 + 0.03) * twoPi * seconds;

    const double p = motionPhase;
    const double w = c.width * 0.5, h = c.height * 0.5;
    double x = 0.0, y = 0.0;
    figure (c.mode, p, w, h, x, y);
    if (c.mode != mode)
    {
        // From wherever the point stood, also partway through an earlier takeover; the first block
        // after construction starts on its figure.
        carryX = mode < 0 ? 0.0 : shownX - x;
        carryY = mode < 0 ? 0.0 : shownY - y;
        change = mode < 0 ? 1.0 : 0.0;
        mode = c.mode;
    }
    if (change < 1.0)
    {
        const double t = sCurve (change);
        x += carryX * (1.0 - t);
        y += carryY * (1.0 - t);
        // Advanced after use, so a takeover's first block blends with change at 0.
        change = std::min (1.0, change + seconds / takeoverSeconds);
    }
    shownX = x;
    shownY = y;

    spinPhase += seconds * c.spin * 0.22 * twoPi;
    const double theta = spinPhase + c.angleDegrees * 0.017453292;

    Position out;
    out.rotation = (float) theta;
    // Rotating before the base position is added turns the figure about that position. The clamp
    // affects the output alone, not shownX and shownY.
    out.x = (float) std::clamp (std::cos (theta) * x - std::sin (theta) * y + c.vowelPosition, 0.0, 1.0);
    out.y = (float) std::clamp (std::cos (theta) * y + std::sin (theta) * x + c.vowelDepth, 0.0, 1.0);
    out.cycle = (float) (std::fmod (motionPhase, twoPi) / twoPi);
    return out;
}
