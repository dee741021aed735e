#include "WindowRun.h"

#include "MessageLoop.h"
#include "XDisplay.h"

#include <cstdio>
#include <memory>

using editor_harness::EditorHarness;

namespace
{
// Runs the state's per-frame step at 30 Hz on the message thread; its ticks also wake the loop.
class FrameDriver final : private juce::Timer
{
public:
    FrameDriver (EditorHarness& h, const BenchState& s) : harness (h), state (s) { startTimerHz (30); }
    ~FrameDriver() override { stopTimer(); }

    // JUCE drops the ticks of a timer whose thread is late: fewer than 30 a second, the thread was short
    // of time (its own work, or other processes on the machine).
    int ticks() const { return frame; }

private:
    void timerCallback() override
    {
        if (state.perFrame)
            state.perFrame (harness, frame);
        ++frame;
    }

    EditorHarness& harness;
    const BenchState& state;
    int frame = 0;
};

struct PaintCount
{
    int paints = 0;
    double pixels = 0;
};
} // namespace

WindowFigures measureInWindow (const BenchState& state, const WindowRun& run)
{
    EditorHarness::Options options;
    options.inWindow = true;
    EditorHarness h (options);
    auto& editor = h.editor();
    auto& window = h.host();
    // As the settings panel sets it; the window follows the editor's scaled size.
    editor.setUiScale (run.uiScale, false);

    PaintCount counted;
    window.onPainted = [&counted] (juce::Rectangle<int> area)
    {
        ++counted.paints;
        counted.pixels += (double) area.getWidth() * (double) area.getHeight();
    };

    NoisePlayer noise (h);
    state.arrange (h);
    FrameDriver driver (h, state);
    // The editor animates only while its window holds the focus; a host's user clicks into it first,
    // once the window is on the screen.
    runMessageLoopFor (0.3, run.probeLoop);
    window.toFront (true);
    editor.grabKeyboardFocus();
    const auto onScreen = [&editor] (juce::Point<float> design) { return editor.localPointToGlobal (design).roundToInt(); };
    const auto pointer = onScreen (state.hand ? state.hand->from : state.pointer);
    x_display::movePointerTo (pointer.x, pointer.y);
    runMessageLoopFor (run.settleSeconds, run.probeLoop);

    // For a profiler attached to this thread (see compare-with-probe.sh).
    std::fprintf (stderr, "measuring %s at %.0f %%\n", state.name, 100.0 * run.uiScale);
    std::fflush (stderr);
    counted = {};
    std::unique_ptr<x_display::PointerSweep> hand;
    if (state.hand)
        hand = std::make_unique<x_display::PointerSweep> (onScreen (state.hand->from), onScreen (state.hand->to), state.hand->drag);
    const auto ticks0 = driver.ticks();
    const auto cpu0 = threadCpuSeconds();
    const auto wall0 = juce::Time::getMillisecondCounterHiRes();
    runMessageLoopFor (run.seconds, run.probeLoop);
    const auto cpu = threadCpuSeconds() - cpu0;
    const auto wall = 0.001 * (juce::Time::getMillisecondCounterHiRes() - wall0);

    WindowFigures f;
    f.cpuPercent = 100.0 * cpu / wall;
    f.paintsPerSecond = counted.paints / wall;
    f.msPerPaint = counted.paints > 0 ? 1000.0 * cpu / counted.paints : 0.0;
    f.ticksPerSecond = (driver.ticks() - ticks0) / wall;
    f.kpxPerPaint = counted.paints > 0 ? counted.pixels / counted.paints / 1000.0 : 0.0;
    auto* peer = window.getPeer();
    f.focused = peer != nullptr && peer->isFocused() && editor.hasKeyboardFocus (true);
    f.pointerOver = editor.isMouseOver (true);
    f.handMoved = hand == nullptr || hand->started();
    hand.reset();
    runMessageLoopFor (0.1, run.probeLoop);
    window.onPainted = nullptr;
    return f;
}
