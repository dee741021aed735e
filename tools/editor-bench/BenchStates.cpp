// The states both modes of the bench run. Each starts from a fresh editor on a fresh processor.
#include "BenchStates.h"

#include "processor/ParameterIds.h"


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

    // A hand on the mouse over a page: back and forth between two points, or holding a control and dragging it.
    const auto sweeping = [] (float x1, float y1, float x2, float y2, BenchState state, bool drag = false)
    {
        state.hand = BenchState::Hand { { x1, y1 }, { x2, y2 }, drag };
        return state;
    };
    const auto sounding = [page] (EditorHarness& h)
    {
        h.processor().apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (0.0f);
        h.processor().harmKeyConfirmed = true;
        page (3) (h);
    };

    return {
        { "main idle", [] (EditorHarness&) {}, {} },
        // Back and forth across the card row.
        sweeping (80, 400, 820, 400, { "main hover", [] (EditorHarness&) {}, {} }),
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
        restingAt (450, 608, { "harmonic page sounding", sounding, {} }),
        restingAt (445, 400, { "mood page open", page (4), {} }),
        restingAt (445, 400, { "chop page open", page (4, true), {} }),
        restingAt (449, 83, { "preset browser open", [] (EditorHarness& h) { h.editor().presetBrowser.open(); }, {} }),

        // Over each page's controls, one diagonal crossing most of them.
        sweeping (190, 280, 720, 560, { "delay hover", page (0), {} }),
        sweeping (165, 250, 720, 600, { "diffusion hover", page (1), {} }),
        sweeping (180, 540, 720, 300, { "texture hover", page (2), {} }),
        sweeping (200, 160, 700, 620, { "harmonic hover", sounding, {} }),
        sweeping (180, 420, 720, 600, { "mood hover", page (4), {} }),
        sweeping (180, 420, 720, 600, { "chop hover", page (4, true), {} }),
        sweeping (300, 200, 600, 600, { "preset browser hover", [] (EditorHarness& h) { h.editor().presetBrowser.open(); }, {} }),
        // A press held and moved across the pad: the trail redraws on every pad tick.
        sweeping (300, 180, 600, 300, { "mood pad drag", page (4), {} }, true),
        // The mood page's DAMP knob turned up and down, and the diffusion page's SIZE fader.
        sweeping (566, 605, 566, 525, { "knob drag", page (4), {} }, true),
        sweeping (197, 238, 197, 320, { "fader drag", page (1), {} }, true),
    };
}
