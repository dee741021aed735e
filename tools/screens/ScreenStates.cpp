/*
 * Builds the full list of named screens, each a name with a function that drives an editor harness
 * into the state to be pictured. makeScreenStates starts with the states written here, then hands
 * the same vector to the other add functions, which append their own; screenStates keeps the
 * result for the whole run. Building the list touches no editor: a state's work happens when its
 * function is called. Page states go through openPage, and the diffusion states through
 * openDiffusion, which runs the page on the harness's clock. Processor values meant to look
 * settled are therefore written before openDiffusion, and changes to be caught in motion after it.
 */
#include "ScreenStates.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace
{
// The engine index picks the page: 0 delay, 1 diffusion, 2 texture, 3 harmonic, 4 mood or chop.
void openPage (editor_harness::EditorHarness& h, int engine)
{
    h.editor().showEnginePageNow (engine);
    // Unfocused ticks carry the page's arrival to its end, as in a window that opens without focus.
    h.settle();
}

// The two ends of the normalised range stand for the two modes. Callers set the mode before
// opening page 4.
void setMoodMode (editor_harness::EditorHarness& h, bool chop)
{
    h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
    // As the page refresh after a restore would.
    h.editor().moodModeBar.setSelectedIndex (chop ? 1 : 0);
}
// Focused ticks run the animations; the picture is then taken with the clock frozen again.
void tickFocused (editor_harness::EditorHarness& h, int ticks)
{
    // Focus is always left off here, whatever it was before, and the last tick runs without it.
    h.focused = true;
    h.tick (ticks);
    h.focused = false;
    h.tick();
}

void switchMidSlide (editor_harness::EditorHarness& h)
{
    // The engine order is pinned, so the pages on either side of the slide are known.
    h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });
    openPage (h, 1);
    tickFocused (h, 15); // the arrival veil has faded
    h.editor().switchEnginePage (1);
    // Few enough ticks to stop while the pages are still moving.
    tickFocused (h, 6);
}

void settingsPanel (editor_harness::EditorHarness& h, bool withNotice)
{
    h.tick();
    auto& e = h.editor();
    // The hook is emptied before the panel opens, so opening it in this state cannot set off a
    // real update check through the hook.
    e.updateCheckHook = [] {};
    e.openSettingsPanel();
    // The reply is handed over directly, so the notice appears without any request being made.
    if (withNotice)
        e.applyUpdateReply ("1.0.1", "https://sorbridge.example/downloads", true);
}

// Frames of the diffusion page at 30 Hz on the harness's clock: the field display only moves when painted.
// Painted whole: the page's sparkles draw on its random numbers, so a paint of part of it would change
// what the last frame shows.
void runDiffusionFrames (editor_harness::EditorHarness& h, DiffusionFieldUI& page, int frames)
{
    juce::Image scratch (juce::Image::RGB, juce::jmax (1, page.getWidth()), juce::jmax (1, page.getHeight()), true);
    for (int i = 0; i < frames; ++i)
    {
        // The clock moves before the tick, so the page sees 33.3 ms pass each frame: 90 frames
        // make three seconds, and 5 make about 167 ms. The harness keeps the advanced time
        // afterwards.
        h.nowMs += 1000.0 / 30.0;
        page.tick();
        juce::Graphics g (scratch);
        page.paint (g);
    }
}

// The diffusion page on its own clock, ticked as if focused so that its values and animations settle,
// with a signal in the scope so the field has waves to show.
DiffusionFieldUI& openDiffusion (editor_harness::EditorHarness& h, int mode, const juce::File& artFolder = {}, bool storedArt = true)
{
    // The mode is a plain number from 0 to 2, and the parameter itself converts it to its
    // normalised value.
    auto* modeParameter = h.processor().apvts.getParameter (ParamID::diffMode);
    modeParameter->setValueNotifyingHost (modeParameter->convertTo0to1 ((float) mode));
    auto& ring = h.processor().scopeRing;
    // A wave of about 30 samples per cycle, whose height drifts between 0.032 and 0.16 so the
    // field is not uniform.
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i].store (0.16f * std::sin ((float) i * 0.21f) * (0.6f + 0.4f * std::sin ((float) i * 0.013f)));
    openPage (h, 1);
    auto& page = h.editor().diffusionField;
    // Only the page is told it has focus; the harness's own flag is untouched.
    page.windowFocused = [] { return true; };
    // Folder and flag are set before the wait, so the artwork waited for is the one this state
    // asks for. With no folder and stored art off, the page is left to its fallback.
    page.fieldArtFolder = artFolder;
    page.storedFieldArt = storedArt;
    page.waitForFieldArtwork();
    runDiffusionFrames (h, page, 90);
    // The page belongs to the editor, so the reference is good only as long as the harness's
    // editor lives.
    return page;
}

// Our own stand-in pictures for the user's artwork folder: a dusk sky with rings, and a dark ridge.
juce::File writeUserFieldArt()
{
    // The folder has a fixed name in the temporary directory, so later runs reuse it.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("screens-field-art");
    folder.createDirectory();
    juce::Image sky (juce::Image::RGB, 800, 450, true);
    {
        // The inner block ends the Graphics before the image is encoded below, so all drawing has
        // reached the pixels.
        juce::Graphics g (sky);
        g.setGradientFill ({ juce::Colour (0xff0a1630), 0.0f, 0.0f, juce::Colour (0xff2a5a70), 0.0f, 450.0f, false });
        g.fillAll();
        for (int k = 0; k < 9; ++k)
        {
            // Nine rings fade as they grow: opacity falls from 0.25 to 0.09 while the size goes
            // from 80 by 40 to 640 by 360, around one shared centre.
            g.setColour (juce::Colour (0xff60c0d0).withAlpha (0.25f - 0.02f * (float) k));
            g.drawEllipse (juce::Rectangle<float> (80.0f + 70.0f * (float) k, 40.0f + 40.0f * (float) k).withCentre ({ 400.0f, 200.0f }), 2.0f);
        }
    }
    // This picture has an alpha channel, so the sky can show above the ridge line.
    juce::Image ridge (juce::Image::ARGB, 800, 90, true);
    {
        juce::Graphics g (ridge);
        juce::Path p;
        p.startNewSubPath (0.0f, 90.0f);
        // The crest is sampled every 40 pixels and stays between 5 and 75, inside the 90-pixel
        // height; the path then closes along the bottom edge.
        for (int x = 0; x <= 800; x += 40)
            p.lineTo ((float) x, 40.0f + 25.0f * std::sin ((float) x * 0.017f) + 10.0f * std::sin ((float) x * 0.061f));
        p.lineTo (800.0f, 90.0f);
        p.closeSubPath();
        g.setColour (juce::Colour (0xf0040608));
        g.fillPath (p);
    }
    for (auto [name, image] : { std::pair ("DiffFieldBG.png", sky), std::pair ("DiffFieldFront.png", ridge) })
    {
        // A juce::FileOutputStream adds to the end of an existing file, so an old picture has to
        // go first. The stream closes at the end of each pass, which writes the file out.
        folder.getChildFile (name).deleteFile();
        juce::FileOutputStream out (folder.getChildFile (name));
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    return folder;
}

// One amount drives several normalised parameters: surge follows at 0.7 of it, while sense runs
// the other way, from 1.0 down to 0.4. With 1.0, 0.5 and 0.45 the surge is 0.7, the sense 0.4 and
// the four meters 0.2, 0.5, 0.5 and 0.45. Called before openDiffusion, so its frames settle on
// these values.
void setDiffusionGrit (editor_harness::EditorHarness& h, float driveAndDark, float meterIn, float meterOut)
{
    auto& p = h.processor();
    p.apvts.getParameter (ParamID::diffDrive)->setValueNotifyingHost (driveAndDark);
    p.apvts.getParameter (ParamID::diffDark)->setValueNotifyingHost (driveAndDark);
    p.apvts.getParameter (ParamID::diffSurge)->setValueNotifyingHost (driveAndDark * 0.7f);
    p.apvts.getParameter (ParamID::diffSense)->setValueNotifyingHost (1.0f - driveAndDark * 0.6f);
    p.diffusionMeters[0].store (meterIn * 0.4f);
    p.diffusionMeters[1].store (driveAndDark * 0.5f);
    p.diffusionMeters[2].store (meterIn);
    p.diffusionMeters[3].store (meterOut);
    p.diffusionInputEnvelope.store (meterIn);
}

// States 1, 2 and 3 are used for armed, capturing and frozen. The audio side's results are written
// directly, so no sound has to be processed first.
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
        // A frozen loop shows its whole overview whatever the fill; otherwise only the part before
        // the fill does. A fill of 0 leaves every point at zero, and 0.999 shows nearly all of
        // them.
        const auto shown = state == 3 || u < fill;
        // The two waves keep shown points between about 0.005 and 0.25.
        p.freezeOverview[i].store (shown ? 0.25f * (0.55f + 0.45f * std::sin (u * 31.0f)) * (0.6f + 0.4f * std::cos (u * 7.0f)) : 0.0f);
    }
    p.apvts.getParameter (ParamID::diffLofi)->setValueNotifyingHost (lofi);
    // The freeze parameter must agree with the state: on for anything above 0.
    p.apvts.getParameter (ParamID::diffFreeze)->setValueNotifyingHost (state > 0 ? 1.0f : 0.0f);
}

void hoverDiffusion (editor_harness::EditorHarness& h, juce::Point<float> pagePoint)
{
    // The screens' editor clock stands still, and the page ignores moves while it does: hover directly.
    auto& page = h.editor().diffusionField;
    // The point is in the page's own coordinates, as computeLayout gives them, and both the stored
    // position and the help text are updated from it.
    page.mouse = pagePoint;
    page.updateHoverHelp (pagePoint);
}
} // namespace

// A new set of states needs both a declaration here and a call in makeScreenStates; without the
// call its screens are missing from the list.
void addDelayPageStates (std::vector<ScreenState>&);
void addLibraryStates (std::vector<ScreenState>&);
void addHarmonicPageStates (std::vector<ScreenState>&);
void addUnshownComponentStates (std::vector<ScreenState>&);
void addTexturePageStates (std::vector<ScreenState>&);
void addGestureStates (std::vector<ScreenState>&);
void addOverlayStates (std::vector<ScreenState>&);
void addMainPageStates (std::vector<ScreenState>&);
void addDropStates (std::vector<ScreenState>&);
void addPresetStates (std::vector<ScreenState>&);
void addBrowserStates (std::vector<ScreenState>&);
void addMoodAndDiffusionLibraryStates (std::vector<ScreenState>&);
void addMoodScreenStates (std::vector<ScreenState>&);

static std::vector<ScreenState> makeScreenStates()
{
    std::vector<ScreenState> states {
        { "main", [] (editor_harness::EditorHarness& h) { h.tick(); } },
        { "page-delay", [] (editor_harness::EditorHarness& h) { openPage (h, 0); } },
        { "page-diffusion", [] (editor_harness::EditorHarness& h)
          {
              // A moment after opening: the field's pictures are made away from the message thread.
              openPage (h, 1);
              h.editor().diffusionField.waitForFieldArtwork();
          } },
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
              // The layout is asked for after the page has been opened, so the point fits its
              // present size.
              hoverDiffusion (h, page.computeLayout().faderTrack[2].getCentre());
          } },
        { "diffusion-strip-hover", [] (editor_harness::EditorHarness& h)
          {
              // Raised before the page opens, so its frames have settled on the value by the time
              // the strip is hovered.
              h.processor().apvts.getParameter (ParamID::diffRain)->setValueNotifyingHost (0.6f);
              auto& page = openDiffusion (h, 0);
              hoverDiffusion (h, page.computeLayout().rainStrip.getCentre());
          } },
        { "diffusion-gesture-recording", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 0);
              page.startGestureRecording();
              // Ticks alone, without paints or clock steps, carry the recording on.
              for (int i = 0; i < 60; ++i)
                  page.tick();
          } },
        { "diffusion-gesture-playing", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 2);
              // The flags and three lanes are marked by hand, so no gesture has to be recorded;
              // the tick lets the page act on them.
              page.gesturesPresent = page.gesturesPlaying = true;
              page.lanes[0].hasGesture = page.lanes[9].hasGesture = page.lanes[12].hasGesture = true;
              page.tick();
          } },
        { "diffusion-field-fallback", [] (editor_harness::EditorHarness& h) { openDiffusion (h, 1, {}, false); } },
        { "diffusion-field-user", [] (editor_harness::EditorHarness& h) { openDiffusion (h, 0, writeUserFieldArt()); } },
        { "diffusion-field-crossfade", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 0);
              auto* mode = h.processor().apvts.getParameter (ParamID::diffMode);
              // The mode changes only once the page has settled in mode 0, and five frames then
              // stop partway between the two fields.
              mode->setValueNotifyingHost (mode->convertTo0to1 (2.0f));
              runDiffusionFrames (h, page, 5);
          } },
        { "diffusion-grit-zero-shut", [] (editor_harness::EditorHarness& h)
          {
              setDiffusionGrit (h, 0.0f, 0.5f, 0.04f);
              openDiffusion (h, 0);
          } },
        { "diffusion-grit-full-open", [] (editor_harness::EditorHarness& h)
          {
              setDiffusionGrit (h, 1.0f, 0.5f, 0.45f);
              auto& page = openDiffusion (h, 1);
              page.lanes[17].hasGesture = true;
              page.tick();
          } },
        { "diffusion-mode-glide", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openDiffusion (h, 0);
              // One paint in the old mode comes before the change. paint takes a Graphics by
              // non-const reference, which a temporary cannot bind to, hence the dereferenced
              // pointer; it lives until the end of the statement.
              page.paint (*std::make_unique<juce::Graphics> (juce::Image (juce::Image::ARGB, 4, 4, true)));
              auto* mode = h.processor().apvts.getParameter (ParamID::diffMode);
              mode->setValueNotifyingHost (mode->convertTo0to1 (2.0f));
              // Four ticks leave the change of mode unfinished.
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
              // The cards are painted once before their bounds are read for the hover point.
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
              // The hovered half and the tip's text are both set by hand, standing in for a
              // pointer over the strip; the lookup at its centre then finds that tip.
              e.masterStrip.hoverHalf = 2;
              e.setPanelTip ("OUTPUT", "Master output level, -18 to +6 dB. Hold SHIFT while dragging for fine control; "
                                       "double-click to reset to 0 dB.", &e.masterStrip);
              e.updateHoverTipAt (e.masterStrip.getBounds().getCentre().toFloat());
              for (int i = 0; i < 30; ++i)
                  e.tipBar.stepFade();
          } },
    };
    // The order of these calls is the order of the screens in the list, after those above.
    addDelayPageStates (states);
    addLibraryStates (states);
    addHarmonicPageStates (states);
    addUnshownComponentStates (states);
    addTexturePageStates (states);
    addGestureStates (states);
    addOverlayStates (states);
    addMainPageStates (states);
    addDropStates (states);
    addPresetStates (states);
    addBrowserStates (states);
    addMoodAndDiffusionLibraryStates (states);
    addMoodScreenStates (states);
    return states;
}

// Takes the normalised value, 0 to 1. The id must belong to a registered parameter, as the pointer
// is used without a check; the same holds for setPlainValue.
void setParameter (editor_harness::EditorHarness& h, const char* id, float normalisedValue)
{
    h.processor().apvts.getParameter (id)->setValueNotifyingHost (normalisedValue);
}

// Takes the value in the parameter's own units and converts it: on an even range of 0 to 100, 62
// becomes 0.62.
void setPlainValue (editor_harness::EditorHarness& h, const char* id, float plainValue)
{
    auto* p = h.processor().apvts.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}

const std::vector<ScreenState>& screenStates()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to entries in it.
    static const auto states = makeScreenStates();
    return states;
}
