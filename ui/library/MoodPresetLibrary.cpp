/*
 * Supplies the tab names, counter text and name-to-category table that the shared list builder
 * needs for these two libraries. build turns the tab index into a rule and hands
 * moodPresetCategory over as the lookup for each name. ModeMemory is the only state, and its owner
 * passes in the live index to be swapped.
 */
#include "ui/library/MoodPresetLibrary.h"

#include <algorithm>

namespace MoodPresetLibrary
{
const char* const tabNames[numTabs] = { "All", "Ambient", "Rhythmic", "Glitch", "Lo-Fi", "User", "Favorite" };

EnginePresetList::Tab tab (int index)
{
    return EnginePresetList::sevenTabRule (tabNames, index);
}

std::vector<int> build (const juce::StringArray& factory, const juce::StringArray& user, int tabIndex,
                        const std::function<bool (const juce::String&)>& isFavourite)
{
    return EnginePresetList::build (factory, user, tab (tabIndex), moodPresetCategory, isFavourite);
}

juce::String counterText (int currentIndex, int total)
{
    // An empty list with no entry shows "1/1"; index 4 of 38 shows "5/38", and an index past the
    // end shows "38/38".
    const auto n = std::max (total, 1);
    const auto c = currentIndex < 0 ? 1 : std::min (n, currentIndex + 1);
    return juce::String (c) + "/" + juce::String (n);
}

bool ModeMemory::follow (bool isChop, int& currentIndex) noexcept
{
    if (isChop == lastModeWasChop)
        return false;
    (lastModeWasChop ? savedIndexChop : savedIndexMood) = currentIndex;
    // The order matters: the outgoing index is saved above under the old flag, and only then does
    // the flag flip. Leaving MOOD at entry 5 stores 5 there and brings back the entry CHOP last
    // had, 0 the first time.
    lastModeWasChop = isChop;
    currentIndex = isChop ? savedIndexChop : savedIndexMood;
    return true;
}
} // namespace MoodPresetLibrary

juce::String moodPresetCategory (const juce::String& name)
{
    static const std::pair<const char*, const char*> table[] = {
        { "Glacier Field", "Ambient" }, { "Black Cathedral", "Ambient" }, { "Chandelier", "Ambient" },
        { "Held Breath", "Ambient" }, { "Shallow Water", "Ambient" }, { "Flashbulb", "Ambient" },
        { "Attic Cassette", "Rhythmic" }, { "Hairline Crack", "Rhythmic" }, { "Smoke Signal", "Rhythmic" },
        { "Dust Devil", "Rhythmic" }, { "Stitchwork", "Rhythmic" }, { "Clean Break", "Rhythmic" },
        { "Swagger", "Rhythmic" }, { "Deja Vu", "Rhythmic" }, { "Buzzsaw", "Rhythmic" }, { "Carousel", "Rhythmic" },
        { "Slow Motion", "Rhythmic" }, { "Strobe", "Rhythmic" }, { "Long Shadow", "Rhythmic" },
        { "Undertow", "Glitch" }, { "Vertigo", "Glitch" }, { "Inverted Sky", "Glitch" }, { "Backwards Hour", "Glitch" },
        { "Eclipse", "Glitch" }, { "Skipping Record", "Glitch" }, { "Apparition", "Glitch" }, { "Backspin", "Glitch" },
        { "Sandblaster", "Glitch" }, { "Derailed", "Glitch" }, { "Splinters", "Glitch" }, { "Shrapnel", "Glitch" },
        { "Seasick Reel", "Lo-Fi" }, { "Magnetic Decay", "Lo-Fi" }, { "Shortwave", "Lo-Fi" }, { "Chewed Tape", "Lo-Fi" },
        { "Stammer", "Lo-Fi" }, { "Silt", "Lo-Fi" }, { "Soft Focus", "Lo-Fi" },
    };
    // The match is exact and case-sensitive, so a renamed factory preset needs its row here
    // changed too, or it loses its category.
    for (const auto& [preset, category] : table)
        if (name == preset)
            return category;
    return {};
}
