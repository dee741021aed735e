/*
 * Turns handed-over jobs into finished pictures on a worker that runs only while threading is on.
 * Jobs are re-keyed and passed to it, and it calls drawPicture for each, which takes an image from
 * the worker's pool, draws into it, then works out the visible pieces and byte table. A later
 * lookup by key moves the result out to the caller.
 */
#include "ui/render/AheadPictures.h"

#include "ui/render/ImageCoverage.h"

#include <algorithm>

AheadPictures::AheadPictures() : worker (&AheadPictures::drawPicture) {}

void AheadPictures::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == isThreaded())
        return;
    if (shouldUseThread)
        worker.start();
    else
        worker.stop();
}

void AheadPictures::handOver (std::vector<Job> jobs)
{
    if (! isThreaded())
        return;
    std::vector<decltype (worker)::Keyed> keyed;
    keyed.reserve (jobs.size());
    for (auto& job : jobs)
        keyed.push_back ({ std::move (job.key), { job.area, std::move (job.draw) } });
    worker.handOver (std::move (keyed));
}

bool AheadPictures::find (const std::string& key, Picture& out) const
{
    auto found = worker.find (key);
    if (! found)
        return false;
    out = std::move (*found);
    return true;
}

namespace
{
template <typename Pool>
juce::Image aheadImageFor (Pool& pool, juce::Rectangle<int> area, juce::uint64 now)
{
    const int w = juce::jmax (1, area.getWidth()), h = juce::jmax (1, area.getHeight());
    // An image only the pool holds is in no finished picture and in no paint's hands.
    auto free = [] (const auto& p) { return p.image.getReferenceCount() == 1; };
    for (auto& p : pool)
        if (free (p) && p.image.getWidth() == w && p.image.getHeight() == h)
        {
            p.image.clear (p.image.getBounds());
            p.used = now;
            return p.image;
        }
    // Reached only when no pooled image fits. One last used at hand-over 3 survives 7, since 3 + 4
    // < 7 is false, and goes at 8.
    pool.erase (std::remove_if (pool.begin(), pool.end(), [&] (const auto& p) { return free (p) && p.used + 4 < now; }), pool.end());
    pool.push_back ({ juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType()), now });
    // The returned copy shares the pooled pixels and raises their reference count, so the image
    // can't be taken again while a picture still holds it.
    return pool.back().image;
}
} // namespace

AheadPictures::Picture AheadPictures::drawPicture (Drawing& job, Pool& pool, std::uint64_t handOver)
{
    auto image = aheadImageFor (pool, job.area, handOver);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation ((float) -job.area.getX(), (float) -job.area.getY()));
        job.draw (g);
    }
    auto pieces = visiblePieces (image);
    auto bytes = std::make_shared<ShadeOverlay>();
    bytes->keepAhead (image, image.getBounds());
    return { image, job.area.getPosition(), std::move (pieces), std::move (bytes) };
}
