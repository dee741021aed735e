// Builds the factory preset container and writes it gzip-compressed. Deterministic: the same
// sources always give the same bytes (fixed dates, no time stamps in the gzip header).
#include "FactoryPresetBuilder.h"
#include "FactoryRecipes.h"
#include "presets/FactoryContainer.h"

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
// Each category must hold exactly this many recipes. buildContainer stops with an error on a
// surplus as well as on a shortage.
constexpr int presetsPerCategory = 20;
// 2026-01-01 00:00 UTC; each preset a minute later, so the date order is stable.
constexpr juce::int64 firstPresetDateMs = 1767225600000LL;
constexpr juce::int64 dateStepMs = 60000;
constexpr int gzipWindowBits = 31; // zlib's gzip wrapper

// An output that already holds these bytes is left alone and keeps its modification time, which
// still counts as success. A missing or unreadable file falls through to the write.
bool writeIfChanged (const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock existing;
    if (file.existsAsFile() && file.loadFileAsData (existing) && existing == bytes)
        return true;
    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::MemoryBlock gzip (const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream compressed;
    {
        juce::GZIPCompressorOutputStream out (compressed, 9, gzipWindowBits);
        out.write (data.getData(), data.getSize());
        // Flushing this stream also ends the gzip data, so nothing more can be written to it
        // afterwards. It has to happen before the memory block is read below.
        out.flush();
    }
    return compressed.getMemoryBlock();
}

// The result is always false, so a caller can report and give up in a single return statement.
bool fail (const juce::String& message)
{
    std::cerr << "quarnelle-presetgen: " << message << std::endl;
    return false;
}

// Sorting by folder and then by name fixes both the entry order and the dates, whatever order the
// recipes are listed in. On failure the writer may already hold some entries; main then exits
// without touching the output.
bool buildContainer (FactoryContainer::Writer& writer)
{
    auto categories = FactoryRecipes::effectCategories();
    for (auto& c : FactoryRecipes::instrumentCategories())
        categories.push_back (std::move (c));
    std::sort (categories.begin(), categories.end(),
               [] (const auto& a, const auto& b) { return juce::String (a.folder).compareIgnoreCase (b.folder) < 0; });

    juce::int64 date = firstPresetDateMs;
    for (auto& category : categories)
    {
        auto& recipes = category.recipes;
        std::sort (recipes.begin(), recipes.end(),
                   [] (const auto& a, const auto& b) { return juce::String (a.name).compareIgnoreCase (b.name) < 0; });

        if ((int) recipes.size() != presetsPerCategory)
            return fail (juce::String (category.folder) + " has " + juce::String ((int) recipes.size()) + " presets");

        for (size_t i = 0; i < recipes.size(); ++i)
        {
            // The sort above used the same case-blind comparison, so equal names sit next to each
            // other and looking one back is enough. "Pad" and "pad" count as duplicates.
            if (i > 0 && juce::String (recipes[i].name).equalsIgnoreCase (recipes[i - 1].name))
                return fail (juce::String ("duplicate name ") + recipes[i].name);

            const auto text = FactoryPresetBuilder::build (category, recipes[i], date);
            if (text.isEmpty())
                return fail (juce::String ("bad recipe ") + category.folder + "/" + recipes[i].name);

            writer.add (juce::String (category.folder) + "/" + recipes[i].name + ".qnpreset", text);
            // The date runs on across categories: with 20 presets in each, the second category
            // starts 20 minutes after the first.
            date += dateStepMs;
        }
    }
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    // Exit code 2 means wrong usage, 1 a failed build or write.
    if (argc != 2)
    {
        std::cerr << "usage: quarnelle-presetgen <output FactoryPresets.gz>" << std::endl;
        return 2;
    }

    FactoryContainer::Writer writer;
    if (! buildContainer (writer))
        return 1;

    // A relative argument is resolved against the working directory, while an absolute path is
    // taken as it stands.
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
    if (! writeIfChanged (output, gzip (writer.finish())))
    {
        std::cerr << "quarnelle-presetgen: cannot write " << output.getFullPathName() << std::endl;
        return 1;
    }
    return 0;
}
