#pragma once

#include <juce_graphics/juce_graphics.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// A part of a page that moves every frame, drawn by a worker thread into an image that the paint then
// copies. The painter gets a snapshot of what it needs by value and must draw no text (glyphs are
// made on the message thread). A paint hands over the next picture and shows the last finished one,
// so the part is one frame late. Not threaded, the painter simply draws in the paint.
class OffThreadLayer
{
public:
    using Painter = std::function<void (juce::Graphics&)>;

    ~OffThreadLayer();

    void setThreaded (bool);
    bool isThreaded() const noexcept { return threaded; }
    // area is in the paint's coordinates; scale is the paint's pixel density.
    void paint (juce::Graphics&, juce::Rectangle<int> area, Painter);

private:
    void run();
    void stop();

    bool threaded = false;
    std::mutex lock;
    std::condition_variable wake;
    juce::Image front, back;
    juce::Rectangle<int> frontArea, pendingArea;
    float frontScale = 1.0f, pendingScale = 1.0f;
    Painter pending;
    bool busy = false, finished = false, quit = false;
    std::thread worker;
};
