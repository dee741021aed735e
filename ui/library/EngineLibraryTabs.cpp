/*
 * Sorts the presets of three engines into seven tabs and finds the tab and scroll offset that show
 * a given entry. A tab's caption doubles as its category word, so the category functions at the
 * bottom must return strings spelled like the captions at the top. build hands the engine's
 * captions and category function to EnginePresetList, while delayRevealTab goes the other way,
 * from an entry to its tab. No state is kept here. Entry numbers count the factory presets first,
 * then the user presets.
 */
#include "ui/library/EngineLibraryTabs.h"

#include <algorithm>
#include <utility>

namespace EngineLibraryTabs
{
namespace
{
const char* const harmonicTabs[numTabs] = { "All", "Ambient", "Dark", "Lo-Fi", "Character", "User", "Favorite" };
const char* const textureTabs[numTabs] = { "All", "Ambient", "Pitched", "Lo-Fi", "Character", "User", "Favorite" };
const char* const delayTabs[numTabs] = { "All", "Clean", "Ambient", "Rhythmic", "Vintage", "User", "Favorite" };
// In pixels; the overlay's 152 px list holds exactly eight such rows.
constexpr int rowHeight = 19;

using Captions = const char* const[numTabs];

const Captions& captions (Engine engine)
{
    switch (engine)
    {
        case Engine::harmonic: return harmonicTabs;
        case Engine::texture: return textureTabs;
        // The delay leaves the switch and shares the return below, so the function has a result on
        // every path.
        case Engine::delay: break;
    }
    return delayTabs;
}
} // namespace

const char* caption (Engine engine, int tab)
{
    // Clamping keeps the array access in range: -1 reads "All" and 7 reads "Favorite".
    return captions (engine)[juce::jlimit (0, numTabs - 1, tab)];
}

std::vector<int> build (Engine engine, const juce::StringArray& factory, const juce::StringArray& user, int tab,
                        const std::function<bool (const juce::String&)>& isFavourite)
{
    std::function<juce::String (const juce::String&)> categoryOf;
    switch (engine)
    {
        case Engine::harmonic: categoryOf = harmonicPresetCategory; break;
        case Engine::texture: categoryOf = texturePresetCategory; break;
        // By position: the delay's factory names are unique, so a name finds its own entry.
        case Engine::delay:
            // A name that is not in factory gives index -1, which delayPresetCategory answers with
            // "Clean". The lambda refers to factory without copying it, so categoryOf must not be
            // kept beyond this call.
            categoryOf = [&factory] (const juce::String& name) { return delayPresetCategory (factory.indexOf (name)); };
            break;
    }
    return EnginePresetList::build (factory, user, EnginePresetList::sevenTabRule (captions (engine), tab), categoryOf, isFavourite);
}

int delayRevealTab (int entry, int factoryCount)
{
    // User entries start right behind the factory ones: with 20 factory presets, entry 20 is the
    // first user preset.
    if (entry >= factoryCount)
        return userTab;
    const auto category = delayPresetCategory (entry);
    // Starts at 1 because "All" is no category and stops before "User". Entry 10 has the category
    // "Ambient", which matches tab 2.
    for (int tab = 1; tab < userTab; ++tab)
        if (category == delayTabs[tab])
            return tab;
    return 0;
}

int revealScrollOffset (const std::vector<int>& list, int entry, int visibleRows)
{
    const auto found = std::find (list.begin(), list.end(), entry);
    // Without a painted list there is no middle to aim for, so the list starts at its top.
    if (found == list.end() || visibleRows <= 0)
        return 0;
    const auto position = (int) std::distance (list.begin(), found);
    // At position 10 with 8 visible rows this gives (10 - 4) * 19 = 114 px, leaving four rows
    // above the entry. Position 3 would give -19 and is held at 0. There is no upper limit here;
    // the painter clamps the offset to the list.
    return std::max (0, (position - visibleRows / 2) * rowHeight);
}
} // namespace EngineLibraryTabs

namespace
{
juce::String categoryIn (const std::pair<const char*, const char*>* table, size_t size, const juce::String& name)
{
    // The whole name must match, case included; the first hit wins.
    for (size_t i = 0; i < size; ++i)
        if (name == table[i].first)
            return table[i].second;
    return {};
}
} // namespace

juce::String harmonicPresetCategory (const juce::String& name)
{
    static const std::pair<const char*, const char*> table[] = {
        { "Soft Choir", "Ambient" },      { "Hymn", "Ambient" },           { "Vocal Air", "Ambient" },
        { "Cloud Bank", "Ambient" },      { "Ghost Vowel", "Ambient" },    { "Deep Drone", "Dark" },
        { "Low Weight", "Dark" },         { "Grey Wash", "Dark" },         { "Storm Wall", "Dark" },
        { "Broken Organ", "Lo-Fi" },      { "Worn Tape Choir", "Lo-Fi" },  { "Dust Choir", "Lo-Fi" },
        { "Struck Glass", "Character" },  { "Metal Sheen", "Character" },  { "Bell Tower", "Character" },
        { "Formant Sweep", "Character" }, { "Pluck Halo", "Character" },   { "Falling Rain", "Character" },
        { "Clean Halo", "Character" },
    };
    return categoryIn (table, std::size (table), name);
}

juce::String texturePresetCategory (const juce::String& name)
{
    static const std::pair<const char*, const char*> table[] = {
        { "Warm Wash", "Ambient" },        { "Warm Air", "Ambient" },          { "Cathedral Bow", "Ambient" },
        { "Frozen Bloom", "Ambient" },     { "Wide Wash", "Ambient" },         { "Slow Rise", "Ambient" },
        { "Bowed Pad", "Ambient" },        { "Volume Swell", "Ambient" },      { "Baritone", "Pitched" },
        { "Deep Sub", "Pitched" },         { "Deep Octave", "Pitched" },       { "Sub Drop", "Pitched" },
        { "Fifth Below", "Pitched" },      { "Detuned Twelve", "Pitched" },    { "Tape Grit", "Lo-Fi" },
        { "Lo-Fi Dust", "Lo-Fi" },         { "Tape Haze", "Lo-Fi" },           { "Crushed Velvet", "Lo-Fi" },
        { "Radio Ghost", "Lo-Fi" },        { "Jet Lead", "Character" },        { "Soft Flange", "Character" },
        { "Wide Chorus", "Character" },    { "Dream Police", "Character" },    { "Brittle Jangle", "Character" },
        { "Glass Shimmer", "Character" },  { "Metal Jet", "Character" },       { "Slow Sweep", "Character" },
        { "Bell Chorus", "Character" },    { "Hollow Body", "Character" },
    };
    return categoryIn (table, std::size (table), name);
}

juce::String delayPresetCategory (int index)
{
    // Follows the order of the delay's factory presets, so inserting or moving a preset there
    // means doing the same here.
    static const char* const table[20] = { "Clean",   "Clean",    "Clean",    "Rhythmic", "Rhythmic",
                                           "Rhythmic", "Vintage",  "Vintage",  "Vintage",  "Vintage",
                                           "Ambient",  "Ambient",  "Ambient",  "Vintage",  "Vintage",
                                           "Vintage",  "Vintage",  "Rhythmic", "Rhythmic", "Rhythmic" };
    return juce::isPositiveAndBelow (index, 20) ? table[index] : "Clean";
}
