// The engine-off overlay and the page veil.
#include "ScreenStates.h"

#include "processor/ParameterIds.h"

namespace
{
void setBypass (editor_harness::EditorHarness& h, const char* id, bool off)
{
    h.processor().apvts.getParameter (id)->setValueNotifyingHost (off ? 1.0f : 0.0f);
}

// Focused ticks run the overlay and the veil; the picture is taken with the clock frozen again.
void tickFocusedThenFreeze (editor_harness::EditorHarness& h, int ticks)
{
    h.focused = true;
    h.tick (ticks);
    h.focused = false;
    h.tick();
}

void engineOffOver (editor_harness::EditorHarness& h, int engine, const char* bypassId)
{
    setBypass (h, bypassId, true);
    h.editor().showEnginePageNow (engine);
    tickFocusedThenFreeze (h, 20);
}
} // namespace

void addOverlayStates (std::vector<ScreenState>& states)
{
    states.push_back ({ "engine-off-delay", [] (editor_harness::EditorHarness& h) { engineOffOver (h, 0, ParamID::bypassDelay); } });
    states.push_back ({ "engine-off-mood", [] (editor_harness::EditorHarness& h)
                        {
                            h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (0.0f);
                            engineOffOver (h, 4, ParamID::bypassMood);
                        } });
    states.push_back ({ "engine-off-solo", [] (editor_harness::EditorHarness& h)
                        {
                            h.editor().showEnginePageNow (1);
                            tickFocusedThenFreeze (h, 20);
                            h.editor().toggleSolo (0);
                            tickFocusedThenFreeze (h, 2);
                        } });
    states.push_back ({ "veil-page-opening", [] (editor_harness::EditorHarness& h)
                        {
                            // Part way through the arrival veil's fade (the freezing tick carries it one step on).
                            h.editor().showEnginePageNow (1);
                            tickFocusedThenFreeze (h, 7);
                        } });
    states.push_back ({ "veil-page-arriving", [] (editor_harness::EditorHarness& h)
                        {
                            // The veil's first, opaque tick (the freezing one): its rounded corners show what
                            // lies beside the page.
                            h.editor().showEnginePageNow (0);
                            tickFocusedThenFreeze (h, 0);
                        } });
}
