#pragma once

#include <atomic>

// An engine library preset lands from the message thread as a run of single writes. Held over them,
// this has the audio thread move the whole sound out to the plug-in's input as they begin, and land
// and move it back in only once all of them are written. Landings may nest (a load that steps to
// another preset inside its own): the one count holds how many have begun and how many are still
// open, so that a single read sees both together and the sound lands only as the outermost ends.
// Nothing to mark where there is no count.
class WholeSoundLanding
{
public:
    explicit WholeSoundLanding (std::atomic<int>* landings) noexcept : count (landings)
    {
        if (count != nullptr)
            count->fetch_add (begun + 1);
    }
    ~WholeSoundLanding()
    {
        if (count != nullptr)
            count->fetch_sub (1);
    }
    WholeSoundLanding (const WholeSoundLanding&) = delete;
    WholeSoundLanding& operator= (const WholeSoundLanding&) = delete;

    // From one read of the count: whether a landing is still being written, and how many have begun
    // (a new one asks for a whole-sound change).
    static bool isOpen (int counted) noexcept { return (counted & (begun - 1)) != 0; }
    static int begunOf (int counted) noexcept { return (int) ((unsigned) counted / (unsigned) begun); }

private:
    static constexpr int begun = 1 << 8; // below it, the open landings
    std::atomic<int>* count;
};
