#pragma once

#include "dsp/common/FadeTimes.h"
#include "dsp/common/Float4.h"
#include "dsp/delay/FeedbackEqCoeffs.h"

#include <array>

// The delay's six-band wet EQ: per band up to four cascaded stages in the state-variable form, the
// stereo pair in two lanes. New bands glide from the settings in force over glideSeconds (a preset,
// a restore, RANDOM or a dragged node) along the shared S-curve: the form stays stable while its
// coefficients move, and they leave and reach their settings without a corner, so the repeats change
// tone without a step, a kink or a burst. A stage that passes its input through exactly
// costs nothing.
class FeedbackEqFilter
{
public:
    static constexpr double glideSeconds = FadeTime::feedbackEqGlide;

    // The bands to glide to; the first after a reset are there at once.
    void setBands (const FeedbackEqBandSet& bands, double sampleRate) noexcept;

    // Empties every stage; the next bands land at once.
    void reset() noexcept;

    // Runs every stage that changes the signal on one stereo sample in place. A non-finite result
    // clears the state and gives silence for that sample: one bad sample must not mute the delay.
    void processSample (float& left, float& right) noexcept;

    // True while some band glides.
    bool isGliding() const noexcept;

private:
    struct Coefficients
    {
        float g = 0.01f, k = 1.0f, m0 = 1.0f, m1 = 0.0f, m2 = 0.0f;
    };
    struct Stage
    {
        Coefficients now, from, target;
        // The filter written out as one step of its two states: the output and the new states, each
        // from the input and the old states. Only the output waits for the input, through one
        // multiply and add, as in a biquad.
        Float4 out0, out1, out2, first0, first1, first2, second0, second1, second2;
        Float4 ic1 = Float4::fill (0.0f), ic2 = Float4::fill (0.0f);
        bool passes = true; // settled at m0 = 1, m1 = m2 = 0, state empty: skipped
    };
    using Band = std::array<Stage, FeedbackEq::maxStages>;

    static void derive (Stage& s) noexcept;
    void settle (Band& band) noexcept;
    void updateIdle() noexcept;

    std::array<Band, FeedbackEq::numBands> bands {};
    std::array<int, FeedbackEq::numBands> glideLeft {};
    int glideLength = 1;
    bool landAtOnce = true;
    bool idle = true; // no band glides and every stage passes its input through
};
