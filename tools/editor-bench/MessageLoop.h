#pragma once

#include "helpers/EditorHarness.h"
#include "helpers/OfflineRender.h"

#include <atomic>
#include <thread>

// What the window modes of the bench share: the message loop as a host runs it, the thread's CPU clock,
// and music playing meanwhile.

// The calling thread's CPU time (user and system).
double threadCpuSeconds();

// The longest single message the loop ran: how long the thread was not there for anything else.
struct LongestMessage
{
    double wallMs = 0, cpuMs = 0;
    double startedMs = 0;   // on juce::Time::getMillisecondCounterHiRes
};

// Waits in poll for the next event as an application's loop does, so that the loop itself costs next to
// nothing and what is measured is the editor's. The outside host instead looks at its queue and sleeps
// for a millisecond when it is empty, which costs a few percent more: likeProbe runs that loop, to
// compare with it. With `longest`, each message is timed and the longest kept there (the loop then
// sleeps as the outside host's does: a wait in poll would count as the message it waited for).
void runMessageLoopFor (double seconds, bool likeProbe, LongestMessage* longest = nullptr);

// Pink noise through the processor in real time, block by block, as a host's audio thread plays music:
// the pages that follow the sound (the harmonic lattice and keys, the meters) move as much as with it.
class NoisePlayer
{
public:
    explicit NoisePlayer (editor_harness::EditorHarness&);
    ~NoisePlayer();

private:
    static constexpr int block = 512;
    // About -9 dB RMS, a loud mix, as the outside host plays it.
    static constexpr float level = 0.8f;

    void play();

    QuarnelleAudioProcessor& processor;
    // A host's transport at 120 BPM in 4/4, advanced by the audio thread that alone reads it.
    OfflineRender::HostTransport transport;
    std::atomic<bool> stop { false };
    std::thread player;
};
