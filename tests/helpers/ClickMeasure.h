#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

class QuarnelleAudioProcessor;

namespace OfflineRender
{
class HostTransport;
}

// How hard a control's change bends the waveform. A 440 Hz sine at 0.5, faded in over 0.1 s, plays
// through the processor with only the control's own engine on; the control moves between blocks as
// a host's automation moves it, and back a second later. The figure is the largest |second
// difference| in the 0.95 s after each move (a seam in a delay line comes round one delay time
// later), over the largest anywhere after 0.3 s in the renders left standing at the values before
// and after. At most 1: the change adds nothing sharper than the sound itself has.
namespace ClickMeasure
{
constexpr double rate = 48000.0;

enum class Move
{
    turn,       // 20 steps of 10 ms, as a hand turns a knob
    jump,       // at once, as a switch or jumping automation does
    hostBypass, // the host's bypass on at the move and off again, the control unused
};

struct Case
{
    juce::String id;  // a parameter ID (ignored for the host's bypass)
    float to = 1.0f;  // normalised; from the parameter's default
    Move move = Move::jump;
    int engine = -1;  // the one engine on; -1: the control's own
};

// The chop controls move 2 s later and count from 2.1 s, once CHOP slices.
struct Timeline
{
    double moveAt = 1.0, backAfter = 1.0, window = 0.95, settled = 0.3;
};

struct Result
{
    float figure = 0.0f;     // the worse of the two moves
    float reference = 0.0f;  // the sharpest bend of the standing renders
    double worstAt = 0.0;    // seconds into the render
};

// The engine whose page holds the control: 0 delay, 1 diffusion, 2 texture, 3 harmonic, 4 mood;
// the whole plug-in's controls play through the delay.
int engineOf (const juce::String& id);

Result measure (const Case& c, int blockSize = 512, Timeline timeline = {});

// Every move the sweep makes of one control: a continuous one turned to each end; a choice or a
// switch jumped to its other values (at most four, spread), and a mix or output control jumped to
// each end as well.
std::vector<Case> casesFor (const juce::String& id);

// Every control's cases, the bypass ones included (the plug-in's released by each engine alone).
std::vector<Case> everyCase();

juce::String describe (const Case& c);

struct Sound
{
    std::vector<float> left, right;
};

// Before each block, from the sample it starts at: moves the controls as a host's automation does,
// between blocks, and says whether the host's bypass is on for the block.
using BeforeBlock = std::function<bool (int64_t start)>;

// The 440 Hz sine at 0.5, faded in over fadeIn samples so that its onset is no click, for length
// samples through p, prepared at sampleRate with the transport, which advances by each block.
Sound playSine (QuarnelleAudioProcessor& p, OfflineRender::HostTransport& transport, int64_t length,
                int blockSize, int64_t fadeIn, const BeforeBlock& beforeBlock, double sampleRate = rate);

// The worst |second difference| of the texture engine's first 0.3 s after a prepare, over its worst
// afterwards, with the texture engine alone and its controls at their defaults.
float textureStartFigure (int blockSize = 512);
} // namespace ClickMeasure
