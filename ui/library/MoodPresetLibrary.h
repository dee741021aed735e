#pragma once

#include "ui/library/EnginePresetList.h"

// The MOOD/CHOP bar's two libraries (one per mode) without their drawing.
namespace MoodPresetLibrary
{
inline constexpr int numTabs = 7;
extern const char* const tabNames[numTabs]; // "All", "Ambient", "Rhythmic", "Glitch", "Lo-Fi", "User", "Favorite"
inline constexpr int userTab = 5;

// The tab's list rule; the index is clamped to 0..6.
EnginePresetList::Tab tab (int index);

// The entries under a tab; isFavourite is asked with the display name (the mode's own tag).
std::vector<int> build (const juce::StringArray& factory, const juce::StringArray& user, int tabIndex,
                        const std::function<bool (const juce::String&)>& isFavourite);

// The bar's counter: the 1-based entry (1 for none, at most the total) "/" the total (at least 1).
juce::String counterText (int currentIndex, int total);

// Each mode keeps its own current entry while the other is in view.
struct ModeMemory
{
    bool lastModeWasChop = false;
    int savedIndexMood = 0;
    int savedIndexChop = 0;

    // Called on every tick: true when the mode changed, currentIndex then being the entry the
    // mode now in view had (the caller closes the overlay and name box and re-reads its names).
    bool follow (bool isChop, int& currentIndex) noexcept;
};
} // namespace MoodPresetLibrary

// "Ambient", "Rhythmic", "Glitch" or "Lo-Fi" for a factory name of either mode; "" otherwise.
juce::String moodPresetCategory (const juce::String& name);
