#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/FadeTimes.h"

#include <array>

// A change of the whole sound: a state or preset landing, RANDOM or RESET (each gives the delay's EQ
// new bands from outside its editor, and says so with a new version), or a new order of the engines.
// What is heard moves out to the plug-in's input over a few milliseconds, the change lands while only
// the input is heard, and what is heard moves back in. The engines keep hearing their own inputs the
// whole time: as each slot passes on less of its engine, every engine hears more of the plug-in's
// input, until at the bottom all of them hear only it, in the old order and the new one alike. So the
// order changes under no engine's feet, and nothing an engine records takes a step or a hole.
template <size_t N>
class WholeSoundTransition
{
public:
    using Order = std::array<int, N>;

    void prepare (double sampleRate) noexcept
    {
        fade.prepare (sampleRate, FadeTime::wholeSound);
        snapPending = true;
    }

    // Once a block, before its runs, with what is asked for now. Immediate: nothing of the plug-in is
    // heard (the first block after a prepare, or its output faded to the input), so it lands at once.
    void ask (const Order& order, int version, bool immediate) noexcept
    {
        wanted = order;
        wantedVersion = version;
        if (immediate || snapPending)
        {
            landed = wanted;
            landedVersion = wantedVersion;
            fade.snap (true);
            snapPending = false;
            return;
        }
        fade.set (! isPending());
    }

    // At the start of each run: true when the change lands now (the order to run is then new).
    // Choices waiting for it land only at a block's start, so it waits at the bottom for that.
    bool landsNow (bool choicesWait) noexcept
    {
        if (choicesWait || ! isAtBottom())
            return false;
        landed = wanted;
        landedVersion = wantedVersion;
        fade.set (true);
        return true;
    }

    const Order& order() const noexcept { return landed; }
    bool isPending() const noexcept { return landed != wanted || landedVersion != wantedVersion; }
    // Pending, and nothing of the engines is heard.
    bool isAtBottom() const noexcept { return isPending() && fade.isSilent(); }
    bool isSettled() const noexcept { return fade.isSettled() && fade.isOn(); }

    // How much of each slot's engine is heard over the next n samples, once per run.
    void fill (float* gains, int n) noexcept { fade.fill (gains, n); }

private:

    Crossfade fade;
    Order landed {}, wanted {}; // the first ask lands at once
    int landedVersion = 0, wantedVersion = 0;
    bool snapPending = true;
};
