#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorLists.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/UiScaleFile.h"
#include "ui/kit/BypassGrey.h"
#include "ui/library/AppSettings.h"
#include "ui/library/SharedUiResources.h"
#include "ui/render/KeptImages.h"

namespace
{
// Touched only on the message thread.
int editorInstanceCount = 0;
} // namespace

QuarnelleAudioProcessorEditor::SharedResourcesUse::SharedResourcesUse()
{
    ++editorInstanceCount;
    // Opens the settings file (and runs the one-time favourites migration) before any child reads it.
    getAppSettings();
}

QuarnelleAudioProcessorEditor::SharedResourcesUse::~SharedResourcesUse()
{
    if (--editorInstanceCount > 0)
        return;

    editorInstanceCount = 0;
    PresetBrowser::categoryArtCache().clear();
    releaseSharedUiResources();
}

int QuarnelleAudioProcessorEditor::getInstanceCount() noexcept
{
    return editorInstanceCount;
}

QuarnelleAudioProcessorEditor::QuarnelleAudioProcessorEditor (QuarnelleAudioProcessor& p, EditorSeams editorSeams)
    : AudioProcessorEditor (p),
      seams (std::move (editorSeams)),
      processor (&p),
      pianoVisualizer (&p),
      presetBar (&p),
      presetBrowser (&p),
      dnaHelix (&p, p.apvts.getParameter (ParamID::mix)),
      harmSeqGrid (&p),
      harmScaleNoteBar (&p),
      harmonicPanel (&p),
      moodPresetBar (&p),
      moodXYVisualizer (p),
      moodGrainLane (&p),
      moodShapeCtl (&p),
      moodSpreadCtl (&p),
      moodDirCtl (&p),
      moodPitchCtl (&p),
      moodTailTimeCtl (&p),
      moodTailAmtCtl (&p),
      moodMixFader (&p, ParamID::moodMix, "MIX", 0),
      chopMixFader (&p, ParamID::chopMix, "MIX", 0),
      moodToneFader (&p, ParamID::moodTone, "TONE", 1),
      chopFaders { { { &p, ParamID::chopSize, "CHOP", 0 },
                     { &p, ParamID::chopDensity, "DENSITY", 0 },
                     { &p, ParamID::chopShuffle, "SHUFFLE", 0 },
                     { &p, ParamID::chopRepeat, "REPEAT", 0 },
                     { &p, ParamID::chopFlip, "REVERSE", 0 },
                     { &p, ParamID::chopGate, "GATE", 0 } } },
      chopVoiceModule (&p),
      masterStrip (&p)
{
    // The instance count went up in sharedResourcesUse; the settings file is the library's, made on first use.
    installBypassGreyScope (*this, bypassGrey);

    setSize (designWidth, designHeight);
    // paint lays black or the opaque sky over every pixel: what holds the editor need not paint under it.
    setOpaque (true);
    setLookAndFeel (&holoLookAndFeel);
    // The mood page repainted round its pad draws more distinct glyphs than the renderer keeps by default.
    constexpr int glyphsKept = 384;
    makeRoomForGlyphs (glyphsKept);
    terminalPopupLookAndFeel.animated = true;
    holoLookAndFeel.popupMenuLookAndFeel = &terminalPopupLookAndFeel;
    setWantsKeyboardFocus (true);
    juce::Desktop::getInstance().addFocusChangeListener (this);

    seedBackdrop();
    wireMainPage();

    // The children, group by group; later ones lie above earlier ones.
    pianoVisualizer.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (pianoVisualizer);
    addTextureChildren();
    addHeaderChildren();
    addSelectors();
    addEngineSwitches();
    addHarmonicChildren();
    addKnobPairs();
    addMoodChildren();
    addMoodTailAndFaders();
    addMoodBarsAndToggles();
    addMotionChildren();
    addDelayExtras();
    addPagesAndPads();
    addBrowserChildren();
    makeAttachments();
    addChopChildren();
    addChromeChildren();
    setMoodTooltips();

    bindLaneKnobs();
    wireGestureRecorder();
    connectEngineActions();
    connectOverlays();
    wireEditorCallbacks();
    wireDelayPageCallbacks();
    hideAllEnginePages();

    cards.cardOrder = mergeEngineOrder (cards.cardOrder, processor->engineOrder.load());

    const auto chain = processor->delayChainOrder.load();
    int chainOrder[6];
    std::copy (chain.begin(), chain.end(), chainOrder);
    delayTerminal.setChainOrder (chainOrder);

    const auto lastOpenEngine = processor->lastOpenEngine.load();
    startTicking();

    if (juce::isPositiveAndBelow (lastOpenEngine, numEngines))
    {
        juce::Component::SafePointer<QuarnelleAudioProcessorEditor> safe (this);
        juce::MessageManager::callAsync ([safe, lastOpenEngine]
                                         {
                                             if (safe != nullptr)
                                                 safe->showEnginePageNow (lastOpenEngine);
                                         });
    }

    presetBar.resetChangeTracking();
    readStartupScale();
    // The gesture lanes are read from the state by the recorder (loadGestureState).
    followDelayPreset();
}

QuarnelleAudioProcessorEditor::~QuarnelleAudioProcessorEditor()
{
    // The keyboard rule dies before the pages: no field of theirs may hold the focus as they go.
    if (hasKeyboardFocus (true))
        unfocusAllComponents();
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    stopTimer();
    cardScreensAhead.setThreaded (false);
    // No child may still refer to holoLookAndFeel when it dies.
    setLookAndFeel (nullptr);
    // The members die in reverse order; the shared resources go with sharedResourcesUse, last.
}

void QuarnelleAudioProcessorEditor::seedBackdrop()
{
    if (seams.randomSeed != 0)
        mainPageRandom.setSeed (seams.randomSeed);
    else
        mainPageRandom.setSeedRandomly();

    main_page::seedStars (backdrop, mainPageRandom);
    main_page::seedAmbient (ambient, mainPageRandom);
}

void QuarnelleAudioProcessorEditor::readStartupScale()
{
    const auto scale = UiScaleFile::readStartupScale (UiScaleFile::locate(), processor->uiScale.load());
    pendingUiScale = scale;
    uiScalePending = std::abs (scale - 1.0f) > 0.001f;
}

void QuarnelleAudioProcessorEditor::readDelayPresetProperties()
{
    const auto name = processor->getStateProperty ("delayPresetName");
    if (! name.isVoid())
        delayPresetName = name.toString();

    const auto userActive = processor->getStateProperty ("delayUserActive");
    if (! userActive.isVoid())
        delayUserActive = (int) userActive != 0;
}

double QuarnelleAudioProcessorEditor::nowMs() const
{
    return seams.clockMs ? seams.clockMs() : juce::Time::getMillisecondCounterHiRes();
}

double QuarnelleAudioProcessorEditor::animationClockSeconds() const
{
    return clockFreeze.frozen ? clockFreeze.frozenSeconds : nowMs() * 0.001;
}

