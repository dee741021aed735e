#include "ui/render/PixelsAhead.h"

#include "ui/render/DecodedImages.h"
#include "ui/render/ScaledImageCache.h"

#include <algorithm>

struct PixelsAhead::Job
{
    enum class Kind { tint, scale, drawing };
    enum class State { waiting, making, made, struckOff, handedOver };

    Kind kind = Kind::drawing;
    juce::Image source;
    const void* name = nullptr;
    int width = 0, height = 0;
    float hue = 0.0f;
    Detail detail {};
    Drawer drawer;
    // The tint whose picture a rescale of a tint scales; the rescales a drawing is made from.
    JobPtr after;
    std::vector<JobPtr> inputs;
    DrawerFrom drawerFrom;

    State state = State::waiting;
    juce::Image picture;
};

PixelsAhead::~PixelsAhead()
{
    worker.stop();
}

void PixelsAhead::clear()
{
    worker.stop();
    jobs.clear();
}

namespace
{
std::shared_ptr<PixelsAhead::Job> newAheadJob (PixelsAhead::Job::Kind kind, const juce::Image& source, int width, int height)
{
    auto job = std::make_shared<PixelsAhead::Job>();
    job->kind = kind;
    job->source = source;
    job->width = width;
    job->height = height;
    return job;
}
} // namespace

PixelsAhead::Listed PixelsAhead::addTint (const juce::Image& source, float hue)
{
    if (source.isNull())
        return {};
    auto job = newAheadJob (Job::Kind::tint, source, 0, 0);
    job->hue = hue;
    return add (std::move (job));
}

PixelsAhead::Listed PixelsAhead::addScale (const juce::Image& source, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    return add (newAheadJob (Job::Kind::scale, source, width, height));
}

PixelsAhead::Listed PixelsAhead::addScaleOfTint (const juce::Image& source, float hue, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    JobPtr tint;
    {
        const std::lock_guard<std::mutex> lock (worker.lock);
        for (auto& job : jobs)
            if (job->kind == Job::Kind::tint && job->source.getPixelData() == source.getPixelData() && job->hue == hue)
                tint = job;
    }
    if (tint == nullptr)
        return {};
    auto job = newAheadJob (Job::Kind::scale, {}, width, height);
    job->after = std::move (tint);
    return add (std::move (job));
}

PixelsAhead::Listed PixelsAhead::addDrawing (const void* name, int width, int height, Detail detail, Drawer drawer)
{
    if (name == nullptr || width < 1 || height < 1 || drawer == nullptr)
        return {};
    auto job = newAheadJob (Job::Kind::drawing, {}, width, height);
    job->name = name;
    job->detail = std::move (detail);
    job->drawer = std::move (drawer);
    return add (std::move (job));
}

PixelsAhead::Listed PixelsAhead::addDrawingFrom (const void* name, int width, int height, Detail detail, std::vector<Listed> rescales,
                                                 DrawerFrom drawer)
{
    if (name == nullptr || width < 1 || height < 1 || drawer == nullptr)
        return {};
    for (const auto& rescale : rescales)
        if (rescale == nullptr || rescale->kind != Job::Kind::scale)
            return {};
    auto job = newAheadJob (Job::Kind::drawing, {}, width, height);
    job->name = name;
    job->detail = std::move (detail);
    job->inputs = std::move (rescales);
    job->drawerFrom = std::move (drawer);
    return add (std::move (job));
}

PixelsAhead::Readiness PixelsAhead::readiness (const Job& job)
{
    auto needs = job.inputs;
    if (job.after != nullptr)
        needs.push_back (job.after);
    if (std::any_of (needs.begin(), needs.end(), [] (const JobPtr& n) { return n->state == Job::State::struckOff; }))
        return Readiness::never;
    return std::all_of (needs.begin(), needs.end(), [] (const JobPtr& n) { return n->state == Job::State::made; }) ? Readiness::now
                                                                                                                      : Readiness::later;
}

const juce::Image& PixelsAhead::sourceOf (const Job& job)
{
    return job.after != nullptr ? job.after->picture : job.source;
}

bool PixelsAhead::sameInputs (const Job& a, const Job& b) const
{
    return a.kind == b.kind && a.source.getPixelData() == b.source.getPixelData() && a.after == b.after && a.name == b.name
           && a.width == b.width && a.height == b.height && a.hue == b.hue && a.detail == b.detail && a.inputs == b.inputs;
}

PixelsAhead::Listed PixelsAhead::add (JobPtr job)
{
    {
        const std::lock_guard<std::mutex> lock (worker.lock);
        for (const auto& listed : jobs)
            if (sameInputs (*listed, *job))
                return listed;
        // The oldest pictures that are done with go first; one a listed rescale still waits on is kept
        // by that rescale.
        for (auto it = jobs.begin(); jobs.size() >= maxPictures && it != jobs.end();)
            it = (*it)->state == Job::State::making || (*it)->state == Job::State::waiting ? std::next (it) : jobs.erase (it);
        jobs.push_back (job);
    }
    if (worker.isRunning())
        worker.wake.notify_all();
    else
        worker.start ([this] { run(); });
    return job;
}

std::optional<juce::Image> PixelsAhead::pictureOf (Job& job, std::unique_lock<std::mutex>& lock)
{
    if (job.state == Job::State::waiting)
        job.state = Job::State::struckOff;
    made.wait (lock, [&job] { return job.state != Job::State::making; });
    if (job.state != Job::State::made)
        return std::nullopt;
    return job.picture;
}

std::optional<juce::Image> PixelsAhead::tinted (const juce::Image& source, float hue)
{
    std::unique_lock<std::mutex> lock (worker.lock);
    for (auto& job : jobs)
        if (job->kind == Job::Kind::tint && job->source.getPixelData() == source.getPixelData() && job->hue == hue)
            return pictureOf (*job, lock);
    return std::nullopt;
}

std::optional<juce::Image> PixelsAhead::scaled (const juce::Image& source, int width, int height)
{
    if (source.isNull())
        return std::nullopt;
    std::unique_lock<std::mutex> lock (worker.lock);
    for (auto& job : jobs)
    {
        if (job->kind != Job::Kind::scale || job->width != width || job->height != height)
            continue;
        // A rescale of a tint is of the very picture that tint handed over, once it has.
        if (sourceOf (*job).getPixelData() == source.getPixelData())
            return pictureOf (*job, lock);
    }
    return std::nullopt;
}

std::optional<juce::Image> PixelsAhead::takeDrawing (const void* name, int width, int height, const Detail& detail,
                                                     const std::vector<juce::Image>& sources)
{
    std::unique_lock<std::mutex> lock (worker.lock);
    for (auto& listed : jobs)
    {
        auto& job = *listed;
        if (job.kind != Job::Kind::drawing || job.name != name || job.width != width || job.height != height || job.detail != detail)
            continue;
        // Made from other pictures than the caller's: it never will be of use.
        bool sameSources = sources.size() == job.inputs.size();
        for (size_t i = 0; sameSources && i < sources.size(); ++i)
            sameSources = sourceOf (*job.inputs[i]).getPixelData() == sources[i].getPixelData();
        if (! sameSources)
        {
            if (job.state == Job::State::waiting)
                job.state = Job::State::struckOff;
            return std::nullopt;
        }
        // It stays listed, as done with, so that listing it again does not make it again.
        auto picture = pictureOf (job, lock);
        if (picture)
            job.state = Job::State::handedOver;
        job.picture = {};
        return picture;
    }
    return std::nullopt;
}

void PixelsAhead::waitForAll()
{
    std::unique_lock<std::mutex> lock (worker.lock);
    made.wait (lock, [this]
               {
                   return std::none_of (jobs.begin(), jobs.end(), [] (const JobPtr& job)
                                        {
                                            return job->state == Job::State::making
                                                   || (job->state == Job::State::waiting && readiness (*job) == Readiness::now);
                                        });
               });
}

size_t PixelsAhead::drawingsWaiting()
{
    const std::lock_guard<std::mutex> lock (worker.lock);
    return (size_t) std::count_if (jobs.begin(), jobs.end(), [] (const JobPtr& job)
                                   { return job->kind == Job::Kind::drawing && (job->state == Job::State::waiting || job->state == Job::State::making
                                                                          || job->state == Job::State::made); });
}

juce::Image PixelsAhead::make (const Job& job)
{
    switch (job.kind)
    {
        case Job::Kind::tint:
            return tintToHue (job.source, job.hue);
        case Job::Kind::scale:
            return rescaledImage (job.after != nullptr ? job.after->picture : job.source, job.width, job.height);
        case Job::Kind::drawing:
        {
            juce::Image picture (juce::Image::ARGB, job.width, job.height, true);
            juce::Graphics g (picture);
            if (job.drawerFrom != nullptr)
            {
                std::vector<juce::Image> pictures;
                for (const auto& input : job.inputs)
                    pictures.push_back (input->picture);
                job.drawerFrom (g, pictures);
            }
            else
            {
                job.drawer (g);
            }
            return picture;
        }
    }
    return {};
}

void PixelsAhead::run()
{
    std::unique_lock<std::mutex> lock (worker.lock);
    for (;;)
    {
        if (worker.quit)
            return;

        JobPtr next;
        for (auto& job : jobs)
        {
            if (job->state != Job::State::waiting)
                continue;
            // What is made from a picture that was struck off has nothing to be made from.
            const auto ready = readiness (*job);
            if (ready == Readiness::never)
                job->state = Job::State::struckOff;
            if (ready != Readiness::now)
                continue;
            next = job;
            break;
        }
        if (next == nullptr)
        {
            worker.wake.wait (lock);
            continue;
        }

        // While it is being made no one else changes the job: the message thread only waits for it.
        next->state = Job::State::making;
        lock.unlock();
        auto picture = make (*next);
        lock.lock();
        next->picture = std::move (picture);
        next->state = Job::State::made;
        made.notify_all();
    }
}
