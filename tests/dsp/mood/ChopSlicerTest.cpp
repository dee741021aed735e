#include "dsp/common/RealFft.h"
#include "dsp/mood/ChopSlicer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A capture ring on the heap for the given rate, written the way the mood engine writes it.
struct LocalRing
{
    std::vector<Relaxed<float>> left, right;
    CaptureRing ring;

    explicit LocalRing (double rate = 48000.0)
        : left ((size_t) CaptureRing::sizeFor (rate)), right ((size_t) CaptureRing::sizeFor (rate))
    {
        ring.attach (left.data(), right.data(), (int) left.size());
        ring.prepare (rate);
    }
};

ChopBlockParameters plainSlices (double bpm, double sampleRate)
{
    ChopBlockParameters p;
    p.active = true;
    p.bpm = bpm;
    p.grid = 0;          // four steps
    p.size = 0.0f;       // nothing rearranged: every step plays its own slice
    p.density = 100.0f;
    p.grain = 0.0f;
    p.blend = 0.0f;
    p.sweeps.fill (-1);
    p.grains.fill (-1);
    p.samplesPerBar = samplesPerBar (sampleRate, bpm);
    p.captureLength = std::clamp (p.samplesPerBar, 4096, CaptureRing::sizeFor (sampleRate));
    return p;
}

// A slicer at 48 kHz and 120 bpm with its own capture ring, playing plain slices with the given gate.
struct PlainSlicer
{
    std::unique_ptr<ChopSlicer> slicer = std::make_unique<ChopSlicer>();
    LocalRing ring;
    ChopBlockParameters p = plainSlices (120.0, 48000.0);

    explicit PlainSlicer (float gate)
    {
        slicer->prepare (48000.0);
        p.gate = gate;
        slicer->prepareBlock (p);
    }

    // One sample of the input recorded and played; the left output.
    float play (float in)
    {
        float l, r;
        ring.ring.write (in, in);
        slicer->process (in, in, ring.ring, l, r);
        return l;
    }
};

constexpr int chopSpectrumOrder = 14;
constexpr int chopSpectrumSize = 1 << chopSpectrumOrder;
constexpr double chopTwoPi = 6.283185307179586;

// Hann-windowed power spectrum of chopSpectrumSize samples.
std::vector<double> chopPowerSpectrum (const float* x)
{
    std::vector<float> windowed ((size_t) chopSpectrumSize), re (chopSpectrumSize / 2 + 1), im (chopSpectrumSize / 2 + 1);
    for (int n = 0; n < chopSpectrumSize; ++n)
        windowed[(size_t) n] = x[n] * (float) (0.5 - 0.5 * std::cos (chopTwoPi * n / chopSpectrumSize));
    RealFft fft (chopSpectrumOrder);
    fft.forward (windowed.data(), re.data(), im.data());
    std::vector<double> power (re.size());
    for (size_t k = 0; k < power.size(); ++k)
        power[k] = (double) re[k] * re[k] + (double) im[k] * im[k];
    return power;
}

struct ChopToneReturn
{
    double toneDb;  // energy near the tone's frequency, relative to the input's
    double strayDb; // strongest component anywhere else, relative to the input tone's peak
};

// Four plain slices, each playing its own part of the last bar: a tone played in comes back one
// bar later, mid-step, as the slice buffer kept it.
ChopToneReturn chopPlayBackTone (double rate, double bpm, double frequency)
{
    const auto p = plainSlices (bpm, rate);
    auto slicer = std::make_unique<ChopSlicer>();
    slicer->prepare (rate);
    slicer->prepareBlock (p);
    LocalRing ring (rate);

    // A whole number of cycles in the analysed span, so the tone sits on one bin.
    const double bin = std::round (frequency * chopSpectrumSize / rate);
    const double w = chopTwoPi * bin / chopSpectrumSize;
    const int bar = p.samplesPerBar;
    const int start = 2 * bar + bar / 8 - chopSpectrumSize / 2; // the middle of the third bar's first step
    std::vector<float> in ((size_t) (start + chopSpectrumSize)), out (in.size());
    for (size_t n = 0; n < in.size(); ++n)
    {
        in[n] = 0.5f * (float) std::sin (w * (double) n);
        float r;
        ring.ring.write (in[n], in[n]);
        slicer->process (in[n], in[n], ring.ring, out[n], r);
    }

    const auto input = chopPowerSpectrum (in.data() + start);
    const auto output = chopPowerSpectrum (out.data() + start);
    const auto near = [bin] (size_t k) { return std::abs ((double) k - bin) <= 40.0; };
    double inTone = 0.0, outTone = 0.0, stray = 0.0;
    for (size_t k = 0; k < input.size(); ++k)
    {
        if (near (k))
        {
            inTone += input[k];
            outTone += output[k];
        }
        else
            stray = std::max (stray, output[k]);
    }
    return { 10.0 * std::log10 (outTone / inTone + 1.0e-30),
             10.0 * std::log10 (stray / input[(size_t) bin] + 1.0e-30) };
}
} // namespace

TEST (ChopSlicer, FollowsTheHostPositionByJumpsAndGlides)
{
    auto slicer = std::make_unique<ChopSlicer>();
    slicer->prepare (48000.0);
    LocalRing ring;
    auto p = plainSlices (120.0, 48000.0);
    p.hostPlaying = true;

    p.hostPpq = 10.0; // far from the slicer's own clock: it jumps there
    slicer->prepareBlock (p);
    EXPECT_DOUBLE_EQ (slicer->getBeatPosition(), 10.0);

    float l, r;
    for (int i = 0; i < 480; ++i)
        slicer->process (0.0f, 0.0f, ring.ring, l, r);
    EXPECT_NEAR (slicer->getBeatPosition(), 10.02, 1.0e-9); // 480 samples at 2 beats per second

    // Within half a beat it glides there (see the next test) rather than skipping.
    p.hostPpq = 10.22;
    slicer->prepareBlock (p);
    EXPECT_NEAR (slicer->getBeatPosition(), 10.02, 1.0e-9);

    p.hostPpq = 9.4; // backwards by more than half a beat: jumps again
    slicer->prepareBlock (p);
    EXPECT_DOUBLE_EQ (slicer->getBeatPosition(), 9.4);

    p.hostPlaying = false; // a stopped host is not followed
    p.hostPpq = 0.0;
    slicer->prepareBlock (p);
    EXPECT_DOUBLE_EQ (slicer->getBeatPosition(), 9.4);
}

// The clock closes a gap to the host at a rate set per second: the same glide at 32-sample blocks as
// at 4096, at 44.1 and 96 kHz, and never more than a small share faster or slower than the tempo.
TEST (ChopSlicer, CatchesUpWithTheHostAtTheSameRateWhateverTheBlockSize)
{
    for (const double ahead : { 0.4, 0.02 })
    {
        std::vector<double> gaps;
        for (const double rate : { 44100.0, 96000.0 })
            for (const int block : { 32, 512, 4096 })
            {
                auto slicer = std::make_unique<ChopSlicer>();
                slicer->prepare (rate);
                LocalRing ring (rate);
                auto p = plainSlices (120.0, rate);
                p.hostPlaying = true;
                p.hostPpq = 10.0;
                slicer->prepareBlock (p);
                double host = 10.0 + ahead, fastest = 0.0;
                const double beatsPerSample = 2.0 / rate;
                float l, r;
                for (int done = 0; done < (int) rate; done += block)
                {
                    p.hostPpq = host;
                    slicer->prepareBlock (p);
                    for (int k = 0; k < block; ++k)
                    {
                        const double before = slicer->getBeatPosition();
                        slicer->process (0.0f, 0.0f, ring.ring, l, r);
                        fastest = std::max (fastest, slicer->getBeatPosition() - before);
                    }
                    host += block * beatsPerSample;
                }
                const double gap = host - slicer->getBeatPosition();
                EXPECT_LT (fastest, beatsPerSample * 1.1) << ahead << " ahead, " << rate << " Hz, blocks of " << block;
                EXPECT_LT (gap, ahead * 0.7) << ahead << " ahead, " << rate << " Hz, blocks of " << block;
                EXPECT_GT (gap, 0.0) << ahead << " ahead, " << rate << " Hz, blocks of " << block;
                gaps.push_back (gap);
            }
        const auto [least, most] = std::minmax_element (gaps.begin(), gaps.end());
        EXPECT_LT (*most - *least, std::max (0.002, 0.1 * *most)) << ahead << " ahead";
    }
}

TEST (ChopSlicer, PublishesTheStepAndItsPhase)
{
    auto slicer = std::make_unique<ChopSlicer>();
    slicer->prepare (48000.0);
    LocalRing ring;
    auto p = plainSlices (120.0, 48000.0);
    p.grid = 1; // eight steps of a quarter second
    p.hostPlaying = true;
    p.hostPpq = 4.0 + 2.5 * 0.5; // bar 1, halfway into step 2
    slicer->prepareBlock (p);

    float l, r;
    slicer->process (0.0f, 0.0f, ring.ring, l, r);
    EXPECT_EQ (slicer->getCurrentStep(), 2);
    EXPECT_NEAR (slicer->getStepPhase(), 0.5, 1.0e-3);

    p.active = false;
    slicer->prepareBlock (p);
    EXPECT_EQ (slicer->getCapturedLength(), 0);
    EXPECT_FALSE (slicer->hasValidSlices());
}

TEST (ChopPattern, IsDeterministicForASeed)
{
    ChopBlockParameters p;
    p.grid = 3;
    p.shuffle = 60.0f;
    p.flip = 50.0f;
    p.repeat = 40.0f;
    p.density = 70.0f;
    p.size = 60.0f;
    p.grain = 50.0f;
    p.grains.fill (-1);

    const auto patternFor = [&p] (int seed)
    {
        auto q = p;
        q.seed = seed;
        ChopPattern pattern;
        pattern.build (q);
        return pattern;
    };
    const auto same = [] (const ChopPattern& a, const ChopPattern& b)
    {
        return a.steps == b.steps && a.map == b.map && a.flip == b.flip && a.repeat == b.repeat && a.play == b.play
               && a.rearrange == b.rearrange && a.grain == b.grain && a.grainUp == b.grainUp;
    };

    const auto first = patternFor (5);
    EXPECT_EQ (first.steps, 16);
    EXPECT_TRUE (same (first, patternFor (5)));
    EXPECT_TRUE (same (first, patternFor (5 + 16))); // only the low four bits seed the hash
    int differing = 0;
    for (int seed = 0; seed < 16; ++seed)
        differing += same (first, patternFor (seed)) ? 0 : 1;
    EXPECT_EQ (differing, 15);

    // The map is always a permutation of the steps.
    auto sorted = first.map;
    std::sort (sorted.begin(), sorted.begin() + first.steps);
    for (int k = 0; k < first.steps; ++k)
        EXPECT_EQ (sorted[(size_t) k], k);
}

TEST (ChopPattern, ControlsAtTheirEndsGiveFixedDecisions)
{
    ChopBlockParameters p;
    p.grid = 2;
    p.shuffle = 0.0f;
    p.size = 0.0f;
    p.grain = 100.0f;
    p.grains.fill (-1);
    p.grains[3] = 0;
    p.grains[4] = 1;
    p.grains[5] = 2;
    ChopPattern pattern;
    pattern.build (p);

    EXPECT_EQ (pattern.steps, 12);
    for (int k = 0; k < pattern.steps; ++k)
    {
        EXPECT_EQ (pattern.map[(size_t) k], k);        // no shuffle: identity
        EXPECT_FALSE (pattern.rearrange[(size_t) k]);   // size 0: nothing rearranged
    }
    EXPECT_FALSE (pattern.grain[3]);                    // forced off despite grain 100
    EXPECT_TRUE (pattern.grain[4] && pattern.grainUp[4]);
    EXPECT_TRUE (pattern.grain[5] && ! pattern.grainUp[5]);
    EXPECT_FALSE (pattern.grain[0]);                    // hash steps need a rearranged step
}

// At slow tempi a bar is longer than the slice buffer; every step must still play its whole length.
// Four seconds of a bar are kept sample by sample at every rate (a longer bar decimated).
TEST (ChopSlicer, SlicesFillTheirStepsAtEveryTempo)
{
    const struct { double rate, bpm; } cases[] = { { 44100.0, 120.0 }, { 44100.0, 40.0 }, { 48000.0, 20.0 },
                                                    { 96000.0, 60.0 }, { 192000.0, 60.0 },
                                                    { 8000.0, 300.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.bpm << " bpm");
        auto slicer = std::make_unique<ChopSlicer>();
        slicer->prepare (c.rate);
        LocalRing ring (c.rate);
        const auto p = plainSlices (c.bpm, c.rate);
        slicer->prepareBlock (p);

        const int bar = p.samplesPerBar;
        int quiet = 0, counted = 0;
        float l, r;
        for (int n = 0; n < 3 * bar; ++n)
        {
            ring.ring.write (1.0f, 1.0f);
            slicer->process (1.0f, 1.0f, ring.ring, l, r);
            ASSERT_TRUE (std::isfinite (l) && std::isfinite (r));
            if (n >= 2 * bar + 16)
            {
                ++counted;
                quiet += std::abs (l) < 0.5f ? 1 : 0;
            }
        }
        EXPECT_TRUE (slicer->hasValidSlices());
        const int fourSeconds = (int) std::lround (4.0 * c.rate);
        EXPECT_GE (slicer->getSliceBufferSize(), fourSeconds);
        EXPECT_EQ (slicer->getDecimation() > 1, bar > slicer->getSliceBufferSize());
        EXPECT_GE (slicer->getCapturedLength(), std::min (bar, fourSeconds));
        EXPECT_LE (slicer->getCapturedLength(), bar);
        // Only the 192-sample fades at the four step edges may be quiet.
        EXPECT_LT (quiet, 4 * 2 * 192 + 8) << "of " << counted;
    }
}

// A bar longer than the slice buffer is kept at a fraction of the rate. What returns must be the
// tone or nothing: never a new frequency folded down from above the kept band, nor images above it.
TEST (ChopSlicer, SlowTempoBarsReturnTheToneDullerButNeverANewOne)
{
    const struct { double rate, bpm, frequency; bool kept; } cases[] = {
        { 48000.0, 120.0, 14000.0, true },  // a bar fits: nothing is lost
        { 48000.0, 50.0, 3000.0, true },    // kept at 24 kHz
        { 48000.0, 50.0, 14000.0, false },  // above it: its 10 kHz fold must not appear
        { 48000.0, 20.0, 10000.0, false },  // kept at 16 kHz: no 6 kHz
        { 44100.0, 30.0, 13000.0, false },  // kept at 22.05 kHz: no 9.05 kHz
        { 192000.0, 120.0, 20000.0, true }, // a bar fits: four seconds at every rate
        { 192000.0, 40.0, 70000.0, false }, // kept at 96 kHz: no 26 kHz
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.bpm << " bpm, tone " << c.frequency);
        const auto r = chopPlayBackTone (c.rate, c.bpm, c.frequency);
        if (c.kept)
            EXPECT_NEAR (r.toneDb, 0.0, 1.0);
        else
            EXPECT_LT (r.toneDb, -40.0);
        EXPECT_LT (r.strayDb, -60.0);
    }
}

TEST (ChopSlicer, FirstBarAfterSwitchingOnPassesTheInput)
{
    auto slicer = std::make_unique<ChopSlicer>();
    slicer->prepare (48000.0);
    LocalRing ring;
    slicer->prepareBlock (plainSlices (120.0, 48000.0));
    float l, r;
    for (int n = 0; n < 1000; ++n)
    {
        const float in = std::sin ((float) n * 0.05f);
        ring.ring.write (in, in);
        slicer->process (in, in, ring.ring, l, r);
        ASSERT_FLOAT_EQ (l, in);
    }
    EXPECT_FALSE (slicer->hasValidSlices());
}

// The gate closes each step after the part its control leaves open; at zero only the edge fades are quiet.
TEST (ChopSlicer, GateLeavesTheOpenPartOfEachStep)
{
    // Open while the step position u stays below the threshold 1 - 0.85 gate plus half the 2 % fall.
    const struct { float gate; double open; } cases[] = { { 0.0f, 0.992 }, { 50.0f, 0.581 }, { 100.0f, 0.156 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gate);
        PlainSlicer rig (c.gate);
        const int bar = rig.p.samplesPerBar;
        int loud = 0;
        for (int n = 0; n < 3 * bar; ++n)
        {
            const float l = rig.play (1.0f);
            if (n >= 2 * bar)
                loud += l > 0.5f ? 1 : 0;
        }
        // Four steps of 24000 samples, each losing 96 at both ends to the 192-sample fades.
        EXPECT_NEAR ((double) loud / bar, c.open, 0.005);
    }
}

// The gate moved mid-step, at once or turned, fades a steady input no faster than the step's own
// edges do: it never cuts the slice short with a step of its own.
TEST (ChopSlicer, GateMovedMidStepFadesNoFasterThanTheEdges)
{
    const struct { const char* name; std::vector<std::pair<double, float>> moves; } cases[] = {
        { "jumped shut and open", { { 0.55, 100.0f }, { 1.7, 0.0f }, { 2.9, 100.0f } } },
        { "turned shut", { { 0.3, 25.0f }, { 0.34, 50.0f }, { 0.38, 75.0f }, { 0.42, 100.0f } } },
    };
    constexpr float level = 0.5f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlainSlicer rig (0.0f);

        // The second bar plays the first back; the moves land there, in steps, by 512-sample blocks.
        const int bar = rig.p.samplesPerBar, step = bar / 4;
        size_t next = 0;
        float previous = 0.0f, steepest = 0.0f;
        for (int n = 0; n < 2 * bar; ++n)
        {
            if (n % 512 == 0 && next < c.moves.size() && n >= bar + (int) (c.moves[next].first * step))
            {
                rig.p.gate = c.moves[next++].second;
                rig.slicer->prepareBlock (rig.p);
            }
            const float l = rig.play (level);
            if (n > bar + 1)
                steepest = std::max (steepest, std::abs (l - previous));
            previous = l;
        }
        EXPECT_EQ (next, c.moves.size());
        EXPECT_LE (steepest, level / 192.0f * 1.001f);
    }
}

// The first bar's input hands over to the slices through a fade, on a fresh start and again after
// CHOP was left and entered anew: no sample bends a sine much more sharply than the sine itself
// (the steps' own 4 ms edges bend it a little; a hard switch bends it a hundred times as much).
TEST (ChopSlicer, HandsOverFromTheInputToTheFirstSlicesThroughAFade)
{
    PlainSlicer chop (0.0f);
    const double w = 6.283185307179586 * 440.0 / 48000.0;
    const float sineBend = 0.5f * (float) (w * w);
    std::vector<float> out;
    int64_t n = 0;
    const auto playBars = [&] (double bars)
    {
        out.clear();
        for (int k = 0; k < (int) (bars * chop.p.samplesPerBar); ++k, ++n)
            out.push_back (chop.play (0.5f * (float) std::sin (w * (double) n)));
    };
    const auto worstBend = [&out]
    {
        float worst = 0.0f;
        for (size_t k = 1; k + 1 < out.size(); ++k)
            worst = std::max (worst, std::abs (out[k + 1] - 2.0f * out[k] + out[k - 1]));
        return worst;
    };

    playBars (1.5);
    EXPECT_TRUE (chop.slicer->hasValidSlices());
    EXPECT_LT (worstBend(), 4.0f * sineBend);

    auto off = chop.p;
    off.active = false;
    chop.slicer->prepareBlock (off);
    chop.slicer->prepareBlock (chop.p);
    playBars (0.25);
    EXPECT_FALSE (chop.slicer->hasValidSlices()); // the capture starts again
    playBars (1.5);
    EXPECT_TRUE (chop.slicer->hasValidSlices());
    EXPECT_LT (worstBend(), 4.0f * sineBend);
}
