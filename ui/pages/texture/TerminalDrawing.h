#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The texture terminal's small drawing routines: pink phosphor outlines, text and level bars.
namespace terminal_drawing
{
// The page's phosphor palette.
namespace colours
{
inline const juce::Colour pink { 0xffffb9e2 }, accent { 0xfff072d2 }, dim { 0xff8e4480 }, bright { 0xffffeefa },
    recRed { 0xffff5a5a }, white { 0xffffffff }, bloomText { 0xffebb4f5 }, bloomBar { 0xffc46ee8 }, pageBackground { 0xff0d0410 };
// SWELL, CRUNCH, DARKNESS, WARP and PITCH.
inline const std::array<juce::Colour, 5> stageColours { juce::Colour (0xffff5fa0), juce::Colour (0xffeb5fd7), juce::Colour (0xffd45fff),
                                                        juce::Colour (0xffb470ff), juce::Colour (0xff9b7fff) };
}

// The colour with its alpha replaced by a (0 at or below 0, 255 at or above 1).
juce::Colour at (juce::Colour, float a) noexcept;

// A jittered rectangle outline of four holographic lines.
void drawHoloBox (juce::Graphics&, float x, float y, float w, float h, float time, juce::Colour, float intensity,
                  float width, float phase);

enum class Anchor
{
    left,
    right,
    centre
};
// One line of terminal text whose box's bottom edge is at y.
void drawTerminalText (juce::Graphics&, const juce::String& text, float x, float y, juce::Colour, float alpha, float size,
                       Anchor, bool bold);
// The font drawTerminalText uses at a size.
juce::Font terminalTextFont (float size, bool bold);

// A segmented level bar; c is the page clock (the ripple along the lit part).
void drawSegmentBar (juce::Graphics&, float x, float y, float w, float h, float fraction, float alpha, juce::Colour,
                     float time, float c);
} // namespace terminal_drawing
