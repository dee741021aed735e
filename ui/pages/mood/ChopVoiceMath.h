#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The chop voice module's regions and what a press or drag at a point sets, for a module w x h.
namespace chop_voice
{
enum Control
{
    none = 0,
    sweep = 1,
    grain = 2,
    pad = 3,
    blend = 4
};

Control controlAt (int x, int y, int h);
// The parameters a control edits: the pad two, the others one.
std::vector<const char*> parametersOf (Control);

struct PlainValue
{
    const char* id;
    float value;
};
// The values a drag of the control to (x, y) sets, in the parameters' own units.
std::vector<PlainValue> dragValues (Control, int x, int y, int w, int h);
// The wheel's step of the control (texture by 3 with Shift over the pad).
PlainValue wheelStep (Control, bool shift, int direction);

const char* tooltipOf (Control);
// How many of the seven GRAIN cells are lit (to the nearest, ties to even).
int litGrainCells (float grain);
// How many dots the pad scatters around its cursor at a spray of s (0..1), before those outside are dropped.
int scatterCount (float s);
} // namespace chop_voice
