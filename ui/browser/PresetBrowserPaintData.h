#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

struct EngineActiveFlags;

// What the browser's painter shows, worked out apart from any drawing so that tests read it as data.
namespace browser_paint
{
inline constexpr std::array<juce::uint32, 5> engineColours { 0xffff6633, 0xffcc44ff, 0xffff2288, 0xff6666ff, 0xff4488ff };
inline constexpr std::array<const char*, 5> engineChipLabels { "DLY", "DIF", "TEX", "HRM", "MOD" };

// "1 PRESET", "0 PRESETS", "12 PRESETS".
juce::String countCaption (int rows);

// A pack is any folder but the user's own and the factory's.
bool isPackFolder (const juce::String& folder);

struct DetailLabels
{
    juce::String chip; // label1: the chip's text and the art's caption
    juce::String art;  // label2: what the artwork is looked up by
};
// What the selected entry is: a factory category, a pack, a user preset (saved: a file the preset
// manager lists), the plug-in's default settings, or nothing (empty: no chip).
DetailLabels detailLabels (const juce::String& folder, const juce::String& name, bool saved);

// "7 Mar 2025" in local time, spelled in English whatever the system's language.
juce::String presetDate (juce::int64 msSince1970);

// "by Ann   -   7 Mar 2025", "by Ann", "7 Mar 2025", or empty without author and date.
juce::String metaLine (const juce::String& author, juce::int64 dateMs);

struct ChainSlot
{
    int engine = 0;
    bool active = false;
};
std::array<ChainSlot, 5> signalChain (const std::array<int, 5>& order, const EngineActiveFlags& active);
bool isEngineActive (const EngineActiveFlags&, int engine);

// The lowest-index active engine's colour, the accent when none is.
juce::Colour artColour (const EngineActiveFlags&, juce::Colour accent);

// The artwork rectangle below the chain row at y: 16:9 over w0, halves rounded away from zero.
juce::Rectangle<int> artArea (juce::Rectangle<int> detailArea, int chainY);

// ((hashCode mod 5) + 5) mod 5 of the chip label.
int emblemStyle (const juce::String& chipLabel);

// getCategoryArt's names: "TAPE ECHO" -> "Tape Echo"; the candidates in the order they are tried;
// a stored resource's name ("Tape Echo", ".png" -> "Tape_Echo_png").
juce::String titleCase (const juce::String& label);
juce::StringArray artCandidates (const juce::String& label);
juce::String resourceName (const juce::String& candidate, const juce::String& extension);
} // namespace browser_paint
