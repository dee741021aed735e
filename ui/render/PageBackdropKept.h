#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <tuple>
#include <utility>
#include <vector>

// The blurred main page behind an open page, kept by what it shows: opening a page again shows the
// same backdrop instead of baking it anew while nothing it shows has changed.
namespace page_backdrop
{
// What a backdrop shows. Two bakes with equal keys differ only in what moves by itself (the cards'
// sway, the stars' twinkling, the card screens' animations): at quarter size, blurred and darkened
// under a page, one still of those cannot be told from another.
struct Key
{
    int width = 0, height = 0;
    float skyScale = 0.0f;
    // The card left out (the opening page's), and while a page is up, its engine and the sky's shift.
    int cardLeftOut = -1, pageEngine = -1;
    bool pageActive = false;
    float skyShiftX = 0.0f, skyShiftY = 0.0f;
    std::array<int, 5> order {};
    std::array<juce::uint32, 5> accents {};
    int shownOffMask = 0;
    float tilt = 1.0f;
    // The logo's look.
    int logoEngineMask = -1;
    float logoReveal = 1.0f, activeGlow = 1.0f, logoHoverGlow = 0.0f;
    bool globalBypass = false;

    auto tied() const
    {
        return std::tie (width, height, skyScale, cardLeftOut, pageEngine, pageActive, skyShiftX, skyShiftY, order, accents, shownOffMask, tilt,
                         logoEngineMask, logoReveal, activeGlow, logoHoverGlow, globalBypass);
    }
    bool operator== (const Key& other) const { return tied() == other.tied(); }
    bool operator!= (const Key& other) const { return ! (*this == other); }
};

// The last few backdrops baked, newest first: a page's opening and its closing bake differ, so six
// keep both for the last three pages visited (about 16 MB at the window's size).
class Kept
{
public:
    // The backdrop baked for key, or an invalid image.
    juce::Image find (const Key& key) const
    {
        for (const auto& entry : entries)
            if (entry.first == key)
                return entry.second;
        return {};
    }

    void keep (const Key& key, const juce::Image& image)
    {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == key)
            {
                entries.erase (it);
                break;
            }
        entries.insert (entries.begin(), { key, image });
        if (entries.size() > capacity)
            entries.pop_back();
    }

    void clear() { entries.clear(); }

    static constexpr size_t capacity = 6;

private:
    std::vector<std::pair<Key, juce::Image>> entries;
};
} // namespace page_backdrop
