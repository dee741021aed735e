#pragma once

#include "presets/PresetDropPlan.h"

#include <functional>
#include <optional>

// Copies dropped presets into the preset root. A file is written beside its target under a
// temporary name, read back, and only then moved into place, so a failed copy loses nothing; an
// existing file is replaced only when the user's "Replace" named it, and never by another file of
// the same drop.
namespace PresetImport
{
enum class Mode
{
    keepBoth,
    replace
};

// The operating-system copy, replaceable so a test can make it fail.
using CopyFunction = std::function<bool (const juce::File& source, const juce::File& destination)>;

struct Result
{
    int imported = 0;
    juce::StringArray engineFolders; // in drop order, each once
    juce::String userPresetName;     // the last whole-plug-in preset imported
    juce::String packName;           // the last pack's folder
    juce::StringArray skipped;       // dropped names that are not presets we import
    juce::StringArray failed;        // presets whose copy failed
    bool diffusionChanged = false;   // the diffusion page reloads its slots

    // The master preset list is rescanned and the browser rebuilt only after something landed.
    bool needsRescan() const { return imported > 0; }
    // The whole-plug-in preset in "User Presets" to load at once, when it is all this drop imported.
    juce::String presetToLoad() const;
};

// The question asked before a drop that meets existing files.
struct DuplicateQuestion
{
    juce::StringArray names;        // without extension, each once
    juce::String label;             // the folder of the last one; "USER" for the user presets
    juce::Array<juce::File> targets; // the files "Replace" may overwrite, and no others

    bool isEmpty() const { return names.isEmpty(); }
    static juce::String title() { return "Preset already exists"; }
    juce::String body() const;
    static juce::StringArray buttons() { return { "Replace", "Keep Both", "Cancel" }; }
};

DuplicateQuestion collectDuplicates (const Plan& plan, const juce::File& presetRoot);

// Copies one item; the target file, or an empty File when nothing was copied. A target in
// mayReplace is replaced in mode replace and removed from the list; any other taken name gets the
// next free number.
juce::File copyPresetInto (const Item& item, const juce::File& presetRoot, Mode mode,
                           juce::Array<juce::File>& mayReplace, const CopyFunction& copy = {});

// Plans the drop afresh (the files are read now) and copies every item.
Result importPresets (const juce::StringArray& files, const juce::File& presetRoot, Mode mode,
                      const juce::Array<juce::File>& mayReplace, const CopyFunction& copy = {});

// One drop, from the drop to the import: ask first when needsAnswer, then pass the pressed button
// (-1 for Escape) to answer; otherwise importNow.
class Drop
{
public:
    Drop (juce::StringArray files, juce::File presetRoot, CopyFunction copy = {});

    bool needsAnswer() const { return ! duplicates.isEmpty(); }
    const DuplicateQuestion& question() const { return duplicates; }

    Result importNow() const;
    // Nothing for "Cancel" and Escape, and for any button the question does not have.
    std::optional<Result> answer (int button) const;

private:
    juce::StringArray files;
    juce::File root;
    CopyFunction copyFile;
    DuplicateQuestion duplicates;
};
} // namespace PresetImport
