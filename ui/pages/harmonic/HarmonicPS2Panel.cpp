/*
 * Keeps the harmonic page's state moving between paints and carries its edits to the processor's
 * parameters. The constructor connects the preset library, name box and gesture recorder; after
 * that a timer, running while the page is visible, drives tick, which advances recording, popups,
 * key detection and the eased display values before asking for a repaint. Edits go through a
 * shared ParameterGesture, and lookups give null without a processor, so the setters then do
 * nothing.
 */
#include "ui/pages/harmonic/HarmonicPS2Panel.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/PanelFrame.h"
#include "ui/kit/LayerBackingImage.h"
#include "ui/kit/Theme.h"
#include "ui/library/EngineStoreConnection.h"
#include "ui/library/PanelGestureMembers.h"

namespace
{
// Rows 0..7 of the page: AMOUNT, DECAY, SHIMMER, THICKEN, MOVEMENT, DISTANCE, GLIDE, MIX.
const char* const rowParameterIds[8] { ParamID::harmAmount, ParamID::harmDecay,    ParamID::harmShimmer, ParamID::harmDensity,
                                       ParamID::harmMovement, ParamID::harmTexTone, ParamID::harmTone,    ParamID::harmMix };
// The gesture lane behind each row, for its gesture mark and its flash after RANDOM.
constexpr int rowLanes[8] { 2, 3, 4, 0, 1, 6, 7, 5 };

// Covers a fixed share of the remaining distance per call, then snaps within 0.001 so the value
// really arrives. From 0 to 1 at 0.2 it goes 0.2, 0.36, 0.488 and lands after about 31 calls.
float ease (float value, float target, float amount)
{
    value += (target - value) * amount;
    return std::abs (target - value) < 0.001f ? target : value;
}
} // namespace

HarmonicPS2Panel::HarmonicPS2Panel (QuarnelleAudioProcessor* p)
    : processor (p)
{
    // Well before pageTime's starting value of 0, so nothing counts as just flashed when the page
    // opens.
    rowFlashTimes.fill (-10.0f);
    actionFlashTimes.fill (-10.0f);
    resonator_field::initVisualRecords (scene, random);

    recorder.processor = p;
    EngineStoreHooks hooks;
    // Reads the member when called, so the hook follows a later change of processor.
    hooks.processor = [this] { return processor; };
    hooks.clearGestures = [this] { recorder.clearGestures(); };
    hooks.loadGestureState = [this] { recorder.loadGestureState(); };
    hooks.onTip = [this] (const juce::String& tipTitle, const juce::String& body)
    {
        // Calling an empty std::function throws, and the tip handler may not be set.
        if (onHoverTip)
            onHoverTip (tipTitle, body);
    };
    hooks.repaint = [this] { repaint(); };
    hooks.toScreen = [this] (juce::Rectangle<int> area) { return localAreaToGlobal (area); };
    connectEngineStore (EngineLibraryTabs::Engine::harmonic, library, nameBox, hooks);
    nameBox.editorParent = this;
    // Assigned after connectEngineStore, which is handed the same name box, so this callback is
    // the one that stays and the hover tip follows the box.
    nameBox.backend.repaint = [this]
    {
        repaint();
        nameBoxChanged();
    };

    reloadUserPresets();
    if (processor != nullptr)
        currentEntry = findCurrentEntry (library, processor->harmPresetName.get());
    // JUCE then leaves out the clip to the page's bounds, which the frame's light crosses.
    setPaintingIsUnclipped (true);
    // Kept only while the page is hidden; otherwise it paints as ever.
    setCachedComponentImage (new LayerBackingImage (*this));
}

HarmonicPS2Panel::~HarmonicPS2Panel()
{
    // Closes a gesture still open from a drag, so the host is not left waiting for its end.
    gesture.end();
    stopTimer();
}

void HarmonicPS2Panel::reseed (juce::int64 seed)
{
    random.setSeed (seed);
    resonator_field::initVisualRecords (scene, random);
}

void HarmonicPS2Panel::reloadUserPresets()
{
    library.reloadUserPresets();
    userPresetsLoaded = true;
}

// The constructor has already loaded them, so this reads again only once userPresetsLoaded has
// been set back to false.
void HarmonicPS2Panel::ensureUserPresetsLoaded()
{
    if (! userPresetsLoaded)
        reloadUserPresets();
}

// libraryOpen and libraryOpenAmount are copies that the next focused tick refreshes, so they can
// lag behind this call.
void HarmonicPS2Panel::closePopups()
{
    library.closeAtOnce();
    nameBox.close();
    textureListOpen = false;
    keyPickerOpen = false;
}

void HarmonicPS2Panel::setHiddenBeneathOverlay (bool hidden)
{
    hiddenBeneathOverlay = hidden;
    if (auto* kept = dynamic_cast<LayerBackingImage*> (getCachedComponentImage()))
        kept->setKeeping (hidden);
}

bool HarmonicPS2Panel::windowLacksFocus() const
{
    return ! isEditorWindowFocused (this);
}

//==============================================================================
void HarmonicPS2Panel::tick()
{
    // Runs ahead of the focus check, so recording and the watch on playing gestures go on while
    // the window is in the background. Everything after that check stands still there.
    if (gestureRecording)
        recorder.tickGestureRecording();
    else if (gesturesPlaying)
        recorder.cancelMovedGestures();

    if (windowLacksFocus())
    {
        focusGuard.unfocusedTick();
        return;
    }
    focusGuard.focusedTick();

    library.tickOpenness();
    libraryOpen = library.libraryOpen;
    libraryOpenAmount = library.libraryOpenness;

    if (processor == nullptr)
        return;
    auto& p = *processor;

    const bool engineOn = p.apvts.getRawParameterValue (ParamID::bypassHarmonic)->load() <= 0.5f;
    // The key setup shows only with the engine on, the overlay not dismissed and the key not yet
    // confirmed; otherwise it fades out.
    const float setupTarget = engineOn && ! keySetupDismissed && ! p.harmKeyConfirmed.load() ? 1.0f : 0.0f;
    keySetupAmount = ease (keySetupAmount, setupTarget, 0.2f);

    if (const auto result = key_detection::tick (keyDetect, p))
    {
        setParameterValue (ParamID::harmKey, (float) result->key);
        // A negative scale means that only a key was found, and the current scale is kept.
        if (result->scale >= 0)
            setParameterValue (ParamID::harmScale, (float) result->scale);
        // harmScale is read after the possible write above, so the mask uses the detected scale or
        // the one kept.
        p.setHarmonicScaleMask (result->key, (int) p.apvts.getRawParameterValue (ParamID::harmScale)->load());
        p.notifyHostOfStateChange();
    }

    // Eased here rather than in paint: a paint draws what the last tick left and changes nothing, so
    // a page repainted twice in one frame looks the same twice.
    pageTime = (float) editorAnimationTime (this);
    // Comes first because the cube motion below takes the smoothed movement and decay.
    easeDisplayValues();
    resonator_field::stepCubeMotion (scene, smoothedMovement, smoothedDecay);
    stepVowelTrail();
    if (! hiddenBeneathOverlay)
    {
        frameLightPhase = pageTime;
        repaint();
        repaintLightPastPage();
    }
}

void HarmonicPS2Panel::repaintLightPastPage()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // A component's own repaint stops at its bounds, so only the strips outside them are passed to
    // the parent, moved into its coordinates.
    juce::RectangleList<int> past (tickRepaintBounds (getWidth(), getHeight()));
    past.subtract (getLocalBounds());
    for (const auto& r : past)
        parent->repaint (r + getPosition());
}

juce::Rectangle<int> HarmonicPS2Panel::tickRepaintBounds (int width, int height)
{
    const juce::Rectangle<int> page (width, height);
    return page.getUnion (runningLightBand (page.toFloat()).getBounds());
}

// Needs a processor; tick returns earlier without one. With motion off the point comes from the
// pad's parameters, scaled from 0..100 to 0..1, otherwise from the position the processor
// publishes.
void HarmonicPS2Panel::stepVowelTrail()
{
    auto& p = *processor;
    const bool still = (int) p.apvts.getRawParameterValue (ParamID::harmVowelMotion)->load() == 0;
    const float x = still ? modulated (ParamID::harmVowelPos) / 100.0f : p.vowelX.load();
    const float y = still ? modulated (ParamID::harmVowelDepth) / 100.0f : p.vowelY.load();
    // The first point fills the whole trail, which would otherwise start with a streak from the
    // corner at 0, 0.
    if (! vowelTrailFilled)
    {
        vowelTrailX.fill (x);
        vowelTrailY.fill (y);
        vowelTrailFilled = true;
    }
    vowelTrailX[(size_t) vowelTrailIndex] = x;
    vowelTrailY[(size_t) vowelTrailIndex] = y;
    // After the step the index points at the oldest of the 12 points, the next to be overwritten;
    // at 33 ms a tick the trail spans about 0.4 s.
    vowelTrailIndex = (vowelTrailIndex + 1) % 12;
}

void HarmonicPS2Panel::updateTimer (bool shouldRun)
{
    // Restarting a running JUCE timer resets its countdown, so repeated calls would put off the
    // next tick.
    if (shouldRun && ! isTimerRunning())
        startTimer (tickMs);
    else if (! shouldRun)
        stopTimer();
}

void HarmonicPS2Panel::visibilityChanged()
{
    updateTimer (isVisible());
}

void HarmonicPS2Panel::parentHierarchyChanged()
{
    // isShowing also asks for visible parents and a window, so a page taken off its window stops
    // ticking.
    updateTimer (isShowing());
}

//==============================================================================
void HarmonicPS2Panel::randomizeParameters()
{
    if (processor == nullptr)
        return;
    const auto written = PanelGestures::randomizeParameters (PanelGestures::harmonic, processor->apvts, random);
    actionFlashTimes[0] = pageTime;
    // Lanes and rows are numbered differently: row 0 flashes when bit 2 is set. Lanes from 8 up
    // have no row here.
    for (int row = 0; row < 8; ++row)
        if (written.test ((size_t) rowLanes[row]))
            rowFlashTimes[(size_t) row] = pageTime;
    repaint();
}

juce::RangedAudioParameter* HarmonicPS2Panel::parameter (const char* id) const
{
    return processor != nullptr ? processor->apvts.getParameter (id) : nullptr;
}

// An index out of range is clamped here, while rowParameter gives null: -1 yields harmAmount's ID
// from one and nothing from the other.
const char* HarmonicPS2Panel::rowParameterId (int row)
{
    return rowParameterIds[juce::jlimit (0, 7, row)];
}

juce::RangedAudioParameter* HarmonicPS2Panel::rowParameter (int row) const
{
    return juce::isPositiveAndBelow (row, 8) ? parameter (rowParameterIds[row]) : nullptr;
}

float HarmonicPS2Panel::normalised (const char* id, float fallback) const
{
    auto* p = parameter (id);
    return p != nullptr ? p->getValue() : fallback;
}

float HarmonicPS2Panel::modulated (const char* id) const
{
    return processor != nullptr ? processor->getModulatedValue (id) : 0.0f;
}

void HarmonicPS2Panel::setParameterValue (const char* id, float value)
{
    if (auto* p = parameter (id))
        gesture.writeOnce (*p, p->convertTo0to1 (p->getNormalisableRange().snapToLegalValue (value)));
}

void HarmonicPS2Panel::setParameterNormalised (const char* id, float normalisedValue)
{
    if (auto* p = parameter (id))
        gesture.writeOnce (*p, juce::jlimit (0.0f, 1.0f, normalisedValue));
}

void HarmonicPS2Panel::resetParameter (const char* id)
{
    if (auto* p = parameter (id))
        gesture.writeOnce (*p, p->getDefaultValue());
}
