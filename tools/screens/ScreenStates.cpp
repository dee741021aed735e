#include "ScreenStates.h"

#include "processor/ParameterIds.h"

#include <cmath>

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

// The diffusion page on its own clock, ticked as if focused so that its values and animations settle.
DiffusionFieldUI& openDiffusion (editor_harness::EditorHarness& h, int mode)
{
    auto* modeParameter = h.processor().apvts.getParameter (ParamID::diffMode);
    modeParameter->setValueNotifyingHost (modeParameter->convertTo0to1 ((float) mode));
    openPage (h, 1);
    auto& page = h.editor().diffusionField;
    page.windowFocused = [] { return true; };
    for (int i = 0; i < 40; ++i)
        page.tick();
    return page;
}

void fillFreeze (editor_harness::EditorHarness& h, int state, float fill, float lofi)
{
    auto& p = h.processor();
    p.freezeState.store (state);
    p.freezeFill.store (fill);
    p.freezePosition.store (0.62f);
    p.freezeLengthSeconds.store (4.0f);
    for (size_t i = 0; i < p.freezeOverview.size(); ++i)
    {
        const auto u = (float) i / (float) p.freezeOverview.size();
        const auto shown = state == 3 || u < fill;
        p.freezeOverview[i].store (shown ? 0.25f * (0.55f + 0.45f * std::sin (u * 31.0f)) * (0.6f + 0.4f * std::cos (u * 7.0f)) : 0.0f);
    }
    p.apvts.getParameter (ParamID::diffLofi)->setValueNotifyingHost (lofi);
    p.apvts.getParameter (ParamID::diffFreeze)->setValueNotifyingHost (state > 0 ? 1.0f : 0.0f);
}

void hoverDiffusion (editor_harness::EditorHarness& h, juce::Point<float> pagePoint)
{
    // The screens' editor clock stands still, and the page ignores moves while it does: hover directly.
    auto& page = h.editor().diffusionField;
    page.mouse = pagePoint;
    page.updateHoverHelp (pagePoint);
}
} // namespace

void addDelayPageStates (std::vector<ScreenState>&);
void addLibraryStates (std::vector<ScreenState>&);
void addMoodAndDiffusionLibraryStates (std::vector<ScreenState>&);

static std::vector<ScreenState> makeScreenStates()
{
    std::vector<ScreenState> states {
        { "main", [] (editor_harness::EditorHarness& h) { h.tick(); } },
        { "page-delay", [] (editor_harness::EditorHarness& h) { openPage (h, 0); } },
        { "page-diffusion", [] (editor_harness::EditorHarness& h) { openPage (h, 1); } },
        { "diffusion-ambient", [] (editor_harness::EditorHarness& h) { openDiffusion (h, 0); } },
        { "diffusion-storm", [] (editor_harness::EditorHarness& h) { openDiffusion (h, 1); } },
        { "diffusion-shatter", [] (editor_harness::EditorHarness& h) { openDiffusion (h, 2); } },
        { "diffusion-armed", [] (editor_harness::EditorHarness& h) { fillFreeze (h, 1, 0.0f, 0.0f); openDiffusion (h, 0); } },
        { "diffusion-capturing", [] (editor_harness::EditorHarness& h) { fillFreeze (h, 2, 0.999f, 0.0f); openDiffusion (h, 0); } },
        { "diffusion-frozen", [] (editor_harness::EditorHarness& h) { fillFreeze (h, 3, 1.0f, 0.0f); openDiffusion (h, 1); } },
        { "diffusion-frozen-lofi", [] (editor_harness::EditorHarness& h) { fillFreeze (h, 3, 1.0f, 1.0f); openDiffusion (h, 2); } },
        { "diffusion-fader-hover", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 1);
              hoverDiffusion (h, page.computeLayout().faderTrack[2].getCentre());
          } },
        { "diffusion-strip-hover", [] (editor_harness::EditorHarness& h)
          {
              h.processor().apvts.getParameter (ParamID::diffRain)->setValueNotifyingHost (0.6f);
              auto& page = openDiffusion (h, 0);
              hoverDiffusion (h, page.computeLayout().rainStrip.getCentre());
          } },
        { "diffusion-gesture-recording", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 0);
              page.startGestureRecording();
              for (int i = 0; i < 60; ++i)
                  page.tick();
          } },
        { "diffusion-gesture-playing", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 2);
              page.gesturesPresent = page.gesturesPlaying = true;
              page.lanes[0].hasGesture = page.lanes[9].hasGesture = page.lanes[12].hasGesture = true;
              page.tick();
          } },
        { "diffusion-mode-glide", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 0);
              page.paint (*std::make_unique<juce::Graphics> (juce::Image (juce::Image::ARGB, 4, 4, true)));
              auto* mode = h.processor().apvts.getParameter (ParamID::diffMode);
              mode->setValueNotifyingHost (mode->convertTo0to1 (2.0f));
              for (int i = 0; i < 4; ++i)
                  page.tick();
          } },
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
    addDelayPageStates (states);
    addLibraryStates (states);
    addMoodAndDiffusionLibraryStates (states);
    return states;
}

const std::vector<ScreenState>& screenStates()
{
    static const auto states = makeScreenStates();
    return states;
}
