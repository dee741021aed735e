/*
 * Checks the XML form of a diffusion preset: a slot written out and read back, documents that must
 * be refused, how names and modes are changed on reading, and the file names built for saving.
 * DiffusionPresetFile does the converting, PresetFile the disk work and UntrustedXml the parsing
 * of the literal documents. The tables of cases run through one loop each, with the XML or the
 * name as the trace, so a failure says which row it came from.
 */
#include "presets/DiffusionPresetFile.h"

#include "presets/DocumentsFolder.h"
#include "presets/PresetFileFormat.h"
#include "processor/UntrustedXml.h"

#include <gtest/gtest.h>

TEST (DiffusionPresetFile, WritesTheAttributesInOrderAndReadsThemBack)
{
    // The fields not set here keep their defaults, which the expected "0.0" for pre and "0.5" for
    // decay rest on.
    DiffusionUserSlot slot;
    slot.shape = 0.72f;
    slot.size = 1.0f;
    slot.mode = 2;
    slot.lofi = 0.25f;

    const auto xml = DiffusionPresetFile::toXml (slot, "Warm Hall");
    const juce::StringArray expectedNames { "presetName", "shape", "size", "pre", "decay", "damp", "mix", "density", "drift",
                                            "hold", "release", "drive", "surge", "sense", "dark", "field", "rain", "lofi", "mode" };
    ASSERT_EQ (xml->getNumAttributes(), expectedNames.size());
    for (int i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedNames[i]);
    EXPECT_EQ (xml->getTagName(), "DiffusionPreset");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Warm Hall");
    // The float nearest 0.72 is 0.7200000286102295 to this many digits, so reading the text gives
    // the same float back and the exact comparison of shape below holds.
    EXPECT_EQ (xml->getStringAttribute ("shape"), "0.7200000286102295");
    EXPECT_EQ (xml->getStringAttribute ("size"), "1.0");
    EXPECT_EQ (xml->getStringAttribute ("pre"), "0.0");
    EXPECT_EQ (xml->getStringAttribute ("decay"), "0.5");
    EXPECT_EQ (xml->getStringAttribute ("mode"), "2");

    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("round trip.qnpreset");
    ASSERT_TRUE (PresetFile::write (*xml, file));
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    DiffusionUserSlot back;
    // The stem is the fallback name; a usable presetName wins over it.
    ASSERT_TRUE (DiffusionPresetFile::fromXml (*PresetFile::read (file), "ignored", back));
    EXPECT_TRUE (back.filled);
    EXPECT_EQ (back.name, "Warm Hall");
    EXPECT_EQ (back.shape, slot.shape);
    EXPECT_EQ (back.size, 1.0f);
    EXPECT_EQ (back.lofi, 0.25f);
    EXPECT_EQ (back.mode, 2);
    file.deleteFile();
}

TEST (DiffusionPresetFile, HostileDocumentsAreSkippedAndLeaveTheSlotAlone)
{
    // The last two rows are about names. A blank one with a stem that is all suffix leaves nothing
    // to use; "///" is not blank but loses every character, and the stem x does not stand in for
    // it.
    const struct
    {
        const char* xml;
        const char* stem;
    } cases[] = {
        { R"(<DiffusionPreset presetName="A" decay="1e7"/>)", "A" },
        { R"(<DiffusionPreset presetName="A" decay="-1000001"/>)", "A" },
        { R"(<DiffusionPreset presetName="A" shape="nan"/>)", "A" },
        { R"(<DiffusionPreset presetName="A" lofi="inf"/>)", "A" },
        { R"(<DelayPreset presetName="A"/>)", "A" },
        { R"(<diffusionpreset presetName="A"/>)", "A" },
        { R"(<DiffusionPreset presetName="  "/>)", " [DIFFUSION]" },
        { R"(<DiffusionPreset presetName="///"/>)", "x" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.xml);
        const auto xml = UntrustedXml::parse (c.xml);
        ASSERT_NE (xml, nullptr);
        DiffusionUserSlot slot;
        // A value of the test's own, so that a refusal which reset the slot would show.
        slot.dark = 0.9f;
        EXPECT_FALSE (DiffusionPresetFile::fromXml (*xml, c.stem, slot));
        EXPECT_FALSE (slot.filled);
        EXPECT_EQ (slot.dark, 0.9f);
        EXPECT_TRUE (slot.name.isEmpty());
    }
}

TEST (DiffusionPresetFile, NamesAndModesAsTheyAreRead)
{
    // A blank or missing name falls back on the stem without its " [DIFFUSION]" ending; other
    // brackets, as in "[X]", stay. For the mode, 2.9 is cut to 2, x gives 0, and a number too
    // large for an int stops at the int's maximum. A negative mode passes as it is.
    const struct
    {
        const char* xml;
        const char* stem;
        const char* name;
        int mode;
    } cases[] = {
        { R"(<DiffusionPreset presetName=" Pad " mode="1"/>)", "whatever", "Pad", 1 },
        { R"(<DiffusionPreset presetName="" mode="2.9"/>)", "Warm Hall [DIFFUSION]", "Warm Hall", 2 },
        { R"(<DiffusionPreset mode="x"/>)", "[X]", "[X]", 0 },
        { R"(<DiffusionPreset presetName="A"/>)", "", "A", 0 },
        { R"(<DiffusionPreset presetName="A" mode=" -1"/>)", "", "A", -1 },
        { R"(<DiffusionPreset presetName="A" mode="99999999999999"/>)", "", "A", std::numeric_limits<int>::max() },
        // Names become file names at the next save: nothing that leaves the folder.
        { R"(<DiffusionPreset presetName="../x"/>)", "", "..x", 0 },
        { R"(<DiffusionPreset presetName="a/b"/>)", "", "ab", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.xml);
        DiffusionUserSlot slot;
        slot.dark = 0.9f;
        ASSERT_TRUE (DiffusionPresetFile::fromXml (*UntrustedXml::parse (c.xml), c.stem, slot));
        EXPECT_EQ (slot.name, c.name);
        EXPECT_EQ (slot.mode, c.mode);
        EXPECT_EQ (slot.dark, 0.9f); // a missing attribute keeps the slot's value
    }
}

TEST (DiffusionPresetFile, FilesStayInsideTheFolder)
{
    const auto folder = getDiffusionPresetFolder();
    EXPECT_EQ (folder, getUserDocumentsFolder().getChildFile ("Quarnelle Presets").getChildFile ("Diffusion"));
    EXPECT_TRUE (folder.isDirectory());

    const struct
    {
        const char* name;
        const char* fileName; // "" for none
    } cases[] = {
        { "Hall", "Hall [DIFFUSION].qnpreset" },
        { "a/b", "ab [DIFFUSION].qnpreset" },
        { "../x", "..x [DIFFUSION].qnpreset" },
        { "..", "" },
        { "///", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = DiffusionPresetFile::fileFor (folder, c.name);
        // An empty expected name marks a preset name with nothing usable left, as ".." or "///":
        // fileFor then answers a default File instead of a path in the folder.
        if (*c.fileName == 0)
        {
            EXPECT_EQ (file, juce::File());
            continue;
        }
        EXPECT_EQ (file.getFileName(), c.fileName);
        EXPECT_EQ (file.getParentDirectory(), folder);
    }
}
