#pragma once

#include "ui/editor/UpdateFetcher.h"
#include "ui/editor/UpdateReply.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

struct UpdateCheckOptions
{
    juce::String baseAddress = updateServerBaseAddress();
    UpdateFetchLimits limits;
    // Empty: the HTTP fetcher.
    std::function<std::unique_ptr<UpdateFetcher>()> makeFetcher;
};

// The update check of one editor: one background request of "<base>/version", its reply handed back
// on the message thread. Lives and dies on the message thread.
//
// The receiver may go at any time: destroying the check cancels the request and returns without
// waiting for it; a reply that arrives later finds no check and is dropped. The job threads belong
// to a process-wide owner that joins them when the last check is destroyed, so none outlives the
// editors (and with them the plug-in module).
class UpdateCheck : private juce::Timer
{
public:
    using Options = UpdateCheckOptions;

    // onReply runs on the message thread, at most once, while this check exists: with the parsed
    // reply, or an empty one when the request failed or ran past its time-out.
    explicit UpdateCheck (std::function<void (const UpdateReply&)> onReply, Options options = {});
    ~UpdateCheck() override;

    // Launches the request the first time; later calls do nothing. True when this call launched it.
    bool start();
    bool hasStarted() const noexcept { return job != nullptr; }
    bool hasFinished() const noexcept { return finished; }

    // Update jobs whose thread is still running, in the whole process.
    static int runningJobCount() noexcept;

private:
    struct Job;

    void timerCallback() override;
    void deliver (const UpdateReply&);

    std::function<void (const UpdateReply&)> onReply;
    Options options;
    std::shared_ptr<Job> job;
    bool finished = false;

    struct Threads;
    juce::SharedResourcePointer<Threads> threads;

    JUCE_DECLARE_WEAK_REFERENCEABLE (UpdateCheck)
    JUCE_DECLARE_NON_COPYABLE (UpdateCheck)
};
