/*
 * Turns preset data into what the browser paints: captions, dates, colours, the artwork rectangle
 * and the names under which artwork is looked up. The functions keep no state and work from their
 * arguments, so they can be called in any order. Some build on others: the meta line uses the date
 * text, the chain and the artwork colour share one engine test, and artwork candidates start from
 * the title-cased label. A candidate plus an extension then becomes the key of a stored picture.
 */
#include "ui/browser/PresetBrowserPaintData.h"

#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"

namespace browser_paint
{
juce::String countCaption (int rows)
{
    return juce::String (rows) + (rows == 1 ? " PRESET" : " PRESETS");
}

bool isPackFolder (const juce::String& folder)
{
    return folder.isNotEmpty() && folder != PresetStoreNames::userFolder
           && ! folder.startsWith (juce::String (PresetStoreNames::factoryFolder) + "/");
}

// A pack shows its last path part, so "A/B" gives "B", and a name without a slash is used whole.
// Factory presets carry their category in both labels.
DetailLabels detailLabels (const juce::String& folder, const juce::String& name, bool saved)
{
    if (isPackFolder (folder))
        return { folder.fromLastOccurrenceOf ("/", false, false).toUpperCase(), "USER PRESET" };
    if (folder.startsWith (juce::String (PresetStoreNames::factoryFolder) + "/"))
    {
        const auto category = folder.fromLastOccurrenceOf ("/", false, false).toUpperCase();
        return { category, category };
    }
    // The user's folder, or none: only a preset saved there is a user preset. "Default" saved nowhere
    // is the plug-in's own settings (a fresh instance, Init); any other name saved nowhere is no preset.
    const auto chip = saved ? juce::String ("USER PRESET") : name == "Default" ? juce::String ("DEFAULT") : juce::String();
    return { chip, chip };
}

juce::String presetDate (juce::int64 msSince1970)
{
    static const char* const months[] { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // juce::Time reads the local time zone, so the same timestamp can show a different day on
    // another machine. Months count from 0, matching the table.
    const juce::Time time (msSince1970);
    return juce::String (time.getDayOfMonth()) + " " + months[juce::jlimit (0, 11, time.getMonth())] + " "
           + juce::String (time.getYear()).paddedLeft ('0', 4);
}

juce::String metaLine (const juce::String& author, juce::int64 dateMs)
{
    juce::String line = author.isNotEmpty() ? "by " + author : juce::String();
    // Zero or a negative value means no date. The separator appears only after an author, so a
    // lone date does not start with a dash.
    if (dateMs > 0)
        line << (line.isNotEmpty() ? "   -   " : "") << presetDate (dateMs);
    return line;
}

bool isEngineActive (const EngineActiveFlags& flags, int engine)
{
    switch (engine)
    {
        case 0: return flags.delay;
        case 1: return flags.diffusion;
        case 2: return flags.texture;
        case 3: return flags.harmonic;
        case 4: return flags.mood;
        default: return false;
    }
}

std::array<ChainSlot, 5> signalChain (const std::array<int, 5>& order, const EngineActiveFlags& active)
{
    std::array<ChainSlot, 5> slots;
    for (size_t k = 0; k < slots.size(); ++k)
    {
        // Clamped so that a bad order entry still names one of the five engines: 7 becomes 4.
        const auto engine = juce::jlimit (0, 4, order[k]);
        slots[k] = { engine, isEngineActive (active, engine) };
    }
    return slots;
}

juce::Colour artColour (const EngineActiveFlags& active, juce::Colour accent)
{
    // The lowest-numbered active engine decides, regardless of its place in the signal chain.
    for (int engine = 0; engine < 5; ++engine)
        if (isEngineActive (active, engine))
            return juce::Colour (engineColours[(size_t) engine]);
    return accent;
}

juce::Rectangle<int> artArea (juce::Rectangle<int> detailArea, int chainY)
{
    const auto w0 = detailArea.getWidth() - 36;
    // std::lround rounds halves away from zero: 264 x 9 / 16 = 148.5 gives 149.
    const auto artH = (int) std::lround (w0 * 9.0 / 16.0);
    // Prefers to end 70 pixels above the bottom but never starts less than 56 below chainY. With a
    // height of 149 and the bottom at 600 that is 381; a chainY of 350 pushes it down to 406.
    const auto artY = juce::jmax (chainY + 56, detailArea.getBottom() - 70 - artH);
    return { detailArea.getX() + 18, artY, w0, artH };
}

int emblemStyle (const juce::String& chipLabel)
{
    // The hash may be negative and % keeps the sign: -7 % 5 is -2, plus 5 is 3. The second %
    // brings 5 to 9 back into 0 to 4.
    return ((chipLabel.hashCode() % 5) + 5) % 5;
}

juce::String titleCase (const juce::String& label)
{
    auto words = juce::StringArray::fromTokens (label.toLowerCase(), " ", {});
    for (auto& word : words)
        if (word.isNotEmpty())
            word = word.substring (0, 1).toUpperCase() + word.substring (1);
    return words.joinIntoString (" ");
}

// The most specific name comes first because getCategoryArt stops at the first picture found.
juce::StringArray artCandidates (const juce::String& label)
{
    const auto name = titleCase (label);
    juce::StringArray candidates { name };
    if (name.startsWithIgnoreCase ("User"))
        candidates.addArray ({ "User", "User Preset", "User Presets" });
    return candidates;
}

juce::String resourceName (const juce::String& candidate, const juce::String& extension)
{
    // Matches the identifiers in BinaryData: "User Preset" with ".png" becomes "User_Preset_png".
    return (candidate + extension).replaceCharacters (" .", "__");
}
} // namespace browser_paint
