#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>

// What a card flight draws from pictures made once per flight instead of painting anew every frame:
// the flying card (one picture per face, at the size that face reaches on screen) and the cards left
// on the grid with the floor glow under them.
namespace flight_pictures
{
// What a flying card's picture shows. Its screen and hover are those of the frame the picture was
// made in: they hold still for the flight's 0.8 s.
struct CardKey
{
    int flight = -1, engine = -1;
    bool flipped = false;
    float pixelScale = 0.0f;
    juce::uint32 accent = 0;
    float activeGlow = 0.0f;

    bool operator== (const CardKey& o) const
    {
        return flight == o.flight && engine == o.engine && flipped == o.flipped && pixelScale == o.pixelScale && accent == o.accent
            && activeGlow == o.activeGlow;
    }
    bool operator!= (const CardKey& o) const { return ! (*this == o); }
};

// The card's face painted flat into (0, 0, card width, card height), scaled by (scaleX, scaleY)
// image pixels per card unit.
struct CardPicture
{
    CardKey key;
    juce::Image image;
    float scaleX = 1.0f, scaleY = 1.0f;
    // Rows painted so far: a picture made ahead of the frame that needs it is painted in parts.
    int rowsDone = 0;
    bool complete() const { return image.isValid() && rowsDone >= image.getHeight(); }
};

// The largest horizontal and vertical scale (on-screen size over the card's) at which a face shows
// during a flight between card and box.
juce::Point<float> faceReach (bool opening, bool closing, juce::Rectangle<float> card, juce::Rectangle<float> box, bool flipped);

// Frames (of a flight stepping pageZoom by step a frame, up when opening) from the one at pageZoom to
// the first that lays down the given face flat; 0 when none does. A face painted ahead is spread over
// them, so that it is whole when it shows and no frame paints more of it than it must.
int framesUntilFaceShows (float pageZoom, float step, bool opening, bool closing, juce::Rectangle<float> card, juce::Rectangle<float> box,
                          bool flipped);

using FlatCardPainter = std::function<void (juce::Graphics&, juce::Rectangle<int> card)>;

// The picture for key, painted anew (at reach times the key's pixel scale) only when the key differs
// from the kept one's, up to rows more of its rows (all of them when rows <= 0). True when it painted.
bool updateCardPicture (CardPicture&, const CardKey&, juce::Rectangle<float> card, juce::Point<float> reach, const FlatCardPainter&,
                        int rows = 0);

// Where the picture's pixels go for a card drawn into (0, 0, card w, card h) under cardTransform.
juce::AffineTransform pictureTransform (const CardPicture&, const juce::AffineTransform& cardTransform);

//==============================================================================
// What the grid left behind a flying card shows. Its screens and slabs are those of the frame the
// layer was made in: they hold still for the flight.
struct GridKey
{
    int flight = -1;
    float pixelScale = 0.0f;
    std::array<int, 5> order {};
    std::array<juce::uint32, 5> accents {};
    float activeGlow = 0.0f;

    bool operator== (const GridKey& o) const
    {
        return flight == o.flight && pixelScale == o.pixelScale && order == o.order && accents == o.accents && activeGlow == o.activeGlow;
    }
    bool operator!= (const GridKey& o) const { return ! (*this == o); }
};

// The floor glow and the grid's cards over it, in one layer of the area they cover.
struct GridLayer
{
    GridKey key;
    juce::Image image;
    juce::Rectangle<int> area;
};

using LayerPainter = std::function<void (juce::Graphics&)>;

// The layer for key, painted anew over area (in design units, at the key's pixel scale) only when the
// key differs from the kept one's. True when it painted.
bool updateGridLayer (GridLayer&, const GridKey&, juce::Rectangle<int> area, const LayerPainter&);

// Lays a layer down over its area at whole pixels.
void drawGridLayer (juce::Graphics&, const GridLayer&);

//==============================================================================
// The baked sky with its slowest moving layers (the horizon band, the ground wave) laid over it as a
// flight began: in the flight's 0.8 s they move by a pixel or two at a few percent of opacity, which
// nobody sees while the sky and the card fly, and the frame copies them with the sky.
struct SkyKey
{
    int flight = -1;
    juce::Image backdrop;

    bool operator== (const SkyKey& o) const { return flight == o.flight && backdrop == o.backdrop; }
    bool operator!= (const SkyKey& o) const { return ! (*this == o); }
};

struct SkyLayer
{
    SkyKey key;
    juce::Image image;
};

// The layer for key, the backdrop copied and paint laid over it, made anew only when the key differs
// from the kept one's. True when it painted.
bool updateSkyLayer (SkyLayer&, const SkyKey&, const LayerPainter&);

//==============================================================================
// What the editor draws under a landed page (its backdrop, the landed card and its glows, the
// vignette), which holds still while the page stays open: its widgets' repaints and the arrival
// veil's fade copy it from one picture.
struct LandedKey
{
    int flight = -1, engine = -1;
    juce::uint32 accent = 0;
    juce::Image backdrop, vignette;

    bool operator== (const LandedKey& o) const
    {
        return flight == o.flight && engine == o.engine && accent == o.accent && backdrop == o.backdrop && vignette == o.vignette;
    }
    bool operator!= (const LandedKey& o) const { return ! (*this == o); }
};

struct LandedPicture
{
    LandedKey key;
    juce::Image image;
    // Rows painted so far: a picture made ahead of the landing is painted in parts.
    int rowsDone = 0;
    bool complete() const { return image.isValid() && rowsDone >= image.getHeight(); }
};

// The picture for key, painted anew at size (a pixel scale of 1) only when the key differs from the
// kept one's, up to rows more of its rows (all of them when rows <= 0). True when it painted.
bool updateLandedPicture (LandedPicture&, const LandedKey&, juce::Point<int> size, const LayerPainter&, int rows = 0);
} // namespace flight_pictures
