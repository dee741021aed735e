#include "presets/PresetTrash.h"

#include "helpers/DesktopTrash.h"

#include <gtest/gtest.h>

namespace
{
struct PresetTrashFolder
{
    PresetTrashFolder() { folder.createDirectory(); }
    ~PresetTrashFolder() { folder.deleteRecursively(); }

    juce::File write (const char* name) const
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithText ("<DelayPreset/>");
        return file;
    }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("presets", "");
};
} // namespace

TEST (PresetTrash, AFileGoesIntoEitherTrashJuceLooksFor)
{
    struct Case { const char* top; const char* files; };
    for (const auto c : { Case { ".local/share/Trash", "files" }, Case { ".Trash", "" } })
    {
        PresetTrashFolder presets;
        DesktopTrash trash (c.top, c.files);
        const auto file = presets.write ("Pad [DELAY].qnpreset");
        const auto removal = removePresetFile (file);
        EXPECT_EQ (removal.way, PresetRemoval::Way::trashed) << c.top;
        EXPECT_TRUE (removal) << c.top;
        EXPECT_FALSE (file.exists()) << c.top;
        EXPECT_TRUE (trash.holds (file)) << c.top;
    }
}

TEST (PresetTrash, WithNoTrashAFileIsErasedAndNothingElseIsTouched)
{
    PresetTrashFolder presets;
    const auto file = presets.write ("Pad [DELAY].qnpreset");
    const auto removal = removePresetFile (file);
    EXPECT_EQ (removal.way, PresetRemoval::Way::erased);
    EXPECT_TRUE (removal.erasedForGood());
    EXPECT_FALSE (file.exists());

    DesktopTrash trash;
    const auto folder = presets.folder.getChildFile ("Dir [DELAY].qnpreset");
    ASSERT_TRUE (folder.createDirectory());
    for (const auto& kept : { folder, presets.folder.getChildFile ("Missing.qnpreset"), juce::File() })
    {
        EXPECT_EQ (removePresetFile (kept).way, PresetRemoval::Way::kept) << kept.getFullPathName();
        EXPECT_FALSE (removePresetFile (kept));
    }
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (trash.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}
