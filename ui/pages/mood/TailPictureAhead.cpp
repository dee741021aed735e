#include "ui/pages/mood/TailPictureAhead.h"

#include <cmath>

namespace
{
// The editor's frame, and how far from now a picture's clock may be and still be laid: half a frame
// ahead or behind is not seen on a picture that moves a frame's step at a time.
constexpr double framePeriod = 1.0 / 30.0;
constexpr double clockTolerance = 0.5 * framePeriod;
} // namespace

TailPictureAhead::~TailPictureAhead()
{
    cancelPendingUpdate();
    worker.stop();
}

bool TailPictureAhead::Picture::shows (const Picture& wanted) const
{
    return drawn && image.isValid() && look == wanted.look && area == wanted.area && visual == wanted.visual
           && scale == wanted.scale && fraction == wanted.fraction && std::abs (t - wanted.t) <= clockTolerance;
}

void TailPictureAhead::Picture::drawIt()
{
    const auto size = TintedLayerCache::deviceArea (area, scale, fraction);
    if (image.getBounds() != size)
        image = juce::Image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true, juce::SoftwareImageType());
    else
        image.clear (image.getBounds());
    drawTailPicture (*TintedLayerCache::paintOn (image, area, scale, {}, fraction), visual, look, (float) t);
    drawn = true;
}

void TailPictureAhead::stop()
{
    cancelPendingUpdate();
    worker.stop();
    ready = {};
}

void TailPictureAhead::draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Rectangle<float> visual, const TailLook& look,
                             double t, bool clockFrozen, bool threaded)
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
    wanted.visual = visual;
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
        shown.drawIt();
        ++drawnHere;
    }

    // Laid whole, whatever colour the widget's drawing left set.
    g.setOpacity (1.0f);
    if (shown.scale != 1.0f || ! ShadeOverlay::blendImage (g, shown.image, shown.image.getBounds(), area.getPosition()))
        TintedLayerCache::lay (g, shown.image, area, shown.scale, shown.fraction);

    if (! worker.isRunning())
        return;
    // The job draws into pixels nothing here holds: the ready picture's, which the next paint no longer needs.
    Picture next;
    next.look = shown.look;
    next.t = clockFrozen ? t : t + framePeriod;
    next.area = shown.area;
    next.visual = shown.visual;
    next.scale = shown.scale;
    next.fraction = shown.fraction;
    next.image = std::move (ready.image);
    ready.drawn = false;
    if (auto replaced = worker.queue (std::move (next)))
        ready.image = std::move (replaced->image);
    // Woken mid-paint the worker would take turns with the paint on one core: released once it is over.
    triggerAsyncUpdate();
}

void TailPictureAhead::handleAsyncUpdate()
{
    worker.release();
}
