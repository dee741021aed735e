#pragma once

#include "ui/render/PicturesAhead.h"

#include <juce_events/juce_events.h>

#include <cmath>

// A mood picture that moves at every frame while the pad under the page repaints it at every frame:
// drawn ahead on a worker for the next frame's clock, the paint lays it rather than drawing every shape
// on the host's thread. One wanted for another look, size or time is drawn in place, as before.
// Look says all the picture shows (compared with ==); paint draws it from that and the clock alone, on
// either thread.
template <typename Look>
class MoodPictureAhead : private juce::AsyncUpdater
{
public:
    using Paint = void (*) (juce::Graphics&, const Look&, double t);

    explicit MoodPictureAhead (Paint p) : paint (p), worker ([p] (Picture& picture) { picture.drawIt (p); }) {}
    ~MoodPictureAhead() override
    {
        cancelPendingUpdate();
        worker.stop();
    }

    // Lays the picture of look at clock time t over area (in the component's coordinates, which paint
    // draws in); threaded, the one for the next frame is then handed to the worker.
    void draw (juce::Graphics& g, juce::Rectangle<int> area, const Look& look, double t, bool clockFrozen, bool threaded)
    {
        if (area.isEmpty())
            return;
        if (threaded != worker.isRunning())
        {
            if (threaded)
                worker.start();
            else
                stop();
        }

        Picture wanted;
        wanted.look = look;
        wanted.t = t;
        wanted.area = area;
        wanted.scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
        wanted.fraction = TintedLayerCache::fractionOf (g);

        if (auto done = worker.take(); done && done->drawn)
            ready = std::move (*done);
        const bool shownFits = shown.shows (wanted), readyFits = ready.shows (wanted);
        if (readyFits && (! shownFits || std::abs (ready.t - t) < std::abs (shown.t - t)))
            std::swap (shown, ready);
        else if (! shownFits)
        {
            wanted.image = std::move (shown.image);
            shown = std::move (wanted);
            shown.drawIt (paint);
            ++drawnHere;
        }

        // Laid whole, whatever colour the widget's drawing left set.
        g.setOpacity (1.0f);
        if (shown.scale != 1.0f || ! ShadeOverlay::blendImage (g, shown.image, shown.image.getBounds(), area.getPosition()))
            TintedLayerCache::lay (g, shown.image, area, shown.scale, shown.fraction);

        if (! worker.isRunning())
            return;
        // The job draws into pixels nothing here holds: the ready picture's, which no paint needs now.
        Picture next;
        next.look = shown.look;
        next.t = clockFrozen ? t : t + framePeriod;
        next.area = shown.area;
        next.scale = shown.scale;
        next.fraction = shown.fraction;
        next.image = std::move (ready.image);
        ready.drawn = false;
        if (auto replaced = worker.queue (std::move (next)))
            ready.image = std::move (replaced->image);
        // Woken mid-paint the worker would take turns with the paint on one core: released once it is over.
        triggerAsyncUpdate();
    }

    void stop()
    {
        cancelPendingUpdate();
        worker.stop();
        ready = {};
    }

    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Tests: the pictures drawn on the message thread, and waiting for the worker's.
    int drawnHere = 0;
    void waitUntilIdle() { worker.waitUntilIdle(); }

private:
    // The editor's frame, and how far from now a picture's clock may be and still be laid: half a frame
    // ahead or behind is not seen on a picture that moves a frame's step at a time.
    static constexpr double framePeriod = 1.0 / 30.0;
    static constexpr double clockTolerance = 0.5 * framePeriod;

    struct Picture
    {
        Look look {};
        double t = 0.0;
        juce::Rectangle<int> area;
        float scale = 1.0f;
        juce::Point<float> fraction;
        juce::Image image;
        bool drawn = false;

        bool shows (const Picture& w) const
        {
            return drawn && image.isValid() && look == w.look && area == w.area && scale == w.scale && fraction == w.fraction
                   && std::abs (t - w.t) <= clockTolerance;
        }

        void drawIt (Paint p)
        {
            const auto size = TintedLayerCache::deviceArea (area, scale, fraction);
            if (image.getBounds() != size)
                image = juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true, juce::SoftwareImageType());
            else
                image.clear (image.getBounds());
            p (*TintedLayerCache::paintOn (image, area, scale, {}, fraction), look, t);
            drawn = true;
        }
    };

    void handleAsyncUpdate() override { worker.release(); }

    Paint paint;
    // shown: laid last; ready: the worker's last, kept until a paint needs it or its pixels go to a job.
    Picture shown, ready;
    LatestJobWorker<Picture> worker;
};
