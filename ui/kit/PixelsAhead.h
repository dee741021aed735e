#pragma once

#include "ui/kit/WorkerThread.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Pictures whose making is pure pixel work (a bezel's tint, a rescale, fills drawn from copied inputs),
// made on a worker thread of their own ahead of their first use. The message thread lists them; where it
// later needs one it asks for exactly the inputs it has: a finished picture is handed over, the one being
// made is waited for, and one not started yet is struck off and left to the caller to make as before. So
// each picture is made by the same code either way, and what is drawn never depends on the worker's timing.
// Editors keep a Holder; the worker is stopped and joined with the last one.
class PixelsAhead
{
public:
    using Holder = juce::SharedResourcePointer<PixelsAhead>;

    // Draws into a clear ARGB image of the listed size. Runs on the worker: paths, fills, gradients and
    // images it was handed only (no text, components, look-and-feels or shared caches).
    using Drawer = std::function<void (juce::Graphics&)>;
    // What else a drawing's pixels depend on besides its size (say the logical size it is drawn at).
    using Detail = std::array<float, 3>;

    // Beyond this many pictures listed, the oldest that are finished or struck off are let go.
    static constexpr size_t maxPictures = 24;

    PixelsAhead() = default;
    ~PixelsAhead();

    // Message thread. Each picture is listed once (listing the same inputs again does nothing); the
    // worker starts on them in the order listed.
    void addTint (const juce::Image& source, float hue);
    void addScale (const juce::Image& source, int width, int height);
    // A rescale of the picture the same tint gives; listed after that tint.
    void addScaleOfTint (const juce::Image& source, float hue, int width, int height);
    void addDrawing (const void* name, int width, int height, Detail, Drawer);

    // Message thread: the picture made ahead for exactly these inputs, or nothing.
    std::optional<juce::Image> tinted (const juce::Image& source, float hue);
    std::optional<juce::Image> scaled (const juce::Image& source, int width, int height);
    // A drawing is handed over once and let go here, so its taker may draw on in it; it is not made again.
    std::optional<juce::Image> takeDrawing (const void* name, int width, int height, Detail);

    // Message thread: stops the worker and lets every picture go.
    void clear();

    // For tests and tools: waits until the worker has made all it can of what is listed; and how many
    // drawings are listed that no one has taken or struck off yet.
    void waitForAll();
    size_t drawingsWaiting();

private:
    enum class Kind { tint, scale, drawing };
    enum class State { waiting, making, made, struckOff, handedOver };

    struct Job
    {
        Kind kind = Kind::drawing;
        juce::Image source;
        const void* name = nullptr;
        int width = 0, height = 0;
        float hue = 0.0f;
        Detail detail {};
        Drawer drawer;
        // The tint whose picture a rescale of a tint scales.
        std::shared_ptr<Job> after;

        State state = State::waiting;
        juce::Image picture;
    };
    using JobPtr = std::shared_ptr<Job>;

    void add (JobPtr);
    bool sameInputs (const Job&, const Job&) const;
    // Under the lock. The job's picture, waiting for it while it is being made; nothing when it was
    // not started (it is struck off).
    std::optional<juce::Image> pictureOf (Job&, std::unique_lock<std::mutex>&);
    void run();
    static juce::Image make (const Job&);

    // Under worker.lock.
    std::vector<JobPtr> jobs;
    std::condition_variable made;
    WorkerThread worker;

    JUCE_DECLARE_NON_COPYABLE (PixelsAhead)
};
