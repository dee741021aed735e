#pragma once

#include "ui/editor/EditorState.h"

// The editor tick's decisions as plain arithmetic.
namespace editor_tick
{
// Samples of gesture playback the editor moves on for a tick while the host sends no audio:
// the time since the last tick, at most 100 ms, at the given rate (44100 when it is not positive).
int stalledAdvanceSamples (double nowMs, double lastTickMs, double sampleRate);
inline constexpr int ticksBeforeStallAdvance = 6;
inline constexpr int maxStalledTicks = 1000;
// How often the developer's marker files are looked for.
inline constexpr double markerCheckMs = 1000.0;

// The engine whose page is in front: none during the first 65 % of a switch.
int engineInFront (const PageState&, const SwitchState&);

// How far the page is revealed: the square root of the zoom, fading out fast while closing.
float pageRevealFor (const PageState&);

// Bit e for each bypassed engine, plus (solo + 1) x 32.
int backdropMaskFor (const std::array<bool, 5>& bypassed, int soloEngine);

// Whether the soloed engine is still the only one on.
bool soloStillHolds (const std::array<bool, 5>& bypassed, int soloEngine);

// What besides the page's own state tells whether a transition that has started is still on its way.
struct MotionInputs
{
    bool switching = false;
    bool veilShown = false;
    bool cardDropping = false;
    bool landingRepaintDue = false;
    float backdropFade = 1.0f;
    // The engine-off overlay's opacity and where it is heading: 1 over an open page whose engine is off.
    float engineOffOpacity = 0.0f, engineOffTarget = 0.0f;
};
// A card's flight either way, a switch's slide, the arrival veil and flash (the veil of a page shown
// without a flight included, until it has fired), the backdrop's fade, a card's drop, the engine-off
// overlay's fade, or a reveal behind the page's state. Each ends by itself within a few seconds of
// ticks, so an unfocused editor that ticks while one is on its way comes to rest.
bool transitionUnderWay (const PageState&, const MotionInputs&);

// The middle item of the chop seed bar, "1/16" .. "16/16" for any seed.
juce::String seedBarText (int chopUserSeed);

struct RepaintInputs
{
    bool switching = false;
    float pageReveal = 0.0f, veilAmount = 0.0f, flashAmount = 0.0f, backdropFade = 1.0f, fadeProgress = 1.0f;
    bool backdropValid = false;
    // The editor's own frame round the open page moves (the mood page's framed screen).
    bool frameAnimates = false;
    // The colour of what the editor draws round the page (the landed card's glow).
    juce::uint32 frameAccent = 0;
};
// A fully open page with nothing moving skips the whole-editor repaint. The arrival flash counts only
// where the editor's own frame moves: elsewhere it changes nothing the editor draws but the delay
// page's base (see restLook).
bool pageIsAtRest (const PageState&, const RepaintInputs&);
// The editor draws the open delay page's base (and its shadow) itself once the page stands still and
// its arrival flash has run out.
bool delayBaseShows (const PageState&, bool switching);
// What the editor draws round a page at rest, as a number that changes when that does; -1 while the
// page is not at rest. A tick whose number differs from the last one's repaints the whole editor once.
juce::int64 restLook (const PageState&, const RepaintInputs&);
// The main page alone, with no page, switch, flash, veil, backdrop fade or tint change under way: only what
// moves on it is repainted.
bool mainPageRepaintsMoversOnly (const PageState&, const RepaintInputs&);
} // namespace editor_tick
