#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/FadeTimes.h"

#include <algorithm>

// How the delay's choices reach its sound without a hole. Both sides of a change come from the same
// line, which goes on recording the real input throughout: a new mode or delay time crossfades from
// the repeats read the old way to those read the new way; a new routing (ping-pong) crossfades what
// is written at once, and what is heard one delay time later, when what was written with it comes
// round; the pitch bend's shifters, which lag by a frame, are crossfaded in once they hold one.
struct DelayChoiceFades
{
    Crossfade choice;  // from the old mode and time (0) to the new (1)
    Crossfade routing; // ping-pong (1) as written into the lines
    Crossfade heard;   // ping-pong (1) as heard
    Crossfade bend;    // the bent repeats (1) or the straight ones
    int heardCountdown = 0, bendCountdown = 0;
    int fromMode = 0;
    float fromTimeMs = 0.0f;

    void prepare (double sampleRate) noexcept
    {
        for (auto* f : { &choice, &routing, &heard, &bend })
            f->prepare (sampleRate, FadeTime::choiceCrossfade);
        choice.snap (true);
        heardCountdown = bendCountdown = 0;
    }

    bool isChanging() const noexcept
    {
        return ! choice.isSettled() || ! routing.isSettled() || ! bend.isSettled() || bendCountdown > 0;
    }

    void startChoice (int oldMode, float oldTimeMs) noexcept
    {
        fromMode = oldMode;
        fromTimeMs = oldTimeMs;
        choice.snap (false);
        choice.set (true);
    }

    // A new routing; what it writes comes round after delaySamples. At once: nothing is heard.
    void route (bool pingPong, int delaySamples, bool atOnce) noexcept
    {
        if (atOnce)
        {
            routing.snap (pingPong);
            heard.snap (pingPong);
            heardCountdown = 0;
            return;
        }
        routing.set (pingPong);
        heardCountdown = std::max (1, delaySamples);
    }

    // The heard routing's gain for the next sample.
    float nextHeard() noexcept
    {
        if (heardCountdown > 0 && --heardCountdown == 0)
            heard.set (routing.isOn());
        return heard.next (heard.isOn());
    }

    // The shifters were started empty: the bent repeats are heard once they have lagSamples in.
    void startBend (int lagSamples) noexcept
    {
        bend.snap (false);
        bendCountdown = std::max (1, lagSamples);
    }

    void stopBend() noexcept
    {
        bendCountdown = 0;
        bend.set (false);
    }

    float nextBend() noexcept
    {
        if (bendCountdown > 0 && --bendCountdown == 0)
            bend.set (true);
        return bend.next (bend.isOn());
    }
};
