/*
 * Pins down the text form of preset files and what the reader accepts. One sample element is
 * written to a temporary file and its exact text inspected; other tests put hand-written text in
 * that file and read it back. The root tag check and the integer parser are tested on values in
 * memory.
 */
#include "presets/PresetFileFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Each test gets its own temporary file, removed when the fixture is destroyed. `temp` must stay
// declared before `file`, which is initialised from it.
class PresetFileFormat : public ::testing::Test
{
protected:
    juce::TemporaryFile temp { ".qnpreset" };
    juce::File file = temp.getFile();

    // With the leading space the first three attributes take 24, 30 and 25 characters. That is 54
    // after two and 79 after three, so the limit of 60 is first passed before presetName.
    static juce::XmlElement presetWithLongAttributes()
    {
        juce::XmlElement root ("PARAMETERS");
        root.setAttribute ("engineOrder", "3,2,4,0,1");
        root.setAttribute ("delayChainOrder", "0,2,3,5,1,4");
        root.setAttribute ("harmPresetName", "Default");
        root.setAttribute ("presetName", "A \"quoted\" & <odd> name");
        auto* param = root.createNewChildElement ("PARAM");
        param->setAttribute ("id", "delayTime");
        param->setAttribute ("value", 350.0);
        return root;
    }
};
} // namespace

// Compares literal pieces of the output, so any change in line ends, indentation or number format
// shows up.
TEST_F (PresetFileFormat, WritesJuceTextFormatWithCrLfAndWrapsAttributesAfterSixtyCharacters)
{
    ASSERT_TRUE (PresetFile::write (presetWithLongAttributes(), file));
    const auto text = file.loadFileAsString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS "));
    EXPECT_TRUE (text.endsWith ("</PARAMETERS>\r\n"));
    // With all CRLF pairs removed, any LF left over would be a bare one.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_TRUE (text.contains ("\r\n  <PARAM id=\"delayTime\" value=\"350.0\"/>\r\n"));
    EXPECT_TRUE (text.contains ("&quot;quoted&quot; &amp; &lt;odd&gt;"));

    // "engineOrder" + "delayChainOrder" + "harmPresetName" take more than 60 characters: the next
    // attribute starts a continuation line indented under the first one.
    EXPECT_TRUE (text.contains ("harmPresetName=\"Default\"\r\n            presetName="));
}

TEST_F (PresetFileFormat, ReadsLfFilesAndRefusesWhatIsNotSafeXml)
{
    // LF line ends are accepted on reading even though write produces CRLF.
    file.replaceWithText ("<?xml version=\"1.0\"?>\n\n<PARAMETERS presetFavorite=\"1\">\n  <PARAM id=\"mix\" value=\"3\"/>\n</PARAMETERS>\n");
    const auto xml = PresetFile::read (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (PresetFile::hasStateRoot (*xml));
    EXPECT_EQ (xml->getNumChildElements(), 1);

    // Empty text, plain text and a document that declares an entity all give null, not a partial
    // element.
    const char* refused[] {
        "",
        "not xml at all",
        "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><PARAMETERS v=\"&a;\"/>",
    };
    for (const auto* text : refused)
    {
        file.replaceWithText (text);
        EXPECT_EQ (PresetFile::read (file), nullptr) << text;
    }

    EXPECT_EQ (PresetFile::read (file.getSiblingFile ("missing.qnpreset")), nullptr);
    // A path that is a folder is refused in the same way as a missing file.
    EXPECT_EQ (PresetFile::read (file.getParentDirectory()), nullptr);
}

// The tag is compared without regard to case, unlike in PresetImport::detectPresetFolder.
TEST_F (PresetFileFormat, OnlyParametersRootsCountAsPluginStates)
{
    EXPECT_TRUE (PresetFile::hasStateRoot (juce::XmlElement ("PARAMETERS")));
    EXPECT_TRUE (PresetFile::hasStateRoot (juce::XmlElement ("parameters")));
    EXPECT_FALSE (PresetFile::hasStateRoot (juce::XmlElement ("DelayPreset")));
}

// The writer does not create folders: the caller has to make sure that the target folder exists.
TEST_F (PresetFileFormat, AWriteIntoAMissingFolderFailsAndCreatesNothing)
{
    const auto missingFolder = file.getParentDirectory().getChildFile ("no-such-folder").getChildFile ("x.qnpreset");
    EXPECT_FALSE (PresetFile::write (presetWithLongAttributes(), missingFolder));
    EXPECT_FALSE (missingFolder.getParentDirectory().exists());
}

// Leading spaces and a sign are allowed, reading stops at the first character that is not a digit,
// and no digits at all give 0. Values beyond 64 bits stop at the nearest limit instead of
// wrapping.
TEST (PresetFileInt64, ReadsLikeAtollWithoutOverflow)
{
    constexpr auto maxValue = std::numeric_limits<juce::int64>::max();
    constexpr auto minValue = std::numeric_limits<juce::int64>::min();
    const std::pair<const char*, juce::int64> cases[] {
        { "1767225600000", 1767225600000LL }, { "  -42x", -42 }, { "+7", 7 }, { "", 0 }, { "abc", 0 },
        { "99999999999999999999999", maxValue }, { "-99999999999999999999999", minValue }, { "12.9", 12 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (PresetFile::readInt64 (text), expected) << text;
}
