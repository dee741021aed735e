/*
 * Draws a picture on a worker thread and shows it in a later paint. paint and run trade places
 * through the flags under the lock: busy hands the pending painter, area and scale to the worker,
 * and finished hands back the image. Between those points each side works unlocked, the painting
 * side on front and the worker on back.
 */
#include "ui/pages/diffusion/OffThreadLayer.h"

OffThreadLayer::~OffThreadLayer()
{
    // The thread must be joined before its members go, since destroying a joinable std::thread
    // ends the program.
    stop();
}

void OffThreadLayer::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == threaded)
        return;
    stop();
    threaded = shouldUseThread;
    if (threaded)
    {
        quit = false;
        worker = std::thread ([this] { run(); });
    }
}

void OffThreadLayer::stop()
{
    {
        // Set under the lock so the worker cannot miss the wake between testing quit and going to
        // sleep.
        const std::lock_guard<std::mutex> guard (lock);
        quit = true;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
    threaded = false;
    busy = finished = false;
    front = back = {};
}

void OffThreadLayer::paint (juce::Graphics& g, juce::Rectangle<int> area, Painter painter)
{
    if (! threaded)
    {
        painter (g);
        return;
    }

    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    std::unique_lock<std::mutex> guard (lock);
    if (! busy)
    {
        if (finished)
        {
            // The worker is idle here, so the old front can become its next canvas without being
            // drawn on while shown.
            std::swap (front, back);
            frontArea = pendingArea;
            frontScale = pendingScale;
            finished = false;
        }
        const bool nothingYet = ! front.isValid() || frontArea != area || frontScale != scale;
        if (nothingYet)
        {
            // The first frame, or one at a new size: drawn in place rather than left empty.
            guard.unlock();
            painter (g);
            guard.lock();
        }
        pending = std::move (painter);
        pendingArea = area;
        pendingScale = scale;
        busy = true;
        guard.unlock();
        wake.notify_one();
        if (nothingYet)
            return;
    }
    else
    {
        guard.unlock();
    }
    if (front.isValid())
        g.drawImageTransformed (front, juce::AffineTransform::scale (1.0f / frontScale).translated ((float) frontArea.getX(), (float) frontArea.getY()));
}

void OffThreadLayer::run()
{
    std::unique_lock<std::mutex> guard (lock);
    for (;;)
    {
        wake.wait (guard, [this] { return quit || (busy && ! finished); });
        if (quit)
            return;
        const auto area = pendingArea;
        const auto scale = pendingScale;
        auto painter = std::move (pending);
        // A second handle to the same pixels, so an image of the right size is reused.
        auto image = back;
        guard.unlock();

        const auto w = juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale));
        const auto h = juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale));
        if (image.getWidth() != w || image.getHeight() != h)
            image = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        else
            image.clear (image.getBounds());
        {
            juce::Graphics g (image);
            // Moves the area's corner to the origin, then scales: with the corner at (10, 20) and
            // scale 2, point (15, 20) lands on pixel (10, 0).
            g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
            if (painter)
                painter (g);
        }

        guard.lock();
        back = image;
        finished = true;
        busy = false;
    }
}
