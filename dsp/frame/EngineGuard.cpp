/*
 * Restarts every engine's jump history.
 */
#include "dsp/frame/EngineGuard.h"

void EngineGuard::reset() noexcept
{
    // Averages of 0.1 first flag jumps above 0.4.
    tracks.fill (Track {});
}
