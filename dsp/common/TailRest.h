#pragma once

#include <algorithm>

// Whether an unheard engine, running on silence, has rung out: its tail stayed below -100 dB for
// as long as the longest stretch of sound it keeps. It may then stop and later start from there,
// holding what it would hold had it run on all along.
class TailRest
{
public:
    static constexpr float quietLevel = 1.0e-5f;

    // holdSamples: how long the tail must stay quiet, at least the longest loop or ring it reads.
    void prepare (int holdSamples) noexcept
    {
        hold = std::max (1, holdSamples);
        quietFor = hold; // prepared engines are empty
    }

    // Heard again (or its input back): the count starts afresh next time.
    void wake() noexcept { quietFor = 0; }
    // Emptied from outside, as prepare does.
    void sleep() noexcept { quietFor = hold; }

    // n samples of the tail whose loudest was peak; true on the run that puts it to rest.
    bool hear (float peak, int n) noexcept
    {
        if (isAsleep())
            return false;
        quietFor = peak < quietLevel ? quietFor + n : 0; // NaN is not quiet
        return isAsleep();
    }

    bool isAsleep() const noexcept { return quietFor >= hold; }

private:
    int hold = 1, quietFor = 1;
};
