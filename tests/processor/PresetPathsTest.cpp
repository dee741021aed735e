#include "processor/PresetPaths.h"

#include <gtest/gtest.h>

TEST (PresetPaths, NamesCannotNameAnotherFile)
{
    const std::pair<juce::String, juce::String> cases[] {
        { "Warm Tape [DLY]", "Warm Tape [DLY]" },
        { "Échos d'été", "Échos d'été" },
        { "../../evil", "....evil" },
        { "a/b\\c", "abc" },
        { "C:\\Windows\\notepad", "CWindowsnotepad" },
        { "what?*<>|\"", "what" },
        { "tab\there\nnew", "tabherenew" },
        { "  padded  ", "padded" },
        { "trailing dots...", "trailing dots" },
        { "..", "" },
        { ".", "" },
        { "", "" },
        { "/", "" },
        { "CON", "_CON" },
        { "nul.txt", "_nul.txt" },
        { "COM1", "_COM1" },
        { "Console", "Console" },
        { "~root", "root" },
        { "~", "" },
        { "a~b", "a~b" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ (PresetPaths::sanitiseName (input), expected) << input;

    EXPECT_EQ (PresetPaths::sanitiseName (juce::String::repeatedString ("x", 10000)).length(), 128);
}

TEST (PresetPaths, FoldersStayBelowThePresetRoot)
{
    const std::pair<juce::String, juce::String> cases[] {
        { "User Presets", "User Presets" },
        { "Quarnelle Presets/Echo", "Quarnelle Presets/Echo" },
        { "Pack\\Sub", "Pack/Sub" },
        { "/absolute/path", "absolute/path" },
        { "a//./b/", "a/b" },
        { "../outside", "" },
        { "inside/../../outside", "" },
        { "C:/Users", "C/Users" },
        { "", "" },
        { "a/<>/b", "a/b" },
        { "~/x", "x" },
        { "~other/x", "other/x" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ (PresetPaths::sanitiseFolder (input), expected) << input;

    // Whatever the text, the folder resolves inside the root.
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("root");
    for (const char* hostile : { "../../../../etc", "..\\..\\x", "/etc/passwd", "~/x", "a/../../b", "\\\\server\\share" })
    {
        const auto folder = PresetPaths::sanitiseFolder (hostile);
        EXPECT_TRUE (folder.isEmpty() || root.getChildFile (folder).isAChildOf (root)) << hostile << " -> " << folder;
    }
}

TEST (PresetPaths, MalformedTextCountsAsEmpty)
{
    const char cutShort[] = "name\xf0";
    const auto text = juce::String (juce::CharPointer_UTF8 (cutShort), juce::CharPointer_UTF8 (cutShort + sizeof (cutShort) - 1));
    EXPECT_EQ (PresetPaths::sanitiseName (text), "");
    EXPECT_EQ (PresetPaths::sanitiseFolder (text), "");
}
