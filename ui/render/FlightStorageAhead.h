#pragma once

#include "ui/render/FlightCompositing.h"
#include "ui/render/LatestJobWorker.h"

#include <memory>
#include <optional>

// What a card flight's first frame would otherwise make in fresh memory (the vignette unpacked, room for
// the page backdrop's and the grid's bytes, the sky's and the grid's layers), made on a worker of its own
// once the editor has painted: fresh memory costs a frame more than filling it.
class FlightStorageAhead
{
public:
    struct Order
    {
        // Premultiplied ARGB, never drawn into once made.
        juce::Image vignette;
        // The window in pixels (a page backdrop's size), and the sky layer's format.
        juce::Rectangle<int> window;
        juce::Image::PixelFormat skyFormat = juce::Image::RGB;
        // Where the grid layer lies, in pixels.
        juce::Rectangle<int> gridArea;
    };
    struct Made
    {
        std::shared_ptr<const flight_compositing::Unpacked> vignette;
        // Unpacked images' storage, of the window's and the grid's size.
        std::unique_ptr<flight_compositing::Unpacked> backdropRoom, gridRoom;
        // Cleared: the sky's of the window's size and format, the grid's ARGB of its area's size.
        juce::Image sky, grid;
        juce::Rectangle<int> gridArea;
    };

    FlightStorageAhead() = default;
    ~FlightStorageAhead();

    // Message thread: the worker starts on the order at once.
    void start (Order);
    // Message thread: what was made, once it is all made, and once; nothing meanwhile (it never waits).
    std::optional<Made> take();
    // Until the order is made (tests).
    void waitUntilIdle();

private:
    struct Job
    {
        Order order;
        Made made;
    };
    // Worker thread: from the job's own copies only.
    static void make (Job&);

    LatestJobWorker<Job> worker { &FlightStorageAhead::make };
};
