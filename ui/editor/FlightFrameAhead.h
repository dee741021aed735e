#pragma once

#include "ui/editor/EngineCardPainting.h"
#include "ui/editor/FlightFrame.h"
#include "ui/render/PicturesAhead.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <optional>
#include <vector>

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
    // What the worker draws with, handed over with each job and back: the image it draws the frame into,
    // what it keeps between frames, and copies of the editor's text masks (a frame that lacked one is not
    // kept, and the next hand-over of these tools copies it).
    struct Tools
    {
        Tools() { masks.setDrawsText (false); }
        juce::Image frame;
        flight_frame::Scratch scratch;
        juce::Image screenScratch;
        engine_card::TextMasks masks;
    };
    struct Job
    {
        flight_frame::Still still;
        flight_frame::Moment moment;
        bool whole = false;
        std::unique_ptr<Tools> tools;
        // Drawn with every text mask it needed.
        bool kept = false;
    };
    // What an under-only frame was drawn from: the card's pictures have no part in it.
    static flight_frame::Still withoutCards (flight_frame::Still);

    void handleAsyncUpdate() override { handOver(); }
    // Worker thread: the job's frame, drawn with its own tools.
    static void draw (Job&);
    static void paintFace (juce::Graphics&, Job&, juce::Rectangle<int>, juce::Colour);
    void reuse (std::optional<Job>);

    // Message thread.
    std::optional<Job> planned, held;
    std::vector<std::unique_ptr<Tools>> spareTools;
    const engine_card::TextMasks* masksSource = nullptr;
    LatestJobWorker<Job> worker { &FlightFrameAhead::draw };
};
