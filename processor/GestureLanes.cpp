/*
 * Maps an editor gesture lane's number to what it plays: a parameter's own slot, a fixed slot, or
 * nothing.
 */
#include "processor/GestureLanes.h"

#include <iterator>

namespace GestureLanes
{
// The lane number is the position in the table, and gesture texts store it, so moving or removing
// an entry would make saved gestures play on another parameter. Unused entries hold the later ones
// in place. Lane 21 gives no parameter but slot 50, the mood wet time; lane 16 gives texMix and
// -1, its own slot.
EditorLane editorLane (int lane) noexcept
{
    using namespace ParamID;
    // The wet TIME and AMOUNT lanes (21, 24, 55, 56) play on the wet-mode slots, whose parameter
    // follows the mood and chop wet modes.
    static constexpr EditorLane lanes[] {
        { delayTime, -1 }, { feedback, -1 }, { mix, -1 }, { saturation, -1 },               // 0-3
        { ducking, -1 }, { nullptr, -1 }, { nullptr, -1 }, { nullptr, -1 },                 // 4-7
        { nullptr, -1 }, { harmAmount, -1 }, { harmMix, -1 }, { texSwell, -1 },             // 8-11
        { texWarp, -1 }, { texDarkness, -1 }, { texCharacter, -1 }, { nullptr, -1 },        // 12-15
        { texMix, -1 }, { moodClock, -1 }, { moodModify, -1 }, { moodLength, -1 },          // 16-19
        { moodMix, -1 }, { nullptr, 50 }, { nullptr, -1 }, { outputGain, -1 },              // 20-23
        { nullptr, 51 }, { moodTone, -1 }, { nullptr, -1 }, { driftRange, -1 },             // 24-27
        { driftRate, -1 }, { driftGravity, -1 }, { driftStep1, -1 }, { nullptr, -1 },       // 28-31
        { nullptr, -1 }, { nullptr, -1 }, { nullptr, -1 }, { nullptr, -1 },                 // 32-35
        { chopSize, -1 }, { chopDensity, -1 }, { chopShuffle, -1 }, { chopRepeat, -1 },     // 36-39
        { chopFlip, -1 }, { chopGate, -1 }, { chopGrain, -1 }, { chopDepth, -1 },           // 40-43
        { chopTexture, -1 }, { chopSpray, -1 }, { chopBlend, -1 }, { moodShape, -1 },       // 44-47
        { moodSpread, -1 }, { moodDirection, -1 }, { moodDamp, -1 }, { moodWidth, -1 },     // 48-51
        { chopMix, -1 }, { chopDamp, -1 }, { chopWidth, -1 }, { nullptr, 92 },              // 52-55
        { nullptr, 93 },                                                                    // 56
    };
    // Each lane number a text of this set can use, 0 to 56, thus has an entry.
    static_assert (std::size (lanes) == (size_t) GestureText::editorLanes.numLanes);

    // Lanes -1 and 57 get the same answer as an unused lane, so a caller needs one test for both.
    if (lane < 0 || lane >= (int) std::size (lanes))
        return { nullptr, -1 };
    return lanes[lane];
}
} // namespace GestureLanes
