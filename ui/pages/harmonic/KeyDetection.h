#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

struct EditorFields;

// Key detection as the harmonic page runs it: idle, listening while the audio thread's detector
// works, then found or no result. The page owns one Detection; the detector's fields are the processor's.
namespace key_detection
{
enum State { idle = 0, listening = 1, found = 2, noResult = 3 };

// Ticks count 1/30 s each, only while the window has focus; 600 of them make the 20 s limit.
inline constexpr float tickSeconds = 1.0f / 30.0f;
inline constexpr float giveUpSeconds = 20.0f;

struct Detection
{
    int state = idle;
    float elapsed = 0.0f;
};

// Starts a fresh detection (results reset, the request set last) or cancels a listening one.
void toggle (Detection&, EditorFields&);
// A key picked by hand wins over a detection still listening: that detection stops.
void cancelIfListening (Detection&, EditorFields&);

struct Result
{
    int key = 0;
    int scale = -1; // -1: keep the current scale
};

// One focused tick while listening: a key the detector found (clamped into range), else nothing;
// the run moves to found or no result and the request is cleared when it ends.
std::optional<Result> tick (Detection&, EditorFields&);

// The detect button's caption and hint for what the run and the detector show.
struct View
{
    int state = idle;
    float elapsed = 0.0f, progress = 0.0f, score = 0.0f;
    int detectedKey = -1, detectedMode = -1;
    double pageTime = 0.0;
};
View viewOf (const Detection&, const EditorFields&, double pageTime);
juce::String caption (const View&);
juce::String hint (const View&);
// The hint's font: its own size, or smaller when the whole text would not fit the width otherwise.
juce::Font hintFont (const juce::String& text, float width);
juce::Colour stateColour (int state);
} // namespace key_detection
