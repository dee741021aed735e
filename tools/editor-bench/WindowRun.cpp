#include "WindowRun.h"

#include "XDisplay.h"
#include "helpers/OfflineRender.h"
#include "tools/resgen/SynthKit.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

namespace juce
{
// JUCE's own step of its message loop (juce_events).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

using editor_harness::EditorHarness;

namespace
{
double threadCpuSeconds()
{
    rusage r {};
    getrusage (RUSAGE_THREAD, &r);
    return (double) (r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1.0e-6 * (double) (r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

// Waits in poll for the next event as an application's loop does, so that the loop itself costs next to
// nothing and what is measured is the editor's. The outside host instead looks at its queue and sleeps
// for a millisecond when it is empty, which costs a few percent more: the same loop compares with it.
void runMessageLoopFor (double seconds, bool likeProbe)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0 * seconds;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        if (! likeProbe)
            juce::dispatchNextMessageOnSystemQueue (false);
        else if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
}

// Pink noise through the processor in real time, block by block, as a host's audio thread plays music:
// the pages that follow the sound (the harmonic lattice and keys, the meters) move as much as with it.
class NoisePlayer
{
public:
    explicit NoisePlayer (EditorHarness& h) : processor (h.processor())
    {
        // The first call prepares the processor, here before the audio thread takes it.
        h.playNoise (0.1, transport.sampleRate, block);
        processor.setPlayHead (&transport);
        player = std::thread ([this] { play(); });
    }

    ~NoisePlayer()
    {
        stop.store (true);
        player.join();
        processor.setPlayHead (nullptr);
    }

private:
    static constexpr int block = 512;
    // About -9 dB RMS, a loud mix, as the outside host plays it.
    static constexpr float level = 0.8f;

    void play()
    {
        juce::AudioBuffer<float> buffer (2, block);
        juce::MidiBuffer midi;
        std::array<resgen::PinkFilter, 2> pink;
        juce::Random white (99);
        const auto period = std::chrono::duration<double> ((double) block / transport.sampleRate);
        auto next = std::chrono::steady_clock::now();
        while (! stop.load())
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    buffer.setSample (ch, i, level * pink[(size_t) ch].process (white.nextFloat() * 2.0f - 1.0f));
            processor.processBlock (buffer, midi);
            midi.clear();
            transport.advance (block);
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    QuarnelleAudioProcessor& processor;
    // A host's transport at 120 BPM in 4/4, advanced by the audio thread that alone reads it.
    OfflineRender::HostTransport transport;
    std::atomic<bool> stop { false };
    std::thread player;
};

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
    const auto pointer = editor.localPointToGlobal (state.pointer).roundToInt();
    x_display::movePointerTo (pointer.x, pointer.y);
    runMessageLoopFor (run.settleSeconds, run.probeLoop);

    // For a profiler attached to this thread (see compare-with-probe.sh).
    std::fprintf (stderr, "measuring %s at %.0f %%\n", state.name, 100.0 * run.uiScale);
    std::fflush (stderr);
    counted = {};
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
    window.onPainted = nullptr;
    return f;
}
