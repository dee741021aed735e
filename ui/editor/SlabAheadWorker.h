#pragma once

#include "ui/editor/EngineCardPainting.h"
#include "ui/kit/WorkerThread.h"

// Draws the card slabs the resting main page will need a few ticks on (engine_card::planSlabAhead)
// on a thread of its own, so that drawing them ahead costs the message thread nothing: a frame hands
// a planned slab over, and a later frame takes the drawing once it is finished. The message thread
// never waits for it; a tick whose slab is not ready draws it itself, as it would without one. The
// worker draws only into its own image and face layer, from a copy of the plan.
class SlabAheadWorker
{
public:
    // Unthreaded (tools and tests), nothing is ever handed over.
    void setThreaded (bool);
    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Message thread: hands the slab for a card slot over where the worker is idle and holds no
    // finished drawing. It starts on it at start().
    bool submit (int slot, const engine_card::SlabJob&);
    // Message thread: lets the worker start on what was handed over (once the paint is over).
    void start();
    // Message thread: a finished drawing, once.
    bool collect (int& slot, engine_card::SlabJob&, juce::Image& image, juce::Rectangle<int>& area);
    // Message thread: an image the worker may draw its next slab into (one it finds still shared
    // then, it leaves alone).
    void recycle (juce::Image&&);

private:
    void run();

    bool busy = false, started = false, finished = false;
    int slot = -1;
    engine_card::SlabJob job;
    juce::Image image;
    juce::Rectangle<int> area;
    card_face::Layer face;
    // Last, so that it stops (and joins) before the rest goes.
    WorkerThread worker;
};
