#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// Work for a worker thread that waits at a gate the test opens, so that what the worker is on is known
// at each step of a test.
struct GatedWork
{
    std::mutex lock;
    std::condition_variable changed;
    bool open = true;
    int entered = 0;
    std::vector<int> worked;

    // Worker thread: the number's result, once the gate is open.
    int operator() (int number)
    {
        std::unique_lock<std::mutex> guard (lock);
        ++entered;
        changed.notify_all();
        changed.wait (guard, [this] { return open; });
        worked.push_back (number);
        return number * 10;
    }

    void setOpen (bool shouldBeOpen)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            open = shouldBeOpen;
        }
        changed.notify_all();
    }

    void waitUntilEntered (int count)
    {
        std::unique_lock<std::mutex> guard (lock);
        ASSERT_TRUE (changed.wait_for (guard, std::chrono::seconds (10), [&] { return entered >= count; }));
    }
};
