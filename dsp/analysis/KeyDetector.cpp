/*
 * Turns incoming audio into a key estimate in two stages that share the per-band energies and the
 * count of analysed samples. analyseBlock cuts the input into chunks, and each chunk loud enough
 * to count runs through all band filters, adding to their energies. detect, polled separately, has
 * correlate compare the energies gathered so far with 24 rotated profiles, and decides whether the
 * answer is firm enough to end on. prepare has to come first, since it sets the filter
 * coefficients and the sample limits.
 */
#include "dsp/analysis/KeyDetector.h"
#include "dsp/common/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int chunkLength = 512;
constexpr double silenceRms = 0.0008;

// Krumhansl-Kessler probe-tone profiles, tonic first.
constexpr double profiles[2][12] = {
    { 6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88 },
    { 6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17 },
};

// Population deviation over exactly 12 values; correlate's divisor of 12 relies on the same
// convention to keep its results within -1..1.
void meanAndDeviation (const double* v, double& mean, double& deviation) noexcept
{
    mean = 0.0;
    for (int i = 0; i < 12; ++i)
        mean += v[i];
    mean /= 12.0;
    double variance = 0.0;
    for (int i = 0; i < 12; ++i)
        variance += (v[i] - mean) * (v[i] - mean);
    deviation = std::sqrt (variance / 12.0);
}

// The relative of a major key is the minor key a minor third below, and the reverse.
int relativeKey (int key, int mode) noexcept { return mode == 0 ? (key + 9) % 12 : (key + 3) % 12; }
} // namespace

void KeyDetector::prepare (double rate) noexcept
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    minSamples = (int) (2.5 * sampleRate);
    maxSamples = (int) (20.0 * sampleRate);

    for (int b = 0; b < numBands; ++b)
    {
        // Band 33 is A4 at 440 Hz, so band 0 is C2 at about 65.4 Hz and b % 12 is the pitch class
        // with C as 0.
        const double f = 440.0 * std::pow (2.0, (b - 33) / 12.0);
        const double w = 2.0 * maths::piDouble * f / sampleRate;
        // Dividing by 68 is 2Q with Q = 34: at 440 Hz the pass band is about 13 Hz wide, half the
        // distance to the next half step.
        const double alpha = std::sin (w) / 68.0;
        auto& band = bands[(size_t) b];
        band.b0 = alpha / (1.0 + alpha);
        band.a1 = -2.0 * std::cos (w) / (1.0 + alpha);
        band.a2 = (1.0 - alpha) / (1.0 + alpha);
    }
    reset();
}

void KeyDetector::reset() noexcept
{
    for (auto& band : bands)
        band.s1 = band.s2 = band.energy = 0.0;
    analysed = 0;
    nextCheck = 0;
    // No candidate has key -1, so the first one starts a new streak whatever lastMode still holds.
    lastKey = -1;
    streak = 0;
}

void KeyDetector::start() noexcept
{
    reset();
    active = true;
}

void KeyDetector::analyseBlock (const float* const* channels, int numChannels, int numSamples) noexcept
{
    if (! active || numChannels <= 0 || channels == nullptr)
        return;
    for (int start = 0; start < numSamples; start += chunkLength)
        analyseChunk (channels, numChannels, start, std::min (chunkLength, numSamples - start));
}

void KeyDetector::analyseChunk (const float* const* channels, int numChannels, int start, int length) noexcept
{
    const float* left = channels[0] + start;
    const float* right = numChannels > 1 ? channels[1] + start : nullptr;
    double mono[chunkLength];
    double sum = 0.0;
    for (int i = 0; i < length; ++i)
    {
        mono[i] = right != nullptr ? ((double) left[i] + right[i]) * 0.5 : (double) left[i];
        sum += mono[i] * mono[i];
    }
    // Loudness is judged per chunk, so a pause inside a long block is left out while the rest
    // counts. A skipped chunk leaves the filter states and analysed as they were.
    const double rms = std::sqrt (sum / (length < 2 ? 1 : length));
    // Non-finite input is skipped like silence: one NaN would poison every band for the whole run.
    if (! std::isfinite (rms) || rms < silenceRms)
        return;

    for (auto& band : bands)
    {
        double s1 = band.s1, s2 = band.s2, energy = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const double x = mono[i];
            const double y = band.b0 * x + s1;
            // The band-pass has b1 = 0 and b2 = -b0, hence no input term here and a negated one
            // below.
            s1 = s2 - band.a1 * y;
            s2 = -band.b0 * x - band.a2 * y;
            energy += y * y;
        }
        band.s1 = s1;
        band.s2 = s2;
        band.energy += energy;
    }
    analysed += length;
}

float KeyDetector::progress() const noexcept
{
    if (minSamples <= 0)
        return 0.0f;
    const double p1 = std::clamp ((double) analysed / minSamples, 0.0, 1.0);
    const double p2 = maxSamples > minSamples
                        ? std::clamp ((double) (analysed - minSamples) / (maxSamples - minSamples), 0.0, 1.0)
                        : 0.0;
    // The required 2.5 s fill the first 90 %, the remaining time up to the limit the last 10 %:
    // 1.25 s gives 0.45.
    return (float) std::clamp (0.9 * p1 + 0.1 * p2, 0.0, 1.0);
}

bool KeyDetector::detect (int& key, int& mode, float& score, bool& found) noexcept
{
    if (analysed < minSamples || analysed < nextCheck)
        return false;
    // Set before the outcome is known, so a failed attempt also waits for another half second of
    // counted input.
    nextCheck = analysed + (int) (0.5 * sampleRate);

    const bool atLimit = analysed >= maxSamples;
    const auto candidate = correlate();
    if (! candidate.valid)
    {
        found = false;
        return atLimit;
    }

    streak = (candidate.key == lastKey && candidate.mode == lastMode) ? streak + 1 : 1;
    lastKey = candidate.key;
    lastMode = candidate.mode;
    // Before the limit, two agreeing candidates are needed, so the earliest finish is the second
    // check, at about 3 s. At the limit, any valid candidate is taken, even with a low score.
    if (! ((candidate.score >= 0.6f && streak > 1) || atLimit))
        return false;

    key = candidate.key;
    mode = candidate.mode;
    score = candidate.score;
    found = true;
    return true;
}

KeyDetector::Candidate KeyDetector::correlate() const noexcept
{
    double maxEnergy = 0.0;
    for (const auto& band : bands)
        maxEnergy = std::max (maxEnergy, band.energy);
    if (! (maxEnergy > 0.0))
        return {};

    double chroma[12] {};
    // Log compression keeps one loud note from drowning the others: the strongest band adds 1, a
    // band with 1 % of its energy still about 0.15, a silent one 0.
    for (int b = 0; b < numBands; ++b)
        chroma[b % 12] += std::log (bands[(size_t) b].energy * 99.0 / maxEnergy + 1.0) / std::log (100.0);

    double chromaMean, chromaDeviation;
    meanAndDeviation (chroma, chromaMean, chromaDeviation);
    // A flat chroma favours no key, and its deviation would be a divisor near zero below.
    if (chromaDeviation < 1e-9)
        return {};

    double r[2][12];
    for (int m = 0; m < 2; ++m)
    {
        double profileMean, profileDeviation;
        meanAndDeviation (profiles[m], profileMean, profileDeviation);
        for (int k = 0; k < 12; ++k)
        {
            double sum = 0.0;
            for (int i = 0; i < 12; ++i)
                sum += (chroma[(i + k) % 12] - chromaMean) * (profiles[m][i] - profileMean);
            // Pearson correlation with the profile's tonic laid on pitch class k: for k = 9 (A),
            // profile entry 3 meets chroma[0], C.
            r[m][k] = sum / (12.0 * chromaDeviation * profileDeviation);
        }
    }

    int bestMode = 0, bestKey = 0;
    for (int m = 0; m < 2; ++m)
        for (int k = 0; k < 12; ++k)
            if (r[m][k] > r[bestMode][bestKey])
            {
                bestMode = m;
                bestKey = k;
            }

    // The relative key shares the same notes, so it is no rival for the margin.
    const int relative = relativeKey (bestKey, bestMode);
    double second = -1.0e300;
    for (int m = 0; m < 2; ++m)
        for (int k = 0; k < 12; ++k)
            if (! (m == bestMode && k == bestKey) && ! (m != bestMode && k == relative))
                second = std::max (second, r[m][k]);

    const double best = r[bestMode][bestKey];
    if (best < 0.5 || best - second < 0.025)
        return {};

    Candidate c;
    c.valid = true;
    c.key = bestKey;
    c.mode = bestMode;
    // The lead over the runner-up scales the correlation, in full from 0.1 upwards: 0.80 against
    // 0.72 gives 0.8 * 0.80 = 0.64, enough for detect's early finish.
    c.score = (float) std::clamp (std::clamp ((best - second) / 0.1, 0.0, 1.0) * best, 0.0, 1.0);
    return c;
}
