/*
 * Keeps a list of picture jobs shared by the message thread and one worker. The add methods append
 * a job and start or wake the worker, whose loop takes the first job that can be made, draws it
 * with the lock released and signals made. The lookups find a job by its inputs and go through
 * pictureOf, which hands over, waits or strikes off. Job states change under worker.lock, so a job
 * is either claimed by the worker or struck off, not both.
 */
#include "ui/kit/PixelsAhead.h"

#include "ui/kit/PanelFrameHelpers.h"
#include "ui/kit/ScaledImageCache.h"

#include <algorithm>

PixelsAhead::~PixelsAhead()
{
    // The worker's loop uses jobs and made, so it has to end before they are destroyed.
    worker.stop();
}

void PixelsAhead::clear()
{
    // Once the worker has stopped, the list can be emptied without the lock. A later add starts it
    // again.
    worker.stop();
    jobs.clear();
}

void PixelsAhead::addTint (const juce::Image& source, float hue)
{
    if (source.isNull())
        return;
    auto job = std::make_shared<Job>();
    job->kind = Kind::tint;
    job->source = source;
    job->hue = hue;
    add (std::move (job));
}

void PixelsAhead::addScale (const juce::Image& source, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return;
    auto job = std::make_shared<Job>();
    job->kind = Kind::scale;
    job->source = source;
    job->width = width;
    job->height = height;
    add (std::move (job));
}

void PixelsAhead::addScaleOfTint (const juce::Image& source, float hue, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return;
    JobPtr tint;
    {
        // The lock is confined to this block because add takes the same non-recursive mutex
        // further down.
        const std::lock_guard<std::mutex> lock (worker.lock);
        for (auto& job : jobs)
            if (job->kind == Kind::tint && job->source.getPixelData() == source.getPixelData() && job->hue == hue)
                tint = job;
    }
    if (tint == nullptr)
        return;
    auto job = std::make_shared<Job>();
    job->kind = Kind::scale;
    // The tint may have no picture yet, so the rescale holds the tint's job and reads the picture
    // when its own turn comes.
    job->after = std::move (tint);
    job->width = width;
    job->height = height;
    add (std::move (job));
}

void PixelsAhead::addDrawing (const void* name, int width, int height, Detail detail, Drawer drawer)
{
    if (name == nullptr || width < 1 || height < 1 || drawer == nullptr)
        return;
    auto job = std::make_shared<Job>();
    job->kind = Kind::drawing;
    job->name = name;
    job->width = width;
    job->height = height;
    job->detail = detail;
    job->drawer = std::move (drawer);
    add (std::move (job));
}

bool PixelsAhead::sameInputs (const Job& a, const Job& b) const
{
    // Images match by shared pixel data, so an equal copy counts as different. Drawers cannot be
    // compared: name, size and detail must tell two drawings apart, or the second is dropped as
    // already listed.
    return a.kind == b.kind && a.source.getPixelData() == b.source.getPixelData() && a.after == b.after && a.name == b.name
           && a.width == b.width && a.height == b.height && a.hue == b.hue && a.detail == b.detail;
}

void PixelsAhead::add (JobPtr job)
{
    {
        const std::lock_guard<std::mutex> lock (worker.lock);
        for (const auto& listed : jobs)
            if (sameInputs (*listed, *job))
                return;
        // The oldest pictures that are done with go first; one a listed rescale still waits on is kept
        // by that rescale.
        for (auto it = jobs.begin(); jobs.size() >= maxPictures && it != jobs.end();)
            it = (*it)->state == State::making || (*it)->state == State::waiting ? std::next (it) : jobs.erase (it);
        // If all 24 listed jobs are waiting or being made, none is let go and the list grows to
        // 25.
        jobs.push_back (std::move (job));
    }
    if (worker.isRunning())
        worker.wake.notify_all();
    else
        worker.start ([this] { run(); });
}

// Leaves a waiting job struck off, so the worker will not make what the caller now makes itself. A
// struck-off or handed-over job gives nothing.
std::optional<juce::Image> PixelsAhead::pictureOf (Job& job, std::unique_lock<std::mutex>& lock)
{
    if (job.state == State::waiting)
        job.state = State::struckOff;
    // The wait gives up the lock, which the worker needs to store the picture and mark it made.
    made.wait (lock, [&job] { return job.state != State::making; });
    if (job.state != State::made)
        return std::nullopt;
    return job.picture;
}

std::optional<juce::Image> PixelsAhead::tinted (const juce::Image& source, float hue)
{
    std::unique_lock<std::mutex> lock (worker.lock);
    for (auto& job : jobs)
        if (job->kind == Kind::tint && job->source.getPixelData() == source.getPixelData() && job->hue == hue)
            return pictureOf (*job, lock);
    return std::nullopt;
}

std::optional<juce::Image> PixelsAhead::scaled (const juce::Image& source, int width, int height)
{
    // A rescale whose tint is not made yet has a null picture to compare with, which a null source
    // would match.
    if (source.isNull())
        return std::nullopt;
    std::unique_lock<std::mutex> lock (worker.lock);
    for (auto& job : jobs)
    {
        if (job->kind != Kind::scale || job->width != width || job->height != height)
            continue;
        // A rescale of a tint is of the very picture that tint handed over, once it has.
        const auto& of = job->after != nullptr ? job->after->picture : job->source;
        if (of.getPixelData() == source.getPixelData())
            return pictureOf (*job, lock);
    }
    return std::nullopt;
}

std::optional<juce::Image> PixelsAhead::takeDrawing (const void* name, int width, int height, Detail detail)
{
    std::unique_lock<std::mutex> lock (worker.lock);
    for (auto& listed : jobs)
    {
        auto& job = *listed;
        if (job.kind != Kind::drawing || job.name != name || job.width != width || job.height != height || job.detail != detail)
            continue;
        // It stays listed, as done with, so that listing it again does not make it again.
        auto picture = pictureOf (job, lock);
        if (picture)
            job.state = State::handedOver;
        // Dropping the job's reference leaves the pixels to the taker, whose further drawing then
        // does not reach a picture kept here.
        job.picture = {};
        return picture;
    }
    return std::nullopt;
}

void PixelsAhead::waitForAll()
{
    std::unique_lock<std::mutex> lock (worker.lock);
    // A waiting rescale counts only once its tint is made; one whose tint was struck off would
    // otherwise hold this up.
    made.wait (lock, [this]
               {
                   return std::none_of (jobs.begin(), jobs.end(), [] (const JobPtr& job)
                                        { return job->state == State::making
                                                 || (job->state == State::waiting && (job->after == nullptr || job->after->state == State::made)); });
               });
}

size_t PixelsAhead::drawingsWaiting()
{
    const std::lock_guard<std::mutex> lock (worker.lock);
    return (size_t) std::count_if (jobs.begin(), jobs.end(), [] (const JobPtr& job)
                                   { return job->kind == Kind::drawing && (job->state == State::waiting || job->state == State::making
                                                                          || job->state == State::made); });
}

juce::Image PixelsAhead::make (const Job& job)
{
    switch (job.kind)
    {
        case Kind::tint:
            return tintToHue (job.source, job.hue);
        case Kind::scale:
            // Read without the lock: run picks such a rescale only after its tint is made, and a
            // tint's picture is not changed after that.
            return rescaledImage (job.after != nullptr ? job.after->picture : job.source, job.width, job.height);
        case Kind::drawing:
        {
            juce::Image picture (juce::Image::ARGB, job.width, job.height, true);
            juce::Graphics g (picture);
            job.drawer (g);
            return picture;
        }
    }
    return {};
}

// Each pass scans from the front again, so jobs are made in listed order and a rescale becomes
// eligible on the pass after its tint is made. Quit is checked between pictures, so one under way
// is finished first.
void PixelsAhead::run()
{
    std::unique_lock<std::mutex> lock (worker.lock);
    for (;;)
    {
        if (worker.quit)
            return;

        // A shared pointer of its own, since the list may grow and move its elements while the
        // lock is released.
        JobPtr next;
        for (auto& job : jobs)
        {
            if (job->state != State::waiting)
                continue;
            // A rescale of a tint that was struck off, or made by no one here, has nothing to scale.
            if (job->after != nullptr && job->after->state == State::struckOff)
            {
                // Marked so that later scans skip it and add may let it go.
                job->state = State::struckOff;
                continue;
            }
            if (job->after != nullptr && job->after->state != State::made)
                continue;
            next = job;
            break;
        }
        if (next == nullptr)
        {
            // Jobs are added under this lock, so none can slip in between the scan and the wait. A
            // wake without work just scans again.
            worker.wake.wait (lock);
            continue;
        }

        // While it is being made no one else changes the job: the message thread only waits for it.
        next->state = State::making;
        // Released so that the message thread can list and look up other pictures during the slow
        // pixel work.
        lock.unlock();
        auto picture = make (*next);
        lock.lock();
        // Stored before the state changes and under the lock, so whoever sees made also finds the
        // picture.
        next->picture = std::move (picture);
        next->state = State::made;
        made.notify_all();
    }
}
