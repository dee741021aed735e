#pragma once

#include "ui/render/DecodedImages.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Decodes built-in base64 images on a worker thread of its own, ahead of their first use, and hands
// them to the shared DecodedImageCache on the message thread. The worker only decodes into images
// it makes; the message thread never waits for more than the one image the worker is busy with.
class ImageDecodeAhead
{
public:
    ImageDecodeAhead() = default;
    ~ImageDecodeAhead();

    // Message thread, on every editor tick: the ticks' count reaching ticksBeforeStart starts the
    // worker on those of texts the cache does not hold yet; after that, what it has finished is
    // handed to the cache.
    void tick (const std::vector<const char*>& texts, int ticksBeforeStart);
    bool isStarted() const noexcept { return started; }

    // Message thread: every text started on is in the cache afterwards. What the worker finished is
    // handed over, the one it is decoding is waited for, the rest are decoded here.
    void finish();

private:
    enum State : int { waiting, decoding, decoded, delivered };
    struct Slot
    {
        const char* text = nullptr;
        std::atomic<int> state { waiting };
        juce::Image image;
    };

    void start (const std::vector<const char*>& texts);
    void run();
    void deliver (Slot&);

    DecodedImageCache::Holder cache;
    std::vector<std::unique_ptr<Slot>> slots;
    bool started = false;
    int ticks = 0;
    std::atomic<bool> stopping { false };
    std::mutex mutex;
    std::condition_variable finished;
    std::thread worker;

    JUCE_DECLARE_NON_COPYABLE (ImageDecodeAhead)
};
