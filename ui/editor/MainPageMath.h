#pragma once

#include "ui/editor/EditorState.h"

#include <array>
#include <vector>

// The main page's arithmetic, apart from any drawing: easing, the card projection and colours, the
// logo's letter colours and glow sizes, the chrome's rectangles, the seeded generators and the card
// flight. The painters and the tick call these; tests read them as data.
namespace main_page
{
inline constexpr int designWidth = 900, designHeight = 750;

float easeInOutQuad (float p);
float smoothstep (float x);

// The card screens' and labels' generator: (r x 1103515245 + 12345) AND 0x7fffffff, wrapping.
juce::uint32 lcgNext (juce::uint32 r);

// Engine tables by engine index (delay, diffusion, texture, harmonic, mood).
juce::Colour engineAccent (int engine);
const char* engineName (int engine);
const char* engineSubtitle (int engine);
float engineLabelPhase (int engine);

// An engine is shown off when bypassed or when another engine is soloed.
bool engineShownOff (bool bypassed, int engine, int soloEngine);

// sqrt(0.241 r^2 + 0.691 g^2 + 0.068 b^2), channels 0..1.
float perceivedBrightness (juce::Colour);
// The card's accent after greying (engine off) and the whole-plug-in fade.
juce::Colour cardAccentColour (juce::Colour base, bool engineOff, float activeGlow);

//==============================================================================
// One card's projected slab.
struct CardProjection
{
    std::array<juce::Point<float>, 8> p;
    bool front = false, left = false, right = false, top = false, bottom = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0, faceW = 0, faceH = 0, fx = 0, fy = 0;
    float yawRadians = 0;
};
CardProjection projectCard (juce::Rectangle<int> bounds, float animClock, float hover, float tilt);

// The point at fraction x of the front face's perimeter, corner 0 to 1, 1 to 2, 2 to 3, 3 to 0.
juce::Point<float> quadPerimeterPoint (const CardProjection&, float x);

// Slot rectangles of the card row: dragged, dropping or resting (with its drag slide).
juce::Rectangle<int> slotRect (const CardState&, int slot);
// Where a card in the grid is drawn: receding, grown by hover, or its slot; and its opacity.
juce::Rectangle<int> cardDrawRect (const CardState&, int slot, juce::Rectangle<int> slotRect, float& opacity);
// The same in the resting row, where the hovered card is grown for its hover whatever its dimming,
// at full opacity.
juce::Rectangle<int> rowCardRect (const CardState&, int slot, float& opacity);

// The texture screen's columns: one per 10 px, at least 1, at most 12 drawn.
int rainColumnsDrawn (int width);

// Areas this wide or wider get the full mood screen; narrower ones the card face.
inline constexpr int fullMoodScreenWidth = 400;
inline bool isFullMoodScreen (int width) { return width >= fullMoodScreenWidth; }

// The mood screen's static: wraps in unsigned 32 bits whatever the frame number.
float moodNoise (int x, int y, int frame);
// Its glitch line at k = int(5 t): whether it shows, and its row offset inside a height.
bool moodGlitchLineShows (int k);
int moodGlitchLineRow (int k, int height);
// Its tearing code at int(2 t); it tears when the code is a multiple of 80.
juce::uint32 moodTearCode (int halfSeconds);

//==============================================================================
// Header and logo. Logo order: delay, texture, diffusion, harmonic, mood.
inline constexpr int logoEngineOrder[5] { 0, 2, 1, 3, 4 };
juce::Colour logoColour (int position);
// Bit i for each engine of the logo order that is on.
int logoEngineMask (const std::array<bool, 5>& bypassedByEngine);
// The colours the letters run through: the engines on, in logo order; two near-whites when none is.
std::vector<juce::Colour> letterColours (int mask);
juce::Colour letterGradientAt (const std::vector<juce::Colour>&, float proportion);

// Glow strength Z and the two radii it gives.
float logoGlowStrength (float logoReveal, float activeGlow, float logoHoverGlow);
int tightGlowRadius (float z);
int wideGlowRadius (float z);

// One tick of the logo's animated values; true when anything visible changed.
bool updateBypassVisuals (LogoState&, bool globalBypassed, int engineOnMask);

//==============================================================================
// The chrome of an open page.
juce::Rectangle<int> prevArrowRect();
juce::Rectangle<int> nextArrowRect();
juce::Rectangle<int> engineTabRect (int slot);
int engineTabCentreX (int slot);
// Left edge of the hover label of a tab for a text width and editor width.
int hoverLabelX (int slot, float textWidth, int editorWidth, int& labelWidth);
bool hintLinesShown (int editorWidth);

//==============================================================================
// The seeded generators. The random source is the editor's (its seed is injectable).
void seedAmbient (AmbientState&, juce::Random&);
void advanceAmbient (AmbientState&, juce::Random&);
void seedStars (BackdropAnimation&, juce::Random&);
void spawnShootingStar (ShootingStar&, juce::Random&);
// The tick's star step: drift on even counts of this editor's own counter, spawn, move.
void advanceStars (BackdropAnimation&, juce::Random&);

//==============================================================================
// The card flying between its slot and the page box.
struct FlightGeometry
{
    float eased = 0;       // D
    float lift = 0;        // L, the card's tilt
    float flip = 0;        // g, 0 .. pi
    float cosFlip = 1, sinFlip = 0, squash = 1, backMix = 0;
    float width = 0, height = 0, cx = 0, cy = 0, kx = 1, ky = 1, halfVisible = 0;
    bool flipped = false;
};
FlightGeometry flightGeometry (float pageZoom, bool opening, bool closing, juce::Rectangle<float> card, juce::Rectangle<float> pageBox);

// The point at fraction u (any real, reduced to its fractional part) of a rounded rectangle's
// perimeter, clockwise from the left end of the top edge.
juce::Point<float> roundedFramePoint (juce::Rectangle<float> box, float radius, float u);
} // namespace main_page
