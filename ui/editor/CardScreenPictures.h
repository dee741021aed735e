#pragma once

#include "ui/editor/CardScreens.h"
#include "ui/render/PicturesAhead.h"

#include <memory>
#include <string>
#include <vector>

// The main page's card screens drawn ahead: once a paint is over, a worker draws each screen it showed
// as the next tick will show it, into a picture of its own; the next paint lays the picture where it
// was drawn for exactly what that paint would draw, and draws the screen itself otherwise.
namespace card_screens
{
// Every input a card's screen is drawn from, copied on the message thread.
struct ScreenSnapshot
{
    int engine = -1;
    juce::Rectangle<int> area;
    juce::Colour accent;
    float animClock = 0.0f;
    AmbientState ambient;
    // The device pixels per unit of the window it is laid on: its picture is drawn at that size.
    float pixelScale = 1.0f;
};

// Whether engine's screen on an area so wide can be drawn away from the message thread (the mood
// engine's full screen, with its caption and the levels it keeps, cannot).
bool drawsAhead (int engine, int areaWidth);

// The bytes of what the snapshot's screen shows (of the ambient state only what its engine reads):
// equal keys, equal pictures.
std::string keyOf (const ScreenSnapshot&);

// Where a screen's picture lies, in the card's units: past the area by enough to cover the face that
// area was measured from.
juce::Rectangle<int> pictureArea (juce::Rectangle<int> area);

// The screen without its text (the texture screen's digits), drawn into g with scratch of the caller's own.
void paintPicture (juce::Graphics&, const ScreenSnapshot&, juce::Image& scratch);

// What a screen draws over its picture: the texture screen's digits.
void paintOverPicture (juce::Graphics&, const ScreenSnapshot&, const ScreenInputs&);

// Where g lays its units on device pixels by an even scale from a whole-pixel offset, where a picture
// can be laid: that scale, else 0.
float picturesFit (juce::Graphics&);

// Lays a picture over g as the screen would have drawn there. False, having drawn nothing, where g is
// not at the picture's scale from a whole-pixel offset, or its clip reaches past the picture.
bool layPicture (juce::Graphics&, const AheadPictures::Picture&, float pixelScale);

// The editor's: plans what a paint showed, hands it to the worker once the paint is over, and finds
// the pictures a paint can use.
class ScreensAhead : private juce::AsyncUpdater
{
public:
    ScreensAhead();
    ~ScreensAhead() override;

    // Off a window (tests, the screens tool) every screen is drawn inline, as a single paint would.
    void setThreaded (bool);
    bool isThreaded() const noexcept { return pictures.isThreaded(); }

    // In a paint: lays the picture drawn ahead for now, with its text (text inputs from g's paint), or
    // returns false having drawn nothing.
    bool paintFromPicture (juce::Graphics&, const ScreenSnapshot& now, const ScreenInputs& text);
    // In a paint: a screen the next tick will show, to be drawn ahead once the paint is over.
    void plan (const ScreenSnapshot& next);
    // The ambient state as the next tick will leave it (random: the generator it advances with).
    const AmbientState& nextAmbient (float animClock, const AmbientState& now, juce::Random random);

    // Hands what was planned over and starts the worker (called on its own once a paint is over).
    void handOver();
    AheadPictures& worker() noexcept { return pictures; }
    // Screens laid from a picture.
    int used = 0;

private:
    void handleAsyncUpdate() override { handOver(); }

    AheadPictures pictures;
    std::vector<ScreenSnapshot> planned;
    // The worker's alone: the message thread only hands it over inside the jobs.
    std::shared_ptr<juce::Image> workerScratch;
    AmbientState predicted;
    float predictedFor = -1.0f;
    bool predictionValid = false;
};
} // namespace card_screens
