#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The thread of something drawn away from the message thread (a picture drawn ahead): its owner's
// loop waits on wake under lock and returns once quit is set; stop() sets it and joins the thread.
class WorkerThread
{
public:
    ~WorkerThread() { stop(); }

    // Runs loop on a thread of its own, after stopping any running one.
    void start (std::function<void()> loop)
    {
        stop();
        quit = false;
        thread = std::thread (std::move (loop));
    }

    bool isRunning() const noexcept { return thread.joinable(); }

    void stop()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            quit = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

    std::mutex lock;
    std::condition_variable wake;
    // Under lock.
    bool quit = false;

private:
    std::thread thread;
};
