#include "HarnessFrames.h"

#include "XDisplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <time.h>
#include <vector>

using editor_harness::EditorHarness;

namespace
{
double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

void summarise (std::vector<double> ms, double& mean, double& p95, double* worst)
{
    mean = 0.0;
    for (auto v : ms)
        mean += v;
    mean /= (double) ms.size();
    std::sort (ms.begin(), ms.end());
    p95 = ms[(size_t) std::min (ms.size() - 1, (size_t) std::ceil (0.95 * (double) ms.size()) - 1)];
    if (worst != nullptr)
        *worst = ms.back();
}

using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

// Widget timers run on the message thread between the editor's ticks: their work counts as well.
double runMessagesUntil (Clock::time_point deadline)
{
    double busy = 0.0;
    while (Clock::now() < deadline)
    {
        const auto start = Clock::now();
        if (editor_harness::dispatchPendingMessages() > 0)
            busy += msSince (start);
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return busy;
}

// The state's hand, told to the window's peer as the X server would tell it: two moves a frame (one
// every 16 ms), the button held from the first frame with a drag.
void moveHand (EditorHarness& h, const BenchState::Hand& hand, int frame)
{
    auto* peer = h.host().getPeer();
    if (peer == nullptr)
        return;
    const auto mods = hand.drag ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys();
    const auto tell = [&] (juce::Point<float> at, juce::ModifierKeys m)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, h.host().getLocalPoint (&h.editor(), at), m,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    };
    if (frame == 0)
    {
        tell (hand.from, {});
        if (hand.drag)
            tell (hand.from, mods);
    }
    for (const double half : { 0.0, 0.5 })
        tell (x_display::sweptPoint (hand.from, hand.to, ((double) frame + half) / 30.0), mods);
}
} // namespace

HarnessFigures measureInHarness (const BenchState& state, double seconds, double slowMs)
{
    // On the desktop, so that the pages' and widgets' own timers run as in a host, paced in real time.
    EditorHarness::Options options;
    options.onDesktop = true;
    EditorHarness h (options);
    state.arrange (h);
    h.playNoise (0.1);
    h.tick();
    h.host().dirty.add (h.host().getLocalBounds());
    h.host().paintDirty();

    const int frames = juce::jmax (1, (int) (seconds * 30.0));
    std::vector<double> ms, cpu;
    ms.reserve ((size_t) frames);
    cpu.reserve ((size_t) frames);

    auto frameStart = Clock::now();
    for (int frame = 0; frame < frames; ++frame)
    {
        h.playNoise (1.0 / 30.0);
        if (state.perFrame)
            state.perFrame (h, frame);

        const auto cpuStart = threadCpuMs();
        // What the hand's moves run at once (hit tests, hovers) is the frame's as well.
        const auto handStart = Clock::now();
        if (state.hand)
            moveHand (h, *state.hand, frame);
        const auto hand = msSince (handStart);
        const auto widgets = hand + runMessagesUntil (frameStart + std::chrono::microseconds (33333));
        frameStart = Clock::now();
        h.tick();
        h.host().paintDirty();
        ms.push_back (msSince (frameStart) + widgets);
        cpu.push_back (threadCpuMs() - cpuStart);
        if (slowMs > 0.0 && ms.back() > slowMs)
            std::printf ("  frame %4d %-22s %8.3f ms %8.3f cpu\n", frame, state.frameName ? state.frameName (frame).toRawUTF8() : "",
                         ms.back(), cpu.back());
    }

    HarnessFigures f;
    summarise (ms, f.mean, f.p95, &f.worst);
    summarise (cpu, f.cpuMean, f.cpuP95, nullptr);
    return f;
}
