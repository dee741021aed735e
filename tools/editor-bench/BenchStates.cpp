// The states both modes of the bench run. Each starts from a fresh editor on a fresh processor.
#include "BenchStates.h"

#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"

#include <cmath>

using editor_harness::EditorHarness;

std::vector<BenchState> benchStates()
{
    auto page = [] (int engine, bool chop = false)
    {
        return [engine, chop] (EditorHarness& h)
        {
            h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
            h.editor().showEnginePageNow (engine);
        };
    };

    // Where the outside host's recipe for a state leaves the pointer: on the card double-clicked to open a page.
    const auto restingAt = [] (float x, float y, BenchState state)
    {
        state.pointer = { x, y };
        return state;
    };

    return {
        { "main idle", [] (EditorHarness&) {}, {} },
        { "main hover", [] (EditorHarness&) {},
          [] (EditorHarness& h, int frame)
          {
              // Back and forth across the card row.
              const auto x = 80.0f + (float) ((frame * 7) % 740);
              h.mouseMove ({ x, 300.0f });
          } },
        { "card flight", [] (EditorHarness&) {},
          [] (EditorHarness& h, int frame)
          {
              // A page opens from its card (25 ticks of flight), shows a moment and goes at once;
              // then the next engine's card flies.
              auto& e = h.editor();
              if (frame % 45 != 0)
                  return;
              if (e.page.currentEngine >= 0)
                  e.closeEnginePageNow();
              e.openEnginePage ((frame / 45) % 5);
          },
          [] (int frame) { return "engine " + juce::String ((frame / 45) % 5) + " tick " + juce::String (frame % 45); } },
        restingAt (600, 400, { "delay page open", page (0), {} }),
        restingAt (757, 400, { "diffusion page open", page (1), {} }),
        // The pointer rests on a REVERB MODES card (AMBIENT): the card lights up and nothing else moves with it.
        restingAt (450, 400, { "diffusion mode card hover", page (1),
                               [] (EditorHarness& h, int frame)
                               {
                                   if (frame == 0)
                                       h.mouseMove ({ 450.0f, 400.0f });
                               } }),
        { "diffusion mode change", page (1),
          [] (EditorHarness& h, int frame)
          {
              // A new reverb mode every second: the accent glides and the bezel follows it.
              if (frame % 30 == 0)
              {
                  auto* mode = h.processor().apvts.getParameter (ParamID::diffMode);
                  mode->setValueNotifyingHost (mode->convertTo0to1 ((float) ((frame / 30) % 3)));
              }
          } },
        restingAt (290, 400, { "texture page open", page (2), {} }),
        restingAt (135, 400, { "harmonic page open", page (3), {} }),
        // Its engine starts switched off, under a still picture; sounding, the whole page moves.
        // The pointer rests on the key taken.
        restingAt (450, 608, { "harmonic page sounding",
                               [page] (EditorHarness& h)
                               {
                                   h.processor().apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (0.0f);
                                   h.processor().harmKeyConfirmed = true;
                                   page (3) (h);
                               },
                               {} }),
        restingAt (445, 400, { "mood page open", page (4), {} }),
        restingAt (445, 400, { "chop page open", page (4, true), {} }),
        { "mood pad drag", page (4),
          [] (EditorHarness& h, int frame)
          {
              // A press held and moved round the band: the trail redraws on every pad tick.
              auto& pad = h.editor().moodXYVisualizer;
              const float w = (float) pad.getWidth(), ht = (float) pad.getHeight(), a = 0.15f * (float) frame;
              const juce::Point<float> at (w * (0.5f + 0.35f * std::cos (a)), ht * (0.26f + 0.15f * std::sin (a)));
              if (frame == 0)
                  pad.mouseDown (testing_mouse::event (pad, at, testing_mouse::left));
              else
                  pad.mouseDrag (testing_mouse::event (pad, at, testing_mouse::left));
          } },
        restingAt (449, 83, { "preset browser open", [] (EditorHarness& h) { h.editor().presetBrowser.open(); }, {} }),
    };
}
