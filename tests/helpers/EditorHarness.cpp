/*
 * Builds a processor, a host frame and an editor, in that order, and drives the editor by hand.
 * Ticks and settling move nowMs on before the editor is ticked, and the editor reads that clock
 * through a seam. Pointer calls become mouse events for the child under the press. What the editor
 * asks to repaint gathers in a recording frame's dirty list until paintDirty draws it into the
 * frame's image. With inWindow the clock, the timer and the repaints are left to the editor and
 * its window.
 */
#include "helpers/EditorHarness.h"

#include "helpers/DesktopWindows.h"

#include <cstdlib>

namespace juce
{
// JUCE's own step of its message loop (juce_events); the tests have no modal loops to run it for them.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace editor_harness
{
// The cap of 1000 ends the loop when a message posts another each time it runs, so a return of
// 1000 can mean that messages are still waiting.
int dispatchPendingMessages()
{
    int count = 0;
    while (count < 1000 && juce::dispatchNextMessageOnSystemQueue (true))
        ++count;
    return count;
}

EditorToolEnvironment::EditorToolEnvironment()
{
    // Nothing a tool does may reach the real home folder.
    char pattern[] = "/tmp/quarnelle-tool-home-XXXXXX";
    // mkdtemp writes the name it made over the X's, so pattern itself then serves as HOME. Without
    // the folder, a run would write to the user's own home, hence the abort.
    if (mkdtemp (pattern) == nullptr)
        std::abort();
    home = juce::File (juce::String (pattern));
    const auto temp = home.getChildFile ("tmp");
    temp.createDirectory();
    setenv ("HOME", pattern, 1);
    setenv ("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_DOCUMENTS_DIR");
    unsetenv ("XDG_DATA_HOME"); // deletes would land in the real trash

    // The environment and the X error handler are in place before JUCE starts, so nothing its
    // start-up looks up or opens sees the old ones.
    testing_desktop::makeXErrorsNonFatal();
    juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    typefaces = std::make_unique<ThemeTypefaces::Holder>();
}

// Takes two passes: the first skips hidden entries, the second takes names that begin with a dot,
// such as .config. The temporary folder stays because TMPDIR still points at it.
void EditorToolEnvironment::clearHome() const
{
    const auto temp = home.getChildFile ("tmp");
    for (const auto& child : home.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false))
        if (child != temp)
            child.deleteRecursively();
    for (const auto& child : home.findChildFiles (juce::File::findFilesAndDirectories, false, ".*"))
        child.deleteRecursively();
}

EditorToolEnvironment::~EditorToolEnvironment()
{
    // The typefaces are released while JUCE still runs, and the folder goes last, so that anything
    // written during shutdown goes with it.
    typefaces.reset();
    juce.reset();
    home.deleteRecursively();
}

namespace
{
// Stops invalidations at the frame and keeps them, as a window peer would.
class RecordingImage final : public juce::CachedComponentImage
{
public:
    explicit RecordingImage (HostFrame& f) : frame (f) {}

    void paint (juce::Graphics& g) override { frame.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        // Returning false tells JUCE that the request ends here; true would send it on up to the
        // window's peer.
        frame.dirty.add (frame.getLocalBounds());
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        // Clipped to the frame, so a request from -10 to 40 across counts as 0 to 40.
        frame.dirty.add (area.getIntersection (frame.getLocalBounds()));
        return false;
    }
    void releaseResources() override {}

private:
    HostFrame& frame;
};
} // namespace

HostFrame::HostFrame (bool recording) : followsChild (! recording)
{
    setOpaque (true);
    setBounds (0, 0, QuarnelleAudioProcessorEditor::designWidth, QuarnelleAudioProcessorEditor::designHeight);
    frame = juce::Image (juce::Image::RGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
    // The frame takes ownership of the recorder. It is set before the frame is shown, so the
    // repaint that showing asks for is recorded as well.
    if (recording)
        setCachedComponentImage (new RecordingImage (*this));
    setVisible (true);
}

void HostFrame::paintOverChildren (juce::Graphics& g)
{
    if (onPainted)
        onPainted (g.getClipBounds());
}

void HostFrame::childBoundsChanged (juce::Component* child)
{
    // A recording frame keeps the design size, which its image was made for.
    if (! followsChild || child == nullptr)
        return;
    // The child's transform is included: a child of 400 by 300 scaled by 1.5 makes the frame 600
    // by 450.
    const auto scaled = getLocalArea (child, child->getLocalBounds());
    setSize (scaled.getWidth(), scaled.getHeight());
}

// The clip is the list itself but the result is the box around it: squares of 10 at x 0 and x 90
// leave the gap between them unpainted, yet the returned area is 100 wide.
juce::Rectangle<int> HostFrame::paintDirty()
{
    const auto area = dirty.getBounds();
    if (! dirty.isEmpty())
    {
        juce::Graphics g (frame);
        g.reduceClipRegion (dirty);
        paintEntireComponent (g, false);
    }
    dirty.clear();
    return area;
}

// Leaves both the dirty list and the frame's image alone, so the two images can be compared to
// find a change that was never invalidated.
juce::Image HostFrame::paintedWhole()
{
    juce::Image whole (juce::Image::RGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (whole);
    paintEntireComponent (g, false);
    return whole;
}

EditorHarness::EditorHarness() : EditorHarness (Options {}) {}

// Members are initialised in the order they are declared: nowMs and focused come before options,
// so chosen is read before it is moved from.
EditorHarness::EditorHarness (Options chosen) : nowMs (chosen.startMs), focused (chosen.focused), options (std::move (chosen))
{
    processorObject = std::make_unique<QuarnelleAudioProcessor>();
    hostFrame = std::make_unique<HostFrame> (! options.inWindow);
    makeEditor();
    // JUCE's VST3 wrapper brings its window to the front on every press, which takes JUCE's focus to
    // the editor before the pressed component gets it.
    if (options.hostWindow != nullptr)
        hostFrame->setBroughtToFrontOnMouseClick (true);
    if (options.onDesktop || options.inWindow)
        hostFrame->addToDesktop (0, options.hostWindow);
    if (options.inWindow)
        hostFrame->toFront (true);
    // Building the editor asks for repaints of its own; they are dropped so that the first
    // paintDirty reports only later ones. The image stays black until something is painted into
    // it.
    hostFrame->dirty.clear();
}

// The clock and focus lambdas read the harness's public fields at each call, so a test's change to
// them counts from the next reading. They hold this, so the editor must not outlive the harness.
// Options are copied into the seams, not moved, so that a reopened editor gets the same ones.
void EditorHarness::makeEditor()
{
    EditorSeams seams;
    if (! options.inWindow)
        seams.clockMs = [this] { return nowMs; };
    if (! options.followWindowFocus && ! options.inWindow)
        seams.windowFocused = [this] { return focused; };
    seams.randomSeed = options.seed;
    seams.manualTick = ! options.inWindow;
    // The developer probes look in the temporary folder, never in the machine's /tmp.
    seams.probeFolder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    seams.makeUpdateFetcher = options.makeUpdateFetcher ? options.makeUpdateFetcher : [] {
        struct Offline final : UpdateFetcher
        {
            UpdateFetchResult get (const juce::String&, const UpdateFetchLimits&) override { return {}; }
            void cancel() override {}
        };
        return std::unique_ptr<UpdateFetcher> (std::make_unique<Offline>());
    };
    seams.decodeImageAhead = options.decodeImageAhead;
    seams.backdropAheadGate = options.backdropAheadGate;
    editorObject = std::make_unique<QuarnelleAudioProcessorEditor> (*processorObject, std::move (seams));
    hostFrame->addAndMakeVisible (*editorObject);
}

void EditorHarness::reopenEditor()
{
    // The processor is told while the editor still exists, as JUCE requires before an editor is
    // deleted.
    processorObject->editorBeingDeleted (editorObject.get());
    editorObject.reset();
    makeEditor();
    // The new editor shows the page it was closed on once its first message runs, as in a host.
    dispatchPendingMessages();
    hostFrame->dirty.clear();
}

// A result equal to maxTicks can mean that a transition is still running. The default 200 ticks
// are about 6.7 s of the harness's clock.
int EditorHarness::settle (int maxTicks)
{
    int ticks = 0;
    while (ticks < maxTicks && editorObject->transitionUnderWay())
    {
        tick();
        ++ticks;
    }
    return ticks;
}

EditorHarness::~EditorHarness()
{
    processorObject->editorBeingDeleted (editorObject.get());
    if (hostFrame->isOnDesktop())
        hostFrame->removeFromDesktop();
    // The editor goes first: it refers to the processor and is a child of the frame.
    editorObject.reset();
    hostFrame.reset();
    processorObject.reset();
}

// Three default ticks take the clock from 100000 to 100100 ms.
void EditorHarness::tick (int count, double msPerTick)
{
    for (int i = 0; i < count; ++i)
    {
        nowMs += msPerTick;
        editorObject->tick();
    }
}

juce::Image EditorHarness::paint (float scale)
{
    return editorObject->createComponentSnapshot (editorObject->getLocalBounds(), true, scale);
}

juce::Component* EditorHarness::componentAt (juce::Point<float> design)
{
    auto* target = editorObject->getComponentAt (design);
    return target != nullptr ? target : editorObject.get();
}

// Both positions are converted to the target's own coordinates. The press position gives the drag
// distance: pressed at (100, 100) and dragged to (130, 140), it is 50. Press time and event time
// are equal and the last flag is false, so the event itself never reports a long press or a moved
// mouse.
juce::MouseEvent EditorHarness::makeEvent (juce::Component& target, juce::Point<float> design, juce::ModifierKeys mods, int clicks)
{
    auto& editor = *editorObject;
    const auto local = target.getLocalPoint (&editor, design);
    const auto down = target.getLocalPoint (&editor, pressPosition);
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), local, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &target, &target, now, down, now, clicks, false };
}

// Calls the component's handler directly, so JUCE's mouse listeners and focus changes play no
// part.
void EditorHarness::mouseDown (juce::Point<float> design, juce::ModifierKeys mods)
{
    pressPosition = design;
    auto* target = componentAt (design);
    target->mouseDown (makeEvent (*target, design, mods, 1));
}

void EditorHarness::mouseDrag (juce::Point<float> design, juce::ModifierKeys mods)
{
    // A drag belongs to the pressed component wherever the pointer is now. It is looked up afresh,
    // so a component that the press opened over that point gets the drag instead.
    auto* target = componentAt (pressPosition);
    target->mouseDrag (makeEvent (*target, design, mods, 1));
}

void EditorHarness::mouseUp (juce::Point<float> design, juce::ModifierKeys mods)
{
    auto* target = componentAt (pressPosition);
    target->mouseUp (makeEvent (*target, design, mods, 1));
}

void EditorHarness::mouseMove (juce::Point<float> design)
{
    // Overwrites the press position too, so a move between press and release redirects the rest of
    // the drag.
    pressPosition = design;
    auto* target = componentAt (design);
    target->mouseMove (makeEvent (*target, design, {}, 0));
}

void EditorHarness::movePointerInWindow (juce::Point<float> inFrame)
{
    // Needs the frame on the desktop, as there is no peer otherwise. The time grows with each call
    // so that events stay in order.
    pointerTime += 40;
    hostFrame->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inFrame, {}, 0.0f, 0.0f, pointerTime);
    dispatchPendingMessages();
}

// The first call's rate and block size are the ones prepared; later calls change only the buffer
// and the sample count. The noise runs on from call to call.
void EditorHarness::playNoise (double seconds, double sampleRate, int blockSize)
{
    auto& p = *processorObject;
    if (! prepared)
    {
        p.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        p.prepareToPlay (sampleRate, blockSize);
        // The delay's pitch bend picks its glides at random: the same ones in every run.
        p.engines.delay.seedPitchBendWalk (1);
        prepared = true;
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Renders whole blocks: 0.1 s at 48000 is 4800 samples, which takes ten blocks of 512, 5120
    // samples.
    for (auto remaining = (int) (seconds * sampleRate); remaining > 0; remaining -= blockSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, (noise.nextFloat() * 2.0f - 1.0f) * 0.25f);
        p.processBlock (buffer, midi);
    }
}
} // namespace editor_harness
