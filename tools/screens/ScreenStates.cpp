#include "ScreenStates.h"

#include "processor/ParameterIds.h"

namespace
{
void openPage (editor_harness::EditorHarness& h, int engine)
{
    h.editor().showEnginePageNow (engine);
    h.tick();
}

void setMoodMode (editor_harness::EditorHarness& h, bool chop)
{
    h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
    // As the page refresh after a restore would.
    h.editor().moodModeBar.setSelectedIndex (chop ? 1 : 0);
}
} // namespace

void addDelayPageStates (std::vector<ScreenState>&);

static std::vector<ScreenState> makeScreenStates()
{
    std::vector<ScreenState> states {
        { "main", [] (editor_harness::EditorHarness& h) { h.tick(); } },
        { "page-delay", [] (editor_harness::EditorHarness& h) { openPage (h, 0); } },
        { "page-diffusion", [] (editor_harness::EditorHarness& h) { openPage (h, 1); } },
        { "page-texture", [] (editor_harness::EditorHarness& h) { openPage (h, 2); } },
        { "page-harmonic", [] (editor_harness::EditorHarness& h) { openPage (h, 3); } },
        { "page-mood", [] (editor_harness::EditorHarness& h) { setMoodMode (h, false); openPage (h, 4); } },
        { "page-chop", [] (editor_harness::EditorHarness& h) { setMoodMode (h, true); openPage (h, 4); } },
        { "preset-browser", [] (editor_harness::EditorHarness& h) { h.tick(); h.editor().presetBrowser.open(); } },
        { "preset-name", [] (editor_harness::EditorHarness& h)
          {
              h.tick();
              h.editor().presetNamePanel.openNameOnly ("Save Preset", "Night Bus");
          } },
    };
    addDelayPageStates (states);
    return states;
}

const std::vector<ScreenState>& screenStates()
{
    static const auto states = makeScreenStates();
    return states;
}
