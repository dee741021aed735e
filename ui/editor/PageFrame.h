#pragma once

#include "ui/editor/EditorState.h"

#include <functional>

// The card flying between its slot and the page box, turning over as it goes, and the frame drawn
// around the open mood page (whose controls sit straight on the editor).
namespace page_frame
{
struct Inputs
{
    const PageState* page = nullptr;
    // The flying card's slot and its displayed accent (greyed or faded as on the grid).
    int slot = 0;
    juce::Colour accent;
    float animClock = 0.0f;
    double editorTime = 0.0;
    bool visualiserVisible = false;
    juce::Colour visualiserAccent;
    float hoverGlow = 1.0f;
    float pixelScale = 1.0f;
    // The flight under way and the card's glow strength: with the accent and the face, what its picture shows.
    int flight = 0;
    float activeGlow = 1.0f;
    // The flight's darkening under the card and its glow round the card's centre are laid down by the
    // flight's scene (see flightDarkening, centreGlow), not here.
    bool laidDownInScene = false;
    // Draws a picture under a transform straight into the flight's scene; false when it cannot.
    std::function<bool (juce::Graphics&, const juce::Image&, const juce::AffineTransform&)> layPicture;
    // The card painter into (0, 0, card w, card h) at a tilt, front or back.
    std::function<void (juce::Graphics&, juce::Rectangle<int>, float tilt, bool flipped)> paintCard;
    // The engine's face (its screen) into an area with an accent.
    std::function<void (juce::Graphics&, juce::Rectangle<int>, juce::Colour)> paintFace;
    // The flying card's pictures as they stand, front and back (a frame drawn away from the message
    // thread): none is painted or brought up to date, and a lifted card is not drawn.
    const std::array<flight_pictures::CardPicture, 2>* heldCards = nullptr;
};

void paintEnginePageFrame (juce::Graphics&, const Inputs&, PageFrameCache&);

// Brings the flying card's pictures up to date for a frame as the frame's painting would (paintCard
// paints them), without drawing it.
void keepFlightCards (const Inputs&, PageFrameCache&);

// What a flight's frame shows at a moment: the card lifted off the grid (painted, not laid from its
// picture), which face is up, and the band of the card's edge with the width of the face drawn in it.
struct FlightParts
{
    bool lifted = false, flipped = false, sideBand = false;
    int sideBandFaceWidth = 0;
};
FlightParts flightParts (const PageState&);

// How far a flight darkens the window under the card (an alpha of shade), and the shade.
float flightDarkening (const PageState&);
inline const juce::Colour flightShade { 0xff000008 };

// The faint glow a flight spreads round the card's centre, over everything but the vignette: colour
// at alpha in the centre fading evenly to nothing at radius (alpha 0: none).
struct CentreGlow
{
    juce::Point<float> centre;
    float radius = 0.0f, alpha = 0.0f;
    juce::Colour colour;
};
CentreGlow centreGlow (const Inputs&);
} // namespace page_frame
