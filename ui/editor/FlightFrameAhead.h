#pragma once

#include "ui/editor/EngineCardPainting.h"
#include "ui/editor/FlightFrame.h"
#include "ui/render/PicturesAhead.h"

#include <juce_events/juce_events.h>

#include <array>

// A card flight's next frame drawn on a worker of the editor's own once a paint is over: a flight's
// frames follow from pictures it holds still and a moment the tick steps in a known way, so the next
// one is known a tick ahead. A paint takes the frame only when it was drawn for exactly what that
// paint would draw, and draws inline otherwise; it never waits for the worker.
class FlightFrameAhead : private juce::AsyncUpdater
{
public:
    FlightFrameAhead();
    ~FlightFrameAhead() override;

    // Off a window (tests, the screens tool) every frame is drawn inline, as a single paint would.
    void setThreaded (bool);
    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Whether the worker can draw the moment's frame: the band of the card's edge shows the engine's
    // screen, and the mood engine's full screen (its caption, the levels it keeps) cannot be drawn there.
    static bool drawsAhead (const flight_frame::Moment&);

    // In a paint: the frame to draw once the paint is over (it replaces one not yet started): whole
    // where it can be, else what lies under the card. The texture screen's digits come from copies of
    // masks (the editor's, which outlive this).
    void plan (const flight_frame::Still&, const flight_frame::Moment&, const engine_card::TextMasks& masks);
    // Hands what was planned to the worker (on its own once a paint is over).
    void handOver();
    // In a paint: copies the finished frame drawn for exactly (still, moment) into scene (the window's
    // size, RGB), and tells how much of it there was (nothing copied: none).
    enum class Taken { none, under, whole };
    Taken take (const flight_frame::Still&, const flight_frame::Moment&, juce::Image& scene);
    // Lets go of what was planned and drawn (a flight's frames are over): their pictures are freed.
    void forget();

    // Until the frame started is drawn (tests).
    void waitUntilIdle();
    // Frames taken by paints.
    int framesTaken = 0;

private:
    struct Job
    {
        flight_frame::Still still;
        flight_frame::Moment moment;
        bool whole = false, valid = false;
    };
    // What an under-only frame was drawn from: the card's pictures have no part in it.
    static flight_frame::Still withoutCards (flight_frame::Still);

    void handleAsyncUpdate() override { handOver(); }
    void run();
    // The worker's face painter: the engine's screen without text.
    void paintFace (juce::Graphics&, const flight_frame::Moment&, juce::Rectangle<int>, juce::Colour);

    Job planned; // message thread
    mutable WorkerThread worker;
    std::condition_variable idle;
    // Under the worker's lock.
    Job pending, finished;
    int finishedImage = -1;
    bool drawing = false;
    std::array<juce::Image, 2> frames;
    // The worker's own.
    flight_frame::Scratch scratch;
    juce::Image screenScratch;
    // Copies of the editor's masks: a frame that lacked one is not kept, and the next hand-over copies it.
    engine_card::TextMasks masks;
    const engine_card::TextMasks* masksSource = nullptr;
};
