#pragma once

#include "ui/render/ShadeOverlay.h"
#include "ui/render/WorkerThread.h"

#include <juce_graphics/juce_graphics.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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

    ~AheadPictures();

    // Starts or stops (and joins) the worker. Not threaded, nothing handed over is drawn or found.
    void setThreaded (bool);
    bool isThreaded() const noexcept { return threaded; }

    // Message thread. The jobs replace those not yet drawn and the pictures of the last hand-over:
    // a paint has had its use of them by now.
    void handOver (std::vector<Job>);
    // Message thread: the worker draws what was handed over.
    void start();
    // Message thread: the finished picture drawn for key.
    bool find (const std::string& key, Picture&) const;

    // Until every job started is drawn or dropped (tests).
    void waitUntilIdle();
    // Pictures drawn since the worker started.
    int drawnCount() const;

private:
    struct Finished
    {
        std::string key;
        Picture picture;
    };

    void run();
    void stop();
    juce::Image imageFor (juce::Rectangle<int> area, juce::uint64 now);

    bool threaded = false;
    // Its lock guards what follows; find() takes it too.
    mutable WorkerThread worker;
    std::condition_variable idle;
    std::vector<Job> pending;
    std::vector<Finished> finished;
    bool started = false, drawing = false;
    // Bumped by every hand-over: a job drawn for an earlier one is not kept.
    juce::uint64 generation = 0;
    int drawn = 0;

    // The worker's own: images drawn before, taken again once nobody else holds them, and let go when
    // a few hand-overs went by without them.
    struct Pooled
    {
        juce::Image image;
        juce::uint64 used = 0;
    };
    std::vector<Pooled> pool;
};
