#include "WindowRun.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <dlfcn.h>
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

// A host's transport, playing at 120 BPM in 4/4 from the samples the audio thread has played.
class PlayingTransport final : public juce::AudioPlayHead
{
public:
    static constexpr double sampleRate = 48000.0, bpm = 120.0;
    std::atomic<juce::int64> played { 0 };

    juce::Optional<PositionInfo> getPosition() const override
    {
        const auto samples = played.load();
        const auto beats = (double) samples / sampleRate * bpm / 60.0;
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / sampleRate);
        info.setPpqPosition (beats);
        info.setPpqPositionOfLastBarStart (4.0 * std::floor (beats / 4.0));
        info.setBarCount ((juce::int64) std::floor (beats / 4.0));
        return info;
    }
};

// Noise through the processor in real time, block by block, as a host's audio thread plays it.
class NoisePlayer
{
public:
    explicit NoisePlayer (EditorHarness& h) : processor (h.processor())
    {
        // The first call prepares the processor, here before the audio thread takes it.
        h.playNoise (0.1);
        processor.setPlayHead (&transport);
        player = std::thread ([this, &h]
        {
            constexpr int block = 512;
            const auto period = std::chrono::duration<double> ((double) block / PlayingTransport::sampleRate);
            auto next = std::chrono::steady_clock::now();
            while (! stop.load())
            {
                h.playNoise ((double) block / PlayingTransport::sampleRate, PlayingTransport::sampleRate, block);
                transport.played += block;
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
                std::this_thread::sleep_until (next);
            }
        });
    }

    ~NoisePlayer()
    {
        stop.store (true);
        player.join();
        processor.setPlayHead (nullptr);
    }

private:
    QuarnelleAudioProcessor& processor;
    PlayingTransport transport;
    std::atomic<bool> stop { false };
    std::thread player;
};

// Runs the state's per-frame step at 30 Hz on the message thread; its ticks also wake the loop.
class FrameDriver final : private juce::Timer
{
public:
    FrameDriver (EditorHarness& h, const BenchState& s) : harness (h), state (s) { startTimerHz (30); }
    ~FrameDriver() override { stopTimer(); }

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
    runMessageLoopFor (run.settleSeconds, run.probeLoop);

    counted = {};
    const auto cpu0 = threadCpuSeconds();
    const auto wall0 = juce::Time::getMillisecondCounterHiRes();
    runMessageLoopFor (run.seconds, run.probeLoop);
    const auto cpu = threadCpuSeconds() - cpu0;
    const auto wall = 0.001 * (juce::Time::getMillisecondCounterHiRes() - wall0);

    WindowFigures f;
    f.cpuPercent = 100.0 * cpu / wall;
    f.msPerFrame = 1000.0 * cpu / (wall * 30.0);
    f.paintsPerSecond = counted.paints / wall;
    f.kpxPerPaint = counted.paints > 0 ? counted.pixels / counted.paints / 1000.0 : 0.0;
    auto* peer = window.getPeer();
    f.focused = peer != nullptr && peer->isFocused() && editor.hasKeyboardFocus (true);
    window.onPainted = nullptr;
    return f;
}

juce::String describeDisplay()
{
    using Display = void;
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY);
    if (x11 == nullptr)
        return "no libX11";
    const auto open = reinterpret_cast<Display* (*) (const char*)> (dlsym (x11, "XOpenDisplay"));
    const auto close = reinterpret_cast<int (*) (Display*)> (dlsym (x11, "XCloseDisplay"));
    const auto screenOf = reinterpret_cast<int (*) (Display*)> (dlsym (x11, "XDefaultScreen"));
    const auto depthOf = reinterpret_cast<int (*) (Display*, int)> (dlsym (x11, "XDefaultDepth"));
    const auto widthOf = reinterpret_cast<int (*) (Display*, int)> (dlsym (x11, "XDisplayWidth"));
    const auto heightOf = reinterpret_cast<int (*) (Display*, int)> (dlsym (x11, "XDisplayHeight"));
    juce::String text = "no X display";
    if (open != nullptr && close != nullptr && screenOf != nullptr && depthOf != nullptr && widthOf != nullptr && heightOf != nullptr)
        if (auto* display = open (nullptr))
        {
            const int screen = screenOf (display);
            text = juce::String (widthOf (display, screen)) + "x" + juce::String (heightOf (display, screen)) + ", depth "
                   + juce::String (depthOf (display, screen));
            close (display);
        }
    dlclose (x11);
    return text;
}
