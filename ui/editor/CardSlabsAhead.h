#pragma once

#include "ui/editor/EngineCardPainting.h"
#include "ui/render/PicturesAhead.h"

#include <vector>

// The slabs and labels of cards whose hover, dimming or size eases, drawn on a worker thread of their
// own for the coming tick while the message thread is idle: that tick's refresh takes each one whose
// inputs turn out to be the ones ordered, and draws the rest itself as before. The worker draws into
// images of its own from the orders handed to it, the labels from copies of the text masks (it lays
// out no text); nothing is waited for: a paint that finds it busy takes nothing from it.
class CardSlabsAhead
{
public:
    CardSlabsAhead();
    ~CardSlabsAhead();

    void setThreaded (bool);
    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Message thread. Hands over the orders for the coming tick unless the worker is busy (false).
    bool submit (const std::vector<engine_card::SlabOrder>&);
    // Message thread: the worker starts on what was handed over, if anything.
    void start();
    // Message thread: gives each body (by the order's slot) what was finished for it; nothing while the
    // worker is busy. Masks the labels lacked are copied from masks for the next round.
    void collect (std::array<CardBodyCache, 5>& bodies, const engine_card::TextMasks& masks);

private:
    struct Job
    {
        engine_card::SlabOrder order;
        juce::Image image;
        juce::Rectangle<int> area;
        ShadeOverlay shade;
        bool drawn = false, usable = false;
    };
    // All the worker draws with, passed back and forth whole: the jobs, the masks of each slot's face
    // as the worker last drew them, and its own text masks.
    struct Round
    {
        Round() { textMasks.setDrawsText (false); }
        std::vector<Job> jobs;
        std::array<card_face::Layer, 5> faces;
        engine_card::TextMasks textMasks;
    };
    static void drawOrders (Round&);
    // Message thread: the round back from the worker, once it is done with it.
    void takeBack();

    // The message thread's while the worker is not on it.
    Round round;
    // Handed over and not yet started: the round stays here until then.
    bool handed = false;
    // The round is with the worker.
    bool out = false;
    LatestJobWorker<Round> worker { &CardSlabsAhead::drawOrders };
};
