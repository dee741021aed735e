#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

class DevicePixels;

// A picture made in design units, shown on a window at an interface size other than 1: rather than
// resampled by the renderer at every paint (through its transformed filler, and cut against the clip
// line by line), it is resampled once onto the device pixels it covers, its corner a fraction of a
// pixel past a whole one as DevicePixels tells, and laid there pixel for pixel. The sample points are
// the renderer's own, so the pixels are the ones drawImageAt gives (a sample may fall a 256th of a
// pixel apart where the renderer starts a span at another clip edge, and the coverage of the picture's
// own edge is rounded once more: two levels at most).
namespace device_laid
{
// Where a Graphics lays pictures: its even scale and the fraction of a pixel its origin falls past a
// whole one; none (scale 0) where it is not the software renderer scaling evenly.
struct Place
{
    float scale = 0.0f;
    juce::Point<float> fraction;

    bool resamples() const { return scale > 0.0f && scale != 1.0f; }
    bool operator== (const Place& o) const { return scale == o.scale && fraction == o.fraction; }
    bool operator!= (const Place& o) const { return ! (*this == o); }
};
Place placeOf (juce::Graphics&);

// The device pixels of area (user space) at place, as layerPixelsOf gives them, drawn afresh by paint in
// user space: premultiplied ARGB, clear where nothing is drawn; made in laid, whose memory is reused when
// it is the size. Safe off the message thread.
void paintInto (juce::Image& laid, juce::Rectangle<int> area, Place, const std::function<void (juce::Graphics&)>& paint);
// picture's pixels as drawImageAt (picture, at) puts them at place, from the device pixel that
// layerPixelsOf (its area, scale, fraction) starts at: premultiplied ARGB, clear where it does not
// reach; made in laid, whose memory is reused when it is the size. Safe off the message thread.
void resampleInto (juce::Image& laid, const juce::Image& picture, juce::Point<int> at, Place);
// Lays such pixels, made for a picture of area (user space) at place, where g is at that place; false,
// drawing nothing, elsewhere.
bool lay (juce::Graphics&, const juce::Image& laid, juce::Rectangle<int> area, Place);
// The same within a DevicePixels scope on g that accepted a fraction (its clip set in device pixels).
bool layIn (juce::Graphics&, const DevicePixels&, const juce::Image& laid, juce::Rectangle<int> area, Place);
// As lay, at an opacity, as drawImageAt takes it.
bool layAtOpacity (juce::Graphics&, const juce::Image& laid, juce::Rectangle<int> area, Place, float opacity);
// Lays only the pixels of some parts of area (user space) at the opacity of the colour last set in g, as
// lay would place them: a device pixel on the seam of two parts is laid once, by one of them.
bool layParts (juce::Graphics&, const juce::Image& laid, juce::Rectangle<int> area, Place, const juce::Rectangle<int>* parts, size_t count);
} // namespace device_laid

// One picture so resampled, kept while the picture, the scale and the fraction stand (a picture that
// changes in place is resampled by hand, with the functions above).
class DeviceLaidImage
{
public:
    // Lays picture at `at` (user space) in g's device pixels, where g scales evenly by other than 1:
    // false, drawing nothing, elsewhere (scale 1 has its own paths). Below an opacity of 1 it is laid
    // at that opacity, as drawImageAt lays it after setOpacity.
    bool lay (juce::Graphics&, const juce::Image& picture, juce::Point<int> at = {}, float opacity = 1.0f);
    void forget() { *this = {}; }

private:
    juce::Image source, laid;
    juce::Point<int> laidAt;
    device_laid::Place place;
};
