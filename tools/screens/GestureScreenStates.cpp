#include "ScreenStates.h"

#include "processor/ParameterIds.h"
#include "ui/library/GestureText.h"
#include "ui/library/GestureTextProperty.h"

#include <cmath>
#include <string>

// Knobs playing recorded gestures: the played value on the arc, the glow of a moving value and the
// mark of a knob that holds one.
namespace
{
// Lanes of the mood page's knobs (CLOCK, LENGTH, MIX, MODIFY, DAMP, WIDTH) with curves that swing fast
// enough for a strong glow on some and a faint one on others.
juce::String moodGestureText()
{
    std::string text;
    const int lanes[] { 17, 18, 19, 20, 50, 51 };
    for (size_t k = 0; k < std::size (lanes); ++k)
    {
        float samples[60];
        const float rate = 0.15f + 0.25f * (float) k;
        for (int i = 0; i < 60; ++i)
            samples[i] = 0.5f + 0.4f * std::sin ((float) i * rate + (float) k);
        GestureText::appendRecord (text, lanes[k], samples, 60);
    }
    return juce::String (text);
}

void moodKnobGestures (editor_harness::EditorHarness& h)
{
    auto& p = h.processor();
    p.apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (0.0f);
    h.editor().moodModeBar.setSelectedIndex (0);
    GestureText::save (p, GestureText::editorLanes, moodGestureText());
    h.editor().gestureRecorder.loadGestureState();
    h.editor().showEnginePageNow (4);

    // Without audio the editor moves playback on itself after 6 ticks; the glow needs two played values.
    h.focused = true;
    h.tick (14);
    h.focused = false;
    h.tick();
}
} // namespace

void addGestureStates (std::vector<ScreenState>& states)
{
    states.push_back ({ "mood-knob-gestures", moodKnobGestures });
}
