#pragma once

#include "ui/editor/EditorState.h"
#include "ui/render/WindowLayers.h"
#include "ui/editor/FlightPictures.h"

#include <array>
#include <functional>
#include <map>
#include <memory>

// A card flight's frame, once the card lies flat, is put together from pictures the flight holds still
// and a few values of its moment: so it can be drawn by one function, on the message thread or, a tick
// ahead, on a worker, with the same pixels.
namespace flight_frame
{
// What every frame of a flight is laid from. Nothing here is drawn into once handed over: images
// another holder still shares are replaced, not painted (see flight_pictures).
struct Still
{
    juce::Image sky; // opaque, laid at the flight's whole-pixel shift
    juce::Image logo;
    juce::Point<int> logoAt;
    juce::Image presetBar; // premultiplied ARGB
    juce::Point<int> presetBarAt;
    std::shared_ptr<const flight_compositing::Unpacked> grid, backdrop, vignette;
    // Only the face that shows need hold a picture.
    std::array<flight_pictures::CardPicture, 2> cards;
};

// What changes from frame to frame.
struct Moment
{
    PageState page;
    float animClock = 0.0f;
    BackdropAnimation sky;
    AmbientState ambient;
    juce::Colour accent;
    float activeGlow = 1.0f;
};

bool operator== (const Still&, const Still&);
bool operator== (const Moment&, const Moment&);

// The engine's face into an area, with an accent (drawn inside the band of the card's edge).
using FacePainter = std::function<void (juce::Graphics&, juce::Rectangle<int>, juce::Colour)>;

// What a drawing of frames keeps between them: star sprites and the band's layer.
struct Scratch
{
    StarSprites starSprites;
    PageFrameCache frame;
};

// How far the sky has drifted (away from the opening card, and up) at the page's zoom.
juce::Point<float> skyDrift (const PageState&);

// The glow round the flying card's centre, for the scene's loops.
flight_compositing::RadialGlow centreGlow (const PageState&, juce::Colour accent);

// Whether the moment's frame lies over the flight's still layers, which composeUnder lays.
bool laysStills (const Still&, const Moment&);
// Whether the moment's frame is one compose draws whole: the card lies flat and its face picture is
// whole (a lifted card is painted as it tilts).
bool composes (const Still&, const Moment&);

// Into scene (RGB, the window's size at a pixel scale of 1), over whatever it held: what lies under the
// card (the sky, its stars, the logo, the bar, the still layers mixed in), then the flat card and what
// lies over it; compose does both.
void composeUnder (juce::Image& scene, const Still&, const Moment&, Scratch&);
void composeOver (juce::Image& scene, const Still&, const Moment&, const FacePainter&, Scratch&);
void compose (juce::Image& scene, const Still&, const Moment&, const FacePainter&, Scratch&);

// The moment the next tick will show during a flight, from this one (random: the generator the tick
// advances the ambient state and the stars with). False when the next tick lands or ends the flight.
bool nextMoment (const Moment& now, juce::Random random, float clockStep, Moment& next);
} // namespace flight_frame
