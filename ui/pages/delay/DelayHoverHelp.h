#pragma once

#include <juce_graphics/juce_graphics.h>

// The delay page's hover help: which text a pointer position shows and how a text splits into the
// tip bar's title and body. Positions are page layout coordinates (pointer y plus 32 s) at scale s.
namespace delay_hover
{
struct Tip
{
    const char* text;
    const char* spanWord; // the one coloured word, or null
    juce::uint32 spanColour;
};

const Tip& tipAt (float x, float y, float s) noexcept;

// The mode tile under the pointer (0..3), -1 none.
int modeTileAt (float x, float y, float s) noexcept;

struct TitleAndBody
{
    juce::String title, body;
};
TitleAndBody split (const juce::String& text);
} // namespace delay_hover
