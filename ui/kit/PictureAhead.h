#pragma once

#include "ui/kit/EditorClock.h"
#include "ui/render/PicturesAhead.h"
#include "ui/render/WindowLayers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <optional>

// A widget's picture that moves at every frame while what lies under it repaints it at every frame:
// drawn ahead on a worker for the next frame's clock, the paint lays it rather than drawing every shape
// on the host's thread. One wanted for another look, size or time is drawn in place, as before.
// Look says all the picture shows (compared with ==); paint draws it from that and the clock alone, on
// either thread.
template <typename Look>
class PictureAhead : private juce::AsyncUpdater
{
public:
    using Paint = void (*) (juce::Graphics&, const Look&, double t);

    explicit PictureAhead (Paint p) : paint (p), worker ([p] (Picture& picture) { picture.drawIt (p); }) {}
    ~PictureAhead() override
    {
        cancelPendingUpdate();
        worker.stop();
    }

    // Lays the picture of look at the owner's clock over area (in the owner's coordinates, which paint
    // draws in); in a window, the one for the next frame is then handed to the worker. A component
    // painted into an image alone needs no picture ahead.
    void draw (juce::Graphics& g, juce::Rectangle<int> area, const Look& look, const juce::Component& owner)
    {
        if (area.isEmpty())
            return;
        const auto t = editorAnimationTime (&owner);
        const bool threaded = useThread && (owner.getPeer() != nullptr || offWindow);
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

        device_pictures::lay (g, shown.image, area, shown.scale, shown.fraction);

        if (! worker.isRunning())
            return;
        Picture next;
        next.look = shown.look;
        next.t = isEditorClockFrozen (&owner) ? t : t + framePeriod;
        next.area = shown.area;
        next.scale = shown.scale;
        next.fraction = shown.fraction;
        handOver (std::move (next));
        // Woken mid-paint the worker would take turns with the paint on one core: released once it is over.
        triggerAsyncUpdate();
    }

    // Before a paint (the owner's own timer): a look the pictures ahead do not show, a value or tint that
    // moved, is handed to the worker at once for the clock now, so that the paint finds it drawn rather
    // than drawing it in place. Area as draw takes it; scale and grid are the last paint's.
    // The frame's timer may hold the look it hands over for the frame's paint (lookToShow): a value dragged
    // on between the two would otherwise have the picture drawn in place. A look handed over while one is
    // held (a tint taken after the timer) is held in its stead.
    void prepare (const Look& look, juce::Rectangle<int> area, const juce::Component& owner, bool hold = false)
    {
        if (! worker.isRunning() || ! shown.drawn)
            return;
        if (hold || held)
        {
            held = look;
            heldAt = editorAnimationTime (&owner);
        }
        if (auto done = worker.take(); done && done->drawn)
            ready = std::move (*done);
        Picture wanted;
        wanted.look = look;
        wanted.t = editorAnimationTime (&owner);
        wanted.area = area;
        wanted.scale = shown.scale;
        wanted.fraction = shown.fraction;
        if (shown.shows (wanted) || ready.shows (wanted) || handedOver.fits (wanted))
            return;
        handOver (std::move (wanted));
        worker.release();
    }

    // The look a paint shows: the one held for its frame, if the paint falls within half a frame of it,
    // else now's. The hold ends with the paint.
    Look lookToShow (const Look& now, const juce::Component& owner)
    {
        const bool inFrame = held && std::abs (editorAnimationTime (&owner) - heldAt) <= clockTolerance;
        const auto look = inFrame ? *held : now;
        held.reset();
        return look;
    }

    void stop()
    {
        cancelPendingUpdate();
        worker.stop();
        ready = {};
        handedOver = {};
        held.reset();
    }

    bool isThreaded() const noexcept { return worker.isRunning(); }

    // Tests: drawn ahead off the window too, or never; the pictures drawn on the message thread, and
    // waiting for the worker's.
    bool offWindow = false, useThread = true;
    int drawnHere = 0;
    void waitUntilIdle() { worker.waitUntilIdle(); }

private:
    // The editor's frame, and how far from now a picture's clock may be and still be laid: half a frame
    // ahead or behind is not seen on a picture that moves a frame's step at a time. So far too may a held
    // look stand for a paint's.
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

        bool fits (const Picture& w) const
        {
            return look == w.look && area == w.area && scale == w.scale && fraction == w.fraction && std::abs (t - w.t) <= clockTolerance;
        }
        bool shows (const Picture& w) const { return drawn && image.isValid() && fits (w); }

        void drawIt (Paint p)
        {
            device_pictures::drawInto (image, area, scale, fraction, [this, p] (juce::Graphics& g) { p (g, look, t); });
            drawn = true;
        }
    };

    void handleAsyncUpdate() override { worker.release(); }

    // The job draws into pixels nothing here holds: the ready picture's, which no paint needs now.
    void handOver (Picture job)
    {
        handedOver = job;
        handedOver.image = {};
        job.image = std::move (ready.image);
        ready.drawn = false;
        if (auto replaced = worker.queue (std::move (job)))
            ready.image = std::move (replaced->image);
    }

    Paint paint;
    // shown: laid last; ready: the worker's last, kept until a paint needs it or its pixels go to a job.
    Picture shown, ready;
    // What the worker was handed last (no pixels): a paint on its way need not hand it again.
    Picture handedOver;
    std::optional<Look> held;
    double heldAt = 0.0;
    LatestJobWorker<Picture> worker;
};
