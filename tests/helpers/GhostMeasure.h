#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// What an engine plays when it comes back that it would not have played had it run on all along,
// and the seam a line that went round while it was away leaves. One engine alone is on; a 440 Hz
// sine at 0.5 plays for the first second, then silence; the engine goes away at 1 s (its power
// button, its mix to 0, the plug-in's bypass or the host's) and comes back later.
namespace GhostMeasure
{
enum class Away
{
    power,      // its power button
    dry,        // its mix to 0
    bypass,     // the plug-in's bypass
    hostBypass, // the host's bypass
};

struct Case
{
    int engine = 0;           // 0 delay, 1 diffusion, 2 texture, 3 harmonic, 4 mood
    Away away = Away::power;
    int moodWetMode = -1;     // reverb 0, delay 1, pitch 2; -1 the default
    double rate = 48000.0;
    int blockSize = 512;
};

struct Timeline
{
    double awayAt = 1.0, backAt = 4.0, after = 1.5;
};

// How much louder, at most, the engine plays in the after seconds from backAt than it plays there
// left on all along (peaks over 5 ms windows; no ghost: at most 0.01, -40 dBFS).
float ghost (const Case& c, Timeline timeline = {});

// The delay alone, the sine playing throughout: switched off at offAt and on offFor later. The
// worst |second difference| in the 0.95 s after its return over the worst of the render with it
// left on (after 0.3 s): at most 2, no click.
float delaySeam (double rate, int blockSize, double offAt = 4.0, double offFor = 1.0);

// Every case the sweep runs: each engine and way away, the mood engine's three wet modes.
std::vector<Case> everyCase (double rate = 48000.0, int blockSize = 512);

juce::String describe (const Case& c);
} // namespace GhostMeasure
