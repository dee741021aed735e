// Editor frame cost: the processor plays noise, the editor is ticked at 30 Hz for 10 s per state while
// the widgets' own timers run, and what was invalidated is repainted at scale 1 by the software
// renderer, as a host window would. Prints mean, p95 and worst milliseconds per frame of tick, widget
// timers and paint. Needs an X server (xvfb-run).
//     quarnelle-editor-bench [--seconds s] [--slow ms] [state ...]
// --slow lists each frame above ms with what the state was doing then.
#include "helpers/EditorHarness.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <thread>
#include <time.h>
#include <vector>

namespace
{
using editor_harness::EditorHarness;

struct BenchState
{
    const char* name;
    std::function<void (EditorHarness&)> arrange;
    // Runs before every frame (a pointer moving, say).
    std::function<void (EditorHarness&, int frame)> perFrame;
    // What a frame of the state shows, for the list of slow frames.
    std::function<juce::String (int frame)> frameName = {};
};

std::vector<BenchState> benchStates()
{
    auto page = [] (int engine, bool chop = false)
    {
        return [engine, chop] (EditorHarness& h)
        {
            h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
            h.editor().showEnginePageNow (engine);
        };
    };

    return {
        { "main idle", [] (EditorHarness&) {}, {} },
        { "main hover", [] (EditorHarness&) {},
          [] (EditorHarness& h, int frame)
          {
              // Back and forth across the card row.
              const auto x = 80.0f + (float) ((frame * 7) % 740);
              h.mouseMove ({ x, 300.0f });
          } },
        { "card flight", [] (EditorHarness&) {},
          [] (EditorHarness& h, int frame)
          {
              // A page opens from its card (25 ticks of flight), shows a moment and goes at once;
              // then the next engine's card flies.
              auto& e = h.editor();
              if (frame % 45 != 0)
                  return;
              if (e.page.currentEngine >= 0)
                  e.closeEnginePageNow();
              e.openEnginePage ((frame / 45) % 5);
          },
          [] (int frame) { return "engine " + juce::String ((frame / 45) % 5) + " tick " + juce::String (frame % 45); } },
        { "delay page open", page (0), {} },
        { "diffusion page open", page (1), {} },
        { "diffusion mode change", page (1),
          [] (EditorHarness& h, int frame)
          {
              // A new reverb mode every second: the accent glides and the bezel follows it.
              if (frame % 30 == 0)
              {
                  auto* mode = h.processor().apvts.getParameter (ParamID::diffMode);
                  mode->setValueNotifyingHost (mode->convertTo0to1 ((float) ((frame / 30) % 3)));
              }
          } },
        { "texture page open", page (2), {} },
        { "harmonic page open", page (3), {} },
        // Its engine starts switched off, under a still picture; sounding, the whole page moves.
        { "harmonic page sounding",
          [page] (EditorHarness& h)
          {
              h.processor().apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (0.0f);
              h.processor().harmKeyConfirmed = true;
              page (3) (h);
          },
          {} },
        { "mood page open", page (4), {} },
        { "chop page open", page (4, true), {} },
        { "mood pad drag", page (4),
          [] (EditorHarness& h, int frame)
          {
              // A press held and moved round the band: the trail redraws on every pad tick.
              auto& pad = h.editor().moodXYVisualizer;
              const float w = (float) pad.getWidth(), ht = (float) pad.getHeight(), a = 0.15f * (float) frame;
              const juce::Point<float> at (w * (0.5f + 0.35f * std::cos (a)), ht * (0.26f + 0.15f * std::sin (a)));
              if (frame == 0)
                  pad.mouseDown (testing_mouse::event (pad, at, testing_mouse::left));
              else
                  pad.mouseDrag (testing_mouse::event (pad, at, testing_mouse::left));
          } },
        { "preset browser open", [] (EditorHarness& h) { h.editor().presetBrowser.open(); }, {} },
    };
}

struct Figures
{
    double mean = 0, p95 = 0, worst = 0;
    // The same frames in this thread's CPU time: what the frame costs when other work shares the machine.
    double cpuMean = 0, cpuP95 = 0;
};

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

Figures measure (const BenchState& state, double seconds, double slowMs)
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
        const auto widgets = runMessagesUntil (frameStart + std::chrono::microseconds (33333));
        frameStart = Clock::now();
        h.tick();
        h.host().paintDirty();
        ms.push_back (msSince (frameStart) + widgets);
        cpu.push_back (threadCpuMs() - cpuStart);
        if (slowMs > 0.0 && ms.back() > slowMs)
            std::printf ("  frame %4d %-22s %8.3f ms %8.3f cpu\n", frame, state.frameName ? state.frameName (frame).toRawUTF8() : "",
                         ms.back(), cpu.back());
    }

    Figures f;
    summarise (ms, f.mean, f.p95, &f.worst);
    summarise (cpu, f.cpuMean, f.cpuP95, nullptr);
    return f;
}
} // namespace

int main (int argc, char** argv)
{
    double seconds = 10.0, slowMs = 0.0;
    juce::StringArray wanted;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--seconds" && i + 1 < argc)
            seconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--slow" && i + 1 < argc)
            slowMs = juce::String (argv[++i]).getDoubleValue();
        else
            wanted.add (arg);
    }

    const editor_harness::EditorToolEnvironment environment;

    std::printf ("%-22s %9s %9s %9s %9s %9s\n", "state (ms per frame)", "mean", "p95", "worst", "cpu mean", "cpu p95");
    for (const auto& state : benchStates())
    {
        if (! wanted.isEmpty() && ! wanted.contains (state.name))
            continue;
        const auto f = measure (state, seconds, slowMs);
        std::printf ("%-22s %9.3f %9.3f %9.3f %9.3f %9.3f\n", state.name, f.mean, f.p95, f.worst, f.cpuMean, f.cpuP95);
        std::fflush (stdout);
    }
    return 0;
}
