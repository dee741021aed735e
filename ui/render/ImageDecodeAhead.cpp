#include "ui/render/ImageDecodeAhead.h"

ImageDecodeAhead::~ImageDecodeAhead()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
}

void ImageDecodeAhead::start (const std::vector<const char*>& texts)
{
    if (started)
        return;
    started = true;
    for (auto* text : texts)
        if (text != nullptr && cache->images.find (text) == cache->images.end())
        {
            slots.push_back (std::make_unique<Slot>());
            slots.back()->text = text;
        }
    if (! slots.empty())
        worker = std::thread ([this] { run(); });
}

void ImageDecodeAhead::run()
{
    for (auto& slot : slots)
    {
        if (stopping)
            return;
        int expected = waiting;
        if (! slot->state.compare_exchange_strong (expected, decoding))
            continue;
        slot->image = decodeBase64Image (slot->text);
        {
            const std::lock_guard<std::mutex> lock (mutex);
            slot->state = decoded;
        }
        finished.notify_all();
    }
}

void ImageDecodeAhead::deliver (Slot& slot)
{
    if (slot.image.isValid() && cache->images.find (slot.text) == cache->images.end())
        cache->images[slot.text] = slot.image;
    slot.image = {};
    slot.state = delivered;
}

void ImageDecodeAhead::tick (const std::vector<const char*>& texts, int ticksBeforeStart)
{
    if (! started && ++ticks >= ticksBeforeStart)
        start (texts);
    for (auto& slot : slots)
        if (slot->state.load() == decoded)
            deliver (*slot);
}

void ImageDecodeAhead::finish()
{
    for (auto& slot : slots)
    {
        int expected = waiting;
        if (slot->state.compare_exchange_strong (expected, delivered))
        {
            juce::Image image;
            loadBase64Image (slot->text, image);
            continue;
        }
        if (expected == decoding)
        {
            std::unique_lock<std::mutex> lock (mutex);
            finished.wait (lock, [&] { return slot->state.load() != decoding; });
        }
        if (slot->state.load() == decoded)
            deliver (*slot);
    }
}
