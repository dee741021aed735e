/*
 * Builds the rows from which the editor's controls are set up: knobs with captions, parameter IDs
 * and display settings, the knob of each gesture lane, tooltip texts, and the delay arc and icon
 * rows. The functions that take the editor store pointers to its member controls, so the rows must
 * not outlive it. Small helpers hold the settings that mood knobs share, and knobs() places their
 * rows among those it writes itself. Several tables are matched by position alone, so an entry
 * added or moved in one needs the same change in its partners.
 */
#include "ui/editor/EditorControlTables.h"

#include "processor/ParameterIds.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"
#include "ui/kit/Theme.h"

namespace EditorControlTables
{
namespace
{
using EditorControlHelpers::moodBright;

// The CLOCK knob's settings, which several mood knobs share.
Knob moodPercentKnob (HoloSlider& knob, juce::Label& label, const char* caption, const char* id)
{
    // The braces fill Knob's first six fields by position, so they must follow the struct's order.
    // Flags not set below keep the struct's defaults.
    Knob k { KnobGroup::main, &knob, &label, caption, id, moodBright };
    k.doubleClickToDefault = true;
    k.lockBox = false;
    k.crt = true;
    k.unclipped = true;
    k.moodStyle = true;
    k.percentText = true;
    return k;
}

// As CLOCK, but with the parameter's own text in a wider box.
Knob moodTextKnob (HoloSlider& knob, juce::Label& label, const char* caption, const char* id)
{
    // Starts from the CLOCK settings and clears the one flag that differs, so a change to
    // moodPercentKnob reaches LENGTH and TONE as well.
    auto k = moodPercentKnob (knob, label, caption, id);
    k.percentText = false;
    return k;
}

// For TIME, REVERB and FADE, which have no parameter in this table: the ID is null and
// doubleClickToDefault stays false. Unlike the CLOCK family, they also leave unclipped and
// moodStyle off.
Knob moodPlainKnob (HoloSlider& knob, juce::Label& label, const char* caption)
{
    Knob k { KnobGroup::main, &knob, &label, caption, nullptr, moodBright };
    k.lockBox = false;
    k.crt = true;
    return k;
}

// The DAMP and WIDTH pairs of mood and chop share these settings, so both tails stay alike. No
// other row here turns reticle on, and doubleClickToDefault stays false although these knobs have
// parameters.
Knob tailKnob (HoloSlider& knob, juce::Label& label, const char* caption, const char* id)
{
    Knob k { KnobGroup::tail, &knob, &label, caption, id, moodBright };
    k.lockBox = false;
    k.crt = true;
    k.reticle = true;
    k.unclipped = true;
    return k;
}
} // namespace

// Writes the rows group by group. The caption arrays are local and gone on return, but each row
// copies a pointer out of them, and the literals it points at last for the whole run.
std::vector<Knob> knobs (QuarnelleAudioProcessorEditor& e)
{
    std::vector<Knob> t;
    t.reserve (64);

    const char* delayCaptions[] { "TIME", "FEEDBACK", "MIX", "SATURATION", "DUCKING" };
    const char* delayIds[] { ParamID::delayTime, ParamID::feedback, ParamID::mix, ParamID::saturation, ParamID::ducking };
    // Index i picks the knob, label, caption and ID together, so all four must keep one order: i =
    // 3 joins delayKnobs[3], SATURATION and ParamID::saturation. The count is written out, so
    // longer arrays need it raised too.
    for (size_t i = 0; i < 5; ++i)
    {
        Knob k { KnobGroup::main, &e.delayKnobs[i], &e.delayKnobLabels[i], delayCaptions[i], delayIds[i], Theme::delayAccent };
        k.doubleClickToDefault = true;
        t.push_back (k);
    }

    const char* stereoCaptions[] { "WIDTH", "LEVEL", "OFFSET" };
    // These carry no parameter ID, yet each has a gesture lane in laneKnobs(), so a null ID does
    // not mean that a knob is idle.
    for (size_t i = 0; i < 3; ++i)
        t.push_back ({ KnobGroup::main, &e.stereoKnobs[i], &e.stereoKnobLabels[i], stereoCaptions[i], nullptr, Theme::diffusionAccent });

    const char* harmCaptions[] { "AMOUNT", "HARM MIX", "THICKEN", "MOVEMENT", "COLOR", "DECAY", "BRIGHTNESS", "DETUNE", "SHIMMER", "SPREAD" };
    // Null holds the place of a knob without a parameter: COLOR, BRIGHTNESS, DETUNE and SPREAD, at
    // 4, 6, 7 and 9. Leaving one out would shift every later ID onto the wrong knob.
    const char* harmIds[] { ParamID::harmAmount, ParamID::harmMix, ParamID::harmDensity, ParamID::harmMovement, nullptr,
                            ParamID::harmDecay, nullptr, nullptr, ParamID::harmShimmer, nullptr };
    for (size_t i = 0; i < 10; ++i)
    {
        Knob k { KnobGroup::main, &e.harmKnobs[i], &e.harmKnobLabels[i], harmCaptions[i], harmIds[i], Theme::harmonicAccent };
        // Set only where there is a parameter to take a default from: AMOUNT gets it, COLOR does
        // not.
        k.doubleClickToDefault = harmIds[i] != nullptr;
        t.push_back (k);
    }

    // AMOUNT and MIX each appear twice, so a texture knob is told apart by its index, not by its
    // caption.
    const char* textureCaptions[] { "TIME", "AMOUNT", "TILT", "DRIVE", "AMOUNT", "MIX", "SIZE", "DECAY", "MIX", "TRIM" };
    const char* textureIds[] { ParamID::texSwell, ParamID::texWarp, ParamID::texDarkness, ParamID::texCharacter,
                               ParamID::texWidenRate, nullptr, nullptr, nullptr, ParamID::texMix, nullptr };
    for (size_t i = 0; i < 10; ++i)
    {
        Knob k { KnobGroup::main, &e.textureKnobs[i], &e.textureKnobLabels[i], textureCaptions[i], textureIds[i], Theme::textureAccent };
        k.lockBox = false;
        k.noTextBox = true;
        t.push_back (k);
    }

    // CLOCK, MIX, LENGTH, MODIFY, TIME, REVERB, TONE, FADE.
    auto& m = e.moodKnobs;
    auto& ml = e.moodKnobLabels;
    // These indices are not in lane order: laneKnobs() gives MODIFY, m[3], lane 18 and MIX, m[1],
    // lane 20.
    t.push_back (moodPercentKnob (m[0], ml[0], "CLOCK", ParamID::moodClock));
    t.push_back (moodPercentKnob (m[1], ml[1], "MIX", ParamID::moodMix));
    t.push_back (moodTextKnob (m[2], ml[2], "LENGTH", ParamID::moodLength));
    t.push_back (moodPercentKnob (m[3], ml[3], "MODIFY", ParamID::moodModify));
    t.push_back (moodPlainKnob (m[4], ml[4], "TIME"));
    t.push_back (moodPlainKnob (m[5], ml[5], "REVERB"));
    t.push_back (moodTextKnob (m[6], ml[6], "TONE", ParamID::moodTone));
    t.push_back (moodPlainKnob (m[7], ml[7], "FADE"));

    t.push_back (tailKnob (e.moodTailKnobs[0], e.moodTailKnobLabels[0], "DAMP", ParamID::moodDamp));
    t.push_back (tailKnob (e.moodTailKnobs[1], e.moodTailKnobLabels[1], "WIDTH", ParamID::moodWidth));
    t.push_back (tailKnob (e.chopTailKnobs[0], e.chopTailKnobLabels[0], "DAMP", ParamID::chopDamp));
    t.push_back (tailKnob (e.chopTailKnobs[1], e.chopTailKnobLabels[1], "WIDTH", ParamID::chopWidth));

    // The last four captions follow the motion style.
    const char* motionCaptions[] { "INTENSITY", "FLOW", "DAMPING", "SPREAD", "DENSITY" };
    // An empty Colour is transparent black, the value that Knob's accent field takes to mean
    // styled elsewhere.
    for (size_t i = 0; i < 5; ++i)
        t.push_back ({ KnobGroup::motion, &e.motionKnobs[i], &e.motionKnobLabels[i], motionCaptions[i], nullptr, {} });

    // INPUT has no ID and so no default to return to; OUTPUT has one and gets the double-click.
    Knob input { KnobGroup::inputOutput, &e.inputKnob, &e.inputKnobLabel, "INPUT", nullptr, {} };
    input.lockBox = false;
    Knob output { KnobGroup::inputOutput, &e.outputKnob, &e.outputKnobLabel, "OUTPUT", ParamID::outputGain, {} };
    output.lockBox = false;
    output.doubleClickToDefault = true;
    t.push_back (input);
    t.push_back (output);

    // Match these arrays by index, not by name: CHOP edits chopSize and REVERSE edits chopFlip.
    // The same order is used by chopKnobTips in tooltips() and by lanes 36 to 42.
    const char* chopCaptions[] { "CHOP", "DENSITY", "SHUFFLE", "REPEAT", "REVERSE", "GATE", "GRAIN" };
    const char* chopIds[] { ParamID::chopSize, ParamID::chopDensity, ParamID::chopShuffle, ParamID::chopRepeat,
                            ParamID::chopFlip, ParamID::chopGate, ParamID::chopGrain };
    for (size_t i = 0; i < 7; ++i)
    {
        Knob k { KnobGroup::chop, &e.chopKnobs[i], &e.chopKnobLabels[i], chopCaptions[i], chopIds[i], moodBright };
        k.lockBox = false;
        k.crt = true;
        k.unclipped = true;
        t.push_back (k);
    }

    // Lane-only rows have a null label and an empty but non-null caption, so code that walks the
    // table must test the label before using it. This is the one lane-only row with a parameter
    // ID.
    Knob chopMix { KnobGroup::laneOnly, &e.chopMixKnob, nullptr, "", ParamID::chopMix, {} };
    t.push_back (chopMix);
    // The range loops take as many knobs as the editor declares, so no count needs changing here.
    // A new proxy still needs its own row in laneKnobs() to get a lane.
    for (auto& knob : e.laneProxyKnobs)
        t.push_back ({ KnobGroup::laneOnly, &knob, nullptr, "", nullptr, {} });
    for (auto& knob : e.chopWetKnobs)
        t.push_back ({ KnobGroup::laneOnly, &knob, nullptr, "", nullptr, {} });
    for (auto& knob : e.moodMiniProxyKnobs)
        t.push_back ({ KnobGroup::laneOnly, &knob, nullptr, "", nullptr, {} });

    return t;
}

// Each row states its lane number, and the rows also run from 0 to 56 in order. One knob may serve
// two lanes: stereoKnobs[0] has both 5 and 8, so going from a knob back to its lane has no single
// answer. Other knobs have no lane, such as harmKnobs[2] and the motion knobs.
std::vector<LaneKnob> laneKnobs (QuarnelleAudioProcessorEditor& e)
{
    // The proxies fall into two runs: proxy[0] to proxy[8] take delay lanes 27 to 35, and proxy[9]
    // to proxy[12] take chop lanes 43 to 46. The index is therefore the lane less 27 in the first
    // run, but the lane less 34 in the second.
    auto& proxy = e.laneProxyKnobs;
    return {
        { 0, &e.delayKnobs[0], 0 },
        { 1, &e.delayKnobs[1], 0 },
        { 2, &e.delayKnobs[2], 0 },
        { 3, &e.delayKnobs[3], 0 },
        { 4, &e.delayKnobs[4], 0 },
        { 5, &e.stereoKnobs[0], 0 },
        { 6, &e.stereoKnobs[1], 0 },
        { 7, &e.stereoKnobs[2], 0 },
        { 8, &e.stereoKnobs[0], 0 },
        { 9, &e.harmKnobs[0], 4 },
        { 10, &e.harmKnobs[1], 4 },
        { 11, &e.textureKnobs[0], 4 },
        { 12, &e.textureKnobs[1], 4 },
        { 13, &e.textureKnobs[2], 4 },
        { 14, &e.textureKnobs[3], 4 },
        { 15, &e.textureKnobs[6], 4 },
        { 16, &e.textureKnobs[8], 4 },
        { 17, &e.moodKnobs[0], 1 },
        { 18, &e.moodKnobs[3], 1 },
        { 19, &e.moodKnobs[2], 1 },
        { 20, &e.moodKnobs[1], 1 },
        { 21, &e.moodKnobs[4], 1 },
        { 22, &e.inputKnob, 4 },
        { 23, &e.outputKnob, 4 },
        { 24, &e.moodKnobs[5], 1 },
        { 25, &e.moodKnobs[6], 1 },
        { 26, &e.moodKnobs[7], 1 },
        { 27, &proxy[0], 0 },
        { 28, &proxy[1], 0 },
        { 29, &proxy[2], 0 },
        { 30, &proxy[3], 0 },
        { 31, &proxy[4], 0 },
        { 32, &proxy[5], 0 },
        { 33, &proxy[6], 0 },
        { 34, &proxy[7], 0 },
        { 35, &proxy[8], 0 },
        { 36, &e.chopKnobs[0], 2 },
        { 37, &e.chopKnobs[1], 2 },
        { 38, &e.chopKnobs[2], 2 },
        { 39, &e.chopKnobs[3], 2 },
        { 40, &e.chopKnobs[4], 2 },
        { 41, &e.chopKnobs[5], 2 },
        { 42, &e.chopKnobs[6], 2 },
        { 43, &proxy[9], 2 },
        { 44, &proxy[10], 2 },
        { 45, &proxy[11], 2 },
        { 46, &proxy[12], 2 },
        { 47, &e.moodMiniProxyKnobs[0], 1 },
        { 48, &e.moodMiniProxyKnobs[1], 1 },
        { 49, &e.moodMiniProxyKnobs[2], 1 },
        { 50, &e.moodTailKnobs[0], 1 },
        { 51, &e.moodTailKnobs[1], 1 },
        { 52, &e.chopMixKnob, 2 },
        { 53, &e.chopTailKnobs[0], 2 },
        { 54, &e.chopTailKnobs[1], 2 },
        { 55, &e.chopWetKnobs[0], 2 },
        { 56, &e.chopWetKnobs[1], 2 },
    };
}

// These positions are not LaneKnob's engineType codes: mood is at index 4 here, while there mood
// is 1 and 4 means none. A const at namespace scope is private to its file unless declared extern
// first, so this and the tables below rely on the header's declarations.
const std::array<const char*, 5> engineBypassIds { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                                   ParamID::bypassHarmonic, ParamID::bypassMood };

// Follows the order of the texture rows in knobs(): index 4, captioned AMOUNT there, is the drop
// amount, and index 9 is TRIM.
const std::array<const char*, 10> textureKnobTooltips {
    "Swell time: 0% = subtle attack, 100% = full bow-stroke (up to 2s)",
    "Warp amount: chorus depth and rate together",
    "Darkness: 0% bright (8kHz LP), 100% very dark (800Hz LP)",
    "Character: cassette preamp warmth + saturation",
    "Drop amount: pitch shift down, snaps to semitones",
    "Drop mix: 0% dry, 50% doubled (thicker), 100% pitched only",
    "Ambience size: the reverb's delay times",
    "Ambience decay: feedback + reverb amount",
    "Final dry/wet mix",
    "Output trim: post-effects gain (-24 to +24 dB)",
};

// Ordered by pedal, not by knob. DROP and AMBIENCE cover two knobs each, so the numbers part from
// index 5 on: pedal 5 is AMBIENCE, but knob 5 is the drop mix. The strings are built when the
// program or plug-in loads, so another file's static initialisers must not read them.
const std::array<juce::String, 7> pedalTooltips {
    "SWELL - slow attack envelope shaper. Knob: attack time (50ms-2s).\nRight-click to reset.",
    "WARP - pitch modulation + waveshape bend. Knob: amount.\nRight-click to reset.",
    "DARKNESS - tilt EQ (the core character knob).\nKnob: cutoff (8kHz down to 800Hz).\nRight-click to reset.",
    "CHARACTER - tape-style soft saturation. Knob: drive amount.\nRight-click to reset.",
    "DROP - drops the pitch by up to an octave. AMOUNT: semitones down (0 to -12). MIX: dry/wet blend.\nRight-click to reset.",
    "AMBIENCE - built-in 8-line FDN reverb tail. SIZE: room size. DECAY: tail length.\nRight-click to reset.",
    "MIX - final dry/wet blend. 100% = full effect, 0% = bypass.\nRight-click to reset.",
};

// Builds a new array on each call, in the order REVERB, DELAY, PITCH. The tail's two controls
// change meaning with the mode, from SIZE and DECAY to TIME and FEEDBACK or CHUNK and PITCH.
juce::StringArray wetModeSegmentTooltips()
{
    return { "REVERB - The tail is a diffuse space. SIZE sets how big the room is, DECAY how long it rings.",
             "DELAY - The tail is an echo. TIME sets the spacing, FEEDBACK how many repeats before it dies.",
             "PITCH - The tail replays chunks at a fixed speed. CHUNK sets the slice, PITCH picks one of seven speeds." };
}

const char* const presetBarTooltip = "PRESET - Click the name to open the full preset browser. Arrows step through presets.";
const char* const sizeMenuTooltip = "SIZE - Scale the interface. You can also drag any window corner.";
const char* const randomTooltip = "RANDOM - Randomise the whole plugin. Levels and bypass states are left alone.";
const char* const resetTooltip = "RESET - Return every parameter in the plugin to its factory default.";

// Same order as delayIds in knobs(), with two captions shortened to SAT and DUCK. The two outer
// pairs of braces belong to std::array and the plain array inside it.
const std::array<ArcRow, 5> delayArcs { { { ParamID::delayTime, "TIME", "ms" },
                                           { ParamID::feedback, "FEEDBACK", "%" },
                                           { ParamID::mix, "MIX", "%" },
                                           { ParamID::saturation, "SAT", "%" },
                                           { ParamID::ducking, "DUCK", "%" } } };

// The hues run from 25 to 335, so they are not on the 0 to 1 scale of juce::Colour's hue and need
// converting before they go there.
const std::array<IconRow, 5> delayIcons { { { ParamID::delayTime, "TIME", 25.0f },
                                             { ParamID::feedback, "FEEDBACK", 275.0f },
                                             { ParamID::mix, "MIX", 195.0f },
                                             { ParamID::saturation, "SAT", 38.0f },
                                             { ParamID::ducking, "DUCK", 335.0f } } };

const std::array<const char*, 3> auxArcUnits { "dB", "ms", "ms" };

// Lists the single controls first, then adds the chop faders and knobs in loops. The texture texts
// are not among these rows: they stay in textureKnobTooltips and pedalTooltips.
std::vector<Tooltip> tooltips (QuarnelleAudioProcessorEditor& e)
{
    const char* chopFaderTips[] {
        "CHOP - Odds each step of the bar gets sliced. At 0% the audio plays straight through.",
        "DENSITY - How many of the slices actually play. Lower values leave gaps and space.",
        "SHUFFLE - Chance a slice is reordered within the bar, for a stuttered, rearranged groove.",
        "REPEAT - Chance a slice retriggers instead of moving on - the classic roll/stutter.",
        "REVERSE - Chance a slice plays backwards. MOOD's DIRECTION is the same idea for grains.",
        "GATE - Shortens each slice, tightening it toward a clipped, staccato hit.",
    };
    // Separate from chopFaderTips because GRAIN has a knob text but no fader text, and some
    // wordings differ, as for CHOP. A change in what a control does may need both lists edited.
    const char* chopKnobTips[] {
        "CHOP - How much of the bar gets sliced. At 0% the audio plays straight through.",
        "DENSITY - How many of the slices actually play. Lower values leave gaps and space.",
        "SHUFFLE - Randomly reorders slices within the bar for a stuttered, rearranged groove.",
        "REPEAT - Chance a slice retriggers instead of moving on - the classic roll/stutter.",
        "REVERSE - Chance a slice plays backwards.",
        "GATE - Shortens each slice, tightening it toward a clipped, staccato hit.",
        "GRAIN - Chance a slice is replaced by a granular cloud instead of a clean cut.",
    };
    // One string serves both the MIX fader and the MIX knob, so their texts cannot drift apart.
    const juce::String moodMixTip = "MIX - Dry/wet balance for the whole Mood engine.";

    // Two different controls are called MODIFY: moodPitchCtl sets the grain pitch, while
    // moodKnobs[3] warps the loop. juce::String expects plain ASCII from a char literal, so dashes
    // in these texts must stay hyphens.
    std::vector<Tooltip> t {
        { &e.moodTailKnobs[0], "DAMP - Darkens the tail as it repeats. The filter sits inside the loop, so each echo is duller than the last, the way tape behaves." },
        { &e.moodTailKnobs[1], "WIDTH - Stereo width of the tail only; the grains have their own SPREAD. 100% is normal, 0% is mono." },
        { &e.moodMixFader, moodMixTip },
        { &e.moodKnobs[1], moodMixTip },
        { &e.chopMixFader, "MIX - Dry/wet balance for the Chop engine. Separate from MOOD's MIX, so each page keeps its own blend." },
        { &e.moodToneFader, "TONE - Hi-cut on the engine's output. Lower it to push the texture behind the dry signal." },
        { &e.moodPitchCtl, "MODIFY - Grain pitch, snapped to whole semitones. Centre is UNISON, one octave either way." },
        { &e.moodShapeCtl, "SHAPE - The volume curve of every grain. Left is a percussive PLUCK, middle a SOFT swell, right a reverse SWELL." },
        { &e.moodSpreadCtl, "SPREAD - How far apart the grains sit in the stereo field. At 0 the whole cloud sits dead centre." },
        { &e.moodDirCtl, "DIRECTION - Each grain rolls the dice on which way it plays, and this sets the odds. In the middle you get both directions at once in the same cloud." },
        { &e.moodGrainLane, "GRAIN TRAIN - Each block is one grain. Drag sideways for CLOCK, up and down for LENGTH; the top line tells you whether they overlap into a wash or leave gaps." },
        { &e.moodKnobs[0], "CLOCK - Speed of the looper's playback. Below 100% slows and darkens the loop, above speeds it up." },
        { &e.moodKnobs[2], "LENGTH - Size of the captured loop, from a short stutter to a long phrase." },
        { &e.moodKnobs[3], "MODIFY - Warps the loop as it repeats - pitch, direction and smear. Also the X axis of the hologram pad." },
        { &e.moodKnobs[4], "TIME - Length of the wet effect: reverb size, delay time or slip amount depending on the WET mode." },
        { &e.moodKnobs[5], "How much of the wet effect you get - this knob IS the REVERB / DELAY / PITCH amount, and it feeds the effect back into itself as you turn it up. It takes the name of whichever wet mode is selected." },
        { &e.moodKnobs[6], "TONE - Brightness of the Mood engine's output. Lower it to push the texture behind the dry signal." },
        { &e.moodKnobs[7], "FADE - How quickly old layers fade out as new ones are added. Lower values keep the loop evolving." },
        { &e.loopModeBar, "LOOP MODE - How the captured loop plays back. ENV stutters with the input envelope, TAPE varispeeds like tape. Only audible while REC is on." },
        { &e.wetModeBar, "WET MODE - What the tail is: a space, an echo, or a pitch shifter." },
        { &e.recToggle, "REC / PLAY - Arm the looper to capture, then play the captured loop back." },
        { &e.dubToggle, "DUB - With DUB ON, new material layers on top of the existing loop instead of replacing it." },
        { &e.wetFreezeToggle, "FREEZE - Holds the current wet tail indefinitely. Tap again to release it." },
        { &e.spreadToggle, "SPREAD - Widens the loop and its tail across the stereo field." },
        { &e.clockModeToggle, "STEPPED / SMOOTH - Whether CLOCK changes snap to musical steps or glide continuously like tape." },
        { &e.moodModeBar, "MOOD / CHOP - Switches this engine between the ambient looper and the beat-slicer. Each mode has its own knobs." },
        { &e.moodActionButtons, "RANDOM / RESET / GESTURE - Randomise or reset this engine only. GESTURE records 10s of knob moves and loops them." },
        { &e.moodPresetBar, "PRESET - Mood presets. Arrows step through them; click the name to open the list." },
        { &e.chopGridBar, "GRID - Slice resolution: 1/4, 1/8, 1/8T or 1/16 of the bar." },
        { &e.chopPatternBar, "PATTERN - Steps through 16 fixed slice patterns. The arrows change which one plays." },
    };
    // Six here and seven below: running this loop to 7 would read past the end of chopFaderTips.
    for (size_t i = 0; i < 6; ++i)
        t.push_back ({ &e.chopFaders[i], chopFaderTips[i] });
    for (size_t i = 0; i < 7; ++i)
        t.push_back ({ &e.chopKnobs[i], chopKnobTips[i] });
    return t;
}
} // namespace EditorControlTables
