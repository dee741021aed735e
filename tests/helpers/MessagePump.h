#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <thread>

namespace juce
{
// JUCE's own step of its message loop (Linux); the tests have no modal loops to run it for them.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace testing_messages
{
// Runs the message loop (posted calls, timers) until done() holds or timeoutMs has passed; returns
// done(). With no done, it simply runs the loop for timeoutMs.
inline bool pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        if (done && done())
            return true;
        if (juce::Time::getMillisecondCounter() > deadline)
            return done && done();
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}
} // namespace testing_messages
