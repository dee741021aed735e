#pragma once

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include <memory>

// The real processor and editor without a window: the editor's timer never runs, the tick is called
// directly on a clock the harness owns, the window's focus and the random seed are the harness's, and
// the editor sits in a host frame that records what the editor asks to repaint, as a host window would.
// Tests run it under the test main's GUI initialiser and temporary HOME; tools make an EditorToolEnvironment.
namespace editor_harness
{
// For tools: a temporary HOME and TMPDIR (removed again on exit) and JUCE's GUI runtime.
class EditorToolEnvironment
{
public:
    EditorToolEnvironment();
    ~EditorToolEnvironment();

    // Empties the temporary home but for its temporary folder, so that what one run saved there
    // (favourites, user presets, settings) does not show in the next.
    void clearHome() const;

private:
    juce::File home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    // Kept for the run, as an editor keeps them, so that states without one do not read the fonts again.
    std::unique_ptr<ThemeTypefaces::Holder> typefaces;
};

// The parent a host gives the editor: it keeps the areas the editor invalidated since the last paint.
class HostFrame : public juce::Component
{
public:
    // A frame that does not record lets the editor's invalidations reach its window's peer, and
    // follows the editor's scaled size, as a VST3 host's frame does.
    explicit HostFrame (bool recording = true);
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    void paintOverChildren (juce::Graphics& g) override;
    void childBoundsChanged (juce::Component*) override;

    juce::RectangleList<int> dirty;
    // Paints what was invalidated into the frame's image (as the window's software renderer would)
    // and forgets it. Returns the area painted.
    juce::Rectangle<int> paintDirty();
    // What a whole repaint draws, in an image of its own; the frame stays as the repaints left it.
    juce::Image paintedWhole();
    juce::Image frame;
    // Told the bounds of every paint of the frame, whoever asked for it (the harness or a window's peer).
    std::function<void (juce::Rectangle<int>)> onPainted;

private:
    bool followsChild = false;
};

// Runs what was posted to the message thread (callAsync, due timers) until nothing is left; returns
// how many messages ran.
int dispatchPendingMessages();

class EditorHarness
{
public:
    struct Options
    {
        juce::int64 seed = 0x5eed;
        double startMs = 100000.0;
        bool focused = true;
        // On the desktop (needs an X server) every shown widget runs its own timer, as in a host;
        // off it, nothing but the harness's tick moves.
        bool onDesktop = false;
        // The editor follows its window's focus as in a host, rather than the harness's focused flag.
        bool followWindowFocus = false;
        // In a top-level window of its own as a host shows it (needs an X server): the window's peer
        // repaints what the editor invalidates, the editor runs its own timer on the system clock and
        // follows the window's focus; tick() and settle() are not for this.
        bool inWindow = false;
        // With inWindow: inside a host's own window (its native handle), as a VST3 host shows the editor.
        void* hostWindow = nullptr;
        // The update check's server; empty: a server that never answers (no network in tests).
        std::function<std::unique_ptr<UpdateFetcher>()> makeUpdateFetcher;
        // How the frame images are decoded on their worker; as the editor does when empty.
        std::function<juce::Image (const char*)> decodeImageAhead;
        // Runs on the opening page's backdrop worker before each job.
        std::function<void()> backdropAheadGate;
    };

    EditorHarness();
    explicit EditorHarness (Options);
    ~EditorHarness();

    QuarnelleAudioProcessor& processor() { return *processorObject; }
    QuarnelleAudioProcessorEditor& editor() { return *editorObject; }

    double nowMs = 0.0;
    bool focused = true;

    // Advances the clock by one 30 Hz frame per tick and ticks the editor.
    void tick (int count = 1, double msPerTick = 1000.0 / 30.0);
    // Ticks, focused or not as the harness is, until no transition is under way (at most maxTicks);
    // returns the ticks it took.
    int settle (int maxTicks = 200);
    // Closes the editor and opens a new one on the same processor and host frame, as a host does when
    // its user closes and reopens the plug-in's window; the first message (the page it was on) has run.
    void reopenEditor();

    // The whole editor at a pixel scale.
    juce::Image paint (float scale = 1.0f);
    // The frame as a host would have it after painting what the editor invalidated.
    HostFrame& host() { return *hostFrame; }

    // Pointer events at design coordinates, delivered to the deepest child there (or the editor).
    juce::Component* componentAt (juce::Point<float> design);
    void mouseDown (juce::Point<float> design, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void mouseDrag (juce::Point<float> design, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void mouseUp (juce::Point<float> design, juce::ModifierKeys mods = {});
    void mouseMove (juce::Point<float> design);
    // On the desktop: the pointer moved to a point of the host frame, or off the window past its edge,
    // as the window reports it; what that posted has run.
    void movePointerInWindow (juce::Point<float> inFrame);

    // Audio: prepares once, then renders seconds of noise through the processor.
    void playNoise (double seconds, double sampleRate = 48000.0, int blockSize = 512);

private:
    void makeEditor();
    juce::MouseEvent makeEvent (juce::Component& target, juce::Point<float> design, juce::ModifierKeys mods, int clicks);

    std::unique_ptr<QuarnelleAudioProcessor> processorObject;
    std::unique_ptr<HostFrame> hostFrame;
    std::unique_ptr<QuarnelleAudioProcessorEditor> editorObject;
    juce::Point<float> pressPosition;
    juce::int64 pointerTime = juce::Time::currentTimeMillis();
    bool prepared = false;
    juce::Random noise { 1234 };
    Options options;
};
} // namespace editor_harness
