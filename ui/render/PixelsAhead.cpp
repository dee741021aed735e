/*
 * Turns requests for tints, rescales and drawings into jobs for a worker, and later matches what a
 * caller needs against them. The add methods check their inputs, build a Job and list it with the
 * entries it must wait for; make then runs it, given those entries' pictures. Tinted, scaled and
 * takeDrawing claim a result by the same inputs. Pictures are told apart by their pixel blocks, so
 * a caller must come with the very image it listed, not an equal copy.
 */
#include "ui/render/PixelsAhead.h"

#include "ui/render/DecodedImages.h"
#include "ui/render/ScaledImageCache.h"

#include <algorithm>

struct PixelsAhead::Job
{
    enum class Kind { tint, scale, drawing };

    Kind kind = Kind::drawing;
    juce::Image source;
    // Compared as an address, so listing and claiming must pass the same pointer; equal text held
    // elsewhere does not match.
    const void* name = nullptr;
    int width = 0, height = 0;
    float hue = 0.0f;
    Detail detail {};
    // A drawing has just one of these two set, and make picks by which it is; tints and rescales
    // have neither.
    Drawer drawer;
    DrawerFrom drawerFrom;

    bool operator== (const Job& o) const
    {
        // The drawers are left out, as two std::function objects cannot be compared. Name, size
        // and detail must therefore differ wherever the drawn pixels would.
        return kind == o.kind && source.getPixelData() == o.source.getPixelData() && name == o.name && width == o.width
               && height == o.height && hue == o.hue && detail == o.detail;
    }
};

PixelsAhead::~PixelsAhead()
{
    worker.stop();
}

void PixelsAhead::clear()
{
    worker.stop();
}

namespace
{
std::shared_ptr<PixelsAhead::Job> newAheadJob (PixelsAhead::Job::Kind kind, const juce::Image& source, int width, int height)
{
    auto job = std::make_shared<PixelsAhead::Job>();
    job->kind = kind;
    // Shares the pixels instead of copying them. Holding the image keeps its block alive, so no
    // other picture can turn up at that address while the job exists.
    job->source = source;
    job->width = width;
    job->height = height;
    return job;
}

bool isTintOf (const PixelsAhead::Job& job, const juce::Image& source, float hue)
{
    return job.kind == PixelsAhead::Job::Kind::tint && job.source.getPixelData() == source.getPixelData() && job.hue == hue;
}
} // namespace

PixelsAhead::Listed PixelsAhead::addTint (const juce::Image& source, float hue)
{
    if (source.isNull())
        return {};
    // A tint's size stays 0 by 0, leaving source and hue to tell tints apart.
    auto job = newAheadJob (Job::Kind::tint, source, 0, 0);
    job->hue = hue;
    return add (std::move (job), {});
}

PixelsAhead::Listed PixelsAhead::addScale (const juce::Image& source, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    return add (newAheadJob (Job::Kind::scale, source, width, height), {});
}

PixelsAhead::Listed PixelsAhead::addScaleOfTint (const juce::Image& source, float hue, int width, int height)
{
    if (source.isNull() || width < 1 || height < 1)
        return {};
    // Found by the same test that tinted uses, so the tint has to be listed first with the
    // identical hue; otherwise nothing is listed.
    auto tint = worker.find ([&] (const Worker::Entry& e) { return isTintOf (*e.job, source, hue); });
    if (tint == nullptr)
        return {};
    // The job has no source of its own: the tint's picture reaches make as the first needed one.
    return add (newAheadJob (Job::Kind::scale, {}, width, height), { std::move (tint) });
}

PixelsAhead::Listed PixelsAhead::addDrawing (const void* name, int width, int height, Detail detail, Drawer drawer)
{
    if (name == nullptr || width < 1 || height < 1 || drawer == nullptr)
        return {};
    auto job = newAheadJob (Job::Kind::drawing, {}, width, height);
    job->name = name;
    job->detail = std::move (detail);
    job->drawer = std::move (drawer);
    return add (std::move (job), {});
}

PixelsAhead::Listed PixelsAhead::addDrawingFrom (const void* name, int width, int height, Detail detail, std::vector<Listed> rescales,
                                                 DrawerFrom drawer)
{
    if (name == nullptr || width < 1 || height < 1 || drawer == nullptr)
        return {};
    // An add that was refused gives an empty listing, which refuses the drawing too. Only rescales
    // will do, because takeDrawing later checks what each of them was scaled from.
    for (const auto& rescale : rescales)
        if (rescale == nullptr || rescale->job->kind != Job::Kind::scale)
            return {};
    auto job = newAheadJob (Job::Kind::drawing, {}, width, height);
    job->name = name;
    job->detail = std::move (detail);
    job->drawerFrom = std::move (drawer);
    return add (std::move (job), std::move (rescales));
}

PixelsAhead::Listed PixelsAhead::add (std::shared_ptr<Job> job, std::vector<Listed> needs)
{
    return worker.list (std::move (job), std::move (needs), [] (const auto& a, const auto& b) { return *a == *b; }, maxPictures);
}

// Gives the picture a rescale was made from, whichever way it was listed, so that scaled and
// takeDrawing can compare it with the caller's.
const juce::Image& PixelsAhead::sourceOf (const Worker::Entry& entry)
{
    // A rescale of a tint is of the very picture that tint handed over, once it has.
    return entry.job->kind == Job::Kind::scale && ! entry.needs.empty() ? entry.needs.front()->madePicture() : entry.job->source;
}

std::optional<juce::Image> PixelsAhead::tinted (const juce::Image& source, float hue)
{
    // Keep leaves the tint listed, so it can be claimed again and rescales of it can still be
    // matched by its pixel block.
    return worker.claim ([&] (const Worker::Entry& e) { return isTintOf (*e.job, source, hue); },
                         [] (const Worker::Entry&) { return Worker::Claim::keep; });
}

std::optional<juce::Image> PixelsAhead::scaled (const juce::Image& source, int width, int height)
{
    // A null image has no pixel block, and would compare equal to any other source without one.
    if (source.isNull())
        return std::nullopt;
    return worker.claim (
        [&] (const Worker::Entry& e) {
            return e.job->kind == Job::Kind::scale && e.job->width == width && e.job->height == height
                   && sourceOf (e).getPixelData() == source.getPixelData();
        },
        [] (const Worker::Entry&) { return Worker::Claim::keep; });
}

std::optional<juce::Image> PixelsAhead::takeDrawing (const void* name, int width, int height, const Detail& detail,
                                                     const std::vector<juce::Image>& sources)
{
    return worker.claim (
        [&] (const Worker::Entry& e) {
            const auto& job = *e.job;
            return job.kind == Job::Kind::drawing && job.name == name && job.width == width && job.height == height && job.detail == detail;
        },
        [&] (const Worker::Entry& e) {
            // Made from other pictures than the caller's: it never will be of use.
            bool sameSources = sources.size() == e.needs.size();
            // The counts are compared first, so i stays within both lists. Order matters too:
            // sources A, B do not match rescales listed as B, A.
            for (size_t i = 0; sameSources && i < sources.size(); ++i)
                sameSources = sourceOf (*e.needs[i]).getPixelData() == sources[i].getPixelData();
            // Handed over, it stays listed as done with, so that listing it again does not make it again.
            return sameSources ? Worker::Claim::handOver : Worker::Claim::strikeOff;
        });
}

bool PixelsAhead::isMaking()
{
    return worker.count ([] (const Worker::Entry& e) { return e.state() == Worker::State::making; }) > 0;
}

void PixelsAhead::waitForAll()
{
    worker.waitForAll();
}

size_t PixelsAhead::drawingsWaiting()
{
    using State = Worker::State;
    // Counts drawings still to be made as well as finished ones not yet taken; tints and rescales
    // are left out.
    return worker.count ([] (const Worker::Entry& e) {
        const auto s = e.state();
        return e.job->kind == Job::Kind::drawing && (s == State::waiting || s == State::making || s == State::made);
    });
}

// Runs on the worker and uses only the job and the pictures passed in, which come in the order of
// the entry's needs.
juce::Image PixelsAhead::make (const std::shared_ptr<const Job>& job, const std::vector<juce::Image>& needed)
{
    switch (job->kind)
    {
        case Job::Kind::tint:
            return tintToHue (job->source, job->hue);
        case Job::Kind::scale:
            // Needed is empty for a rescale of a plain image and holds the tint for a rescale of
            // one.
            return rescaledImage (needed.empty() ? job->source : needed.front(), job->width, job->height);
        case Job::Kind::drawing:
        {
            // Cleared first, so whatever the drawer leaves untouched stays transparent.
            juce::Image picture (juce::Image::ARGB, job->width, job->height, true);
            juce::Graphics g (picture);
            if (job->drawerFrom != nullptr)
                job->drawerFrom (g, needed);
            else
                job->drawer (g);
            return picture;
        }
    }
    return {};
}
