/*
 * Turns the editor's page, switch and fade state into the decisions a tick acts on: what is in
 * front, how far it is revealed and how much to repaint. No function keeps state, so comparing
 * with an earlier tick is left to the caller. pageIsAtRest gates restLook, which folds
 * delayBaseShows into its number.
 */
#include "ui/editor/EditorTickMath.h"

#include <cmath>

namespace editor_tick
{
int stalledAdvanceSamples (double nowMs, double lastTickMs, double sampleRate)
{
    const double rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    return (int) (juce::jlimit (0.0, 100.0, nowMs - lastTickMs) * 0.001 * rate);
}

int engineInFront (const PageState& page, const SwitchState& switching)
{
    const bool earlySwitch = switching.pageSwitching != 0 && switching.switchProgress < 0.65f;
    return page.pageOpen && ! earlySwitch ? page.pageEngine : -1;
}

float pageRevealFor (const PageState& page)
{
    if (! page.pageActive)
        return 0.0f;
    if (page.pageOpen)
        return 1.0f;
    float reveal = std::sqrt (juce::jlimit (0.0f, 1.0f, page.pageZoom));
    // At zoom 0.09 the root is 0.3 and closing halves it to 0.15; the factor stays 1 until the
    // zoom falls below 0.18.
    if (page.pageClosing)
        reveal *= juce::jlimit (0.0f, 1.0f, page.pageZoom / 0.18f);
    return reveal;
}

bool transitionUnderWay (const PageState& page, const MotionInputs& in)
{
    const bool flying = page.pageOpening || page.pageClosing;
    const bool arriving = (page.pageActive && page.pageOpen && ! page.arrivalPulseFired) || page.veilAmount > 0.0f || in.veilShown
                          || page.flashAmount > 0.0f || in.landingRepaintDue;
    // The reveal and overlay comparisons are exact: a value that stops just short of its target
    // keeps the transition under way.
    return flying || arriving || in.switching || page.pageReveal != pageRevealFor (page) || in.backdropFade < 1.0f || in.cardDropping
           || in.engineOffOpacity != in.engineOffTarget;
}

int backdropMaskFor (const std::array<bool, 5>& bypassed, int soloEngine)
{
    // Bits 0 to 4 hold the bypasses, so the solo part starts at 32: engine 2 soloed with the other
    // four bypassed gives 96 + 27 = 123.
    int mask = (soloEngine + 1) * 32;
    for (int e = 0; e < 5; ++e)
        if (bypassed[(size_t) e])
            mask |= 1 << e;
    return mask;
}

bool soloStillHolds (const std::array<bool, 5>& bypassed, int soloEngine)
{
    for (int e = 0; e < 5; ++e)
        if (bypassed[(size_t) e] != (e != soloEngine))
            return false;
    return true;
}

// In C++ % keeps the sign, so 16 is added before the second %: seed -1 becomes 15 and reads
// "16/16".
juce::String seedBarText (int chopUserSeed)
{
    // Seeds below zero still name one of the sixteen patterns.
    return juce::String (((chopUserSeed % 16) + 16) % 16 + 1) + "/16";
}

bool pageIsAtRest (const PageState& page, const RepaintInputs& in)
{
    // The arrival veil is a child over the page that repaints its own bounds (and its parent's, when it
    // hides): it needs no whole-window repaint.
    return page.pageActive && page.pageOpen && ! in.switching && in.pageReveal >= 0.999f && in.backdropValid
        && (in.flashAmount <= 0.0f || ! in.frameAnimates) && in.backdropFade >= 1.0f && in.fadeProgress >= 0.999f;
}

bool delayBaseShows (const PageState& page, bool switching)
{
    return page.pageActive && page.pageOpen && page.pageEngine == 0 && ! switching && page.flashAmount <= 0.0f;
}

juce::int64 restLook (const PageState& page, const RepaintInputs& in)
{
    if (! pageIsAtRest (page, in))
        return -1;
    // The shift leaves the low eight bits for page and base, and the 64-bit sum is never negative,
    // so it can't match the -1 above.
    return ((juce::int64) in.frameAccent << 8) + 2 * juce::jmax (0, page.pageEngine) + (delayBaseShows (page, in.switching) ? 1 : 0);
}

bool mainPageRepaintsMoversOnly (const PageState& page, const RepaintInputs& in)
{
    return ! page.pageActive && ! page.pageOpen && page.currentEngine < 0 && ! in.switching && in.pageReveal <= 0.001f
        && in.veilAmount <= 0.0f && in.flashAmount <= 0.0f && in.backdropFade >= 1.0f;
}
} // namespace editor_tick
