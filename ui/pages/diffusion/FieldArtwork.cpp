/*
 * Loads the field's background and foreground and recolours the background once per mode.
 * FieldArtJob lists one load job and three tint jobs that each need the load's result; make() runs
 * both kinds and tells them apart by the mode. The load job scales the background down and
 * measures its dominant hue, and each tint job turns that copy by the difference to its mode's
 * hue. The message thread asks for results through the getters, which cache what loading found and
 * drop the working copy once all jobs are done.
 */
#include "ui/pages/diffusion/FieldArtwork.h"

#include "QuarnelleAssets.h"

#include <cmath>

namespace FieldArtwork
{
juce::Image loadPicture (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    return juce::ImageFileFormat::loadFrom (file);
}

Loaded load (const juce::File& folder, bool storedFallback)
{
    Loaded out;
    if (folder != juce::File())
    {
        out.background = loadPicture (folder.getChildFile (backgroundFileName));
        out.foreground = loadPicture (folder.getChildFile (foregroundFileName));
    }
    // Taken before the fallback is tried, so it stays false when the stored picture fills in for a
    // missing or unreadable file.
    out.backgroundFromUser = out.background.isValid();
    if (! out.background.isValid() && storedFallback)
    {
        juce::MemoryOutputStream png;
        if (juce::Base64::convertFromBase64 (png, QuarnelleAssets::DiffusionField_b64))
            out.background = juce::ImageFileFormat::loadFrom (png.getData(), png.getDataSize());
    }
    return out;
}

juce::Image workingCopy (const juce::Image& art)
{
    if (! art.isValid() || art.getWidth() <= maxWorkingWidth)
        return art;
    // A 4000 x 1000 picture becomes 1600 x 400. At least one row is kept, because a very flat
    // picture could round to a height of 0.
    const auto height = juce::jmax (1, juce::roundToInt ((double) art.getHeight() * maxWorkingWidth / art.getWidth()));
    return art.rescaled (maxWorkingWidth, height, juce::Graphics::highResamplingQuality);
}

float dominantHue (const juce::Image& image)
{
    if (! image.isValid())
        return 0.0f;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // Hue is an angle, so it is averaged as vectors: hues 0.95 and 0.05 give about 0, where a
    // plain mean would give 0.5, the opposite colour.
    double sumCos = 0.0, sumSin = 0.0;
    for (int y = 0; y < data.height; y += 7)
        for (int x = 0; x < data.width; x += 7)
        {
            float h, s, b;
            data.getPixelColour (x, y).getHSB (h, s, b);
            // Grey and dark pixels carry an unreliable hue, so they count little, and below 0.02
            // not at all.
            const auto weight = s * b;
            if (weight < 0.02f)
                continue;
            sumCos += std::cos (juce::MathConstants<double>::twoPi * h) * weight;
            sumSin += std::sin (juce::MathConstants<double>::twoPi * h) * weight;
        }
    // atan2 gives -0.5..0.5 turns, and negative results move up by one: -0.25 becomes 0.75. With
    // no pixel counted both sums are 0 and so is the hue.
    auto hue = std::atan2 (sumSin, sumCos) / juce::MathConstants<double>::twoPi;
    if (hue < 0.0)
        hue += 1.0;
    return (float) hue;
}

void shiftHueRows (const juce::Image& source, juce::Image& target, float shift, int firstRow, int endRow)
{
    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (target, juce::Image::BitmapData::writeOnly);
    // The rows and columns are clipped to both pictures, so a last slice may ask for rows past the
    // end.
    endRow = juce::jmin (endRow, in.height, out.height);
    const auto width = juce::jmin (in.width, out.width);
    for (int y = juce::jmax (0, firstRow); y < endRow; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto c = in.getPixelColour (x, y);
            float h, s, b;
            c.getHSB (h, s, b);
            auto turned = h + shift;
            // Wraps into one turn for shifts either way: 1.2 becomes 0.2 and -0.2 becomes 0.8.
            turned -= std::floor (turned);
            out.setPixelColour (x, y, juce::Colour::fromHSV (turned, s, b, c.getFloatAlpha()));
        }
}

juce::Image shiftHue (const juce::Image& source, float shift)
{
    if (! source.isValid())
        return {};
    juce::Image target (juce::Image::ARGB, source.getWidth(), source.getHeight(), false, juce::SoftwareImageType());
    shiftHueRows (source, target, shift, 0, source.getHeight());
    return target;
}
} // namespace FieldArtwork

// The callback captures this, so the job object has to stay at one address while the worker can
// call it.
FieldArtJob::FieldArtJob() : worker ([this] (const Job& job, const std::vector<Picture>& needed) { return make (job, needed); })
{
}

void FieldArtJob::start (const juce::File& folder, const std::array<juce::Colour, numModes>& colours, int firstMode,
                         bool storedFallback)
{
    if (started)
        return;
    started = true;
    const auto never = [] (const Job&, const Job&) { return false; };
    // Mode -1 marks the load job for make(). It is listed first because the tints name it as the
    // picture they need.
    loading = worker.list ({ folder, storedFallback, -1, {} }, {}, never, numModes + 1);
    firstMode = juce::jlimit (0, numModes - 1, firstMode);
    for (int n = 0; n < numModes; ++n)
    {
        // With firstMode 2 the tints are listed in the order 2, 0, 1.
        const auto mode = (firstMode + n) % numModes;
        tints[(size_t) mode] = worker.list ({ {}, false, mode, colours[(size_t) mode] }, { loading }, never, numModes + 1);
    }
}

FieldArtJob::Picture FieldArtJob::make (const Job& job, const std::vector<Picture>& needed) const
{
    if (job.mode < 0)
    {
        auto art = FieldArtwork::load (job.folder, job.storedFallback);
        Picture out;
        out.foreground = art.foreground;
        out.fromUser = art.backgroundFromUser;
        out.image = FieldArtwork::workingCopy (art.background);
        out.hue = FieldArtwork::dominantHue (out.image);
        return out;
    }

    // The only needed picture is the load job's, as start() listed it. Without a background the
    // tint stays an invalid image.
    const auto& work = needed.front().image;
    if (! work.isValid())
        return {};
    Picture out;
    out.image = juce::Image (juce::Image::ARGB, work.getWidth(), work.getHeight(), false, juce::SoftwareImageType());
    // A mode hue of 0.1 and a dominant hue of 0.6 give a shift of -0.5, so a pixel at 0.7 lands on
    // 0.2.
    const auto shift = job.colour.getHue() - needed.front().hue;
    // In slices, so that a page closing mid-way is not kept waiting for a whole pass.
    for (int y = 0; y < work.getHeight() && ! worker.isStopping(); y += 64)
        FieldArtwork::shiftHueRows (work, out.image, shift, y, y + 64);
    return out;
}

void FieldArtJob::waitUntilDone()
{
    worker.waitForAll();
}

bool FieldArtJob::isDone() const
{
    using State = Worker::State;
    // Before start() nothing is listed and the count would be 0, so started is checked as well.
    return started && worker.count ([] (const Worker::Entry& e) { return e.state() == State::waiting || e.state() == State::making; }) == 0;
}

// Caches the load job's findings on first success. The picture is claimed with keepIfMade because
// the tint jobs still need it.
const std::optional<FieldArtJob::Found>& FieldArtJob::found() const
{
    if (loadFound || loading == nullptr)
        return loadFound;
    const auto isLoading = [this] (const Worker::Entry& e) { return &e == loading.get(); };
    if (const auto picture = worker.claim (isLoading, [] (const Worker::Entry&) { return Worker::Claim::keepIfMade; }))
        loadFound = Found { picture->foreground, picture->fromUser, ! picture->image.isValid() };
    return loadFound;
}

juce::Image FieldArtJob::getTinted (int mode) const
{
    const auto& tint = tints[(size_t) juce::jlimit (0, numModes - 1, mode)];
    if (tint == nullptr)
        return {};
    const auto picture = worker.claim ([&tint] (const Worker::Entry& e) { return &e == tint.get(); },
                                       [] (const Worker::Entry&) { return Worker::Claim::keepIfMade; });
    // found() has to cache its findings before the working copy is handed over, since later calls
    // answer from that cache alone. The result of the claim is dropped on purpose, which frees the
    // copy.
    if (! workingCopyLetGo && found() && isDone())
    {
        worker.claim ([this] (const Worker::Entry& e) { return &e == loading.get(); },
                      [] (const Worker::Entry&) { return Worker::Claim::handOverIfMade; });
        workingCopyLetGo = true;
    }
    return picture ? picture->image : juce::Image();
}

juce::Image FieldArtJob::getForeground() const
{
    return found() ? found()->foreground : juce::Image();
}

// False also while loading is still running, so false alone does not mean that a background
// exists.
bool FieldArtJob::hasNoBackground() const
{
    return found() && found()->noBackground;
}

bool FieldArtJob::backgroundIsUsers() const
{
    return found() && found()->fromUser;
}
