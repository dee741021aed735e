/*
 * Records stereo input into a loop, plays it back with short random grains on top, and ages the
 * result like worn tape. process runs once per sample: it steps the state from off through armed
 * and recording to frozen, reads the capture at playPos, then passes the pair through rainDrops
 * and ageLoFi. prepare has to run first, since it sizes the capture and delay buffers.
 * updateOverview reads the same capture and state to keep a peak picture of the loop in published.
 */
#include "dsp/diffusion/FreezeField.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace
{
using maths::pi;
constexpr float wowRates[] { 0.033f, 0.057f, 0.041f, 0.071f };
constexpr float dropRates[] { 2.0f, 3.0f, 1.5f };

// Keeps a phase in 0..1 for steps that are not negative. The floor also handles a step above one
// cycle: 2.25 becomes 0.25.
inline void advancePhase (double& phase, double step) noexcept
{
    phase += step;
    if (phase >= 1.0)
        phase -= std::floor (phase);
}
} // namespace

void FreezeField::prepare (double newSampleRate)
{
    sampleRate = (float) std::max (1.0, newSampleRate);
    const auto captureSize = (size_t) std::max (1024, (int) (newSampleRate * 30.0));
    // ageLoFi reads about 12 ms behind its write position, with a swing of under 2 ms for lofi in
    // 0..1, so 40 ms leaves room.
    const auto loFiSize = (size_t) std::max (256, (int) (newSampleRate * 0.04));
    captureL.assign (captureSize, 0.0f);
    captureR.assign (captureSize, 0.0f);
    loFiL.assign (loFiSize, 0.0f);
    loFiR.assign (loFiSize, 0.0f);
    // assign has just zeroed both captures, so reset has nothing left to clear in them.
    dirtyExtent = 0;
    freezeLength = std::max (1024, (int) (newSampleRate * 2.0));
    reset();
}

void FreezeField::reset()
{
    std::fill (captureL.begin(), captureL.begin() + dirtyExtent, 0.0f);
    std::fill (captureR.begin(), captureR.begin() + dirtyExtent, 0.0f);
    dirtyExtent = 0;
    std::fill (loFiL.begin(), loFiL.end(), 0.0f);
    std::fill (loFiR.begin(), loFiR.end(), 0.0f);
    freezeState = off;
    recordCount = 0;
    playPos = 0.0f;
    for (auto& d : drops)
        d.active = false;
    rainCountdown = 0;
    loFiWrite = 0;
    wowPhase.fill (0.0);
    flutterPhase = flutterPhase2 = holdPhase = 0.0;
    heldL = heldR = lowPassL = lowPassR = highPassL = highPassR = 0.0f;

    published = {};
    published.lengthSeconds = (float) freezeLength / sampleRate;
    // No earlier state: the next updateOverview starts from blank bins.
    previousState = -1;
    lastEnd = lastLength = 0;
}

int FreezeField::lengthFor (int samplesPerBar, int lengthIndex) const noexcept
{
    // Each index step doubles the length: a bar of 96000 samples at index 2 gives 384000. The
    // 64-bit shift keeps a long bar from overflowing before the clamp.
    const int64_t wanted = (int64_t) std::max (0, samplesPerBar) << std::clamp (lengthIndex, 0, 3);
    // The inner max keeps the upper bound from falling below the lower one when the capture is
    // empty; process then cuts the length to the real buffer size.
    return (int) std::clamp<int64_t> (wanted, 1024, std::max<int64_t> (1024, (int64_t) captureL.size()));
}

// Unlike reset, this leaves the delay, filters and phases running. If freeze is still on, the next
// process call arms a new recording.
void FreezeField::clear() noexcept
{
    freezeState = off;
    recordCount = 0;
    playPos = 0.0f;
    // Only what was ever written can be non-zero.
    std::fill (captureL.begin(), captureL.begin() + dirtyExtent, 0.0f);
    std::fill (captureR.begin(), captureR.begin() + dirtyExtent, 0.0f);
    dirtyExtent = 0;
    for (auto& d : drops)
        d.active = false;
}

// Linear interpolation for a position from 0 to below freezeLength. The last sample blends into
// sample 0, so the loop has no gap: with length 1024, position 1023.25 takes three quarters of
// sample 1023 and one quarter of sample 0.
float FreezeField::readCapture (const std::vector<float>& v, float position) const noexcept
{
    const int i = std::clamp ((int) position, 0, freezeLength - 1);
    const int j = i + 1 < freezeLength ? i + 1 : 0;
    const float frac = position - (float) i;
    return v[(size_t) i] + (v[(size_t) j] - v[(size_t) i]) * frac;
}

void FreezeField::finishRecording() noexcept
{
    freezeState = frozen;
    playPos = 0.0f;
    // 4 ms is 192 samples at 48 kHz. The cap of an eighth of the loop keeps the two fades from
    // overlapping.
    const int count = std::clamp ((int) (sampleRate * 0.004f), 1, std::max (1, freezeLength / 8));
    for (int i = 0; i < count; ++i)
    {
        // A raised cosine from 0 at i = 0 through 0.5 at the middle. Both loop ends reach zero, so
        // the seam does not click. It is written into the capture itself, so it must run just once
        // per recording.
        const float w = 0.5f - 0.5f * std::cos (pi * (float) i / (float) count);
        captureL[(size_t) i] *= w;
        captureR[(size_t) i] *= w;
        captureL[(size_t) (freezeLength - 1 - i)] *= w;
        captureR[(size_t) (freezeLength - 1 - i)] *= w;
    }
    for (auto& d : drops)
        d.active = false;
}

void FreezeField::process (float inL, float inR, bool freezeOn, int length, float frozenLevel, float rain,
                           float lofi, float& fieldL, float& fieldR) noexcept
{
    fieldL = fieldR = 0.0f;
    freezeLength = std::min (length, (int) captureL.size());
    if (freezeLength < 2)
        return;

    if (! freezeOn)
        freezeState = off;
    else
    {
        if (freezeState == off)
        {
            freezeState = armed;
            recordCount = 0;
        }
        // Waiting for signal keeps leading silence out of the loop. The sample that triggers is
        // itself recorded, because the next block runs in the same call.
        if (freezeState == armed && std::abs (inL) + std::abs (inR) > 0.004f)
        {
            freezeState = recording;
            recordCount = 0;
        }
        if (freezeState == recording)
        {
            // The length may shrink during a recording; a count already past the new end writes
            // nothing and finishes at once.
            if (recordCount < freezeLength)
            {
                captureL[(size_t) recordCount] = inL;
                captureR[(size_t) recordCount] = inR;
                dirtyExtent = std::max (dirtyExtent, recordCount + 1);
            }
            if (++recordCount >= freezeLength)
                finishRecording();
        }
    }

    // After freeze is released, the old capture keeps playing while frozenLevel is above this
    // threshold. The level only gates here; it is not applied as a gain.
    if (freezeState != frozen && frozenLevel <= 0.0015f)
        return;

    // A shorter length can leave playPos far outside the loop: 5000 with length 2048 becomes 904.
    if (playPos >= (float) freezeLength)
        playPos = std::fmod (playPos, (float) freezeLength);
    fieldL = readCapture (captureL, playPos);
    fieldR = readCapture (captureR, playPos);
    playPos += 1.0f;
    if (playPos >= (float) freezeLength)
        playPos -= (float) freezeLength;

    if (rain > 0.0009f)
        rainDrops (fieldL, fieldR, rain);
    ageLoFi (fieldL, fieldR, lofi);
}

void FreezeField::rainDrops (float& fieldL, float& fieldR, float rain) noexcept
{
    if (--rainCountdown <= 0)
    {
        // More rain means shorter gaps. At rain 1 and 48 kHz, a draw of 0.5 gives 1 / 23.5 s, or
        // 2042 samples.
        rainCountdown = std::max (1, (int) ((random.nextFloat() * 1.2f + 0.4f) * sampleRate / (rain * 22.0f + 1.5f)));
        // The first free slot takes the new drop; if none is free, this drop is skipped until the
        // next countdown ends.
        for (auto& d : drops)
        {
            if (d.active)
                continue;
            d.rate = dropRates[random.nextInt (3)];
            d.length = std::max (8, (int) ((random.nextFloat() * 45.0f + 25.0f) * 0.001f * sampleRate));
            // An angle within a quarter turn gives equal-power panning, as the squares of the two
            // gains sum to 1.
            const float angle = random.nextFloat() * pi * 0.5f;
            d.panCos = std::cos (angle);
            d.panSin = std::sin (angle);
            // A drop covers length * rate samples, so the start is drawn early enough for it to
            // end before the loop seam.
            d.position = random.nextFloat() * (float) std::max (1, freezeLength - (int) ((float) d.length * d.rate) - 2);
            d.progress = 0;
            d.active = true;
            ++eventCount;
            break;
        }
    }

    for (auto& d : drops)
    {
        if (! d.active)
            continue;
        const float t = (float) d.progress / (float) d.length;
        // Rises to 1 over the first tenth, then falls in a line to 0: t = 0.55 gives 0.5.
        const float env = t < 0.1f ? t * 10.0f : 1.0f - (t - 0.1f) / 0.9f;
        const float position = std::fmod (d.position, (float) freezeLength);
        const float s = (readCapture (captureL, position) + readCapture (captureR, position)) * 0.5f * env;
        d.position += d.rate;
        if (++d.progress >= d.length)
            d.active = false;
        fieldL += 1.1f * s * d.panCos;
        fieldR += 1.1f * s * d.panSin;
    }
}

void FreezeField::ageLoFi (float& l, float& r, float lofi) noexcept
{
    const float sr = sampleRate;
    for (int k = 0; k < 4; ++k)
        advancePhase (wowPhase[(size_t) k], wowRates[k] / sr);
    const float a1 = 1.0f + 0.4f * lofi * sin2Pi ((float) wowPhase[0]);
    const float a2 = 1.0f + 0.12f * lofi * sin2Pi ((float) wowPhase[1]);
    // Not scaled by lofi here, but both uses below multiply it by lofi, so it has no effect at 0.
    const float a3 = 1.0f + 0.1f * sin2Pi ((float) wowPhase[2]);
    const float a4 = 1.0f + 0.2f * lofi * sin2Pi ((float) wowPhase[3]);

    // Wow and flutter: a short modulated delay.
    const int size = (int) loFiL.size();
    loFiL[(size_t) loFiWrite] = l;
    loFiR[(size_t) loFiWrite] = r;
    advancePhase (flutterPhase, 0.5 / sr);
    advancePhase (flutterPhase2, 4.0 * a4 / sr);
    const float flutter = sin2Pi ((float) flutterPhase) * 0.8f + 0.2f * sin2Pi ((float) flutterPhase2);
    float position = (float) loFiWrite - 0.012f * sr - sr * lofi * 0.0013f * a1 * flutter;
    // Wraps a position before the ring's start: -100 in a ring of 1920 becomes 1820.
    position -= std::floor (position / (float) size) * (float) size;
    // Rounding can bring position to exactly size; then i is the last sample and frac is 1, which
    // correctly reads sample 0.
    const int i = std::min ((int) position, size - 1);
    const int j = i + 1 < size ? i + 1 : 0;
    const float frac = position - (float) i;
    float y[2] { loFiL[(size_t) i] + (loFiL[(size_t) j] - loFiL[(size_t) i]) * frac,
                 loFiR[(size_t) i] + (loFiR[(size_t) j] - loFiR[(size_t) i]) * frac };
    loFiWrite = loFiWrite + 1 < size ? loFiWrite + 1 : 0;

    const float k = (lofi * 2.2f + 1.0f) * a2;
    const float q = std::exp2 (16.0f - 6.0f * a3 * lofi);
    for (auto& v : y)
    {
        // Dividing by the drive k keeps quiet signals at their level, so only loud ones are
        // squashed.
        v = tanhApprox (k * v) / k * lofi + (1.0f - lofi) * v;
        v = std::round (v * q) / q;
    }

    // At lofi 0 the rate equals sr and each sample passes. At 48 kHz with lofi 1 and a3 at 1 it is
    // 12000, so each value is held for four samples.
    const float holdRate = std::max (8000.0f, sr - (sr - 12000.0f) * a3 * lofi);
    holdPhase += holdRate / sr;
    if (holdPhase >= 1.0)
    {
        holdPhase -= std::floor (holdPhase);
        heldL = y[0];
        heldR = y[1];
    }

    const float lowPass = 1.0f - std::exp (-2.0f * pi * (19000.0f - 13000.0f * lofi) / sr);
    const float highPass = 1.0f - std::exp (-2.0f * pi * (20.0f + 130.0f * lofi) / sr);
    lowPassL += (heldL - lowPassL) * lowPass;
    lowPassR += (heldR - lowPassR) * lowPass;
    // highPassL and highPassR hold the slow part of the signal; subtracting it below makes the
    // high-pass.
    highPassL += (lowPassL - highPassL) * highPass;
    highPassR += (lowPassR - highPassR) * highPass;
    l = lowPassL - highPassL + (2.0f * random.nextFloat() - 1.0f) * lofi * 0.001f;
    r = lowPassR - highPassR + (2.0f * random.nextFloat() - 1.0f) * lofi * 0.001f;
}

float FreezeField::binPeak (int from, int to) const noexcept
{
    float peak = 0.0f;
    for (int i = from; i < to; ++i)
        peak = std::max (peak, std::abs (captureL[(size_t) i]) + std::abs (captureR[(size_t) i]));
    return std::min (1.0f, 0.5f * peak);
}

void FreezeField::updateOverview() noexcept
{
    const int len = freezeLength < 1 ? (int) captureL.size() : freezeLength;
    published.state = freezeState;
    published.lengthSeconds = (float) len / std::max (1.0f, sampleRate);

    int end = 0;
    if (len < 2)
        published.fill = 0.0f;
    else
    {
        // Only samples recorded in this pass count; while off or armed, the end is 0 even if old
        // audio remains.
        end = freezeState == recording ? std::clamp (recordCount, 0, len) : (freezeState == frozen ? len : 0);
        published.fill = (float) end / (float) len;
        published.position = std::clamp (playPos / (float) len, 0.0f, 1.0f);
    }

    if (freezeState != recording && freezeState != frozen)
    {
        if (previousState == recording || previousState == frozen || previousState == -1)
            published.bins.fill (0.0f);
        previousState = freezeState;
        lastEnd = lastLength = 0;
        return;
    }
    if (freezeState == frozen && previousState == frozen)
        return;

    // The 64-bit product avoids overflow, and since each bin ends where the next starts, no sample
    // is skipped.
    auto binStart = [len] (int b) { return (int) ((int64_t) len * b / overviewSize); };
    int b0 = 0;
    // Resumes at the bin holding lastEnd, which may have been only partly filled last time, so a
    // call during recording scans little more than the new samples. A changed length or a
    // restarted count redraws everything.
    if (len == lastLength && lastEnd >= 1 && lastEnd <= end)
        b0 = (int) ((int64_t) lastEnd * overviewSize / len);
    else
        published.bins.fill (0.0f);

    // The fades applied when the recording ends change the first bin too.
    if (freezeState == frozen && b0 > 0)
        published.bins[0] = binPeak (0, std::min (binStart (1), end));

    for (int b = b0; b < overviewSize; ++b)
    {
        const int from = binStart (b);
        published.bins[(size_t) b] = from >= end ? 0.0f : binPeak (from, std::min (binStart (b + 1), end));
    }

    lastLength = len;
    lastEnd = end;
    previousState = freezeState;
}
