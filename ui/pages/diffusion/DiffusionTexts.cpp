/*
 * Maps control keys, fader numbers, modes and freeze states to the words shown for them. The
 * faders at index 2 and 4 change name with the mode, and their captions and hover tips come from
 * the same rows, so the two agree. A caption then decides how its value is formatted, which makes
 * the caption strings part of the logic as well as the display.
 */
#include "ui/pages/diffusion/DiffusionTexts.h"

#include <cmath>

namespace DiffusionTexts
{
namespace
{
struct TipRow
{
    const char* key;
    const char* title;
    const char* body;
};

// Searched from top to bottom by exact key. "pre" and "damp" have no row here because their text
// depends on the mode, so hoverTip answers them first.
const TipRow tipRows[] = {
    { "shape", "SHAPE", "Character of the diffusion - low is a wide, flat room with distinct early reflections, high is a narrow, tall space that washes out instantly. Also reshapes the DIFF FIELD box." },
    { "size", "SIZE", "How large the space is. Bigger rooms take longer for reflections to return, stretching the whole tail." },
    { "decay", "DECAY", "How long the tail rings on. Short for rooms, long for halls and pads." },
    { "mix", "MIX", "Dry/wet balance for the diffusion engine." },
    { "viz", "DIFF FIELD", "Live hologram of the reverb: each impulse expands as a wavefront and reflects off the walls. Driven by the DIFF FADERS." },
    { "presetbar", "PRESET BAR", "The loaded diffusion preset and where it sits in the library. Click the name to browse them all; the arrows step through one at a time." },
    { "rand", "RANDOMIZE", "Randomise the diffusion engine only. No other engine is touched." },
    { "reset", "RESET", "Return the diffusion engine to its defaults. No other engine is touched." },
    { "gesture", "GESTURE", "Records up to 10 seconds of your fader moves and loops them back. Click to arm, click again to play. Right-click clears it." },
    { "mode0", "AMBIENT", "A natural, continuous reverb tail. The default character, and the cleanest of the three." },
    { "mode1", "STORM", "Ducks the tail while you play and swells it in the gaps, so the reverb surges between phrases." },
    { "mode2", "SHATTER", "Plays the tail backwards, swelling into each hit instead of decaying away from it." },
    { "infinite", "INFINITE FIELD", "Captures a slice of audio and holds it forever as a frozen bed under the dry signal." },
    { "capture", "CAPTURE", "Shows the audio currently held in the freeze buffer. It fills as the engine captures." },
    { "fieldlen", "CAPTURE LENGTH", "How much audio the freeze grabs. Click 1, 2, 4 or 8 bars." },
    { "field", "FIELD", "Level of the frozen bed in the output. At zero the capture is silent." },
    { "rain", "RAIN", "Scatters the frozen audio into falling grains instead of a solid held tone." },
    { "lofi", "LO-FI", "Degrades the frozen bed - bit-crush and sample-rate reduction for a worn, tape-like hold." },
    { "grit", "GRIT", "Diraze-Z character section. Drives and colours the tail so it bites instead of sitting politely behind the mix." },
    { "drive", "DRIVE", "How hard the tail is driven. Higher values saturate the reverb for a thicker, dirtier decay." },
    { "surge", "SURGE", "Amount of dynamic swell in the grit, so the character breathes with the input instead of staying static." },
    { "sense", "SENSE", "How strongly the grit reacts to input level. Higher values make quiet passages trigger it too." },
    { "dark", "DARK", "Rolls the highs off the grit, keeping the character but taking the edge off the top end." },
    { "gate", "GATE", "Shows the grit gate opening and closing with the input, and the level it is triggering at." },
};

// One row per mode, in the order AMBIENT, STORM, SHATTER of the mode0 to mode2 tips; reordering
// them would attach texts to the wrong mode. The titles are also fader captions, and
// faderValueText looks for "PRE" by name, so renaming that title would lose its milliseconds.
const TipRow preRows[] = {
    { "pre", "PRE", "Pre-delay: silence between the dry signal and the first reflection. Use it to keep a vocal or drum clear in front of the reverb." },
    { "pre", "RATE", "How fast STORM ducks and swells the tail. Higher values pump faster against what you play." },
    { "pre", "REGEN", "How much of the reversed tail is fed back in, building longer, denser swells before each hit." },
};

// Indexed by mode like preRows: mode 1 gives DRAMA both as tip title and as the caption of fader
// 4.
const TipRow dampRows[] = {
    { "damp", "DAMP", "Absorption. Higher values eat the highs and shorten late reflections, for a darker, softer tail." },
    { "damp", "DRAMA", "Depth of the STORM ducking. Higher values pull the tail further down while you play, so it surges harder in the gaps." },
    { "damp", "CHAOS", "How scrambled the reversed tail becomes. Higher values break the swell into a more unpredictable rush." },
};

// Keeps the row index inside the three-entry tables: -1 reads row 0 and 7 reads row 2.
int clampMode (int mode) { return juce::jlimit (0, 2, mode); }
} // namespace

Tip hoverTip (const juce::String& key, int mode)
{
    if (key == "pre")
        return { preRows[clampMode (mode)].title, preRows[clampMode (mode)].body };
    if (key == "damp")
        return { dampRows[clampMode (mode)].title, dampRows[clampMode (mode)].body };
    for (auto& row : tipRows)
        if (key == row.key)
            return { row.title, row.body };
    // An unknown or empty key ends up here and gets a general hint instead of blank text.
    return { "DIFFUSION ENGINE", "Hover any control for info." };
}

juce::String faderCaption (int fader, int mode)
{
    // The null entries hold the places of the two mode-dependent faders. Both are answered below
    // before the array is read, so no null reaches juce::String.
    static const char* const fixed[] = { "SHAPE", "SIZE", nullptr, "DECAY", nullptr, "MIX" };
    if (fader == 2)
        return preRows[clampMode (mode)].title;
    if (fader == 4)
        return dampRows[clampMode (mode)].title;
    return fader >= 0 && fader < 6 ? fixed[fader] : "";
}

juce::String faderValueText (const juce::String& caption, float v)
{
    // Squaring gives finer control over short delays: 0.5 is 50ms and 1 is 200ms. Captions must be
    // the full ones, since "DCY" would miss the seconds branch below.
    if (caption == "PRE")
        return juce::String ((int) std::round (v * v * 200.0f)) + "ms";
    if (caption == "DECAY")
        return juce::String (v * 6.1f + 0.4f, 1) + "s";
    return juce::String ((int) std::round (v * 100.0f));
}

juce::String faderBubbleText (const juce::String& caption, float v)
{
    auto value = faderValueText (caption, v);
    // Those two already carry a unit; the rest are bare numbers, so SIZE at 0.5 ends in 50%.
    if (caption != "PRE" && caption != "DECAY")
        value << "%";
    return caption + "  " + value;
}

int capturePercent (float fill)
{
    // Rounds down so that 100 appears only once the fill is complete: 0.999 still reads 99.
    return (int) std::floor (juce::jlimit (0.0f, 1.0f, fill) * 100.0f);
}

juce::String freezeLabel (int state)
{
    switch (state)
    {
        case 1: return "LISTENING";
        case 2: return "CAPTURING";
        // The symbol is outside ASCII, so its bytes are passed explicitly as UTF-8; juce::String
        // does not decode a plain char literal that way.
        case 3: return juce::String (juce::CharPointer_UTF8 ("\xe2\x97\x89 LOOPING"));
        default: return "FREEZE";
    }
}

juce::String freezeSubLabel (int state, float fill)
{
    switch (state)
    {
        case 1: return "PLAY TO CAPTURE";
        case 2: return juce::String (capturePercent (fill)) + "%";
        case 3: return "INFINITE HOLD";
        default: return "TAP TO HOLD";
    }
}

juce::String captureStatus (int state, float fill)
{
    // Shares capturePercent with freezeSubLabel, so both show the same figure for the same fill.
    switch (state)
    {
        case 1: return juce::String (juce::CharPointer_UTF8 ("ARMED \xe2\x80\xa2 PLAY"));
        case 2: return "CAPTURING " + juce::String (capturePercent (fill)) + "%";
        case 3: return juce::String (juce::CharPointer_UTF8 ("\xe2\x97\x89 FROZEN"));
        default: return "READY";
    }
}

int captureLengthBox (float rawLength)
{
    // The fraction is dropped before limiting, so 2.9 selects box 2, and 3 or more selects box 3.
    return juce::jlimit (0, 3, (int) rawLength);
}
} // namespace DiffusionTexts
