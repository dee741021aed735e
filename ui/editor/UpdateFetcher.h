#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>

// How long and how much the update request may take. A version reply is a few dozen bytes.
struct UpdateFetchLimits
{
    int timeoutMs = 5000;
    int maxBodyBytes = 4096;
    int maxRedirects = 2;
};

struct UpdateFetchResult
{
    bool ok = false;
    juce::String body;
};

// One GET request of the update check. The seam between the check and the network: tests put a
// fake in place of the HTTP one.
class UpdateFetcher
{
public:
    virtual ~UpdateFetcher() = default;

    // On the job's thread. Not ok on any failure: no connection, a status other than 2xx, a body
    // longer than the limit, a request past its time-out, or cancel().
    virtual UpdateFetchResult get (const juce::String& address, const UpdateFetchLimits&) = 0;

    // From any thread, also while get() runs: get() gives up promptly and is not ok.
    virtual void cancel() = 0;
};

// The request through JUCE's HTTP client (libcurl on Linux, so https too).
class HttpUpdateFetcher final : public UpdateFetcher
{
public:
    UpdateFetchResult get (const juce::String& address, const UpdateFetchLimits&) override;
    void cancel() override;

private:
    std::mutex streamLock;
    juce::WebInputStream* stream = nullptr;
    std::atomic<bool> cancelled { false };
};
