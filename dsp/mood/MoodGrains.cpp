#include "dsp/mood/MoodGrains.h"

#include "dsp/common/NoteDivisionTable.h"

#include <algorithm>
#include <cmath>

namespace
{
int nearestInt (double x) noexcept { return (int) std::lround (x); }

// The raised cosine 0.5 - 0.5 cos (2 pi p) over p = 0..1, read with linear interpolation: eight
// grains each need it every sample.
struct WindowTable
{
    static constexpr int size = 2048;
    std::array<float, size + 2> values {};

    WindowTable()
    {
        for (int i = 0; i < size + 2; ++i)
            values[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * 3.14159265358979 * i / size));
    }
};

const WindowTable windowTable;
} // namespace

float MoodGrains::window (float phase) noexcept
{
    const float p = std::clamp (phase, 0.0f, 1.0f) * (float) WindowTable::size;
    const int i = (int) p;
    const float f = p - (float) i;
    const float a = windowTable.values[(size_t) i];
    return a + (windowTable.values[(size_t) i + 1] - a) * f;
}

void MoodGrains::prepare (double sampleRate) noexcept
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    inverseRate = 1.0 / sr;
    grains = {};
    countdown = 0;
    nextSlot = 0;
    scanPhase = 0.0;
    noise = 54321u;
    norm = 1.0f;
    lastRate = 1.0;
}

void MoodGrains::fitGrain (int requestedLength, double pitchRatio, double rawRate, int& length, double& rate) noexcept
{
    length = requestedLength;
    rate = std::clamp (rawRate, 0.1, spanBudget / std::max (requestedLength, 64));
    // The bound only trims the random detune where the grain fits; below the grain's own pitch it
    // would detune it, so the grain gets shorter instead.
    if (rate < pitchRatio * 0.999 && rate < rawRate)
    {
        rate = std::max (rawRate, 0.1);
        length = std::clamp ((int) (spanBudget / rate), 64, requestedLength);
    }
}

void MoodGrains::spawn (const CaptureRing& ring, const Settings& s, float m) noexcept
{
    const double ms = s.clockSync ? noteDivisionToMs (std::clamp (nearestInt (s.clock * 13.0f), 0, 13), s.bpm)
                                  : std::pow (0.01, (double) s.clock) * 2000.0;
    countdown = std::max (1, (int) (ms * 0.001 * sr));

    int slot = -1;
    for (int k = 0; k < numGrains; ++k)
    {
        const int i = (nextSlot + k) % numGrains;
        if (! grains[(size_t) i].active)
        {
            slot = i;
            break;
        }
    }
    if (slot < 0)
        return;

    const int requested = std::clamp ((int) (std::pow (160.0, (double) s.length) * 5.0 * 0.001 * sr), 64, maxLength);
    const double ratio = std::exp2 (nearestInt (m * 12.0f) / 12.0);
    const double scan = 0.5 * std::sin (2.0 * 3.14159265358979 * scanPhase) + 0.5;

    const float r1 = nextNoise(), r2 = nextNoise(), r3 = nextNoise();
    const double rawRate = std::abs (ratio + std::abs (m) * (r1 - 0.5) * 0.05);

    auto& g = grains[(size_t) slot];
    fitGrain (requested, ratio, rawRate, g.length, g.rate);
    g.inverseLength = 1.0f / (float) g.length;
    lastRate = g.rate;
    g.position = 0.0;
    g.reverse = (1.0f - s.direction) > r2;
    const float pan = (2.0f * r3 - 1.0f) * s.spread;
    const float q = (pan + 1.0f) * 0.5f;
    g.gainL = std::sqrt (std::max (0.0f, 1.0f - q)) * 1.41421356f;
    g.gainR = std::sqrt (std::max (0.0f, q)) * 1.41421356f;

    const int span = (int) (g.length * g.rate + 512.0);
    const int back = std::min (std::max ((int) (0.5 * sr), span + 512), maxLength);
    g.start = ((int) (std::max (1, back - span) * scan) + ring.getWriteIndex() - back + CaptureRing::size) % CaptureRing::size;
    g.active = true;
    // Read position = (reverse ? length - position : position) x rate + start, wrapped into the ring.
    g.read = g.start + (g.reverse ? g.length * g.rate : 0.0);
    if (g.read >= CaptureRing::size)
        g.read -= CaptureRing::size;
    g.step = g.reverse ? -g.rate : g.rate;
    nextSlot = (slot + 1) % numGrains;
}

void MoodGrains::process (const CaptureRing& ring, const Settings& s, float& wetL, float& wetR) noexcept
{
    const float m = s.modify * 2.0f - 1.0f;
    scanPhase += (std::abs (m) * 0.5 + 0.05) * inverseRate;
    if (scanPhase >= 1.0)
        scanPhase -= 1.0;

    if (--countdown <= 0)
        spawn (ring, s, m);

    const int w = ring.getWriteIndex();
    const float shape = s.shape;
    const float rise = 0.5f / shape, fall = 0.5f / (1.0f - shape);
    float sumL = 0.0f, sumR = 0.0f;
    int n = 0;
    for (auto& g : grains)
    {
        if (! g.active)
            continue;
        ++n;
        const float x = (float) g.position * g.inverseLength;
        const float win = window (x < shape ? x * rise : (x - shape) * fall + 0.5f);

        const double read = g.read;
        g.read += g.step;
        if (g.read >= CaptureRing::size)
            g.read -= CaptureRing::size;
        else if (g.read < 0.0)
            g.read += CaptureRing::size;

        int d = std::abs ((int) read - w);
        d = std::min (d, CaptureRing::size - d);
        const float fade = d <= 511 ? (float) (d * d) / (512.0f * 512.0f) : 1.0f;

        float l, r;
        ring.readInRange (read, l, r);
        const float gain = win * fade;
        sumL += l * gain * g.gainL;
        sumR += r * gain * g.gainR;

        g.position += 1.0;
        if (g.position >= g.length)
            g.active = false;
    }

    const float target = n <= 1 ? 1.0f : 1.0f / std::sqrt ((float) n);
    norm += (target - norm) * 0.002f;
    wetL = sumL * norm;
    wetR = sumR * norm;
}

int MoodGrains::activeCount() const noexcept
{
    return (int) std::count_if (grains.begin(), grains.end(), [] (const Grain& g) { return g.active; });
}
