// Times the spectral pitch shifter and the feedback EQ per 512-sample block at 48 kHz, counts heap
// allocations inside the timed loops, and compares our real FFT with juce::dsp::FFT (Debian's JUCE
// has neither FFTW nor IPP enabled, so that is its portable fallback).
#include "dsp/common/RealFft.h"
#include "dsp/delay/FeedbackEqCoeffs.h"
#include "dsp/delay/FeedbackEqFilter.h"
#include "dsp/delay/SpectralPitchShifter.h"
#include "helpers/LiteralPitchShifter.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
// Switched on only around the timed loops. Both are atomic because the replaced operator new below
// serves every thread of the program.
std::atomic<bool> countingAllocations { false };
std::atomic<long> allocationCount { 0 };
} // namespace

void* operator new (std::size_t size)
{
    if (countingAllocations.load (std::memory_order_relaxed))
        allocationCount.fetch_add (1, std::memory_order_relaxed);
    // malloc may return null for a size of zero, while operator new has to return a real pointer,
    // so an empty request takes one byte.
    if (void* p = std::malloc (size > 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Kept out of line: once inlined, GCC mistakes the free for a mismatch with the new above.
#if defined(__GNUC__)
 #define QUARNELLE_BENCH_NOINLINE __attribute__ ((noinline))
#else
 #define QUARNELLE_BENCH_NOINLINE
#endif

// Memory from the operator new above comes from malloc, so both forms of delete have to hand it
// back with free.
QUARNELLE_BENCH_NOINLINE void operator delete (void* p) noexcept { std::free (p); }
QUARNELLE_BENCH_NOINLINE void operator delete (void* p, std::size_t) noexcept { std::free (p); }

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// 960000 samples / 512 = 1875 blocks.
constexpr int numBlocks = 48000 * 20 / blockSize; // 20 seconds of audio per run

struct Timing
{
    double microsecondsPerBlock;
    // The total over all the runs of a timing, not a figure per block or for the fastest run.
    long allocations;
};

// Best of several runs: on a shared machine the fastest run is the one least disturbed.
template <typename Body>
Timing timeBlocks (int blocks, Body&& body)
{
    constexpr int runs = 5;
    Timing best { 1.0e30, 0 };
    // Cleared once, before the first run, so the count adds up across all five; a single
    // allocation in every run shows as 5.
    allocationCount = 0;

    for (int run = 0; run < runs; ++run)
    {
        // The flag goes up before the first clock reading and down after the last, so what a
        // benchmark sets up before its loop is not counted. The body sees b start from 0 in each
        // run, but the objects it captures keep their state from the run before.
        countingAllocations = true;
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b)
            body (b);
        const auto end = std::chrono::steady_clock::now();
        countingAllocations = false;

        const double us = std::chrono::duration<double, std::micro> (end - start).count();
        best.microsecondsPerBlock = std::min (best.microsecondsPerBlock, us / blocks);
    }

    best.allocations = allocationCount.load();
    return best;
}

void report (const char* what, Timing t)
{
    // A block lasts 512 / 48000 s, about 10667 us; one worked through in 100 us is therefore
    // reported as 106.7x realtime.
    const double blockMicroseconds = 1.0e6 * blockSize / sampleRate;
    std::printf ("%-46s %9.2f us/block  %8.1fx realtime  %ld allocations\n", what, t.microsecondsPerBlock,
                 blockMicroseconds / t.microsecondsPerBlock, t.allocations);
}

std::vector<float> makeNoise (int length)
{
    std::vector<float> noise ((size_t) length);
    // The fixed seed gives the same noise at every start, so timings from different builds are
    // taken on the same input.
    uint32_t seed = 12345;
    for (auto& v : noise)
    {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, 0 to 16777215, which a float holds exactly; divided by 2^23
        // and lowered by 1 they run from -1 to just under 1.
        v = (float) (seed >> 8) / 8388608.0f - 1.0f;
    }
    return noise;
}

// Results end up here because a volatile write must be carried out: without it the compiler could
// drop the work being timed.
volatile float sink = 0.0f;

void benchPitchShifters (const std::vector<float>& noise)
{
    auto left = std::make_unique<SpectralPitchShifter>();
    auto right = std::make_unique<SpectralPitchShifter>();
    left->prepare();
    right->prepare();

    float checksum = 0.0f;
    const auto stereo = timeBlocks (numBlocks, [&] (int b)
    {
        // A slow bend glide, as the delay's pitch-bend walk produces.
        const float ratio = std::exp2 (7.0f * std::sin (0.01f * (float) b) / 12.0f);
        // The modulo keeps all 512 reads inside the buffer. With 2^20 samples of noise the start
        // would wrap only at block 2047, so the 1875 blocks of a run each read different noise.
        const float* in = noise.data() + (size_t) ((b * blockSize) % (int) (noise.size() - blockSize));
        for (int i = 0; i < blockSize; ++i)
        {
            float dryL, dryR;
            checksum += left->processSample (in[i], ratio, dryL) + right->processSample (in[i] * 0.5f, ratio, dryR);
        }
    });
    report ("pitch shifter, two channels (delay engine)", stereo);

    // Goes on with the left shifter as the stereo runs left it, now at a fixed ratio: 1.4983 is
    // 2^(7/12), seven semitones up.
    const auto mono = timeBlocks (numBlocks, [&] (int b)
    {
        const float* in = noise.data() + (size_t) ((b * blockSize) % (int) (noise.size() - blockSize));
        for (int i = 0; i < blockSize; ++i)
        {
            float dry;
            checksum += left->processSample (in[i], 1.4983f, dry);
        }
    });
    report ("pitch shifter, one channel", mono);

    // The step-by-step algorithm the tests hold the shifter against, for scale.
    auto plain = std::make_unique<LiteralPitchShifter>();
    // A tenth of the blocks, 187 or about two seconds of audio, keeps the wait short; the figure
    // is per block, so it still compares with those above.
    const auto plainMono = timeBlocks (numBlocks / 10, [&] (int b)
    {
        const float* in = noise.data() + (size_t) ((b * blockSize) % (int) (noise.size() - blockSize));
        for (int i = 0; i < blockSize; ++i)
        {
            double dry;
            checksum += (float) plain->processSample (in[i], 1.4983f, dry);
        }
    });
    report ("plain step-by-step algorithm, one channel", plainMono);
    sink = checksum;
}

void benchEq (const std::vector<float>& noise)
{
    // Every band on; the two cut bands at Q 12 run four stages each: the heaviest setting.
    FeedbackEqBandSet bands {};
    // Six entries in each array, indexed by band number in the loop below: a larger band set would
    // need more of them.
    const float types[] = { 0, 1, 2, 3, 4, 5 };
    const float freqs[] = { 800, 120, 6000, 40, 12000, 3000 };
    for (size_t i = 0; i < bands.size(); ++i)
        bands[i] = { freqs[i], 4.0f, 12.0f, types[i], 0.0f, 0.0f, 1.0f };

    FeedbackEqFilter filter;
    float checksum = 0.0f;

    const auto t = timeBlocks (numBlocks, [&] (int b)
    {
        // Set again for every block although the bands never change, so the time reported includes
        // this call.
        filter.setBands (bands, sampleRate);
        const float* in = noise.data() + (size_t) ((b * blockSize) % (int) (noise.size() - blockSize));
        for (int i = 0; i < blockSize; ++i)
        {
            float l = in[i], r = -in[i];
            filter.processSample (l, r);
            checksum += l + r;
        }
    });
    report ("feedback EQ, six bands, 12 stages, stereo", t);
    sink = checksum;
}

void benchFft (const std::vector<float>& noise)
{
    // Here a "block" of the timing is one forward and inverse pair, so microsecondsPerBlock reads
    // as microseconds per pair.
    constexpr int pairs = 40000;
    // Order 10 means 2^10 = 1024 points; a real input of that length has 1024 / 2 + 1 = 513
    // distinct bins.
    RealFft ours (10);
    std::vector<float> re (513), im (513), out (1024);

    auto ourTime = timeBlocks (pairs, [&] (int b)
    {
        ours.forward (noise.data() + (b & 1023), re.data(), im.data());
        ours.inverse (re.data(), im.data(), out.data());
        sink = out[(size_t) (b & 1023)];
    });

    juce::dsp::FFT theirs (10);
    // JUCE's real-only transforms work in place and need room for twice the FFT size.
    std::vector<float> data (2048);
    auto juceTime = timeBlocks (pairs, [&] (int b)
    {
        // The transforms overwrite their input, so each pair starts from a new copy, and that copy
        // is part of the time measured. The start slides by one sample per pair and returns to 0
        // after 1024.
        std::copy (noise.begin() + (b & 1023), noise.begin() + (b & 1023) + 1024, data.begin());
        theirs.performRealOnlyForwardTransform (data.data(), true);
        theirs.performRealOnlyInverseTransform (data.data());
        sink = data[(size_t) (b & 1023)];
    });

    std::printf ("1024-point real FFT, forward + inverse:  RealFft %.2f us,  juce::dsp::FFT %.2f us (%ld allocations)\n",
                 ourTime.microsecondsPerBlock, juceTime.microsecondsPerBlock, juceTime.allocations);
}
} // namespace

int main()
{
    // Flushes denormals to zero on this thread, so that very small values in filter tails do not
    // slow the loops.
    juce::ScopedNoDenormals noDenormals;
    const auto noise = makeNoise (1 << 20);

    std::printf ("48 kHz, %d-sample blocks, best of 5 runs of %d blocks\n", blockSize, numBlocks);
    benchPitchShifters (noise);
    benchEq (noise);
    benchFft (noise);
    return 0;
}
