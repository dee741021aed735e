#pragma once

#include "BenchStates.h"

// A state in the harness at scale 1: the editor ticked at 30 Hz while the widgets' own timers run, and
// what was invalidated repainted into an image by the software renderer. Milliseconds per frame of
// tick, widget timers and paint; no window, so no blit and no scale.
struct HarnessFigures
{
    double mean = 0, p95 = 0, worst = 0;
    // The same frames in this thread's CPU time: what the frame costs when other work shares the machine.
    double cpuMean = 0, cpuP95 = 0;
};

// slowMs > 0 prints each frame above it with what the state was doing then.
HarnessFigures measureInHarness (const BenchState&, double seconds, double slowMs);
