#pragma once

#include "ui/render/DecodedImages.h"
#include "ui/render/ListedPicturesWorker.h"

#include <functional>
#include <vector>

// Decodes built-in base64 images on a worker thread of its own, ahead of their first use, and hands
// them to the shared DecodedImageCache on the message thread. The worker only decodes into images
// it makes; the message thread never waits for more than the one image the worker is busy with.
class ImageDecodeAhead
{
public:
    using Decode = std::function<juce::Image (const char* text)>;
    // decode runs on the worker (tests hold it at a gate); decodeBase64Image when empty.
    explicit ImageDecodeAhead (Decode decode = {}) : decodeWork (std::move (decode)) {}

    // Message thread, on every editor tick: the ticks' count reaching ticksBeforeStart starts the
    // worker on those of texts the cache does not hold yet; after that, what it has finished is
    // handed to the cache.
    void tick (const std::vector<const char*>& texts, int ticksBeforeStart);
    bool isStarted() const noexcept { return started; }
    // Message thread: starts the worker now, whatever the ticks' count.
    void start (const std::vector<const char*>& texts);
    // Whether some of what it started on has not reached the cache yet.
    bool isDecoding() const noexcept { return ! listed.empty(); }

    // Message thread: every text started on is in the cache afterwards. What the worker finished is
    // handed over, the one it is decoding is waited for, the rest are decoded here.
    void finish();

private:
    using Worker = ListedPicturesWorker<const char*, juce::Image>;

    std::optional<juce::Image> claim (const char* text, Worker::Claim);
    void deliver (const char* text, const juce::Image&);

    DecodedImageCache::Holder cache;
    std::vector<const char*> listed;
    bool started = false;
    int ticks = 0;
    const Decode decodeWork;
    Worker worker { [this] (const char* text, const std::vector<juce::Image>&) { return decodeWork ? decodeWork (text) : decodeBase64Image (text); } };

    JUCE_DECLARE_NON_COPYABLE (ImageDecodeAhead)
};
