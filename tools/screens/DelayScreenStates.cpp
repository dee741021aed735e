#include "ScreenStates.h"

#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "ui/pages/delay/DelayRepaintPlan.h"

#include <cmath>

// The delay page in the states worth looking at. Each opens the page and gives it one focused tick,
// so its tiles stand in their slots as a user would see them.
namespace
{
// The readouts that ease with the paints need only the page painted, not the whole editor.
void paintPage (DelayTerminalUI& page)
{
    page.createComponentSnapshot (page.getLocalBounds());
}

// Only the sections whose readouts ease with the paints (the saturation scope, the bend veil), at a
// fraction of a whole paint's cost: the others keep nothing from one paint to the next.
void paintEasingReadouts (DelayTerminalUI& page)
{
    const auto s = (float) page.getWidth() / 670.0f;
    juce::RectangleList<int> reach (delay_repaint::onPage (delay_repaint::rightTopReach, s));
    reach.add (delay_repaint::onPage (delay_repaint::bendReach, s));
    juce::Image image (juce::Image::ARGB, juce::jmax (1, page.getWidth()), juce::jmax (1, page.getHeight()), true);
    juce::Graphics g (image);
    g.reduceClipRegion (reach);
    page.paintEntireComponent (g, true);
}

DelayTerminalUI& openDelayPage (editor_harness::EditorHarness& h)
{
    h.editor().showEnginePageNow (0);
    h.settle();
    auto& page = h.editor().delayTerminal;
    const bool wasFocused = h.focused;
    h.focused = true;
    page.tick();
    h.focused = wasFocused;
    // The pitch-bend veil eases with the paints; a page looked at for a second has settled.
    for (int i = 0; i < 40; ++i)
        paintEasingReadouts (page);
    return page;
}

void tickDelayPageFocused (editor_harness::EditorHarness& h, int count)
{
    h.focused = true;
    for (int i = 0; i < count; ++i)
        h.editor().delayTerminal.tick();
    h.focused = false;
}

// A press on the page at a pointer-space design point.
void pressTile (DelayTerminalUI& page, int slot, juce::ModifierKeys mods)
{
    const float s = (float) page.getWidth() / 670.0f;
    const auto centre = delay_chain::slotRect (slot).getCentre();
    const juce::Point<float> at (centre.x * s, (centre.y - 32.0f) * s);
    page.mouseDown (testing_mouse::event (page, at, mods));
    page.mouseUp (testing_mouse::event (page, at, mods));
}

// Ticks and paints, so the smoothed readouts (scope traces, bend veil, spectrum) settle.
void settle (editor_harness::EditorHarness& h, int frames)
{
    // Only the last frame needs a whole paint: the readouts that ease with the paints are painted in each.
    for (int i = 0; i < frames; ++i)
    {
        tickDelayPageFocused (h, 1);
        if (i == frames - 1)
            paintPage (h.editor().delayTerminal);
        else
            paintEasingReadouts (h.editor().delayTerminal);
    }
}

// A pointer-space design point on the page (y 32 units above the layout's).
juce::Point<float> onPage (const DelayTerminalUI& page, float x, float y)
{
    const float s = (float) page.getWidth() / 670.0f;
    return { x * s, (y - 32.0f) * s };
}

// Hover is ignored while the editor's clock is frozen, as it is in an unfocused window.
void movePointer (editor_harness::EditorHarness& h, DelayTerminalUI& page, float x, float y)
{
    h.focused = true;
    h.tick (30); // focused, the editor first plays its page-opening fade
    page.mouseMove (testing_mouse::event (page, onPage (page, x, y), {}));
    h.focused = false;
}

void setBendOn (editor_harness::EditorHarness& h, bool on)
{
    setParameter (h, ParamID::driftMode, on ? 0.5f : 0.0f);
}

// Six bands, one of each type, band 4 switched off; the processor's version bump makes the page adopt them.
void varietyOfBands (editor_harness::EditorHarness& h)
{
    auto& bands = h.processor().feedbackEq;
    const float values[6][3] { { 60, 0, 4.2f }, { 180, 6, 1.2f }, { 700, -8, 2.0f }, { 2200, 9, 1.0f }, { 6000, -6, 1.0f }, { 12000, 0, 2.5f } };
    const int types[6] { 3, 1, 0, 5, 2, 4 };
    for (size_t i = 0; i < 6; ++i)
    {
        bands[i].frequency = values[i][0];
        bands[i].gainDb = values[i][1];
        bands[i].q = values[i][2];
        bands[i].type = (float) types[i];
        bands[i].enabled = i == 3 ? 0.0f : 1.0f;
    }
    ++h.processor().feedbackEqVersion;
}

void noisePlaying (editor_harness::EditorHarness& h)
{
    setParameter (h, ParamID::saturation, 0.7f);
    setParameter (h, ParamID::ducking, 0.8f);
    setParameter (h, ParamID::feedback, 0.6f);
    openDelayPage (h);
    for (int i = 0; i < 40; ++i)
    {
        h.playNoise (1.0 / 30.0);
        tickDelayPageFocused (h, 1);
        paintPage (h.editor().delayTerminal);
    }
}

// The trigger display, which the editor never shows, on the main page at a sample size.
void triggerDisplay (editor_harness::EditorHarness& h, bool envelope)
{
    auto& crt = h.editor().dynamicTriggerCrt;
    crt.setBounds (300, 220, 300, 300);
    crt.setVisible (true);
    crt.toFront (false);
    h.focused = true;
    for (int i = 0; i < 90; ++i)
        crt.tick();
    h.focused = false;
    h.paint();
    if (envelope)
    {
        const juce::Point<float> inset (300 - 3 - 40.0f, 300 - 30.0f);
        crt.mouseDoubleClick (testing_mouse::event (crt, inset, {}));
    }
    else
    {
        const juce::Point<float> below (120, 260);
        crt.mouseDown (testing_mouse::event (crt, below, testing_mouse::left));
        crt.mouseDrag (testing_mouse::event (crt, below.translated (0, -40), testing_mouse::left));
    }
}

template <int mode>
void delayMode (editor_harness::EditorHarness& h)
{
    setParameter (h, ParamID::delayMode, (float) mode / 3.0f);
    openDelayPage (h);
}

template <int percent>
void wetDry (editor_harness::EditorHarness& h)
{
    setParameter (h, ParamID::mix, (float) percent / 100.0f);
    openDelayPage (h);
}
} // namespace

void addDelayPageStates (std::vector<ScreenState>& states)
{
    const ScreenState delayStates[] {
        { "delay-rest", [] (editor_harness::EditorHarness& h) { openDelayPage (h); } },
        { "delay-reopened-unfocused", [] (editor_harness::EditorHarness& h)
          {
              // The window closed on the delay page and opened again without the focus: two seconds on,
              // the page is whole (no veil, nothing beside it, its sections lit) though nothing idles along.
              h.editor().showEnginePageNow (0);
              h.settle();
              h.reopenEditor();
              for (int i = 0; i < 60; ++i)
              {
                  h.tick();
                  h.editor().delayTerminal.tick(); // as its own timer would
                  h.host().paintDirty();           // as the window would
              }
          } },
        { "delay-mode-digital", delayMode<0> },
        { "delay-mode-analog", delayMode<1> },
        { "delay-mode-tape", delayMode<2> },
        { "delay-mode-reverse", delayMode<3> },
        { "delay-mode-crossfade", [] (editor_harness::EditorHarness& h)
          {
              openDelayPage (h);
              h.paint();
              setParameter (h, ParamID::delayMode, 1.0f / 3.0f);
              h.paint();
              h.nowMs += 210.0;
          } },
        { "delay-free-time", [] (editor_harness::EditorHarness& h)
          {
              setParameter (h, ParamID::syncMode, 0.0f);
              setParameter (h, ParamID::pingPong, 1.0f);
              setParameter (h, ParamID::feedback, 1.0f);
              openDelayPage (h);
          } },
        { "delay-tile-dragged", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDelayPage (h);
              const float s = (float) page.getWidth() / 670.0f;
              const auto from = delay_chain::slotRect (1).getCentre(), to = delay_chain::slotRect (3).getCentre();
              page.mouseDown (testing_mouse::event (page, { from.x * s, (from.y - 32) * s }, testing_mouse::left));
              page.mouseDrag (testing_mouse::event (page, { (to.x - 20) * s, (to.y - 40) * s }, testing_mouse::left));
              tickDelayPageFocused (h, 4);
          } },
        { "delay-tile-badges", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDelayPage (h);
              pressTile (page, 1, juce::ModifierKeys::rightButtonModifier);
              pressTile (page, 0, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
              tickDelayPageFocused (h, 1);
          } },
        { "delay-tile-solo", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDelayPage (h);
              pressTile (page, 2, juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier);
              pressTile (page, 3, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
              tickDelayPageFocused (h, 1);
          } },
        { "delay-wetdry-0", wetDry<0> },
        { "delay-wetdry-50", wetDry<50> },
        { "delay-wetdry-100", wetDry<100> },
        { "delay-noise", noisePlaying },
        { "delay-bend-on", [] (editor_harness::EditorHarness& h)
          {
              setBendOn (h, true);
              openDelayPage (h);
              settle (h, 60);
          } },
        { "delay-bend-off", [] (editor_harness::EditorHarness& h)
          {
              setBendOn (h, false);
              openDelayPage (h);
              settle (h, 3);
          } },
        { "delay-eq-bands", [] (editor_harness::EditorHarness& h)
          {
              varietyOfBands (h);
              auto& page = openDelayPage (h);
              settle (h, 10); // past the first press after focus, which the page swallows
              // Hover band 3's node (a bell at 700 Hz, -8 dB) and select the switched-off band 4.
              page.mouseDown (testing_mouse::event (page, onPage (page, 48 + 318 * std::log10 (2200.0f / 20) / 3, 485.5f), testing_mouse::left));
              page.mouseUp (testing_mouse::event (page, onPage (page, 48 + 318 * std::log10 (2200.0f / 20) / 3, 485.5f), {}));
              movePointer (h, page, 48 + 318 * std::log10 (700.0f / 20) / 3, 519 + (75 - 8) * 8.0f / 18);
              settle (h, 1);
          } },
        { "delay-mode-hover", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDelayPage (h);
              movePointer (h, page, 412 + 58.5f * 2 + 20, 320);
              settle (h, 1);
          } },
        { "trigger-scope", [] (editor_harness::EditorHarness& h) { triggerDisplay (h, false); } },
        { "trigger-envelope", [] (editor_harness::EditorHarness& h) { triggerDisplay (h, true); } },
    };
    states.insert (states.end(), std::begin (delayStates), std::end (delayStates));
}
