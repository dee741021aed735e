/*
 * Plays one bend at a time, moving forward by whole blocks. advance updates the beat position,
 * asks nextTrigger whether a bend may start, then takes the active bend through ramp, hold and
 * return. nextTrigger also runs during a bend, so triggers arriving then are used up without
 * effect.
 */
#include "dsp/delay/PitchBendWalk.h"

#include <cmath>

void PitchBendWalk::reset() noexcept
{
    active = false;
    target = output = 0.0f;
    time = freeTimer = nextFreeInterval = 0.0;
    beatPosition = 0.0;
    lastBeatIndex = 0;
}

bool PitchBendWalk::nextTrigger (const Settings& s, double blockSeconds) noexcept
{
    if (s.pilot >= 0.66f)
    {
        // The timer gains rate + 0.02 per second: at rate 0.25 an interval of 1.0 lasts about 3.7
        // s. After a reset the interval is 0, so the first call triggers.
        freeTimer += 2.0 * blockSeconds * (s.rate * 0.5 + 0.01);
        if (freeTimer < nextFreeInterval)
            return false;
        freeTimer = 0.0;
        nextFreeInterval = std::max (0.2, 1.0 + 0.7 * (2.0 * random.nextFloat() - 1.0));
        return true;
    }

    // Rate 0 gives a division of 2 beats, rate 1 a quarter beat.
    const double division = std::max (0.25, 2.0 - 1.75 * (double) s.rate);
    const double beats = std::floor (beatPosition / division);
    // Far beyond any real song position: treat as "no new beat" rather than overflow the index.
    if (! (std::abs (beats) < 9.0e18))
        return false;

    const auto index = (int64_t) beats;
    if (index == lastBeatIndex)
        return false;
    // Stored before the draw, so a division is drawn for once and not again in each of its blocks.
    lastBeatIndex = index;

    const bool sync = s.pilot < 0.33f;
    return sync || random.nextFloat() < 0.4f;
}

float PitchBendWalk::advance (const Settings& s, double blockSeconds) noexcept
{
    if (s.driftMode == 0)
    {
        active = false;
        output = 0.0f;
        return output;
    }

    if (s.hostPlaying)
        beatPosition = s.ppqPosition;
    else
        beatPosition += blockSeconds * s.bpm / 60.0;

    const bool triggered = nextTrigger (s, blockSeconds);
    const double glide = 0.24 - 0.21 * (double) s.gravity;

    if (! active && triggered)
    {
        // Range 0 gives 5.5 and allows only 5; 0.5 gives 9 and adds 7; 1 gives 12.5 and adds 12.
        const float v = s.range * 7.0f + 5.0f + 0.5f;
        int candidates[3];
        int count = 0;
        for (const int interval : { 5, 7, 12 })
            if (v >= (float) interval)
                candidates[count++] = interval;

        if (count > 0)
        {
            target = (float) candidates[random.nextInt (count)];
            if (random.nextFloat() < 0.25f)
                target = -target;
            active = true;
            time = 0.0;
        }
    }

    if (active)
    {
        time += blockSeconds;
        if (time < glide)
            output = (float) (time / glide) * target;
        else if (time < glide + 1.0)
            output = target;
        else if (time < 2.0 * glide + 1.0)
            output = (float) (1.0 - (time - glide - 1.0) / glide) * target;
        else
        {
            output = 0.0f;
            active = false;
        }
    }

    return output;
}
