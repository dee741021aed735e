/*
 * Builds the harmonic page's states: playing, key setup, key picker, texture list, vowel handles,
 * library, name box and recording. openHarmonic sets parameters and meters on the processor, shows
 * the page and ticks it until it has settled; a state then changes page or processor fields and,
 * where the page must react, runs tickPage. Values the page should settle with are written before
 * openHarmonic, those its ticks must not disturb after it. States that call confirmed show the
 * page itself; the four key setup states leave it out, so that the setup overlay stays up.
 */
#include "ScreenStates.h"

#include "processor/ParameterIds.h"

namespace
{
HarmonicPS2Panel& page (editor_harness::EditorHarness& h)
{
    return h.editor().harmonicPanel;
}

// The page open and settled with the engine sounding: meters as a chord would leave them.
HarmonicPS2Panel& openHarmonic (editor_harness::EditorHarness& h, bool engineOn = true)
{
    // Parameters are set in plain units, such as 72 for an amount, and not as normalised 0 to 1
    // values.
    auto& p = h.processor();
    setPlainValue (h, ParamID::bypassHarmonic, engineOn ? 0.0f : 1.0f);
    setPlainValue (h, ParamID::harmAmount, 72.0f);
    setPlainValue (h, ParamID::harmMix, 64.0f);
    setPlainValue (h, ParamID::harmShimmer, 38.0f);
    setPlainValue (h, ParamID::harmMovement, 46.0f);
    setPlainValue (h, ParamID::harmKey, 4.0f);
    setPlainValue (h, ParamID::harmScale, 1.0f);
    // Takes the same pair, 4 and 1, as harmKey and harmScale above; change them together or the
    // mask and the shown key disagree.
    p.setHarmonicScaleMask (4, 1);
    // Five voice slots out of the meter array. The last two are the first two plus 12: 4 + 12 = 16
    // and 7 + 12 = 19.
    const int chord[] { 4, 7, 11, 16, 19 };
    for (int v : chord)
        p.harmonicVoiceMeters[(size_t) v] = 0.35f;
    // Index 3 is the harmonic engine here, the same number that showEnginePageNow takes below.
    p.engineMeters[3] = 0.4f;
    h.editor().showEnginePageNow (3);
    h.tick();
    h.focused = true;
    h.tick (15); // the arrival veil fades
    // Sixty more ticks go to the page alone, so its own animations and meters move on without the
    // rest of the editor. Focus is dropped afterwards and one unfocused editor tick ends the
    // setup.
    for (int i = 0; i < 60; ++i)
        page (h).tick();
    h.focused = false;
    h.tick();
    return page (h);
}

// The overlay's question answered already, for states about the page below.
void confirmed (editor_harness::EditorHarness& h)
{
    // The flag lives on the processor, so it can be set before the page is opened and holds
    // through all its ticks.
    h.processor().harmKeyConfirmed = true;
}

// Ticks the page directly and not through the harness, so the editor's clock does not advance with
// it. Focus is on just for the loop and is off again on return.
void tickPage (editor_harness::EditorHarness& h, int ticks)
{
    h.focused = true;
    for (int i = 0; i < ticks; ++i)
        page (h).tick();
    h.focused = false;
}

// The name box asks whether to overwrite "Choir Loop", on a SAVE or on renaming "Wide Sky"; the tip bar
// tells what the question is about.
void overwriteQuestion (editor_harness::EditorHarness& h, bool rename)
{
    confirmed (h);
    // Both names have to exist: "Choir Loop" as the one to clash with, "Wide Sky" as the preset
    // that the rename starts from.
    for (const char* name : { "Choir Loop", "Wide Sky" })
        h.processor().harmonicPresets.savePreset (name);
    auto& page = openHarmonic (h);
    page.reloadUserPresets();
    page.nameBox.show (rename, rename ? "Wide Sky" : "");
    if (page.nameBox.textEditor != nullptr)
        page.nameBox.textEditor->setText ("Choir Loop");
    // The text now equals a stored name, so the commit leads to the question and not straight to a
    // save.
    page.commitNameDialog();
    auto& e = h.editor();
    // The page's centre is mapped into editor coordinates to stand in for a resting pointer;
    // thirty fade steps then bring the tip up.
    e.updateHoverTipAt (e.getLocalArea (&page, page.getLocalBounds()).getCentre().toFloat());
    for (int i = 0; i < 30; ++i)
        e.tipBar.stepFade();
}
} // namespace

void addHarmonicPageStates (std::vector<ScreenState>& states)
{
    const ScreenState harmonicStates[] {
        { "harmonic-page-playing", [] (editor_harness::EditorHarness& h) { confirmed (h); openHarmonic (h); } },
        // The frame's running light further round, on a later page clock.
        { "harmonic-frame-light", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              openHarmonic (h);
              h.focused = true;
              // Moves the clock on by seven seconds in one jump; the single focused tick after it
              // lets the page take up the new time.
              h.nowMs += 7000.0;
              h.tick();
              h.focused = false;
              h.tick();
          } },
        { "harmonic-key-setup-listening", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openHarmonic (h);
              page.toggleKeyDetection();
              // Written after detection has been toggled, so that whatever the start does to the
              // progress comes before this value.
              h.processor().keyDetectProgress = 0.42f;
              tickPage (h, 20);
          } },
        { "harmonic-key-setup-waiting", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openHarmonic (h);
              page.toggleKeyDetection();
              // No progress is written here, which is the difference from the listening state
              // above.
              tickPage (h, 60);
          } },
        { "harmonic-key-setup-found", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openHarmonic (h);
              page.toggleKeyDetection();
              auto& p = h.processor();
              // Mode and score are in place before the key, so code that reacts to the key finds
              // the two values that belong to it.
              p.detectedMode = 1;
              p.detectedScore = 0.82f;
              p.detectedKey = 9;
              tickPage (h, 2);
              page.keySetupHover = 1;
          } },
        { "harmonic-key-setup-no-result", [] (editor_harness::EditorHarness& h)
          {
              auto& page = openHarmonic (h);
              page.toggleKeyDetection();
              h.processor().keyDetectNoResult = true;
              // Two ticks are enough for the page to read the flag.
              tickPage (h, 2);
          } },
        { "harmonic-key-picker-open", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              auto& page = openHarmonic (h);
              page.keyPickerOpen = true;
              page.keyPickerHoverItem = 3;
          } },
        { "harmonic-key-picker-no-result", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              auto& page = openHarmonic (h);
              page.keyPickerOpen = true;
              // The picker is already open when detection starts, so the missing result is
              // reported there and not in the setup overlay, which confirmed has put away.
              page.toggleKeyDetection();
              h.processor().keyDetectNoResult = true;
              tickPage (h, 2);
          } },
        { "harmonic-texture-list-open", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              // The chosen texture is 3 and the hovered item 5, so the two kinds of highlight fall
              // on different rows.
              setPlainValue (h, ParamID::harmTexture, 3.0f);
              auto& page = openHarmonic (h);
              page.textureListOpen = true;
              page.hoveredTextureItem = 5;
          } },
        { "harmonic-bypassed-grey", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              h.processor().globalBypassed = true;
              openHarmonic (h);
              // Set last, after the ticks inside openHarmonic, so none of them can change it
              // before the state ends.
              h.editor().bypassGrey = true;
          } },
        { "harmonic-circle-handles", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              auto& p = h.processor();
              setPlainValue (h, ParamID::harmVowelMotion, 1.0f);
              setPlainValue (h, ParamID::harmVowelPos, 45.0f);
              setPlainValue (h, ParamID::harmVowelDepth, 50.0f);
              setPlainValue (h, ParamID::harmVowelMotionWidth, 40.0f);
              setPlainValue (h, ParamID::harmVowelMotionHeight, 70.0f);
              // Position and motion phase are given to the processor directly and before the page
              // opens, so its settling ticks already draw the handles from them.
              p.vowelX = 0.62f;
              p.vowelY = 0.68f;
              p.vowelMotionCycle = 0.3f;
              p.vowelMotionPhase = 0.25f;
              auto& page = openHarmonic (h);
              page.hoveredMotionShape = 3;
          } },
        { "harmonic-page-library-open", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              auto& page = openHarmonic (h);
              page.library.setOpen (true);
              // setOpen starts the opening, and thirty page ticks carry it on.
              tickPage (h, 30);
          } },
        { "harmonic-namebox-overwrite-tip", [] (editor_harness::EditorHarness& h) { overwriteQuestion (h, false); } },
        { "harmonic-namebox-rename-overwrite-tip", [] (editor_harness::EditorHarness& h) { overwriteQuestion (h, true); } },
        { "harmonic-recording", [] (editor_harness::EditorHarness& h)
          {
              confirmed (h);
              auto& page = openHarmonic (h);
              page.lanes[3].hasGesture = true; // THICKEN holds a gesture
              page.startGestureRecording();
              // Recording is left running for ninety ticks, so the picture shows it well under
              // way.
              tickPage (h, 90);
          } },
    };
    states.insert (states.end(), std::begin (harmonicStates), std::end (harmonicStates));
}
