#include "dsp/mood/MoodEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A grain cloud and its wet stage, as a preset holds them.
struct Setting
{
    MoodChopBlock::Controls controls;
    bool clockSync = false;
    MoodSmoothedValues values;
};

Setting cloud (int wetMode, bool clockSync, float damp, float width, float shape, float spread, float direction,
               MoodSmoothedValues values)
{
    Setting s;
    s.controls.wetMode = wetMode;
    s.controls.damp = damp;
    s.controls.width = width;
    s.controls.shape = shape;
    s.controls.spread = spread;
    s.controls.direction = direction;
    s.clockSync = clockSync;
    s.values = values;
    if (wetMode == 2)
    {
        // The window held at its middle, a second long: the first half second after the switch plays
        // only what it recorded before.
        s.values.time = 1.0f;
        s.values.amount = 0.5f;
    }
    return s;
}

// A dense cloud of long grains (a fully wet pitch preset): eight grains at once.
Setting dense (int wetMode)
{
    return cloud (wetMode, false, 22.0f, 62.0f, 48.0f, 60.0f, 12.0f, { 0.868f, 0.62f, 0.986f, 1.0f, 0.5f, 0.2f, 0.62f, 1.0f });
}

// A sparse cloud on a slow synced clock, with gaps between its grains.
Setting sparse (int wetMode, float mix)
{
    return cloud (wetMode, true, 35.0f, 75.0f, 40.0f, 80.0f, 100.0f, { 0.385f, 0.5f, 0.7f, mix, 0.82f, 0.78f, 0.55f, 1.0f });
}

struct Reading
{
    double level = 0.0; // RMS
    float peak = 0.0f, quietest = 1.0e9f; // the quietest 5 ms by its loudest sample
    float worstBend = 0.0f; // the largest |second difference| of either side
};

// A 440 Hz sine at half scale through an engine playing `from`, switched to `to` after
// `switchAfter` seconds (at a block's start, as the values land at the bottom of a whole-sound
// change), read from `readFrom` seconds over `readFor` seconds.
Reading play (const Setting& from, const Setting& to, double rate, double switchAfter, double readFrom, double readFor)
{
    std::vector<Relaxed<float>> leftCells ((size_t) CaptureRing::maxSize), rightCells ((size_t) CaptureRing::maxSize);
    auto engine = std::make_unique<MoodEngine>();
    engine->attachCaptureRing (leftCells.data(), rightCells.data(), (int) leftCells.size());
    engine->prepare (rate);
    constexpr int blockSize = 512;
    const auto blockOf = [rate] (const Setting& s)
    {
        MoodBlockParameters p;
        p.block = MoodChopBlock::make (s.controls, rate, 120.0);
        p.clockSync = s.clockSync;
        p.delaySync = true;
        return p;
    };
    const auto before = blockOf (from), after = blockOf (to);
    const auto switchAt = (int64_t) (switchAfter * rate), readAt = (int64_t) (readFrom * rate);
    const auto end = readAt + (int64_t) (readFor * rate), chunk = (int64_t) (0.005 * rate);
    Reading r;
    double power = 0.0;
    float chunkPeak = 0.0f;
    float lastL[2] {}, lastR[2] {};
    for (int64_t start = 0; start < end; start += blockSize)
    {
        const bool switched = start >= switchAt;
        engine->prepareBlock (switched ? after : before);
        engine->beginBlock();
        for (int64_t n = start; n < std::min (end, start + blockSize); ++n)
        {
            float left = 0.5f * (float) std::sin (2.0 * 3.14159265358979 * 440.0 * (double) n / rate), right = left;
            engine->processSample (left, right, switched ? to.values : from.values);
            if (n >= readAt + 2)
                r.worstBend = std::max ({ r.worstBend, std::abs (left - 2.0f * lastL[0] + lastL[1]),
                                          std::abs (right - 2.0f * lastR[0] + lastR[1]) });
            lastL[1] = lastL[0];
            lastL[0] = left;
            lastR[1] = lastR[0];
            lastR[0] = right;
            if (n < readAt)
                continue;
            const float loudest = std::max (std::abs (left), std::abs (right));
            power += 0.5 * ((double) left * left + (double) right * right);
            r.peak = std::max (r.peak, loudest);
            chunkPeak = std::max (chunkPeak, loudest);
            if ((n - readAt) % chunk == chunk - 1)
            {
                r.quietest = std::min (r.quietest, chunkPeak);
                chunkPeak = 0.0f;
            }
        }
    }
    r.level = std::sqrt (power / (double) (end - readAt));
    return r;
}
} // namespace

// Switched to the pitch window (its wet mode, or a fully wet pitch preset landing), the window plays
// what it recorded while another wet mode played: at once, with no gap where a sparse cloud had one,
// and no louder than what it plays once it records its own cloud.
TEST (MoodPitchWindow, SwitchedToPlaysTheRecentPastAtOnceAndAtTheCloudsLevel)
{
    struct Change
    {
        const char* what;
        Setting from, to;
    };
    const Change changes[] {
        { "a dense cloud, reverb to pitch", dense (0), dense (2) },
        { "a dense cloud, delay to pitch", dense (1), dense (2) },
        { "a sparse cloud, reverb to pitch", sparse (0, 1.0f), sparse (2, 1.0f) },
        { "a sparse cloud at a low mix to a fully wet dense pitch preset", sparse (0, 0.349f), dense (2) },
    };
    for (const double rate : { 44100.0, 96000.0 })
        for (const auto& change : changes)
        {
            SCOPED_TRACE (std::string (change.what) + " at " + std::to_string ((int) rate) + " Hz");
            // At rest the window has long played its own cloud.
            const auto atRest = play (change.to, change.to, rate, 0.0, 1.2, 6.0);
            // The half second in which the window plays what was recorded before the switch.
            const auto switched = play (change.from, change.to, rate, 1.5, 1.52, 0.43);
            EXPECT_LE (switched.level, 1.25 * atRest.level) << "the level, against " << atRest.level;
            EXPECT_LE (switched.peak, 1.25f * atRest.peak) << "the loudest, against " << atRest.peak;
            EXPECT_GE (switched.quietest, 0.25f * atRest.quietest) << "the quietest 5 ms, against " << atRest.quietest;
            if (atRest.quietest >= 0.001f)
            {
                EXPECT_GE (switched.quietest, 0.001f);
            }
        }
}

// The window's ring records the input (at the cloud's level) while another wet mode plays, and its
// own cloud once it plays: held at its middle, its read crosses from the one to the other half a
// window after the switch. The two are the same sound but not the same waveform: cut over at once,
// they met in a step there, well after the whole-sound change that brought the switch was over.
TEST (MoodPitchWindow, ItsReadCrossesFromTheRecordedInputToItsOwnCloudWithoutAStep)
{
    for (const double rate : { 44100.0, 96000.0 })
    {
        // The dense cloud's sample-and-hold steps its waveform at rest: the crossing may step no harder.
        const auto atRest = play (dense (2), dense (2), rate, 0.0, 1.2, 4.0);
        for (int k = 0; k < 8; ++k)
        {
            const double switchAfter = 1.5 + 0.037 * k;
            SCOPED_TRACE ("switched after " + std::to_string (switchAfter) + " s at " + std::to_string ((int) rate) + " Hz");
            // From just after the switch (the bottom of a whole-sound change) until the read has crossed.
            const auto switched = play (dense (0), dense (2), rate, switchAfter, switchAfter + 0.03, 0.4);
            EXPECT_LE (switched.worstBend, 1.1f * atRest.worstBend) << "against " << atRest.worstBend;
        }
    }
}
