#include "ScreenStates.h"

#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"

// The delay page in the states worth looking at. Each opens the page and gives it one focused tick,
// so its tiles stand in their slots as a user would see them.
namespace
{
DelayTerminalUI& openDelayPage (editor_harness::EditorHarness& h)
{
    h.editor().showEnginePageNow (0);
    h.tick();
    auto& page = h.editor().delayTerminal;
    const bool wasFocused = h.focused;
    h.focused = true;
    page.tick();
    h.focused = wasFocused;
    return page;
}

void setParameter (editor_harness::EditorHarness& h, const char* id, float value)
{
    h.processor().apvts.getParameter (id)->setValueNotifyingHost (value);
}

void tickFocused (editor_harness::EditorHarness& h, int count)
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
              tickFocused (h, 4);
          } },
        { "delay-tile-badges", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDelayPage (h);
              pressTile (page, 1, juce::ModifierKeys::rightButtonModifier);
              pressTile (page, 0, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
              tickFocused (h, 1);
          } },
        { "delay-tile-solo", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDelayPage (h);
              pressTile (page, 2, juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::ctrlModifier);
              pressTile (page, 3, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
              tickFocused (h, 1);
          } },
        { "delay-wetdry-0", wetDry<0> },
        { "delay-wetdry-50", wetDry<50> },
        { "delay-wetdry-100", wetDry<100> },
    };
    states.insert (states.end(), std::begin (delayStates), std::end (delayStates));
}
