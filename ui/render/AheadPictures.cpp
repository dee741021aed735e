#include "ui/render/AheadPictures.h"

#include "ui/render/ImageCoverage.h"

#include <algorithm>

AheadPictures::~AheadPictures()
{
    stop();
}

void AheadPictures::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == threaded)
        return;
    stop();
    if (shouldUseThread)
    {
        threaded = true;
        worker.start ([this] { run(); });
    }
}

void AheadPictures::stop()
{
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        pending.clear();
        finished.clear();
        started = false;
    }
    worker.stop();
    threaded = false;
    drawing = false;
    idle.notify_all();
}

void AheadPictures::handOver (std::vector<Job> jobs)
{
    if (! threaded)
        return;
    std::vector<Finished> old;
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        pending = std::move (jobs);
        old.swap (finished);
        started = false;
        ++generation;
    }
    // The old pictures go here, outside the lock; the worker takes their images again.
}

void AheadPictures::start()
{
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        if (! threaded || pending.empty() || started)
            return;
        started = true;
    }
    worker.wake.notify_one();
}

bool AheadPictures::find (const std::string& key, Picture& out) const
{
    const std::lock_guard<std::mutex> guard (worker.lock);
    for (const auto& f : finished)
        if (f.key == key)
        {
            out = f.picture;
            return true;
        }
    return false;
}

void AheadPictures::waitUntilIdle()
{
    std::unique_lock<std::mutex> guard (worker.lock);
    idle.wait (guard, [this] { return worker.quit || ! threaded || (! drawing && (pending.empty() || ! started)); });
}

int AheadPictures::drawnCount() const
{
    const std::lock_guard<std::mutex> guard (worker.lock);
    return drawn;
}

juce::Image AheadPictures::imageFor (juce::Rectangle<int> area, juce::uint64 now)
{
    const int w = juce::jmax (1, area.getWidth()), h = juce::jmax (1, area.getHeight());
    // An image only the pool holds is in no finished picture and in no paint's hands.
    auto free = [] (const Pooled& p) { return p.image.getReferenceCount() == 1; };
    for (auto& p : pool)
        if (free (p) && p.image.getWidth() == w && p.image.getHeight() == h)
        {
            p.image.clear (p.image.getBounds());
            p.used = now;
            return p.image;
        }
    pool.erase (std::remove_if (pool.begin(), pool.end(), [&] (const Pooled& p) { return free (p) && p.used + 4 < now; }), pool.end());
    pool.push_back ({ juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType()), now });
    return pool.back().image;
}

void AheadPictures::run()
{
    std::unique_lock<std::mutex> guard (worker.lock);
    for (;;)
    {
        worker.wake.wait (guard, [this] { return worker.quit || (started && ! pending.empty()); });
        if (worker.quit)
            return;
        auto job = std::move (pending.front());
        pending.erase (pending.begin());
        const auto drawnFor = generation;
        drawing = true;
        guard.unlock();

        auto image = imageFor (job.area, drawnFor);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::translation ((float) -job.area.getX(), (float) -job.area.getY()));
            job.draw (g);
        }
        job.draw = nullptr;
        auto pieces = visiblePieces (image);
        auto bytes = std::make_shared<ShadeOverlay>();
        bytes->keepAhead (image, image.getBounds());

        guard.lock();
        drawing = false;
        if (drawnFor == generation && ! worker.quit)
        {
            finished.push_back ({ std::move (job.key), { image, job.area.getPosition(), std::move (pieces), std::move (bytes) } });
            ++drawn;
        }
        idle.notify_all();
    }
}
