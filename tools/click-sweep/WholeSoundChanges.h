#pragma once

// The whole-sound changes (a state restored, a preset stepped to, an engine card dragged, the delay
// page's RANDOM and RESET) at 44.1 and 96 kHz in blocks of 32, 512 and 4096, one line each; the
// number of them over a limit (click 2, burst 1.25, or a silence the standing sounds lack).
int sweepWholeSoundChanges (double over);
