/*
 * Builds the pictures of components that have to be placed by hand and appends them to the
 * caller's list. A state usually puts its data into the processor first, then calls showAlone,
 * which ticks the editor and places the component on top, and last sets hover and similar fields
 * directly on the component. That order matters: data set before showAlone is there during the
 * ticks, while poses set after it are not touched by them.
 */
#include "ScreenStates.h"

#include "processor/ParameterIds.h"

// The components the editor builds and feeds but no page layout shows, each put on screen by hand
// over the main page, at the size a page would give it.
namespace
{
void showAlone (editor_harness::EditorHarness& h, juce::Component& c, juce::Rectangle<int> bounds)
{
    // The ticks come before the placing, so nothing they do to the component can undo the bounds
    // or visibility set below. Bringing it to the front without focus leaves the keyboard focus
    // where it was.
    h.tick (15);
    c.setBounds (bounds);
    c.setVisible (true);
    c.toFront (false);
}

// Appends one note to the pattern. The slot is filled before the count goes up, so a reader going
// by the count does not meet a half-written note. The caller must leave a free slot in the array.
void addNote (QuarnelleAudioProcessor& p, int voice, int start, int length, int amount)
{
    const int i = p.harmPatternNoteCount.load();
    auto& n = p.harmPatternNotes[(size_t) i];
    n.voice = voice;
    n.startStep = start;
    n.length = length;
    n.amount = amount;
    p.harmPatternNoteCount = i + 1;
}
} // namespace

void addUnshownComponentStates (std::vector<ScreenState>& states)
{
    const ScreenState unshown[] {
        { "unshown-note-grid", [] (editor_harness::EditorHarness& h)
          {
              auto& p = h.processor();
              // Columns are voice, start step, length and amount: { 12, 8, 8, 90 } is voice 12
              // over steps 8 to 15 with amount 90.
              const int notes[][4] { { 0, 0, 4, 100 }, { 4, 2, 2, 70 }, { 7, 4, 4, 45 }, { 12, 8, 8, 90 },
                                     { 16, 1, 3, 20 }, { 11, 12, 2, 60 }, { 19, 6, 5, 80 } };
              for (const auto& n : notes)
                  addNote (p, n[0], n[1], n[2], n[3]);
              p.harmPatternStep = 2;
              auto& grid = h.editor().harmSeqGrid;
              showAlone (h, grid, { 54, 200, 792, 14 * 24 });
              grid.hoverNote = 1;
          } },
        { "unshown-scale-bar", [] (editor_harness::EditorHarness& h)
          {
              auto& p = h.processor();
              auto* key = p.apvts.getParameter (ParamID::harmKey);
              // The host call takes a normalised value, so the plain value 2 is converted through
              // the parameter's own range first.
              key->setValueNotifyingHost (key->convertTo0to1 (2.0f));
              p.setHarmonicScaleMask (2, 0);
              p.harmScaleToggles[3] = true;
              showAlone (h, h.editor().harmScaleNoteBar, { 150, 340, 600, 36 });
          } },
        { "unshown-pedalboard-page", [] (editor_harness::EditorHarness& h)
          {
              auto& p = h.processor();
              for (auto [id, v] : { std::pair<const char*, float> { ParamID::texSwell, 40.0f }, { ParamID::texWarp, 70.0f },
                                    { ParamID::texDarkness, 30.0f }, { ParamID::texCharacter, 55.0f }, { ParamID::texMix, 65.0f } })
              {
                  auto* param = p.apvts.getParameter (id);
                  param->setValueNotifyingHost (param->convertTo0to1 (v));
              }
              auto& panel = h.editor().textureNeonPanel;
              showAlone (h, panel, { 54, 56, 792, 637 });
              // Set after showAlone, so the 30 panel ticks below work from this level; the hover
              // fields follow those ticks and stay as given.
              panel.inputLevel = 0.6f;
              for (int i = 0; i < 30; ++i)
                  panel.tick();
              panel.hoverPedal = 2;
              panel.tooltipPedal = 2;
          } },
        { "unshown-pedals", [] (editor_harness::EditorHarness& h)
          {
              auto& e = h.editor();
              h.processor().engineMeters[2] = 0.7f;
              // The canvas goes first: the pedals brought to the front after it lie over it, and
              // its position is needed for the cable points.
              showAlone (h, e.pedalboardCanvas, { 54, 56, 792, 637 });
              std::vector<juce::Point<int>> inputs, outputs;
              for (size_t i = 0; i < e.texturePedals.size(); ++i)
              {
                  // Four pedals to a row, 190 apart, the second row from index 4. Pedal 5 lands at
                  // x = 84 + 190 = 274, y = 400.
                  const int x = 84 + (int) (i % 4) * 190, y = i < 4 ? 120 : 400;
                  showAlone (h, e.texturePedals[i], { x, y, 120, 180 });
                  // Cable points are relative to the canvas, at half the pedal's height of 180.
                  // With the canvas at (54, 56), pedal 5 has its input at (220, 434) and its
                  // output, 120 further right, at (340, 434).
                  inputs.push_back ({ x - e.pedalboardCanvas.getX(), y + 90 - e.pedalboardCanvas.getY() });
                  outputs.push_back ({ x + 120 - e.pedalboardCanvas.getX(), y + 90 - e.pedalboardCanvas.getY() });
              }
              e.texturePedals[1].setOn (false);
              e.pedalboardCanvas.setCablePoints (inputs, outputs);
              e.pedalboardCanvas.setJackPositions ({ 14, 160 }, { 776, 480 });
          } },
    };
    states.insert (states.end(), std::begin (unshown), std::end (unshown));
}
