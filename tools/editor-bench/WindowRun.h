#pragma once

#include "BenchStates.h"

// A state in a top-level window under X as a host shows the editor: the editor at an interface size,
// its own 30 Hz timer and the widgets' timers on the message thread, noise playing in real time on an
// audio thread with the transport playing, the window focused, and the window's peer repainting
// whatever the editor invalidates.
// What the message thread pays for all of it, the X blit included.
struct WindowFigures
{
    double cpuPercent = 0;        // of one core, the message thread's CPU over the measured span
    double paintsPerSecond = 0;   // the peer's paints
    // The CPU per paint, ticks and timers between paints included: where the thread is short of time
    // and paints less often, this still says what a frame costs.
    double msPerPaint = 0;
    double ticksPerSecond = 0;    // of a 30 Hz timer beside the editor's
    double kpxPerPaint = 0;       // bounds of the painted region, in device pixels
    bool focused = false;         // the window held the keyboard focus at the end
    bool pointerOver = false;     // and the pointer was over the editor
    bool handMoved = true;        // the state's hand moved the X pointer (the server had XTest)
};

struct WindowRun
{
    float uiScale = 1.0f;
    double settleSeconds = 4.0, seconds = 6.0;
    // The message loop the outside host runs, for comparing with its figures (see runMessageLoopFor).
    bool probeLoop = false;
};

WindowFigures measureInWindow (const BenchState&, const WindowRun&);
