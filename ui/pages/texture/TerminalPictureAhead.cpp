/*
 * Composes the terminal's picture and passes its jobs round between the shown one, a spare and the
 * worker. collect() and drawAndShow() put a new job in shown and move the old one to spare, from
 * which spareJob() takes its images again. A submitted job waits until start() releases it.
 */
#include "ui/pages/texture/TerminalPictureAhead.h"

#include <cstring>

namespace
{
bool fits (const juce::Image& image, int w, int h)
{
    return image.isValid() && image.getWidth() == w && image.getHeight() == h;
}

juce::Image sized (juce::Image image, int w, int h)
{
    // The image is not cleared, whether kept or new, so whoever fills it must cover every pixel.
    return fits (image, w, h) ? image : juce::Image (juce::Image::ARGB, w, h, false);
}
} // namespace

void TerminalPictureAhead::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == isThreaded())
        return;
    worker.stop();
    waitingForStart = false;
    if (shouldUseThread)
        worker.start();
}

void TerminalPictureAhead::collect (int w, int h)
{
    if (! isThreaded())
        return;
    if (auto finished = worker.take())
    {
        // A picture of another size is dropped, and shown and spare stay as they were.
        if (! fits (finished->glowing, w, h))
            return;
        spare = std::move (shown);
        shown = std::move (finished);
    }
}

const juce::Image* TerminalPictureAhead::shownPicture (int w, int h) const
{
    // The pointer leads into shown, so it holds only until collect(), drawAndShow() or forget()
    // replaces that job.
    return shown && fits (shown->glowing, w, h) ? &shown->glowing : nullptr;
}

bool TerminalPictureAhead::isFree() const
{
    return isThreaded() && ! waitingForStart && ! worker.isBusy();
}

TerminalPictureAhead::Job TerminalPictureAhead::spareJob (int w, int h)
{
    Job job;
    if (spare)
        job = std::move (*spare);
    // Moving the job out leaves the optional engaged, so it is emptied here to keep a moved-from
    // job from being handed out next time.
    spare.reset();
    job.texts = sized (job.texts, w, h);
    job.page = sized (job.page, w, h);
    job.glowing = sized (job.glowing, w, h);
    // This image is RGB, so sized(), which makes ARGB ones, cannot supply it.
    if (! fits (job.onBackground, w, h))
        job.onBackground = juce::Image (juce::Image::RGB, w, h, false);
    return job;
}

void TerminalPictureAhead::drawAndShow (Job&& job)
{
    draw (job);
    spare = std::move (shown);
    shown = std::move (job);
}

void TerminalPictureAhead::submit (Job&& job)
{
    waitingForStart = worker.submit (std::move (job));
}

void TerminalPictureAhead::start()
{
    if (! waitingForStart)
        return;
    waitingForStart = false;
    worker.release();
}

void TerminalPictureAhead::forget()
{
    worker.cancel();
    waitingForStart = false;
    shown.reset();
}

void TerminalPictureAhead::draw (Job& job)
{
    const int w = job.page.getWidth(), h = job.page.getHeight();
    {
        const juce::Image::BitmapData from (job.header, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (job.page, juce::Image::BitmapData::writeOnly);
        // The copy overwrites the last picture's page, so no clear is needed. It uses the header's
        // pixel stride for both images, so the header must have the page's size and format.
        for (int y = 0; y < h; ++y)
            std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) w * (size_t) from.pixelStride);
    }
    {
        juce::Graphics g (job.page);
        terminal_shapes::paint (g, job.shapes);
        // Laid at full opacity whatever colour the shapes left set: as if drawn on the page last.
        g.setOpacity (1.0f);
        g.drawImageAt (job.texts, 0, 0);
    }
    job.glow.build (job.page, job.glowing);
    {
        juce::Graphics g (job.onBackground);
        g.fillAll (job.background);
        g.drawImageAt (job.glowing, 0, 0);
    }
    // Without resampling, laid may keep an earlier picture; shownLaid() then returns nullptr, as
    // it asks place.resamples() first.
    if (job.place.resamples())
        device_laid::resampleInto (job.laid, job.onBackground, {}, job.place);
}
