/*
 * Checks how preset and folder names from outside are turned into text that is fit for a path
 * below the preset root. Tables pair an input with the exact text expected, and cleaned names are
 * fed back in to show that a second pass changes nothing. Names, suffixed names and folder paths
 * have different rules for separators and length, so each has its own table.
 */
#include "processor/PresetPaths.h"

#include <gtest/gtest.h>

TEST (PresetPaths, NamesCannotNameAnotherFile)
{
    // Separators vanish instead of splitting the name, so "../../evil" becomes "....evil"; dots go
    // only from the end. Windows device names match in either case and with an extension, hence
    // "_nul.txt", while "Console" merely begins like one. A tilde is dropped only at the front,
    // where JUCE can read it as the home directory.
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

namespace
{
// The count is in characters, so the byte length is times multiplied by the character's encoded
// size.
juce::String run (const char* utf8, int times)
{
    return juce::String::repeatedString (juce::CharPointer_UTF8 (utf8), times);
}
} // namespace

// Cut in UTF-8 bytes too, never inside a character: with a store's tag, ".qnpreset" and the temporary
// twin of a write beside it, a name fits a 255-byte file name. Cleaned again, it stays as it is.
TEST (PresetPaths, NamesAreCutInBytesBetweenCharacters)
{
    // The byte cap is 220: 110 two-byte characters fill it, while 73 three-byte ones stop at 219
    // because another would make 222. An added underscore counts too: "_nul." takes 5 bytes,
    // leaving room for 107 pairs. A cut that ends in " ." is trimmed again.
    const std::pair<juce::String, juce::String> cases[] {
        { run ("\xc3\xa9", 200), run ("\xc3\xa9", 110) },
        { run ("\xd0\xb6", 128), run ("\xd0\xb6", 110) },
        { "a" + run ("\xc3\xa9", 200), "a" + run ("\xc3\xa9", 109) },
        { run ("\xe2\x82\xac", 200), run ("\xe2\x82\xac", 73) },
        { run ("\xf0\x9d\x84\x9e", 200), run ("\xf0\x9d\x84\x9e", 55) },
        { run ("\xc3\xa9", 109) + " ." + run ("\xc3\xa9", 9), run ("\xc3\xa9", 109) },
        { "nul." + run ("\xc3\xa9", 200), "_nul." + run ("\xc3\xa9", 107) },
        { run ("\xc3\xa9", 100), run ("\xc3\xa9", 100) },
    };
    for (const auto& [input, expected] : cases)
    {
        const auto kept = PresetPaths::sanitiseName (input);
        EXPECT_EQ (kept, expected) << input;
        EXPECT_EQ (PresetPaths::sanitiseName (kept), kept) << input;
    }
}

// A numbered variant keeps its number: the name gives way for it within both caps.
TEST (PresetPaths, ASuffixIsKeptAndTheNameCutForIt)
{
    struct Case
    {
        juce::String name, suffix, expected;
    };
    // With " (10)", 71 three-byte characters give 213 + 5 = 218 bytes; one more would give 221. In
    // ASCII the 128-character cap decides: 123 + 5.
    const Case cases[] {
        { "Pad", " (2)", "Pad (2)" },
        { run ("\xc3\xa9", 110), " (2)", run ("\xc3\xa9", 108) + " (2)" },
        { run ("\xe2\x82\xac", 73), " (10)", run ("\xe2\x82\xac", 71) + " (10)" },
        { run ("x", 128), " (12)", run ("x", 123) + " (12)" },
    };
    for (const auto& c : cases)
    {
        const auto numbered = PresetPaths::withSuffix (c.name, c.suffix);
        EXPECT_EQ (numbered, c.expected) << c.name;
        EXPECT_EQ (PresetPaths::sanitiseName (numbered), numbered) << c.name;
    }
}

TEST (PresetPaths, FoldersStayBelowThePresetRoot)
{
    // A ".." part empties the whole path, even after a valid folder, whereas empty and "." parts
    // are just skipped.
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

    // A folder of 128 three-byte characters would pass the 255 bytes a file name holds.
    const auto wide = juce::String::repeatedString (juce::String::fromUTF8 ("\xe6\xbc\xa2"), 128);
    // 85 characters of three bytes are exactly 255.
    EXPECT_EQ (PresetPaths::sanitiseFolder (wide + "/x"), wide.substring (0, 85) + "/x");

    // Whatever the text, the folder resolves inside the root.
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("root");
    for (const char* hostile : { "../../../../etc", "..\\..\\x", "/etc/passwd", "~/x", "a/../../b", "\\\\server\\share" })
    {
        const auto folder = PresetPaths::sanitiseFolder (hostile);
        // An empty folder means the root itself, which isAChildOf does not count as its own child.
        EXPECT_TRUE (folder.isEmpty() || root.getChildFile (folder).isAChildOf (root)) << hostile << " -> " << folder;
    }
}

TEST (PresetPaths, MalformedTextCountsAsEmpty)
{
    // The last byte opens a four-byte sequence that never completes; the readable "name" before it
    // is not salvaged.
    const char cutShort[] = "name\xf0";
    const auto text = juce::String (juce::CharPointer_UTF8 (cutShort), juce::CharPointer_UTF8 (cutShort + sizeof (cutShort) - 1));
    EXPECT_EQ (PresetPaths::sanitiseName (text), "");
    EXPECT_EQ (PresetPaths::sanitiseFolder (text), "");
}
