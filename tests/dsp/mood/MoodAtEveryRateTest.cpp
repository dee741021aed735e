#include "dsp/common/MathConstants.h"
#include "dsp/common/RealFft.h"
#include "dsp/mood/MoodEngine.h"

#include "helpers/DecayTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

// The mood engine's rings and steps keep their times at every rate: a synced echo lands on the beat,
// the reverb dies away as fast, and the whole engine colours the sound as it does at 48 kHz.
namespace
{
constexpr double rates[] { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };

struct Stereo
{
    std::vector<float> l, r;
};

double t20 (const Stereo& s, double rate)
{
    return decayTimeT20 (s.l, s.r, 0, rate);
}

// Power in the octave bands 250 Hz .. 16 kHz: Hann-windowed frames of 32768 points, half overlapped.
std::vector<double> octaveBands (const std::vector<float>& x, double rate)
{
    constexpr int order = 15, size = 1 << order;
    RealFft fft (order);
    std::vector<float> frame ((size_t) size), re ((size_t) size / 2 + 1), im (re.size());
    std::vector<double> power (re.size(), 0.0);
    for (size_t start = 0; start + size <= x.size(); start += size / 2)
    {
        for (int i = 0; i < size; ++i)
            frame[(size_t) i] = x[start + (size_t) i] * (float) (0.5 - 0.5 * std::cos (maths::twoPiDouble * i / size));
        fft.forward (frame.data(), re.data(), im.data());
        for (size_t k = 0; k < re.size(); ++k)
            power[k] += (double) re[k] * re[k] + (double) im[k] * im[k];
    }
    std::vector<double> bands;
    for (double centre = 250.0; centre < 17000.0; centre *= 2.0)
    {
        double sum = 0.0;
        for (size_t k = 1; k < power.size(); ++k)
        {
            const double hz = (double) k * rate / size;
            if (hz >= centre / std::sqrt (2.0) && hz < centre * std::sqrt (2.0))
                sum += power[k];
        }
        bands.push_back (sum);
    }
    return bands;
}
} // namespace

TEST (MoodAtEveryRate, SyncedDelayEchoesOnTheBeat)
{
    // Time 0.846 picks 1/2: at 120 bpm one second.
    for (const double rate : rates)
    {
        WetDelay delay;
        delay.prepare (rate);
        int echo = -1;
        for (int i = 0; i < (int) (1.5 * rate) && echo < 0; ++i)
        {
            float l = i == 0 ? 1.0f : 0.0f, r = l;
            delay.process (l, r, 0.846f, 0.5f, true, 120.0, 1.0f, 1.0f);
            if (i > 0 && std::abs (l) > 0.1f)
                echo = i;
        }
        EXPECT_EQ (echo, (int) rate) << rate << " Hz";
    }
}

TEST (MoodAtEveryRate, ReverbDiesAwayAsFastAsAt48k)
{
    const auto decayAt = [] (double rate, float time, float amount)
    {
        WetReverb reverb;
        reverb.prepare (rate);
        Stereo out { std::vector<float> ((size_t) (2.0 * rate)), {} };
        out.r = out.l;
        for (size_t i = 0; i < out.l.size(); ++i)
        {
            // Small enough that the saturators stay out of it.
            float l = i == 0 ? 0.05f : 0.0f, r = l;
            reverb.process (l, r, time, amount, 1.0f, 1.0f);
            out.l[i] = l;
            out.r[i] = r;
        }
        return t20 (out, rate);
    };
    // The largest size too, whose lengths are the longest the rings hold.
    for (const auto& [time, amount] : { std::pair { 0.5f, 0.8f }, std::pair { 0.2f, 0.9f }, std::pair { 1.0f, 0.9f } })
    {
        const double at48k = decayAt (48000.0, time, amount);
        for (const double rate : rates)
            EXPECT_NEAR (decayAt (rate, time, amount) / at48k, 1.0, 0.1)
                << "time " << time << ", amount " << amount << " at " << rate << " Hz";
    }
}

// Grains, reverb and the clock stages together: each octave band and the whole level within 1.5 dB
// of 48 kHz's. The grains are long but fit the capture at every rate.
TEST (MoodAtEveryRate, GrainsAndTailColourTheSoundAsAt48k)
{
    std::vector<double> at48k;
    double level48k = 0.0;
    for (const double rate : { 48000.0, 44100.0, 88200.0, 96000.0, 192000.0 })
    {
        std::vector<Relaxed<float>> left ((size_t) CaptureRing::maxSize), right ((size_t) CaptureRing::maxSize);
        auto engine = std::make_unique<MoodEngine>();
        engine->attachCaptureRing (left.data(), right.data(), (int) left.size());
        engine->prepare (rate);

        MoodChopBlock::Controls controls;
        controls.spread = 100.0f;
        controls.direction = 100.0f;
        MoodBlockParameters p;
        p.block = MoodChopBlock::make (controls, rate, 120.0);
        MoodSmoothedValues s;
        s.length = 0.85f;
        s.modify = 0.5f;
        s.mix = 1.0f;

        // White noise of the same level per hertz at every rate; the first second is left out.
        const size_t total = (size_t) (2.5 * rate), from = (size_t) rate;
        const float noiseLevel = 0.2f * (float) std::sqrt (rate / 48000.0);
        std::vector<float> in, out;
        uint32_t state = 987654u;
        for (size_t i = 0; i < total; ++i)
        {
            if (i % 512 == 0)
            {
                engine->prepareBlock (p);
                engine->beginBlock();
            }
            state = state * 1664525u + 1013904223u;
            float l = noiseLevel * ((float) (state >> 8) / 8388608.0f - 1.0f), r = l;
            const float x = l;
            engine->processSample (l, r, s);
            if (i >= from)
            {
                in.push_back (x);
                out.push_back (l);
            }
        }

        const auto bandsIn = octaveBands (in, rate), bandsOut = octaveBands (out, rate);
        std::vector<double> gains;
        double sumOut = 0.0;
        for (size_t k = 0; k < bandsIn.size(); ++k)
        {
            gains.push_back (10.0 * std::log10 (bandsOut[k] / bandsIn[k]));
            sumOut += bandsOut[k];
        }
        const double level = 10.0 * std::log10 (sumOut / rate);
        if (rate == 48000.0)
        {
            at48k = gains;
            level48k = level;
        }
        for (size_t k = 0; k < gains.size(); ++k)
            EXPECT_NEAR (gains[k], at48k[k], 1.5) << 250 * (1 << k) << " Hz band at " << rate << " Hz";
        EXPECT_NEAR (level, level48k, 1.5) << rate << " Hz";
    }
}
