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
// Focused ticks run the animations; the picture is then taken with the clock frozen again.
void tickFocused (editor_harness::EditorHarness& h, int ticks)
{
    h.focused = true;
    h.tick (ticks);
    h.focused = false;
    h.tick();
}

void switchMidSlide (editor_harness::EditorHarness& h)
{
    h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });
    openPage (h, 1);
    tickFocused (h, 15); // the arrival veil has faded
    h.editor().switchEnginePage (1);
    tickFocused (h, 6);
}

void settingsPanel (editor_harness::EditorHarness& h, bool withNotice)
{
    h.tick();
    auto& e = h.editor();
    e.updateCheckHook = [] {};
    e.openSettingsPanel();
    if (withNotice)
        e.applyUpdateReply ("1.0.1", "https://sorbridge.example/downloads", true);
}
} // namespace

const std::vector<ScreenState>& screenStates()
{
    static const std::vector<ScreenState> states {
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
        { "page-switch-mid-slide", switchMidSlide },
        { "dialog-message", [] (editor_harness::EditorHarness& h)
          {
              h.tick();
              h.editor().showMessageDialog ("SORBRIDGE|QUARNELLE", "Email support",
                                            "support@sorbridge.example\n\nCopied to your clipboard.", { "OK" }, 0xff7fc0f0, nullptr);
          } },
        { "dialog-choice", [] (editor_harness::EditorHarness& h)
          {
              h.tick();
              h.editor().showChoiceDialog ("Preset already exists",
                                           "\"Night Bus\" is already in USER. Replace it, keep both, or leave it as it is?",
                                           { "Replace", "Keep Both", "Cancel" }, nullptr);
          } },
        { "settings", [] (editor_harness::EditorHarness& h) { settingsPanel (h, false); } },
        { "settings-update", [] (editor_harness::EditorHarness& h) { settingsPanel (h, true); } },
        { "tip-card", [] (editor_harness::EditorHarness& h)
          {
              h.tick();
              h.paint();
              auto& e = h.editor();
              e.updateHoverTipAt (e.cards.cardBounds[2].getCentre().toFloat());
              for (int i = 0; i < 30; ++i)
                  e.tipBar.stepFade();
          } },
        { "master-strip-hover", [] (editor_harness::EditorHarness& h)
          {
              h.tick();
              auto& e = h.editor();
              e.masterStrip.hoverHalf = 2;
              e.setPanelTip ("OUTPUT", "Master output level, -18 to +6 dB. Hold SHIFT while dragging for fine control; "
                                       "double-click to reset to 0 dB.", &e.masterStrip);
              e.updateHoverTipAt (e.masterStrip.getBounds().getCentre().toFloat());
              for (int i = 0; i < 30; ++i)
                  e.tipBar.stepFade();
          } },
    };
    return states;
}
