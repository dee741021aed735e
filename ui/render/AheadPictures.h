#pragma once

#include "ui/render/ShadeOverlay.h"
#include "ui/render/KeyedPicturesWorker.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Pictures drawn ahead on a thread of its own while the message thread is idle. Once a paint is over,
// the message thread hands over jobs, each a key (the bytes of every input its picture shows) and a
// drawing that reads only what it captured; a later paint asks for the finished picture for the key it
// would draw, and draws inline when there is none. Nothing waits for the worker: what is not finished
// in time is simply not found.
// The worker starts on what was handed over only when told to: woken mid-paint it tends to share the
// painting core and take turns with the paint.
class AheadPictures
{
public:
    struct Picture
    {
        juce::Image image;
        // Where the image's top left lies, in the owner's units.
        juce::Point<int> origin;
        // The parts of the image that are not clear (runs of 16-pixel tiles), found on the worker:
        // laying the picture over anything changes nothing elsewhere.
        std::vector<juce::Rectangle<int>> pieces;
        // The image's byte table, made on the worker too: over a window at scale 1 the picture is laid
        // from it, a third of the work of blending it. Only the message thread uses it once found.
        std::shared_ptr<ShadeOverlay> bytes;
    };
    struct Job
    {
        std::string key;
        // The picture's place in the owner's units: its image is this large, cleared, before draw.
        juce::Rectangle<int> area;
        // Worker thread: draws into g, whose origin is area's top left. Only juce::Graphics on the
        // image (paths, fills, gradients): no text, no shared caches.
        std::function<void (juce::Graphics&)> draw;
    };

    AheadPictures();

    // Starts or stops (and joins) the worker. Not threaded, nothing handed over is drawn or found.
    void setThreaded (bool);
    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Message thread. The jobs replace those not yet drawn and the pictures of the last hand-over:
    // a paint has had its use of them by now.
    void handOver (std::vector<Job>);
    // Message thread: the worker draws what was handed over.
    void start() { worker.release(); }
    // Message thread: the finished picture drawn for key.
    bool find (const std::string& key, Picture&) const;

    // Until every job started is drawn or dropped (tests).
    void waitUntilIdle() { worker.waitUntilIdle(); }
    // Pictures drawn since the worker started.
    int drawnCount() const { return worker.madeCount(); }

private:
    // The worker's own: images drawn before, taken again once nobody else holds them, and let go when
    // a few hand-overs went by without them.
    struct Pooled
    {
        juce::Image image;
        juce::uint64 used = 0;
    };
    using Pool = std::vector<Pooled>;
    struct Drawing
    {
        juce::Rectangle<int> area;
        std::function<void (juce::Graphics&)> draw;
    };

    static Picture drawPicture (Drawing&, Pool&, std::uint64_t handOver);

    KeyedPicturesWorker<std::string, Drawing, Picture, Pool> worker;
};
