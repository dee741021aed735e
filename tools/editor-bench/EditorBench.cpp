// Editor frame cost per state, in two modes. Both need an X server.
//     quarnelle-editor-bench [--seconds s] [--slow ms] [state ...]
// The harness: the editor ticked at 30 Hz for 10 s per state, what was invalidated repainted at scale 1
// into an image; mean, p95 and worst milliseconds per frame of tick, widget timers and paint. --slow
// lists each frame above ms with what the state was doing then.
//     quarnelle-editor-bench --window [--scales 0.75,1,1.1,1.25,1.5] [--settle s] [--seconds s] [--probe-loop] [state ...]
// A window as a host shows it, at each interface size: the message thread's CPU (% of one core) over
// 6 s after a 4 s settle, the blit to the X server included; the peer's paints a second and the CPU
// per paint. The peer paints again only once the X server has taken the last picture, and a busy
// machine leaves the thread short of time (ticks/s under 30): both lower the CPU % but not the ms per
// paint. --probe-loop runs the outside host's message loop, which adds its own few percent, for
// comparing with it (compare-with-probe.sh). The hover and drag states have a hand on the mouse: the X
// pointer swept back and forth between two points of a page as the outside host's sweep moves it (the
// button held for a drag), measured while it moves; in the harness the window's peer hears the same moves.
//     quarnelle-editor-bench --opening [--scales 1,1.5] [--delays 0.2,0.5,1] [--seconds s] [card ...]
// A card (delay, diffusion, texture, harmonic, mood, chop) double-clicked in a real window the delay after
// the editor opens: the longest the message thread was away at a stretch (one message) in the seconds
// after, its CPU, when it came, and when the page landed. The worst per card closes the list.
//     quarnelle-editor-bench --hands
// The states with a hand on the mouse, a line each: name|x1|y1|x2|y2|drag (design units), for driving
// the outside host's sweep the same way (compare-with-probe.sh).
// Without DISPLAY the bench runs itself again under xvfb-run on a 24-bit screen, as a desktop has: the
// peer's image and blit depend on the depth.
#include "BenchStates.h"
#include "HarnessFrames.h"
#include "OpeningRun.h"
#include "WindowRun.h"
#include "XDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace
{
struct Options
{
    bool window = false, opening = false, probeLoop = false, hands = false;
    double seconds = -1.0, slowMs = 0.0, settle = 4.0;
    std::vector<float> scales { 0.75f, 1.0f, 1.1f, 1.25f, 1.5f };
    std::vector<double> delays { 0.2, 0.5, 1.0 };
    juce::StringArray states;
};

Options parse (int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == "--window")
            o.window = true;
        else if (arg == "--opening")
            o.opening = true;
        else if (arg == "--probe-loop")
            o.probeLoop = true;
        else if (arg == "--hands")
            o.hands = true;
        else if (arg == "--seconds" && hasValue)
            o.seconds = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--slow" && hasValue)
            o.slowMs = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--settle" && hasValue)
            o.settle = juce::String (argv[++i]).getDoubleValue();
        else if (arg == "--scales" && hasValue)
        {
            o.scales.clear();
            for (const auto& s : juce::StringArray::fromTokens (argv[++i], ",", ""))
                if (s.getFloatValue() > 0.0f)
                    o.scales.push_back (s.getFloatValue());
        }
        else if (arg == "--delays" && hasValue)
        {
            o.delays.clear();
            for (const auto& s : juce::StringArray::fromTokens (argv[++i], ",", ""))
                if (s.getDoubleValue() >= 0.0)
                    o.delays.push_back (s.getDoubleValue());
        }
        else
            o.states.add (arg);
    }
    return o;
}

std::vector<BenchState> chosen (const Options& o)
{
    std::vector<BenchState> states;
    for (auto& state : benchStates())
        if (o.states.isEmpty() || o.states.contains (state.name))
            states.push_back (std::move (state));
    return states;
}

void runHarness (const Options& o)
{
    std::printf ("%-22s %9s %9s %9s %9s %9s\n", "state (ms per frame)", "mean", "p95", "worst", "cpu mean", "cpu p95");
    for (const auto& state : chosen (o))
    {
        const auto f = measureInHarness (state, o.seconds > 0.0 ? o.seconds : 10.0, o.slowMs);
        std::printf ("%-22s %9.3f %9.3f %9.3f %9.3f %9.3f\n", state.name, f.mean, f.p95, f.worst, f.cpuMean, f.cpuP95);
        std::fflush (stdout);
    }
}

void runWindow (const Options& o)
{
    std::printf ("display: %s\n", x_display::describe().toRawUTF8());
    std::printf ("%-22s %6s %8s %9s %9s %10s %8s %14s\n", "state (in a window)", "size", "cpu %", "paints/s", "ms/paint",
                 "kpx/paint", "ticks/s", "focus, pointer");
    const auto states = chosen (o);
    std::vector<std::vector<double>> cpu;
    for (const auto& state : states)
    {
        cpu.emplace_back();
        for (auto scale : o.scales)
        {
            WindowRun run;
            run.uiScale = scale;
            run.settleSeconds = o.settle;
            run.seconds = o.seconds > 0.0 ? o.seconds : 6.0;
            run.probeLoop = o.probeLoop;
            const auto f = measureInWindow (state, run);
            cpu.back().push_back (f.cpuPercent);
            std::printf ("%-22s %5.0f%% %8.1f %9.1f %9.2f %10.1f %8.1f %14s\n", state.name, 100.0 * scale, f.cpuPercent,
                         f.paintsPerSecond, f.msPerPaint, f.kpxPerPaint, f.ticksPerSecond,
                         ! f.handMoved ? "NO hand" : f.focused && f.pointerOver ? "yes" : f.focused ? "NO pointer" : "NO focus");
            std::fflush (stdout);
        }
    }

    std::printf ("\nmessage thread, %% of one core");
    for (auto scale : o.scales)
        std::printf (" %6.0f%%", 100.0 * scale);
    std::printf ("\n");
    for (size_t i = 0; i < states.size(); ++i)
    {
        std::printf ("%-30s", states[i].name);
        for (auto v : cpu[i])
            std::printf (" %7.1f", v);
        std::printf ("\n");
    }
}

void runOpening (Options o)
{
    if (o.scales.size() == 5)
        o.scales = { 1.0f, 1.5f };
    std::printf ("display: %s\n", x_display::describe().toRawUTF8());
    std::printf ("%-10s %6s %7s %12s %9s %14s %11s\n", "card", "size", "after", "longest ms", "its cpu", "at ms (click)", "landed ms");
    std::vector<std::pair<juce::String, double>> worst;
    for (const auto& card : openingCards())
    {
        if (! o.states.isEmpty() && ! o.states.contains (card.name))
            continue;
        worst.emplace_back (card.name, 0.0);
        for (auto scale : o.scales)
            for (auto delay : o.delays)
            {
                OpeningRun run;
                run.uiScale = scale;
                run.delaySeconds = delay;
                if (o.seconds > 0.0)
                    run.seconds = o.seconds;
                const auto f = measureOpening (card, run);
                std::printf ("%-10s %5.0f%% %6.2fs %12.1f %9.1f %14.0f %11.0f%s   (t=%.3f)\n", card.name, 100.0 * scale, delay,
                             f.longestMs, f.longestCpuMs, f.longestAfterClickMs, f.landedAfterMs,
                             f.clicked ? "" : "  NO CLICK", f.longestAtSeconds);
                std::fflush (stdout);
                worst.back().second = std::max (worst.back().second, f.longestMs);
            }
    }
    std::printf ("\nworst message-thread stall per card, ms\n");
    for (const auto& [name, ms] : worst)
        std::printf ("%-10s %7.1f\n", name.toRawUTF8(), ms);
}

void listHands()
{
    for (const auto& state : benchStates())
        if (state.hand)
            std::printf ("%s|%g|%g|%g|%g|%d\n", state.name, state.hand->from.x, state.hand->from.y, state.hand->to.x,
                         state.hand->to.y, state.hand->drag ? 1 : 0);
}

// The window's pixels depend on the screen's depth: an X server made here has the one a desktop has.
void runUnderXvfbIfNoDisplay (int argc, char** argv)
{
    if (std::getenv ("DISPLAY") != nullptr)
        return;
    std::vector<char*> args { const_cast<char*> ("xvfb-run"), const_cast<char*> ("-a"), const_cast<char*> ("-s"),
                              const_cast<char*> ("-screen 0 2560x1600x24") };
    for (int i = 0; i < argc; ++i)
        args.push_back (argv[i]);
    args.push_back (nullptr);
    execvp ("xvfb-run", args.data());
    std::perror ("xvfb-run");
    std::exit (2);
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parse (argc, argv);
    if (options.hands)
    {
        listHands();
        return 0;
    }
    runUnderXvfbIfNoDisplay (argc, argv);

    const editor_harness::EditorToolEnvironment environment;
    if (options.opening)
        runOpening (options);
    else if (options.window)
        runWindow (options);
    else
        runHarness (options);
    return 0;
}
