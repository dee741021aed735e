#pragma once

// How long each kind of change takes to reach the sound, in seconds, so that it sounds the same at
// every rate. Ten milliseconds is short enough to pass as instant and long enough to leave no click.
namespace FadeTime
{
// An engine's power switch, and the whole output's (the plug-in's and the host's bypass).
constexpr double powerSwitch = 0.010;
// An engine's output faded to its input while one of its choices lands.
constexpr double choiceDip = 0.010;
// Out to the plug-in's input and back for a state, a preset, a new order or a new EQ.
constexpr double wholeSound = 0.010;
// A choice an engine crossfades itself: the delay's mode, time, routing and bent repeats.
constexpr double choiceCrossfade = 0.010;
// A delay time that lands at once, crossfaded from the old tap.
constexpr double timeJump = 0.010;
// A stage switched in or out inside an engine (the harmonic bank and distance, the mood tone, the
// texture widener and warp, a reverb's intake, chop slices coming in).
constexpr double stageSwitch = 0.010;
// The harmonic engine swapping one texture for another.
constexpr double textureSwap = 0.015;
// A new diffusion size or pre-delay, read from the old and new taps.
constexpr double tapChange = 0.020;
// The delay's first drift step gliding to a new setting.
constexpr double driftStepGlide = 0.020;
// A block value moved in a line to each new setting: the mood engine's shape, width and damping,
// chop's gate, the harmonic engine's mix, amount and share.
constexpr double valueGlide = 0.030;
// The delay's feedback EQ moving to new bands along an S-curve: long enough that even a large change
// of tone bends a sine no harder than either EQ does standing.
constexpr double feedbackEqGlide = 0.040;
// A harmonic bank left behind by a new key or scale, fading out: about as long as the new bank's
// voices take to fill.
constexpr double bankHandover = 0.120;
// What excites that new bank, coming in: started at full level, each comb would step in one period
// later.
constexpr double bankFill = 0.020;
// The vowel motion handing over from one figure to the next.
constexpr double vowelTakeover = 0.120;
} // namespace FadeTime
