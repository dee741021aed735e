#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/frame/ChoiceDeclaration.h"

// An engine's choices as they reach its sound. A change waits while the engine's dip fades its
// output to its input, lands at the first run of samples that finds only the input passing, and the
// dip fades the output back in. An engine that crossfades its own choices takes a change whenever it
// is ready for one, without a dip.
struct HeldChoices
{
    using Values = ChoiceDeclaration::Values;

    Values applied {};
    Values pending {};    // what a holding change will land
    bool landed = false;  // the choices changed at this block's start (under the dip, if any)
    bool holding = false; // a change waits for the dip

    // The choices the engine runs this block. Immediate: nothing of the engine is heard now (it is
    // switched off, or this is the first block after a prepare), so a change lands at once.
    const Values& follow (const Values& wanted, Crossfade& dip, bool immediate) noexcept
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
        pending = wanted;
        dip.set (false);
        return applied;
    }

    // Between two runs of samples: a change that waits lands once the dip is silent.
    bool landNow (Crossfade& dip) noexcept
    {
        if (! holding || ! dip.isSilent())
            return false;
        applied = pending;
        holding = false;
        landed = true;
        dip.set (true);
        return true;
    }

    // For an engine that crossfades its choices itself: a change lands when the engine is ready.
    const Values& followWhen (const Values& wanted, bool ready) noexcept
    {
        landed = wanted != applied && ready;
        holding = wanted != applied && ! ready;
        if (landed)
            applied = wanted;
        return applied;
    }
};
