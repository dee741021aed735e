/*
 * Carries out a drop. Drop plans once when it is built, only to find the files that already exist;
 * importNow and answer then go through importPresets, which plans again and hands each item to
 * copyPresetInto. That function picks the target, writes a temporary file, reads it back and moves
 * it into place. The list of replaceable files is shared by all items of one import and shrinks as
 * they use it up.
 */
#include "presets/PresetImport.h"

#include "presets/EnginePresetStore.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetLocation.h"
#include "presets/PresetStoreNames.h"

namespace PresetImport
{
namespace
{
// Far beyond any real collection; only keeps a hostile folder from making us count forever.
constexpr int lastFreeNumber = 9999;

// Goes by file identity, since an approved path and a target may be spelled differently yet name
// one file.
int indexOfSameFile (const juce::Array<juce::File>& files, const juce::File& file)
{
    for (int i = 0; i < files.size(); ++i)
        if (PresetFile::isSameFile (files.getReference (i), file))
            return i;
    return -1;
}

// Keep Both never replaces anything: it counts on until a name is free.
juce::File freeTarget (const juce::File& folder, const juce::String& stem)
{
    // Starts at 2 because the unnumbered file counts as the first. A stem that cannot be named
    // ends the search at once, and so does running out of numbers; both give an empty File.
    for (int number = 2; number <= lastFreeNumber; ++number)
    {
        const auto target = PresetLocation::presetFileIn (folder, numberedStem (stem, number));
        if (target == juce::File())
            return {};
        if (! target.exists())
            return target;
    }
    return {};
}

bool writeCopy (const Item& item, const juce::File& target, const juce::File& temporary, const CopyFunction& copy)
{
    // Without a copy function JUCE's own copy is used. Items renamed inside never reach either,
    // because their XML is rewritten instead.
    if (! item.renamesInside)
        return copy ? copy (item.source, temporary) : item.source.copyFileTo (temporary);

    const auto xml = PresetFile::read (item.source);
    if (xml == nullptr)
        return false;
    // The name comes from the final target, so a copy numbered "Pad (2) [DIFFUSION]" also shows
    // its number inside.
    xml->setAttribute ("presetName", stripEngineTag (target.getFileNameWithoutExtension()));
    return PresetFile::write (*xml, temporary);
}
} // namespace

juce::String Result::presetToLoad() const
{
    // A single engine or pack preset leaves userPresetName empty, so nothing is loaded for it.
    return imported == 1 ? userPresetName : juce::String();
}

juce::String DuplicateQuestion::body() const
{
    const auto where = (names.size() == 1 ? "\"" + names[0] + "\" is already in "
                                          : juce::String (names.size()) + " of these are already in ")
                       + label + ".";
    return where + "\nReplace it, or keep both copies?";
}

DuplicateQuestion collectDuplicates (const Plan& plan, const juce::File& presetRoot)
{
    DuplicateQuestion question;
    for (const auto& item : plan.items)
    {
        const auto target = defaultTarget (item, presetRoot);
        // Only an existing file raises the question. A directory holding the name is not offered
        // for replacement, and copyPresetInto numbers around it.
        if (target == juce::File() || ! target.existsAsFile())
            continue;
        // A diffusion file is known by the name inside it, whatever the file was called.
        question.names.addIfNotAlreadyThere (item.renamesInside ? stripEngineTag (item.stem)
                                                                : item.source.getFileNameWithoutExtension());
        question.label = item.folder == PresetStoreNames::userFolder ? juce::String ("USER") : item.folder;
        // Two dropped files with the same target approve it once, so only one of them can replace
        // it.
        question.targets.addIfNotAlreadyThere (target);
    }
    return question;
}

juce::File copyPresetInto (const Item& item, const juce::File& presetRoot, Mode mode,
                           juce::Array<juce::File>& mayReplace, const CopyFunction& copy)
{
    const auto folder = PresetLocation::folderDirectory (presetRoot, item.folder);
    auto target = defaultTarget (item, presetRoot);
    if (target == juce::File())
        return {};

    bool replacing = false;
    if (target.exists())
    {
        const auto approved = indexOfSameFile (mayReplace, target);
        replacing = mode == Mode::replace && approved >= 0 && target.existsAsFile();
        // Approval is used up here. If two dropped files both aim at "Pad", the first replaces it,
        // and the second finds no approval and becomes "Pad (2)".
        if (replacing)
            mayReplace.remove (approved);
        else
            target = freeTarget (folder, item.stem);
        if (target == juce::File())
            return {};
    }

    // The stored file was dropped onto its own place: it counts as imported and nothing is
    // written.
    if (replacing && PresetFile::isSameFile (item.source, target))
        return target;
    // The folder is created only now, so an item turned down above leaves no empty folder behind.
    if (! item.source.existsAsFile() || ! folder.createDirectory().wasOk())
        return {};

    // The copy must read back as the same kind of preset before it takes the target's place.
    const auto temporary = folder.getNonexistentChildFile (".import", ".tmp", false);
    const auto written = writeCopy (item, target, temporary, copy) ? PresetFile::read (temporary) : nullptr;
    // The order matters: the root tag is checked before anything moves. Without approval the
    // target is tested once more, because moveFileTo would overwrite a file that has appeared
    // there since.
    const bool moved = written != nullptr && written->getTagName() == item.rootTag
                       && (replacing ? temporary.replaceFileIn (target)
                                     : ! target.exists() && temporary.moveFileTo (target));
    if (! moved)
    {
        temporary.deleteFile();
        return {};
    }
    return target;
}

Result importPresets (const juce::StringArray& files, const juce::File& presetRoot, Mode mode,
                      const juce::Array<juce::File>& mayReplace, const CopyFunction& copy)
{
    const auto plan = planDrop (files, presetRoot);
    Result result;
    result.skipped = plan.skipped;
    result.packName = plan.packName;

    // A working copy, because copyPresetInto removes entries while the caller's list is const.
    auto replaceable = mayReplace;
    for (const auto& item : plan.items)
    {
        const auto target = copyPresetInto (item, presetRoot, mode, replaceable, copy);
        // One failed item does not stop the others.
        if (target == juce::File())
        {
            result.failed.add (item.source.getFileName());
            continue;
        }

        ++result.imported;
        result.diffusionChanged = result.diffusionChanged || item.renamesInside;
        // Pack items show up only in the count and the pack name, so they never set a preset to
        // load.
        if (item.inPack)
            continue;
        if (item.folder == PresetStoreNames::userFolder)
            result.userPresetName = target.getFileNameWithoutExtension();
        else
            result.engineFolders.addIfNotAlreadyThere (item.folder);
    }
    return result;
}

// Members are initialised in the order they are declared, so files and root must stay before
// duplicates, which reads both. The parameters have been moved from by then.
Drop::Drop (juce::StringArray droppedFiles, juce::File presetRoot, CopyFunction copy)
    : files (std::move (droppedFiles)), root (std::move (presetRoot)), copyFile (std::move (copy)),
      duplicates (collectDuplicates (planDrop (files, root), root))
{
}

Result Drop::importNow() const
{
    return importPresets (files, root, Mode::keepBoth, {}, copyFile);
}

std::optional<Result> Drop::answer (int button) const
{
    // The numbers are positions in DuplicateQuestion::buttons(), so the two must change together.
    if (button == 0)
        return importPresets (files, root, Mode::replace, duplicates.targets, copyFile);
    if (button == 1)
        return importNow();
    return std::nullopt;
}
} // namespace PresetImport
