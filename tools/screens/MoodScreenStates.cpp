/*
 * Adds named pictures of the mood engine's page to the shared list, each a name paired with a
 * function that puts a fresh-looking editor into one state. Every function starts by opening the
 * page through openMood, directly or by way of wetMode or padAt, then sets parameters, pokes
 * widgets or processor fields, and ticks so the editor takes the changes in. Parameters are given
 * in their own units through setPlainValue. Selector bars are set by hand beside their parameters,
 * so the two have to agree. The XY pad is advanced separately by tickPad, which counts its steps
 * exactly.
 */
#include "ScreenStates.h"

#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"

#include <cmath>
#include <tuple>
#include <utility>

// The mood page's own widgets: each wet mode with its SYNC on and off, gestures playing on them, the
// recorder's button while it records, hovered controls, and CHOP's faders and voice module at work.
namespace
{
using editor_harness::EditorHarness;

// Sets the mode parameter and the bar's selection to the same choice before the page is shown, so
// index 1 goes with CHOP and 0 with the grain side.
void openMood (EditorHarness& h, bool chop)
{
    setPlainValue (h, ParamID::moodMode, chop ? 1.0f : 0.0f);
    h.editor().moodModeBar.setSelectedIndex (chop ? 1 : 0);
    h.editor().showEnginePageNow (4);
    // Unfocused ticks carry the page's arrival to its end, as in a window that opens without focus.
    h.settle();
}

void grainSettings (EditorHarness& h)
{
    // These are values in each parameter's own units, not 0 to 1: setPlainValue converts them
    // through the parameter's range.
    const std::pair<const char*, float> values[] { { ParamID::moodShape, 22.0f },    { ParamID::moodSpread, 78.0f },
                                                   { ParamID::moodDirection, 30.0f }, { ParamID::moodModify, 79.2f },
                                                   { ParamID::moodClock, 46.0f },    { ParamID::moodLength, 58.0f },
                                                   { ParamID::moodTone, 62.0f },     { ParamID::moodMix, 45.0f } };
    for (const auto& [id, v] : values)
        setPlainValue (h, id, v);
}

// A recorded curve swinging around the parameter's value, playing.
void playGesture (EditorHarness& h, const char* id)
{
    auto& p = h.processor();
    const int slot = p.getSlotIndex (id);
    // A negative slot means the parameter has no place for a gesture, so nothing is stored; the
    // slot would otherwise be used as an index for the curve.
    if (slot < 0)
        return;
    float points[60];
    // The curve stays between 0.2 and 0.8, clear of both ends of a normalised range. The last
    // phase is 0.2 * 59 = 11.8 radians, a little under two full swings.
    for (int i = 0; i < 60; ++i)
        points[i] = 0.5f + 0.3f * std::sin (0.2f * (float) i);
    p.setGestureCurve (slot, points, 60);
}

// The mode number serves as both the parameter's plain value and the bar's index; the callers pass
// 0 for reverb, 1 for delay and 2 for pitch. A state that wants another value sets it after this
// call and ticks again, since everything here is overwritten on each call.
void wetMode (EditorHarness& h, int mode, bool delaySync, bool clockSync)
{
    openMood (h, false);
    grainSettings (h);
    setPlainValue (h, ParamID::moodWetMode, (float) mode);
    h.editor().wetModeBar.setSelectedIndex (mode); // as the page refresh after a restore would
    setPlainValue (h, ParamID::moodDelaySync, delaySync ? 1.0f : 0.0f);
    setPlainValue (h, ParamID::moodClockSync, clockSync ? 1.0f : 0.0f);
    // Time and amount are set for all three tails, whichever mode is chosen, so no picture depends
    // on the parameters' defaults.
    const std::pair<const char*, float> tails[] { { ParamID::moodTimeRev, 70.0f }, { ParamID::moodAmtRev, 55.0f },
                                                  { ParamID::moodTimeDly, 42.0f }, { ParamID::moodAmtDly, 62.0f },
                                                  { ParamID::moodTimePit, 34.0f }, { ParamID::moodAmtPit, 17.5f } };
    for (const auto& [id, v] : tails)
        setPlainValue (h, id, v);
    h.tick();
}
// The pad's own ticks, with the window focused (unfocused, the pad holds still).
void tickPad (EditorHarness& h, int ticks)
{
    // Each trail frame is drawn by a paint: one offscreen paint every second tick, as the window would.
    const bool focused = std::exchange (h.focused, true);
    auto& pad = h.editor().moodXYVisualizer;
    // The image is at least one pixel each way, so it stays valid even if the pad has no size yet.
    juce::Image scratch (juce::Image::RGB, juce::jmax (pad.getWidth(), 1), juce::jmax (pad.getHeight(), 1), false);
    for (int i = 0; i < ticks; ++i)
    {
        // Calling the timer's function directly makes the number of steps exact, with no
        // dependence on real time.
        pad.timerCallback();
        // Odd passes paint: 80 ticks give 40 paints, while a call for a single tick gives none.
        if (i % 2 == 1)
        {
            juce::Graphics g (scratch);
            pad.paintEntireComponent (g, false);
        }
    }
    // The earlier flag is put back rather than cleared, so a caller that had focus on keeps it.
    h.focused = focused;
}

// The pad at a MODIFY and a smear (the reverb amount), after a fixed count of its own ticks.
void padAt (EditorHarness& h, float modify, float smear)
{
    // Values go in after the page opens and before the ticks, which give the pad time to move
    // towards them.
    openMood (h, false);
    setPlainValue (h, ParamID::moodModify, modify);
    setPlainValue (h, ParamID::moodAmtRev, smear);
    tickPad (h, 80);
}

// A bar of a slow sine in the capture ring, as the slicer would have caught it.
void captureSine (EditorHarness& h)
{
    auto& p = h.processor();
    constexpr int length = 96000;
    // Only the first channel is written, and it must hold at least 96000 samples. The faster sine
    // runs through 0.0021 * 96000 = 201.6 radians, about 32 cycles, and the slower one through
    // about two, so the wave swells and fades with peaks no higher than 0.55.
    for (int i = 0; i < length; ++i)
        p.moodCaptureRing[0][(size_t) i] = 0.55f * std::sin (0.0021f * (float) i) * std::sin (0.00013f * (float) i + 0.4f);
    // The length matches the number of samples just filled, so nothing beyond them counts as
    // captured.
    p.chopCapturedLength = length;
    p.chopCurrentStep = 5;
    p.chopStepPhase = 0.4f;
}
} // namespace

void addMoodScreenStates (std::vector<ScreenState>& states)
{
    states.push_back ({ "mood-wet-reverb", [] (EditorHarness& h) { wetMode (h, 0, false, false); } });
    states.push_back ({ "mood-wet-delay-sync", [] (EditorHarness& h) { wetMode (h, 1, true, true); } });
    states.push_back ({ "mood-wet-delay-free", [] (EditorHarness& h)
                        {
                            wetMode (h, 1, false, false);
                            // wetMode has already set this amount to 62 and ticked, so the
                            // override comes after it and gets a tick of its own.
                            setPlainValue (h, ParamID::moodAmtDly, 3.0f); // one repeat
                            h.tick();
                        } });
    states.push_back ({ "mood-wet-pitch", [] (EditorHarness& h) { wetMode (h, 2, true, false); } });
    states.push_back ({ "mood-gestures-playing", [] (EditorHarness& h)
                        {
                            wetMode (h, 0, false, false);
                            // The time chosen is the reverb's, to match mode 0 above.
                            for (auto* id : { ParamID::moodShape, ParamID::moodClock, ParamID::moodTone, ParamID::moodTimeRev })
                                playGesture (h, id);
                            h.tick();
                        } });
    states.push_back ({ "mood-hovered", [] (EditorHarness& h)
                        {
                            wetMode (h, 1, false, false);
                            auto& e = h.editor();
                            e.moodActionButtons.hovered = 0;
                            h.mouseMove (e.moodShapeCtl.getBounds().getCentre().toFloat());
                            h.mouseMove (e.moodToneFader.getBounds().getCentre().toFloat());
                            h.mouseMove (e.moodGrainLane.getBounds().getCentre().toFloat() + juce::Point<float> (30.0f, 10.0f));
                            // The tip is looked up at the lane's centre, not at the offset point
                            // where the pointer was left.
                            e.updateHoverTipAt (e.moodGrainLane.getBounds().getCentre().toFloat());
                            // The tip fades in a step per call, so it is stepped by hand until it
                            // shows.
                            for (int i = 0; i < 30; ++i)
                                e.tipBar.stepFade();
                            h.tick();
                        } });
    states.push_back ({ "mood-gesture-recording", [] (EditorHarness& h)
                        {
                            wetMode (h, 0, false, false);
                            auto& e = h.editor();
                            e.moodActionButtons.onGesture();
                            h.focused = true;
                            // Focus is on only for these ticks, which let the recording run.
                            h.tick (90); // three seconds of the ten
                            h.focused = false;
                            // Pinned after the focused ticks, so they cannot move the glow on and
                            // it is drawn at a chosen point.
                            e.moodActionButtons.glowClock = 0.3f;
                            h.tick();
                        } });
    states.push_back ({ "chop-voice", [] (EditorHarness& h)
                        {
                            openMood (h, true);
                            const std::pair<const char*, float> values[] {
                                { ParamID::chopDepth, 62.0f },   { ParamID::chopGrain, 71.0f },   { ParamID::chopTexture, 66.0f },
                                { ParamID::chopSpray, 82.0f },   { ParamID::chopBlend, 44.0f },   { ParamID::chopSize, 73.0f },
                                { ParamID::chopDensity, 58.0f }, { ParamID::chopShuffle, 36.0f }, { ParamID::chopRepeat, 18.0f },
                                { ParamID::chopFlip, 9.0f },     { ParamID::chopGate, 27.0f },    { ParamID::chopMix, 64.0f },
                                { ParamID::chopWetMode, 1.0f },  { ParamID::chopAmtDly, 50.0f } };
                            for (const auto& [id, v] : values)
                                setPlainValue (h, id, v);
                            // Index 1 matches the chopWetMode value of 1 in the table above.
                            h.editor().wetModeBar.setSelectedIndex (1);
                            for (auto* id : { ParamID::chopDepth, ParamID::chopBlend, ParamID::chopShuffle })
                                playGesture (h, id);
                            h.tick();
                        } });
    // The first three pad states hold the smear at 100 and vary MODIFY; the fourth keeps MODIFY at
    // 100 and drops the smear to 0, so it compares directly with the third.
    states.push_back ({ "mood-pad-modify-0", [] (EditorHarness& h) { padAt (h, 0.0f, 100.0f); } });
    states.push_back ({ "mood-pad-modify-50", [] (EditorHarness& h) { padAt (h, 50.0f, 100.0f); } });
    states.push_back ({ "mood-pad-modify-100", [] (EditorHarness& h) { padAt (h, 100.0f, 100.0f); } });
    states.push_back ({ "mood-pad-smear-0", [] (EditorHarness& h) { padAt (h, 100.0f, 0.0f); } });
    states.push_back ({ "mood-pad-before-layout", [] (EditorHarness& h)
                        {
                            padAt (h, 30.0f, 60.0f);
                            // The overlay is emptied only after padAt has run its ticks, and the
                            // repaint is asked for by hand because no tick follows.
                            h.editor().moodXYVisualizer.overlay = {};
                            h.editor().moodXYVisualizer.repaint();
                        } });
    states.push_back ({ "mood-pad-mid-drag", [] (EditorHarness& h)
                        {
                            padAt (h, 50.0f, 35.0f);
                            auto& pad = h.editor().moodXYVisualizer;
                            const auto w = (float) pad.getWidth(), ht = (float) pad.getHeight();
                            pad.mouseDown (testing_mouse::event (pad, { 0.5f * w, 0.3f * ht }, testing_mouse::left));
                            for (int i = 1; i <= 12; ++i)
                            {
                                // Each step goes 0.03 of the width right and 0.012 of the height
                                // up, so twelve steps lead from (0.5, 0.3) to (0.86, 0.156). No
                                // mouseUp is sent, which leaves the drag in progress for the
                                // picture.
                                pad.mouseDrag (testing_mouse::event (pad, { (0.5f + 0.03f * (float) i) * w, (0.3f - 0.012f * (float) i) * ht }, testing_mouse::left));
                                tickPad (h, 1);
                            }
                            h.tick();
                        } });
    states.push_back ({ "chop-lane-strip-open", [] (EditorHarness& h)
                        {
                            openMood (h, true);
                            captureSine (h);
                            auto& p = h.processor();
                            setPlainValue (h, ParamID::chopGrid, 3.0f);
                            setPlainValue (h, ParamID::chopShuffle, 60.0f);
                            setPlainValue (h, ParamID::chopFlip, 40.0f);
                            setPlainValue (h, ParamID::chopRepeat, 35.0f);
                            setPlainValue (h, ParamID::chopGrain, 25.0f);
                            setPlainValue (h, ParamID::chopDensity, 85.0f);
                            setPlainValue (h, ParamID::chopGate, 30.0f);
                            // Sweeps and grains are written straight into the processor's arrays;
                            // entry 14 is set in both.
                            p.chopSweeps[1] = 2;
                            p.chopSweeps[5] = 7;
                            p.chopSweeps[14] = 0;
                            p.chopGrains[3] = 1;
                            p.chopGrains[9] = 2;
                            p.chopGrains[14] = 1;
                            h.editor().chopGridBar.setSelectedIndex (3);
                            auto& pad = h.editor().moodXYVisualizer;
                            tickPad (h, 30);
                            // The lane's area is read after the pad has ticked in CHOP mode, and
                            // the press lands 10 pixels inside its right edge, halfway down. The
                            // six ticks that follow let the pad respond while the button is still
                            // held.
                            const auto lane = pad.getChopLaneArea();
                            pad.mouseDown (testing_mouse::event (pad, { lane.getRight() - 10.0f, lane.getCentreY() }, testing_mouse::left));
                            tickPad (h, 6);
                            h.tick();
                        } });
}
