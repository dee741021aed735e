#pragma once

#include "ui/pages/mood/TailPictures.h"
#include "ui/render/PicturesAhead.h"

#include <juce_events/juce_events.h>

// A tail control's picture moves at every frame, and the pad under the page repaints it at every frame:
// drawn ahead on a worker for the next frame's clock, the paint lays it rather than stroking every line
// on the host's thread. One drawn for another look, size or time is drawn here, as before.
class TailPictureAhead : private juce::AsyncUpdater
{
public:
    ~TailPictureAhead() override;

    // Lays the picture of look at clock time t (`visual` inside `area`, the control's bounds); threaded,
    // the one for the next frame is then handed to the worker.
    void draw (juce::Graphics&, juce::Rectangle<int> area, juce::Rectangle<float> visual, const TailLook&, double t,
               bool clockFrozen, bool threaded);
    void stop();
    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Tests: the pictures drawn on the message thread, and waiting for the worker's.
    int drawnHere = 0;
    void waitUntilIdle() { worker.waitUntilIdle(); }

private:
    struct Picture
    {
        TailLook look;
        double t = 0.0;
        juce::Rectangle<int> area;
        juce::Rectangle<float> visual;
        float scale = 1.0f;
        juce::Point<float> fraction;
        juce::Image image;
        bool drawn = false;

        bool shows (const Picture& wanted) const;
        void drawIt();
    };

    void handleAsyncUpdate() override;

    // shown: laid last; ready: the worker's last, kept until a paint needs it or its pixels go to a job.
    Picture shown, ready;
    LatestJobWorker<Picture> worker { [] (Picture& p) { p.drawIt(); } };
};
