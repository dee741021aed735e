#pragma once

#include "ui/library/EnginePresetList.h"
#include "ui/library/LibraryHitAreas.h"
#include "ui/library/LibraryScrollBar.h"

#include <functional>
#include <vector>

// The PRESET LIBRARY overlay an engine page drops open below its preset display: title, seven tabs,
// the scrolling list with favourite stars and the action row. It is painted by the page and keeps no
// state of its own; what it drew comes back for the page to store and test presses against.
namespace EngineLibraryOverlay
{
inline constexpr int width = 320, fullHeight = 232;
inline constexpr int listTopInset = 32, listHeight = 152, maxRowSlots = 16;

// The members differ in details of their drawing only.
enum class Look
{
    harmonic,
    texture,
    delay
};

struct Style
{
    Look look;
    juce::Colour accent, dim, bright;
    juce::Colour remove { 0xffff6a6a };
};

const Style& harmonicStyle();
const Style& textureStyle();
const Style& delayStyle();

// The overlay's height at that openness: a smoothstep up to 232 px, grown downward from top.
int heightFor (int top, float openness) noexcept;
// Content fades in once the frame is 82 % open.
float contentFade (float openness) noexcept;

// The harmonic overlay's origin below its preset display: kept 8 px inside the page's right edge and
// never left of 8.
juce::Point<int> harmonicOrigin (juce::Rectangle<int> presetDisplay, int pageWidth) noexcept;

struct Input
{
    juce::Point<int> origin;
    float openness = 0.0f;
    std::function<const char* (int)> tabCaption; // tab 0..6
    int selectedTab = 0;
    std::vector<int> list; // the entries under the selected tab
    std::function<juce::String (int)> displayName;
    std::function<bool (const juce::String&)> isFavourite;
    int currentEntry = 0;
    juce::String nameWithoutEntry { EnginePresetList::noPresetShown }; // the action row's name with no current entry
    int factoryCount = 0;
    int total = 0;
    int scrollOffset = 0;
    int hoveredRow = -1;
};

struct Painted
{
    bool drawn = false;      // false: nothing was painted (closed), the rest is empty
    bool contentShown = false;
    LibraryHitAreas areas;   // rows hold the visible slots only
    LibraryScrollBar scrollBar;
    int scrollOffset = 0;    // clamped into the list's range
    int visibleRows = 0;
    int listHeight = listHeight;
};

// Whether the action row treats the current entry as a user preset.
bool currentIsUser (Look, int currentEntry, int factoryCount, int total) noexcept;
// The entry whose name the action row shows; -1 for none (also the delay's past the end).
int actionRowEntry (Look, int currentEntry, int total) noexcept;
} // namespace EngineLibraryOverlay

// Draws nothing unless open or still animating (openness above 0.001).
EngineLibraryOverlay::Painted paintEngineLibraryOverlay (juce::Graphics&, const EngineLibraryOverlay::Style&,
                                                         const EngineLibraryOverlay::Input&, bool open);
