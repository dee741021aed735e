/*
 * Feeds 2000 damaged preset files to the preset manager and checks what is left behind. One valid
 * preset is saved to get a realistic source text, and `mutate` derives each damaged file from it.
 * Each batch is written, scanned, queried and loaded, with the parameters checked after each load
 * and the files on disk compared after the batch. One processor lives through all batches, so
 * damage from one file could also surface while a later one is loaded.
 */
#include "helpers/PresetFolders.h"
#include "presets/PresetManager.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Picks one of nine kinds of damage at random. Every choice comes from the caller's generator, so
// the same seed gives the same files in the same order.
juce::String mutate (const juce::String& source, juce::Random& random)
{
    auto text = source;
    // Captures `text` by reference, so positions fit its current length even while the loop below
    // edits it. The minimum of 1 is there because nextInt needs a positive limit.
    const auto at = [&] { return random.nextInt (juce::jmax (1, text.length())); };
    switch (random.nextInt (9))
    {
        case 0: // flipped characters
            for (int i = random.nextInt (20) + 1; --i >= 0;)
            {
                const auto p = at();
                // Codes run from 1 to 126. Zero is left out because it would end the string.
                text = text.substring (0, p) + juce::String::charToString ((juce::juce_wchar) (random.nextInt (126) + 1))
                       + text.substring (p + 1);
            }
            return text;
        case 1: return text.substring (0, at());
        case 2: return text.substring (0, at()) + "<\"&;>=/ \x01" + text.substring (at());
        case 3:
        {
            const char* numbers[] { "1e999", "nan", "-inf", "-99999999999999999999999", "", "0x10", "3.4e38", "--1", " " };
            // Searching from a random position spreads the damage over different parameters. Near
            // the end there may be no further value, and the text is then returned as it is.
            const auto p = text.indexOf (at(), "value=\"");
            if (p < 0)
                return text;
            // `value="` is 7 characters long, so p + 7 is the first character of the number and
            // the search finds its closing quote.
            const auto end = text.indexOfChar (p + 7, '"');
            return text.substring (0, p + 7) + numbers[random.nextInt (9)] + text.substring (end);
        }
        case 4: return text.replace ("PARAMETERS", random.nextBool() ? "DelayPreset" : "parameters");
        case 5:
        {
            const char* attributes[] { "engineOrder", "presetDate", "presetFavorite", "feedbackEQ", "chopSweeps", "thermae",
                                       "delayChainOrder", "harmPresetName", "masterPresetFolder" };
            const juce::String values[] { "9,9,9,9,9", "99999999999999999999999", "yes", ";;;:::", "-5,800,x", "nan:inf",
                                          "../../..", juce::String::repeatedString ("1,", 5000), "" };
            const juce::String attribute = attributes[random.nextInt (9)];
            const auto& value = values[random.nextInt (9)];
            // Placed in front of the existing attributes without removing any, so an attribute the
            // preset already has then appears twice.
            return text.replaceFirstOccurrenceOf ("<PARAMETERS ", "<PARAMETERS " + attribute + "=\"" + value + "\" ");
        }
        // Opens 2000 nested elements that are never closed, which tests deep nesting and a missing
        // end at once.
        case 6: return text.replaceFirstOccurrenceOf ("<PARAM ", juce::String::repeatedString ("<a>", 2000) + "<PARAM ");
        case 7:
        {
            juce::StringArray lines;
            lines.addLines (text);
            // Removes one to ten lines. The empty check stops the loop before nextInt would be
            // given a limit of 0.
            for (int i = random.nextInt (10) + 1; --i >= 0 && ! lines.isEmpty();)
                lines.remove (random.nextInt (lines.size()));
            return lines.joinIntoString (random.nextBool() ? "\n" : "\r\n");
        }
        default:
        {
            juce::String noise;
            // Up to 399 characters with codes from 1 to 0x2FF, so the noise also contains text
            // outside ASCII.
            for (int i = random.nextInt (400); --i >= 0;)
                noise += (juce::juce_wchar) (random.nextInt (0x2FF) + 1);
            return noise;
        }
    }
}

// Reads the parameters in their real units and compares them with their own range. A failed
// assertion returns from this helper only; the calling test is marked as failed but goes on.
void expectSaneParameters (QuarnelleAudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        const auto value = processor.apvts.getRawParameterValue (ranged->paramID)->load();
        ASSERT_TRUE (std::isfinite (value)) << ranged->paramID;
        ASSERT_GE (value, ranged->getNormalisableRange().start) << ranged->paramID;
        ASSERT_LE (value, ranged->getNormalisableRange().end) << ranged->paramID;
    }
}
} // namespace

TEST (PresetFileRobustness, MutatedFilesNeverCrashAndNeverChangeAnyFile)
{
    const auto root = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    PresetManager manager (processor.apvts);
    // Saving through the manager makes the source text a preset as the program itself writes it.
    ASSERT_TRUE (manager.savePreset ("User Presets", "Seed", "me", "seed"));
    const auto seedText = manager.getPresetFile ("User Presets", "Seed").loadFileAsString();
    // The seed file is removed so that the batches contain mutated files only.
    root.getChildFile ("User Presets").deleteRecursively();

    // The fixed seed repeats the same 2000 files on every run, so a failure can be reproduced.
    juce::Random random (1234);
    constexpr int batches = 20, perBatch = 100;
    for (int batch = 0; batch < batches; ++batch)
    {
        for (int i = 0; i < perBatch; ++i)
        {
            // Alternates between the user folder and another one, giving each 50 files per batch.
            const auto folder = root.getChildFile (i % 2 == 0 ? "User Presets" : "Mutants");
            folder.createDirectory();
            // Numbers run on across batches: batch 3, i = 7 gives "m307", so no name is used
            // twice.
            folder.getChildFile ("m" + juce::String (batch * perBatch + i) + ".qnpreset").replaceWithText (mutate (seedText, random));
        }

        // Taken after the files are written and one level above the root, so that a write outside
        // the root, for example through a "../../.." value, is noticed too.
        const auto before = PresetFolders::snapshot (root.getParentDirectory());
        manager.rescan();
        // A copy, so that nothing the calls below do to the manager's own list can disturb the
        // loop.
        const auto entries = manager.entries;
        for (const auto& e : entries)
        {
            // The results of these calls are ignored because a damaged file may rightly be
            // refused. What counts is that they return and leave parameters and files intact.
            manager.isFavourite (e.folder, e.name);
            manager.getPresetInfo (e.folder, e.name);
            manager.getPresetBypassFlags (e.folder, e.name);
            manager.getPresetEngineOrder (e.folder, e.name);
            manager.loadPreset (e.folder, e.name);
            expectSaneParameters (processor);
        }
        ASSERT_EQ (PresetFolders::snapshot (root.getParentDirectory()), before) << "batch " << batch;

        juce::MemoryBlock state;
        // After a whole batch of loads the processor must still be able to save its state.
        processor.getStateInformation (state);
        ASSERT_GT (state.getSize(), 0u);

        // Clears both folders so that the next scan sees only its own 100 files.
        root.getChildFile ("User Presets").deleteRecursively();
        root.getChildFile ("Mutants").deleteRecursively();
    }
    root.deleteRecursively();
}
