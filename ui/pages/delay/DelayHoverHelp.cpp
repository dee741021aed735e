/*
 * Maps a pointer position to a help text by testing page zones, and cuts that text into a title
 * and a body. The zones are written in unscaled units as left, right, top, bottom, and the scale
 * is applied when testing. They overlap, so the first match wins and small zones must stand before
 * the larger ones around them. Rows of equal controls share one zone, and the control within it is
 * computed from x. The tips are constants that live as long as the program, so the returned
 * references stay valid.
 */
#include "ui/pages/delay/DelayHoverHelp.h"

#include "ui/pages/delay/DelayZone.h"

#include <cmath>

namespace delay_hover
{
namespace
{
// split() recognises this text by its first word, so the two must change together.
constexpr const char* idle = "QUARNELLE // Hover any control for details.";

constexpr Tip mixTip { "MIX balances dry vs wet signal. 0% = no delay, 100% = echoes only. Scroll to adjust.", nullptr, 0 },
    timeTip { "DELAY TIME sets the gap between echoes. Enable SYNC to lock to your DAW tempo.", nullptr, 0 },
    syncTip { "SYNC locks delay to your DAW tempo. Click to toggle between free ms and musical divisions.", nullptr, 0 },
    pingPongTip { "PING PONG bounces echoes left and right for a wide stereo effect.", nullptr, 0 },
    feedbackTip { "FEEDBACK sets how many echoes repeat. High values = long trails. 100% = infinite loop.", nullptr, 0 },
    modeSelectTip { "MODE SELECT chooses the delay circuit: DIGITAL, ANALOG, TAPE or REVERSE.", nullptr, 0 },
    saturationTip { "SATURATION drives the signal with harmonic warmth. Crank it for crunchy distortion.", nullptr, 0 },
    duckingTip { "DUCKING auto-fades delay while you play. Echoes bloom in the gaps between notes.", nullptr, 0 },
    bendSwitchTip { "ON/OFF enables PITCH BEND: random in-key pitch bends on the echoes. Click to toggle.", nullptr, 0 },
    bendMixTip { "MIX blends the pitched signal against the dry echoes. 0% = off, 100% = fully pitched. Drag to set.", nullptr, 0 },
    bendTip { "PITCH BEND bends the echoes to musical intervals, like a tape machine changing speed.", nullptr, 0 },
    presetsTip { "PRESETS for the delay engine. Arrows step through; click the name to open the library.", nullptr, 0 },
    idleTip { idle, nullptr, 0 },
    chainTip { "SIGNAL CHAIN - Drag a tile to reorder the stages. Right-click a tile to bypass it.", nullptr, 0 },
    eqResetTip { "EQ RESET returns all six feedback EQ bands to flat.", nullptr, 0 },
    eqTip { "FEEDBACK EQ shapes the echoes as they repeat. Drag a node, scroll for Q, double-click to enable or disable a band. "
            "The chips below edit the selected band.", nullptr, 0 };

// In mode order, which is also the order of the tiles from left to right, since the position picks
// the entry.
constexpr Tip modeTips[4] {
    { "DIGITAL gives clean, precise echoes. No coloration. Every repeat is an exact copy.", "DIGITAL", 0xff30aaff },
    { "ANALOG emulates warm bucket-brigade circuits. Echoes get darker with each repeat.", "ANALOG", 0xffffaa00 },
    { "TAPE adds magnetic saturation and flutter. Each echo degrades naturally like real tape.", "TAPE", 0xffff2080 },
    { "REVERSE plays each echo backwards for ethereal, otherworldly textures and ambience.", "REVERSE", 0xffa050ff },
};
constexpr Tip knobTips[3] {
    { "RANGE sets how far the bends reach: 4TH, 5TH or a full OCTAVE up. Always in key. Drag to change.", nullptr, 0 },
    { "RATE sets how often a bend fires. Low = rare accents, high = constant movement. Drag to change.", nullptr, 0 },
    { "SNAP sets how fast each bend glides to its note. Low = slow portamento, high = instant. Drag to change.", nullptr, 0 },
};
constexpr Tip timingTips[3] {
    { "SYNC fires a bend on every beat, locked to your DAW tempo.", nullptr, 0 },
    { "LOOSE fires bends on the beat grid but randomly skips some, for a human feel.", nullptr, 0 },
    { "FREE fires bends on its own clock, ignoring the tempo entirely.", nullptr, 0 },
};
constexpr Tip presetButtonTips[3] {
    { "RANDOM randomizes every delay parameter - time, feedback, mode, saturation and ducking.", nullptr, 0 },
    { "RESET restores every delay parameter and toggle back to its default value.", nullptr, 0 },
    { "GESTURE records up to 10 seconds of knob movement and loops it back. Right-click it to clear.", nullptr, 0 },
};

// Truncated toward zero, then kept to 0..last.
int indexIn (float x, float s, float start, float pitch, int last) noexcept
{
    // Example: x = 500 at scale 1 with start 412 and pitch 78 gives 1.13, hence entry 1. The
    // finite check comes before the cast because converting infinity or NaN to int is undefined,
    // and a scale of 0 would produce one.
    const float q = (x / s - start) / pitch;
    return std::isfinite (q) ? juce::jlimit (0, last, (int) q) : 0;
}

// Called only for points already inside the pitch bend panel, which is why the lower rows test y
// alone. A point between the rows gets the panel's general tip.
const Tip& pitchBendTip (juce::Point<float> p, float s) noexcept
{
    if (delay_zone::Zone { 598, 650, 436, 460 }.contains (p, s))
        return bendSwitchTip;
    if (delay_zone::Zone { 412, 646, 524, 600 }.contains (p, s))
        return knobTips[indexIn (p.x, s, 412, 78, 2)];
    if (p.y > 618 * s && p.y < 636 * s)
        return bendMixTip;
    if (p.y > 658 * s && p.y < 680 * s)
        return timingTips[indexIn (p.x, s, 410, 80.67f, 2)];
    return bendTip;
}
} // namespace

int modeTileAt (float x, float y, float s) noexcept
{
    // The tiles adjoin without gaps, each 58.5 wide: x = 500 at scale 1 lies in tile 1, from 470.5
    // to 529. The first match is returned.
    for (int j = 0; j < 4; ++j)
        if (delay_zone::Zone { 412 + 58.5f * (float) j, 470.5f + 58.5f * (float) j, 296, 344 }.contains ({ x, y }, s))
            return j;
    return -1;
}

// The right column is tested from the top down, then the preset box, then the rest of the left
// column by height. Move a general zone above a specific one and the specific tip can no longer
// appear.
const Tip& tipAt (float x, float y, float s) noexcept
{
    using delay_zone::Zone;
    const juce::Point<float> p (x, y);
    if (Zone { 404, 654, 48, 98 }.contains (p, s)) return mixTip;
    if (Zone { 404, 529, 108, 150 }.contains (p, s)) return timeTip;
    if (Zone { 408, 525, 150, 188 }.contains (p, s)) return syncTip;
    if (Zone { 531, 648, 150, 188 }.contains (p, s)) return pingPongTip;
    if (Zone { 529, 654, 108, 160 }.contains (p, s)) return feedbackTip;
    // The four tiles fill this zone exactly, 4 x 58.5 = 234 = 646 - 412. It must precede the
    // larger MODE SELECT zone, which contains it.
    if (Zone { 412, 646, 296, 344 }.contains (p, s)) return modeTips[indexIn (x, s, 412, 58.5f, 3)];
    if (Zone { 404, 654, 196, 344 }.contains (p, s)) return modeSelectTip;
    if (Zone { 404, 526, 352, 422 }.contains (p, s)) return saturationTip;
    if (Zone { 532, 654, 352, 422 }.contains (p, s)) return duckingTip;
    if (Zone { 404, 654, 432, 686 }.contains (p, s)) return pitchBendTip (p, s);
    if (Zone { 24, 388, 52, 160 }.contains (p, s))
    {
        // The button row is a band inside the preset box; the rest of the box shows the general
        // preset tip.
        if (y > 113 * s && y < 135 * s && x > 29 * s)
            return presetButtonTips[indexIn (x, s, 29, 119.33f, 2)];
        return presetsTip;
    }
    // Points beyond the left column's sides end here, so the tests after this need only y, apart
    // from the small reset button.
    if (x <= 16 * s || x >= 396 * s) return idleTip;
    if (y > 162 * s && y < 400 * s) return chainTip;
    if (y > 400 * s && y < 686 * s)
        return Zone { 344, 362, 448, 466 }.contains (p, s) ? eqResetTip : eqTip;
    return idleTip;
}

TitleAndBody split (const juce::String& text)
{
    if (text.startsWith ("QUARNELLE"))
        return { "DELAY ENGINE", "Hover any control for info." };

    // An explicit dash takes precedence over counting capitals: "SIGNAL CHAIN - Drag a tile" gives
    // the title "SIGNAL CHAIN" and a body starting at "Drag". The 3 skips the dash and both its
    // spaces.
    if (const int dash = text.indexOf (" - "); dash >= 0)
        return { text.substring (0, dash).trim(), text.substring (dash + 3).trim() };

    juce::StringArray words;
    words.addTokens (text, " ", {});
    int titleWords = 0;
    // Leading words in capitals form the title, three at most: "DELAY TIME sets the gap" stops at
    // "sets" with two. The letter test is needed because a number such as "100%" equals its own
    // upper case and would otherwise count.
    while (titleWords < 3 && titleWords < words.size())
    {
        const auto& word = words[titleWords];
        if (word != word.toUpperCase() || ! word.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            break;
        ++titleWords;
    }
    // With no capitals in front, the whole text becomes the body under the general title.
    if (titleWords == 0)
        return { "DELAY ENGINE", text };
    return { words.joinIntoString (" ", 0, titleWords), words.joinIntoString (" ", titleWords) };
}
} // namespace delay_hover
