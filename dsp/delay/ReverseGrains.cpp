/*
 * Reads the delay line backwards through two grains that take turns. process steps a and then b
 * for each output sample, and each looks at the other to decide when to restart. After a reset a
 * starts first, and b, finding it active, waits for its midpoint.
 */
#include "dsp/delay/ReverseGrains.h"

#include <algorithm>
#include <cmath>

int ReverseGrains::grainLength (float sampleRate, float timeMs, int bufferLength) noexcept
{
    // The cap keeps the conversion to int within range.
    const float samples = std::min (sampleRate * timeMs / 1000.0f, 1.0e9f);
    const int wanted = std::max ((int) samples, 1024);
    return std::max (1, std::min (wanted, bufferLength / 2));
}

void ReverseGrains::step (Grain& grain, const Grain& other, const float* left, const float* right,
                          int bufferLength, int writeIndex, int length, float speed, float& outL,
                          float& outR) noexcept
{
    if (! grain.active && ((other.active && other.position >= (float) other.length * 0.5f) || ! other.active))
    {
        grain.active = true;
        // Adding bufferLength keeps the remainder non-negative when the stretch wraps: writeIndex
        // 100, length 1024 and bufferLength 96000 start at 95076.
        grain.start = (writeIndex - length + bufferLength) % bufferLength;
        grain.length = length;
        grain.position = 0.0f;
    }

    if (! grain.active)
        return;

    const float last = (float) (grain.length - 1);
    // Position 0 reads the newest sample of the stretch, and growing positions move towards start.
    const float r = std::clamp (last - grain.position, 0.0f, last);
    const int whole = (int) r;
    const float frac = r - (float) whole;
    int index = grain.start + whole;
    if (index >= bufferLength)
        index -= bufferLength;
    const int next = index + 1 < bufferLength ? index + 1 : 0;

    // The window is 0 at position 0 and 1 at the midpoint, so two grains half a length apart sum
    // to 1.
    const float window = 0.5f * (1.0f - std::cos (6.28318530717959f * grain.position / (float) grain.length));
    outL += (left[index] + (left[next] - left[index]) * frac) * window;
    outR += (right[index] + (right[next] - right[index]) * frac) * window;

    grain.position += speed;
    if (grain.position >= (float) grain.length)
        grain.active = false;
}

void ReverseGrains::process (const float* left, const float* right, int bufferLength, int writeIndex, int length,
                             float speed, float& outL, float& outR) noexcept
{
    outL = outR = 0.0f;
    step (a, b, left, right, bufferLength, writeIndex, length, speed, outL, outR);
    step (b, a, left, right, bufferLength, writeIndex, length, speed, outL, outR);
}
