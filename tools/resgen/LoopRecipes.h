#pragma once

#include "SynthKit.h"

#include <functional>

namespace resgen
{
// A loop voice returns the stereo sample at a position inside the loop (0 .. length - 1). It may keep
// filter state: the renderer calls it in order, wrapping from the end back to 0.
using LoopVoice = std::function<Stereo (int64_t position)>;

LoopVoice makeSolarWind (int64_t length);
LoopVoice makeRain (int64_t length);
LoopVoice makeThunder (int64_t length);
LoopVoice makeCavern (int64_t length);

LoopVoice makeDeadSignal (int64_t length);
LoopVoice makeBrokenSignal (int64_t length);
LoopVoice makeFallout (int64_t length);
LoopVoice makeArtifact (int64_t length);
} // namespace resgen
