/*
 * Feeds made-up scope rings to FeedbackEqSpectrum and checks the levels and peaks that come out,
 * then its blur, tilt and frequency helpers on their own. Each analyse call blends a new frame
 * into levels and peaks kept in the object, so a result depends on the calls before it. The sine
 * search therefore builds a new object for each case.
 */
#include "ui/pages/delay/FeedbackEqSpectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
// A sine as the delay scope ring holds it, the write index past the newest sample.
std::unique_ptr<FeedbackEqSpectrum::Ring> scopeRingWithSine (float hz, double rate, float amplitude, int writeIndex)
{
    auto ring = std::make_unique<FeedbackEqSpectrum::Ring>();
    // The slot at the write index holds the oldest sample, the one before it the newest. The mask
    // wraps negative indices too, so -5 starts five slots before the end; it needs fftSize to be a
    // power of two.
    for (int j = 0; j < FeedbackEqSpectrum::fftSize; ++j)
        (*ring)[(size_t) ((writeIndex + j) & (FeedbackEqSpectrum::fftSize - 1))] =
            amplitude * (float) std::sin (6.283185307179586 * hz * j / rate);
    return ring;
}

int loudestPoint (const FeedbackEqSpectrum::Points& levels)
{
    return (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
}
} // namespace

TEST (FeedbackEqSpectrum, FindsTheSine)
{
    struct Case
    {
        float hz;
        double rate, analysedAt;
        int writeIndex;
    };
    const Case cases[] {
        { 1000, 48000, 48000, 0 },
        { 5000, 44100, 44100, 700 },
        { 150, 96000, 96000, 1023 },
        { 1000, 44100, 0, 3 }, // no usable rate: taken as 44.1 kHz
        { 12000, 192000, 192000, -5 },
    };
    for (const auto& c : cases)
    {
        FeedbackEqSpectrum spectrum;
        spectrum.analyse (*scopeRingWithSine (c.hz, c.rate, 0.01f, c.writeIndex), c.writeIndex, c.analysedAt);
        const float found = FeedbackEqSpectrum::pointFrequency (loudestPoint (spectrum.getLevels()));
        // Within a bin, or within a display point where those are wider (high up).
        const float tolerance = std::max ((float) c.rate / FeedbackEqSpectrum::fftSize, 0.025f * c.hz);
        EXPECT_NEAR (found, c.hz, tolerance) << c.hz << " Hz at " << c.rate;
    }
}

TEST (FeedbackEqSpectrum, SmoothsAndHoldsPeaks)
{
    FeedbackEqSpectrum spectrum;
    const auto sine = scopeRingWithSine (1000, 48000, 0.01f, 0);
    const auto silence = std::make_unique<FeedbackEqSpectrum::Ring>();

    spectrum.analyse (*sine, 0, 48000);
    const int k = loudestPoint (spectrum.getLevels());
    const float target = 2.0f * spectrum.getLevels()[(size_t) k]; // half way up after one frame
    EXPECT_GT (target, 0.3f);
    spectrum.analyse (*sine, 0, 48000);
    // Rising closes half of the gap each frame: 0, then 0.5, then 0.75 of the target.
    EXPECT_NEAR (spectrum.getLevels()[(size_t) k], 0.75f * target, 1.0e-5f);

    spectrum.analyse (*silence, 0, 48000);
    const float level = spectrum.getLevels()[(size_t) k];
    // Falling keeps 0.85 of the level each frame, while a peak drops by just 0.005 and so stays
    // above it.
    EXPECT_NEAR (level, 0.85f * 0.75f * target, 1.0e-5f);
    EXPECT_NEAR (spectrum.getPeaks()[(size_t) k], 0.75f * target - 0.005f, 1.0e-5f);

    // 0.85 to the power 200 is about 1e-14, and 200 peak drops add up to 1.0, so peaks would sink
    // below the levels if nothing held them there.
    for (int frame = 0; frame < 200; ++frame)
        spectrum.analyse (*silence, 0, 48000);
    for (int i = 0; i < FeedbackEqSpectrum::numPoints; ++i)
        EXPECT_GE (spectrum.getPeaks()[(size_t) i], spectrum.getLevels()[(size_t) i]);
    EXPECT_LT (spectrum.getLevels()[(size_t) k], 1.0e-6f);
}

TEST (FeedbackEqSpectrum, NonFiniteSamplesDoNotPoisonTheLine)
{
    FeedbackEqSpectrum spectrum;
    auto ring = scopeRingWithSine (1000, 48000, 0.01f, 0);
    (*ring)[17] = std::numeric_limits<float>::quiet_NaN();
    (*ring)[400] = std::numeric_limits<float>::infinity();
    // One bad sample reaches every bin of a transform, and smoothing would carry a NaN into later
    // frames. The clean frame that follows must still come out finite and find the sine.
    spectrum.analyse (*ring, 0, std::numeric_limits<double>::quiet_NaN());
    spectrum.analyse (*scopeRingWithSine (1000, 48000, 0.01f, 0), 0, 48000);
    for (const float v : spectrum.getLevels())
        ASSERT_TRUE (std::isfinite (v));
    EXPECT_NEAR (FeedbackEqSpectrum::pointFrequency (loudestPoint (spectrum.getLevels())), 1000.0f, 47.0f);
}

TEST (FeedbackEqSpectrum, BlurAndTilt)
{
    FeedbackEqSpectrum::Points flat, impulse, out;
    flat.fill (0.4f);
    FeedbackEqSpectrum::blur (flat, out);
    for (const float v : out)
        ASSERT_NEAR (v, 0.4f, 1.0e-6f);

    impulse.fill (0.0f);
    // The weights 0.11, 0.22, 0.34, 0.22 and 0.11 add up to 1, which is why the flat line above
    // stays at 0.4.
    impulse[0] = 1.0f;
    FeedbackEqSpectrum::blur (impulse, out);
    EXPECT_NEAR (out[0], 0.11f + 0.22f + 0.34f, 1.0e-6f); // the end value stands in beyond the edge
    EXPECT_NEAR (out[2], 0.11f, 1.0e-6f);
    EXPECT_EQ (out[3], 0.0f);

    struct Case
    {
        float level, responseDb, height;
    };
    // 36 dB raises 0.125 by 0.5 but 0.0625 by only 0.25, so a quiet level is tilted less. Results
    // are held between 0 and 1.
    for (const auto& c : { Case { 0.5f, 0, 0.5f }, Case { 0.125f, 36, 0.625f }, Case { 0.0625f, 36, 0.3125f },
                           Case { 0.05f, -72, 0 }, Case { 1, 72, 1 } })
        EXPECT_NEAR (FeedbackEqSpectrum::tiltedHeight (c.level, c.responseDb), c.height, 1.0e-6f)
            << c.level << ", " << c.responseDb << " dB";
    EXPECT_NEAR (FeedbackEqSpectrum::pointFrequency (0), 20.0f, 1.0e-4f);
    EXPECT_NEAR (FeedbackEqSpectrum::pointFrequency (287), 20000.0f, 0.1f);
}
