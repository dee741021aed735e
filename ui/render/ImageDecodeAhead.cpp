/*
 * Lists uncached texts with the worker once, remembers them in listed, and moves each claimed
 * image to the shared cache. tick takes only what is already made, while finish settles everything
 * left. Before start the list is empty, so finish then does nothing.
 */
#include "ui/render/ImageDecodeAhead.h"

#include <algorithm>
#include <limits>

void ImageDecodeAhead::start (const std::vector<const char*>& texts)
{
    if (started)
        return;
    started = true;
    for (auto* text : texts)
        if (text != nullptr && cache->images.find (text) == cache->images.end())
        {
            // Jobs are matched by address, not by characters: claim must be given the very pointer
            // listed here.
            worker.list (text, {}, [] (const char* a, const char* b) { return a == b; }, std::numeric_limits<size_t>::max());
            listed.push_back (text);
        }
}

std::optional<juce::Image> ImageDecodeAhead::claim (const char* text, Worker::Claim how)
{
    return worker.claim ([text] (const Worker::Entry& e) { return e.job == text; }, [how] (const Worker::Entry&) { return how; });
}

void ImageDecodeAhead::deliver (const char* text, const juce::Image& image)
{
    // An image the cache gained in the meantime stays, and the worker's is dropped.
    if (image.isValid() && cache->images.find (text) == cache->images.end())
        cache->images[text] = image;
}

void ImageDecodeAhead::tick (const std::vector<const char*>& texts, int ticksBeforeStart)
{
    // With ticksBeforeStart at 3, the third call starts the worker; once started, the count stands
    // still.
    if (! started && ++ticks >= ticksBeforeStart)
        start (texts);
    listed.erase (std::remove_if (listed.begin(), listed.end(), [this] (const char* text) {
                      auto image = claim (text, Worker::Claim::handOverIfMade);
                      if (image)
                          deliver (text, *image);
                      return image.has_value();
                  }),
                  listed.end());
}

void ImageDecodeAhead::finish()
{
    for (auto* text : listed)
    {
        if (auto image = claim (text, Worker::Claim::handOver))
            deliver (text, *image);
        else if (cache->images.find (text) == cache->images.end())
        {
            // Struck off before the worker started on it (or no image): decoded here, as a first use would.
            juce::Image decoded;
            loadBase64Image (text, decoded);
        }
    }
    listed.clear();
}
