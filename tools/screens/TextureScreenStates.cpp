/*
 * Builds pictures of the texture page in several poses and appends them to the caller's list. Each
 * state's function first goes through openTexture, which sets parameters, opens the page, plays
 * noise into it and paints it once, and then sets the page's own fields or calls its methods. The
 * screens tool runs that function on a fresh harness and paints afterwards, so what a state leaves
 * in the page is what the picture is made from.
 */
#include "ScreenStates.h"

#include "processor/ParameterIds.h"
#include "ui/library/PanelGestureMembers.h"

namespace
{
TextureTerminalPanel& texturePage (editor_harness::EditorHarness& h)
{
    return h.editor().textureTerminal;
}

// Focus is on for the loop alone, because an unfocused harness keeps its clock still; it goes off
// again so that the later paint finds a standing clock. Only the page's own tick runs here, not
// the harness's.
void tickTexturePage (editor_harness::EditorHarness& h, int ticks)
{
    h.focused = true;
    for (int i = 0; i < ticks; ++i)
        texturePage (h).tick();
    h.focused = false;
}

// The page open and settled with a little texture playing, painted once so its hit regions exist.
TextureTerminalPanel& openTexture (editor_harness::EditorHarness& h)
{
    setPlainValue (h, ParamID::texSwell, 35.0f);
    setPlainValue (h, ParamID::texFlangRate, 40.0f);
    setPlainValue (h, ParamID::texBloomOpen, 45.0f);
    setPlainValue (h, ParamID::texBloomShimmer, 30.0f);
    setPlainValue (h, ParamID::texWidenRate, 300.0f / 7.0f);
    h.editor().showEnginePageNow (2);
    h.settle();
    h.playNoise (0.1);
    tickTexturePage (h, 40);
    auto& page = texturePage (h);
    // An image needs at least one pixel each way, so a page without a size still gets something to
    // paint on.
    juce::Image scratch (juce::Image::ARGB, juce::jmax (1, page.getWidth()), juce::jmax (1, page.getHeight()), true);
    juce::Graphics g (scratch);
    page.paint (g);
    return page;
}

// Poses lanes as if gestures had been recorded, without recording any: a lane whose parameter id
// is in the list gets a count of 30 and the parameter's present value as both its start and stored
// value. An id that matches no lane has no effect.
void markGestures (TextureTerminalPanel& page, std::initializer_list<const char*> ids)
{
    for (int lane = 0; lane < TextureTerminalPanel::numLanes; ++lane)
        for (const char* id : ids)
            if (juce::String (PanelGestures::laneParameterId (PanelGestures::texture, lane)) == id)
            {
                auto& l = page.lanes[(size_t) lane];
                l.hasGesture = true;
                l.count = 30;
                if (auto* parameter = page.getGestureLaneParameter (lane))
                    l.storedValue = l.startValue = parameter->getValue();
            }
    page.recorder.hasGestures = page.recorder.playing = true;
}
} // namespace

void addTexturePageStates (std::vector<ScreenState>& states)
{
    const ScreenState textureStates[] {
        { "texture-page-playing", [] (editor_harness::EditorHarness& h) { openTexture (h); } },
        { "texture-gestures-loop", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openTexture (h);
              markGestures (page, { ParamID::texFlangRate, ParamID::texBloomShimmer, ParamID::texFlangManual, ParamID::texMix,
                                    ParamID::texSwell, ParamID::texFlangDepth });
              tickTexturePage (h, 1);
          } },
        { "texture-rec", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openTexture (h);
              page.startGestureRecording();
              tickTexturePage (h, 120);
          } },
        { "texture-page-library", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openTexture (h);
              page.library.setOpen (true);
              tickTexturePage (h, 8);
          } },
        { "texture-value-editor", [] (editor_harness::EditorHarness& h) { openTexture (h).openValueEditor (5); } },
        { "texture-reel-hover", [] (editor_harness::EditorHarness& h) { openTexture (h).reelHover = 1; } },
        { "texture-reel-drag", [] (editor_harness::EditorHarness& h)
          {
              // No tick follows, so the drag and hover values are left exactly as set here.
              auto& page = openTexture (h);
              page.reelDrag = 2;
              page.reelHover = 0;
          } },
    };
    states.insert (states.end(), std::begin (textureStates), std::end (textureStates));
}
