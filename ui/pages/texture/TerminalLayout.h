#pragma once

#include "processor/ParameterIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// Where the texture terminal's controls sit and how the reels and heads move: pure functions of the
// values, so the painters, the input and the tests share one answer.
namespace texture_layout
{
constexpr int numElements = 13;
constexpr int mixElement = 8;
constexpr int unusedElement = 9;
enum Reel
{
    noReel = -1,
    leftReel = 0,
    rightReel = 1,
    headStack = 2
};

// A hit region the painters write and the input reads; no parameter: an empty slot.
struct TerminalElement
{
    juce::Rectangle<int> bounds;
    const char* parameterId = nullptr;
};
using Registry = std::array<TerminalElement, numElements>;

// The first element under p (MIX widened by 8 px each side), -1 for none.
int elementAt (const Registry&, juce::Point<int> p) noexcept;
// The first value field under p, -1 for none.
int valueFieldAt (const Registry&, juce::Point<int> p) noexcept;
// Reels (radius 60) before the head stack (149..216, 184..221 inclusive).
int reelAt (juce::Point<int> p) noexcept;
// The reel or head's parameter.
const char* reelParameterId (int reel) noexcept;

constexpr float leftReelX = 99.0f, rightReelX = 255.0f, reelY = 290.0f, reelRadius = 50.0f;
constexpr float headXs[3] { 159.0f, 177.0f, 195.0f };

// Where the cards and rows sit: the shapes, the texts and the hit regions read the same places.
constexpr juce::Point<float> cardSpots[4] { { 352, 174 }, { 475, 174 }, { 352, 270 }, { 475, 270 } };
inline const char* const cardNames[4] { "SWELL", "CRUNCH", "DARKNESS", "WARP" };
inline const char* const cardIds[4] { ParamID::texSwell, ParamID::texCharacter, ParamID::texDarkness, ParamID::texWarp };
constexpr float pitchRowX = 352, pitchRowY = 372, pitchRowW = 238, modulationRowW = 270;
constexpr int pitchIndex = 4;

struct ModulationRow
{
    float x, y;
    const char* label;
    int index;
    const char* id;
    bool field, bloom;
};
inline const ModulationRow modulationRows[] {
    { 30, 460, "MANUAL", 5, ParamID::texFlangManual, true, false }, { 322, 460, "RATE", 7, ParamID::texFlangRate, false, false },
    { 30, 506, "DEPTH", 6, ParamID::texFlangDepth, true, false },   { 322, 506, "RES", 12, ParamID::texFlangRes, true, false },
    { 30, 552, "AMOUNT", 10, ParamID::texBloomOpen, true, true },   { 322, 552, "DRIFT", 11, ParamID::texBloomShimmer, true, true },
};
// The row's value among the modulation values.
float rowValue (const ModulationRow&, float manual, float rate, float depth, float res, float amount, float drift) noexcept;

// Spin of a reel in rad/s at a RATE fraction 0..1; the right reel runs 1.45 times the left.
float reelSpeed (int reel, float rateN) noexcept;
// The head lit by a MANUAL fraction 0..1: thirds, the top one from 2/3 up.
int litHead (float manualN) noexcept;
// Amplitude of trace W (0..6) at a DRIFT fraction 0..1.
float traceAmplitude (int trace, float driftN) noexcept;
// The REC outline's width at a recording progress 0..1.
float recOutlineWidth (float progress) noexcept;
// A bar's value 0..100 for a press at x: 0 on a bar of width 1 or less.
float barPercentFromX (juce::Rectangle<int> bar, int x) noexcept;
// The tape from reel to reel over the heads, offset down by o; corner points appear twice.
std::vector<juce::Point<float>> tapePath (float wobble, float offset);
} // namespace texture_layout
