/*
 * Finishes a preset import and words the message about it. rescanAndLoad runs first, and its
 * outcome goes to describeImport, which picks one title and body and appends whatever was skipped
 * or could not be copied.
 */
#include "ui/editor/PresetImportReport.h"

#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"

namespace PresetImport
{
namespace
{
juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}

// A long refused list would push the rest of the report out of the tip bar.
juce::String someNames (const juce::StringArray& names)
{
    constexpr int shown = 3;
    // Five names read as the first three, then "and 2 more".
    auto text = juce::StringArray (names.begin(), juce::jmin (shown, names.size())).joinIntoString (", ");
    if (names.size() > shown)
        text << " and " << (names.size() - shown) << " more";
    return text;
}

// Each sentence starts with a space so that it can follow a body directly; the result is empty
// when nothing was refused.
juce::String problems (const Result& result)
{
    juce::String text;
    if (! result.skipped.isEmpty())
        text << " Skipped, not a preset: " << someNames (result.skipped) << ".";
    if (! result.failed.isEmpty())
        text << " Could not copy: " << someNames (result.failed) << ".";
    return text;
}

juce::String presetsWere (int count, const char* verb)
{
    return juce::String (count) + (count == 1 ? " preset was " : " presets were ") + verb;
}
} // namespace

// notTried covers both an import that needs no rescan and one that names no preset to load. The
// rescan comes before the load, so the manager looks the name up in a fresh list.
LoadOutcome rescanAndLoad (const Result& result, PresetManager& manager)
{
    if (! result.needsRescan())
        return LoadOutcome::notTried;
    manager.rescan();
    const auto name = result.presetToLoad();
    if (name.isEmpty())
        return LoadOutcome::notTried;
    return manager.loadPreset (PresetStoreNames::userFolder, name) ? LoadOutcome::loaded : LoadOutcome::failed;
}

// The first matching case wins: a loaded or failed single preset, then engine presets, then a
// pack, then refusals alone. A name with notTried falls through to the later cases.
Report describeImport (const Result& result, LoadOutcome load)
{
    const auto name = result.presetToLoad();
    if (name.isNotEmpty() && load == LoadOutcome::loaded)
        return { "PRESET LOADED", quoted (name) + " was imported and is now playing. It is saved in your USER "
                                                  "presets, so it will still be there next time." + problems (result) };

    if (name.isNotEmpty() && load == LoadOutcome::failed)
        return { "PRESET NOT LOADED", quoted (name) + " was added to your USER presets but could not be loaded."
                                          + problems (result) };

    // Must stay ahead of the imported test below, which would otherwise report engine presets as a
    // pack.
    if (! result.engineFolders.isEmpty())
        return { "ENGINE PRESET IMPORTED", presetsWere (result.imported, "added to ")
                                               + result.engineFolders.joinIntoString (", ")
                                               + ". Open that engine and pick it from its preset list." + problems (result) };

    if (result.imported > 0)
    {
        auto body = presetsWere (result.imported, "added");
        if (result.packName.isNotEmpty())
            body << " as " << quoted (result.packName);
        return { "PACK INSTALLED", body + ". Nothing was loaded - pick one from the list." + problems (result) };
    }

    const auto refused = problems (result);
    // An empty Report tells the caller there is nothing to show.
    if (refused.isEmpty())
        return {};
    // Here the refusals are the whole body, so the leading space from problems is cut off.
    return { "NOTHING IMPORTED", refused.substring (1) };
}
} // namespace PresetImport
