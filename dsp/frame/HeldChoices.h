#pragma once

#include "dsp/frame/SwitchFade.h"

#include <array>

// An engine's choices and switches (a mode, a note division, a key) change its sound from one sample
// to the next. A change waits while the engine's dip fades its output to its input, lands while only
// the input passes, and the dip fades the output back in.
template <size_t N>
struct HeldChoices
{
    using Values = std::array<int, N>;

    Values applied {};
    bool landed = false; // the choices changed at this block's start, under the dip
    bool holding = false; // a change waits for the dip

    // The choices the engine runs this block. Immediate: nothing of the engine is heard now (it is
    // switched off, or this is the first block after a prepare), so a change lands at once.
    const Values& follow (const Values& wanted, SwitchFade& dip, bool immediate) noexcept
    {
        landed = holding = false;
        if (wanted == applied)
        {
            immediate ? dip.snap (true) : dip.set (true);
            return applied;
        }
        if (immediate || dip.isSilent())
        {
            applied = wanted;
            landed = ! immediate;
            immediate ? dip.snap (true) : dip.set (true);
            return applied;
        }
        holding = true;
        dip.set (false);
        return applied;
    }
};
