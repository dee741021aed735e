#pragma once

// Small DSP pieces for the texture loops. Every random source is a hash of the position inside the
// loop, so anything built from them repeats exactly once per loop length.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace resgen
{
constexpr double loopSampleRate = 44100.0;
constexpr float twoPi = 6.28318530718f;

inline uint32_t hash32 (uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline uint32_t hash32 (uint32_t a, uint32_t seed) { return hash32 (a ^ hash32 (seed + 0x9e3779b9U)); }

// 0..1
inline float hashUnit (uint32_t a, uint32_t seed) { return (float) (hash32 (a, seed) >> 8) * (1.0f / 16777216.0f); }

// -1..1
inline float hashBipolar (uint32_t a, uint32_t seed) { return hashUnit (a, seed) * 2.0f - 1.0f; }

struct Stereo
{
    float l = 0.0f, r = 0.0f;

    Stereo& operator+= (Stereo o) { l += o.l; r += o.r; return *this; }
    Stereo operator+ (Stereo o) const { return { l + o.l, r + o.r }; }
    Stereo operator* (float g) const { return { l * g, r * g }; }
};

// A smooth random curve in -1..1 with `knots` control points per loop, wrapping at the loop end.
class LoopCurve
{
public:
    LoopCurve (int64_t loopLength, int knotsPerLoop, uint32_t seedIn)
        : length (loopLength), knots (knotsPerLoop < 1 ? 1 : knotsPerLoop), seed (seedIn) {}

    float at (int64_t n) const
    {
        const double u = (double) (n % length) * knots / (double) length;
        const auto k = (int) u;
        const auto t = (float) (u - k);
        const auto p0 = knot (k - 1), p1 = knot (k), p2 = knot (k + 1), p3 = knot (k + 2);
        // Catmull-Rom keeps the slope continuous across knots.
        return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t
                       + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
    }

    // 0..1
    float unit (int64_t n) const { return 0.5f + 0.5f * std::fmax (-1.0f, std::fmin (1.0f, at (n))); }

private:
    float knot (int k) const { return hashBipolar ((uint32_t) ((k % knots + knots) % knots), seed); }

    int64_t length;
    int knots;
    uint32_t seed;
};

// Sine whose frequency is rounded to a whole number of cycles per loop.
class LoopSine
{
public:
    LoopSine (int64_t loopLength, double hz, float phaseOffset = 0.0f)
        : length (loopLength), offset (phaseOffset)
    {
        cycles = (int64_t) std::llround (hz * (double) loopLength / loopSampleRate);
        if (cycles < 1)
            cycles = 1;
    }

    float at (int64_t n) const
    {
        const auto phase = (double) ((cycles * (n % length)) % length) / (double) length;
        return std::sin (twoPi * (float) phase + offset);
    }

private:
    int64_t length, cycles = 1;
    float offset;
};

class OnePole
{
public:
    void setCutoff (float hz) { coeff = 1.0f - std::exp (-twoPi * hz / (float) loopSampleRate); }
    float lowpass (float x) { state += coeff * (x - state); return state; }
    float highpass (float x) { return x - lowpass (x); }

private:
    float coeff = 1.0f, state = 0.0f;
};

// Topology-preserving state-variable filter; the coefficients cost a tan(), so callers that sweep
// it update them every few samples.
class Svf
{
public:
    void set (float hz, float q)
    {
        const auto limited = std::fmin (std::fmax (hz, 10.0f), 0.45f * (float) loopSampleRate);
        g = std::tan (0.5f * twoPi * limited / (float) loopSampleRate);
        k = 1.0f / std::fmax (q, 0.05f);
        a1 = 1.0f / (1.0f + g * (g + k));
    }

    struct Out { float low, band, high; };

    Out process (float x)
    {
        const auto v3 = x - ic2;
        const auto v1 = a1 * (ic1 + g * v3);
        const auto v2 = ic2 + g * v1;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return { v2, v1, x - k * v1 - v2 };
    }

    float bandpass (float x) { return process (x).band * k; } // unity gain at the centre

private:
    float g = 0.1f, k = 1.0f, a1 = 1.0f, ic1 = 0.0f, ic2 = 0.0f;
};

// Paul Kellet's economy pink filter, without the sub-sonic rumble below 30 Hz.
class PinkFilter
{
public:
    PinkFilter() { subsonic.setCutoff (30.0f); }

    float process (float white)
    {
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        return subsonic.highpass ((b0 + b1 + b2 + white * 0.1848f) * 0.25f);
    }

private:
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    OnePole subsonic;
};

// Leaky integrator of white noise with the sub-sonic part taken out: the rumble under wind,
// caverns and thunder.
class BrownFilter
{
public:
    BrownFilter()
    {
        subsonic[0].setCutoff (38.0f);
        subsonic[1].setCutoff (38.0f);
    }

    float process (float white)
    {
        state = state * 0.995f + white * 0.08f;
        return subsonic[1].highpass (subsonic[0].highpass (state));
    }

private:
    float state = 0.0f;
    OnePole subsonic[2];
};

class DelayLine
{
public:
    explicit DelayLine (int maxLength = 1) : buffer ((size_t) maxLength + 1, 0.0f) {}

    void push (float x)
    {
        buffer[(size_t) write] = x;
        write = (write + 1) % (int) buffer.size();
    }

    // Delay in samples (at least 1), linear interpolation.
    float read (float delay) const
    {
        const auto size = (int) buffer.size();
        auto pos = (float) write - delay;
        while (pos < 0.0f)
            pos += (float) size;
        const auto i = (int) pos;
        const auto frac = pos - (float) i;
        const auto a = buffer[(size_t) (i % size)], b = buffer[(size_t) ((i + 1) % size)];
        return a + (b - a) * frac;
    }

    float readInt (int delay) const
    {
        const auto size = (int) buffer.size();
        return buffer[(size_t) ((write - delay + size * 4) % size)];
    }

private:
    std::vector<float> buffer;
    int write = 0;
};

// Eight-line feedback delay network with damping: the space around caverns, thunder and rain. The
// input loses its lows first, or the long low decay would swamp everything else.
class SmallHall
{
public:
    SmallHall (float decaySeconds, float dampingHz, float sizeScale, float lowCutHz = 250.0f)
    {
        for (auto& f : lowCut)
            f.setCutoff (lowCutHz);
        static constexpr std::array<int, 8> baseLengths { 1117, 1361, 1559, 1823, 2053, 2311, 2557, 2797 };
        for (size_t i = 0; i < lines.size(); ++i)
        {
            lengths[i] = (int) ((float) baseLengths[i] * sizeScale);
            lines[i] = DelayLine (lengths[i] + 2);
            // -60 dB after decaySeconds.
            gains[i] = std::pow (10.0f, -3.0f * (float) lengths[i] / (decaySeconds * (float) loopSampleRate));
            damping[i].setCutoff (dampingHz);
        }
    }

    Stereo process (Stereo in)
    {
        in = { lowCut[0].highpass (in.l), lowCut[1].highpass (in.r) };
        std::array<float, 8> v {};
        for (size_t i = 0; i < 8; ++i)
            v[i] = damping[i].lowpass (lines[i].readInt (lengths[i])) * gains[i];

        // Fast Hadamard mix, scaled to stay energy preserving.
        for (size_t span = 1; span < 8; span *= 2)
            for (size_t i = 0; i < 8; i += span * 2)
                for (size_t j = i; j < i + span; ++j)
                {
                    const auto a = v[j], b = v[j + span];
                    v[j] = a + b;
                    v[j + span] = a - b;
                }
        constexpr float norm = 0.35355339f; // 1 / sqrt(8)

        for (size_t i = 0; i < 8; ++i)
            lines[i].push (v[i] * norm + ((i & 1) ? in.r : in.l));

        return { (v[0] + v[2] + v[4] + v[6]) * norm * 0.5f, (v[1] + v[3] + v[5] + v[7]) * norm * 0.5f };
    }

private:
    std::array<DelayLine, 8> lines;
    std::array<int, 8> lengths {};
    std::array<float, 8> gains {};
    std::array<OnePole, 8> damping;
    OnePole lowCut[2];
};

inline float softClip (float x) { return std::tanh (x); }

// Equal-power placement, pan -1 (left) .. 1 (right).
inline Stereo panned (float s, float pan)
{
    const auto angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    return { s * std::cos (angle), s * std::sin (angle) };
}
} // namespace resgen
