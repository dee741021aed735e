/*
 * Runs the message thread for a set time while a second thread feeds the processor noise at the
 * pace of real audio. The loop can note the longest single message, in wall time and in the
 * thread's own CPU time. The player prepares the processor before its thread starts and joins that
 * thread before it goes.
 */
#include "MessageLoop.h"

#include "tools/resgen/SynthKit.h"

#include <array>
#include <chrono>
#include <sys/resource.h>

namespace juce
{
// JUCE's own step of its message loop (juce_events).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

double threadCpuSeconds()
{
    rusage r {};
    getrusage (RUSAGE_THREAD, &r);
    return (double) (r.ru_utime.tv_sec + r.ru_stime.tv_sec) + 1.0e-6 * (double) (r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

void runMessageLoopFor (double seconds, bool likeProbe, LongestMessage* longest)
{
    // The deadline is looked at only between messages, so a long message, or a wait for one, can
    // run past it.
    const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0 * seconds;
    for (auto now = juce::Time::getMillisecondCounterHiRes(); now < end; now = juce::Time::getMillisecondCounterHiRes())
    {
        // Poll's wait is not the thread's work: a timed message is one that was there to run.
        const bool waitForIt = longest == nullptr && ! likeProbe;
        const auto cpu0 = longest != nullptr ? threadCpuSeconds() : 0.0;
        const bool ran = juce::dispatchNextMessageOnSystemQueue (! waitForIt);
        if (longest != nullptr && ran)
        {
            const auto wallMs = juce::Time::getMillisecondCounterHiRes() - now;
            // Only a longer message replaces the record, so one record can be carried through
            // several calls.
            if (wallMs > longest->wallMs)
                *longest = { wallMs, 1000.0 * (threadCpuSeconds() - cpu0), now };
        }
        // Polling with nothing to run would otherwise spin and use up a core.
        if (! ran && ! waitForIt)
            juce::Thread::sleep (1);
    }
}

NoisePlayer::NoisePlayer (editor_harness::EditorHarness& h) : processor (h.processor())
{
    // The first call prepares the processor, here before the audio thread takes it.
    h.playNoise (0.1, transport.sampleRate, block);
    processor.setPlayHead (&transport);
    player = std::thread ([this] { play(); });
}

NoisePlayer::~NoisePlayer()
{
    // The thread must have ended before the play head is taken away, since processBlock may be
    // using it until then.
    stop.store (true);
    player.join();
    processor.setPlayHead (nullptr);
}

void NoisePlayer::play()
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
        // Each deadline follows from the last one, not from the present time, so lateness does not
        // add up: after a slow block the sleep returns at once until the thread has caught up.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
        std::this_thread::sleep_until (next);
    }
}
