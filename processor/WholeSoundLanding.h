#pragma once

#include <atomic>

// An engine library preset lands from the message thread as a run of single writes. Held over them,
// this has the audio thread move the whole sound out to the plug-in's input as they begin, and land
// and move it back in only once all of them are written: the count is odd meanwhile. Nothing to
// mark where there is no count.
class WholeSoundLanding
{
public:
    explicit WholeSoundLanding (std::atomic<int>* landings) noexcept : count (landings)
    {
        if (count != nullptr)
            count->fetch_add (1);
    }
    ~WholeSoundLanding()
    {
        if (count != nullptr)
            count->fetch_add (1);
    }
    WholeSoundLanding (const WholeSoundLanding&) = delete;
    WholeSoundLanding& operator= (const WholeSoundLanding&) = delete;

private:
    std::atomic<int>* count;
};
