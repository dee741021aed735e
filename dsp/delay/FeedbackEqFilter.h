#pragma once

#include "dsp/common/Biquad.h"
#include "dsp/delay/FeedbackEqCoeffs.h"

#include <array>

// The delay's six-band wet EQ: per band up to four cascaded TDF-II stages, separate state per band,
// stage and channel. The coefficient records are rebuilt when the bands change; the state persists.
class FeedbackEqFilter
{
public:
    void reset() noexcept;

    // Runs every enabled band on one stereo sample in place. A non-finite result clears the state and
    // gives silence for that sample: one bad sample must not mute the delay until the next prepare.
    void processSample (const FeedbackEqCoeffSet& coeffs, float& left, float& right) noexcept;

    // Skips, until the next plan, the bands that would leave every sample and their state exactly
    // as they are. Called with the records the following processSample calls get, whenever they
    // change; with no plan every enabled band runs.
    void planBlock (const FeedbackEqCoeffSet& coeffs) noexcept;

private:
    using Stage = std::array<BiquadState, 2>;
    std::array<std::array<Stage, FeedbackEq::maxStages>, FeedbackEq::numBands> state {};
    std::array<bool, FeedbackEq::numBands> skip {};
};
