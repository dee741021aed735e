/*
 * Keeps one drawn image of a page part and repaints it only when its key, area or place on the
 * device changes.
 */
#include "ui/pages/delay/DelayKeptLayer.h"

#include <cstring>

juce::int64 DelayKeptLayer::keyOf (std::initializer_list<float> numbers)
{
    juce::uint64 hash = 14695981039346656037ull;
    for (const float n : numbers)
    {
        juce::uint32 bits;
        std::memcpy (&bits, &n, sizeof (bits));
        // Folds in each number's exact bits, so their order matters and the slightest change gives
        // a different key in practice.
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return (juce::int64) hash;
}

bool DelayKeptLayer::lay (juce::Graphics& g, juce::Rectangle<int> area, juce::int64 key, const Painter& paint)
{
    const auto place = device_laid::placeOf (g);
    if (! place.resamples() || area.isEmpty())
        return false;
    if (! image.isValid() || key != keptKey || area != keptArea || place != keptPlace)
    {
        device_laid::paintInto (image, area, place, paint);
        keptKey = key;
        keptArea = area;
        keptPlace = place;
        ++draws;
    }
    return device_laid::lay (g, image, area, place);
}
