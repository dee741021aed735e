/*
 * Sets a processor's current texture preset name to several values and checks which entry the
 * terminal panel selects. A user preset is saved first and deleted at the end, because user
 * entries are numbered on from the factory list.
 */
#include "presets/EngineFactoryPresets.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/texture/TextureTerminalPanel.h"

#include <gtest/gtest.h>

// The library points at the processor's current texture preset, factory entries first.
TEST (TextureTerminalPanel, SyncPresetIndexFindsTheCurrentPreset)
{
    QuarnelleAudioProcessor processor;
    ASSERT_TRUE (processor.texturePresets.savePreset ("Worn Strings"));
    const auto factory = getTextureFactoryPresetNames();
    const auto users = processor.texturePresets.getPresetNames();
    ASSERT_TRUE (users.contains ("Worn Strings"));

    const struct
    {
        juce::String current;
        // With F factory names, the user preset at index u is entry F + u; a name differing only
        // in case matches nothing and gives 0.
        int entry;
    } cases[] {
        { factory[3], 3 },
        { "Worn Strings", factory.size() + users.indexOf ("Worn Strings") },
        { "worn strings", 0 },
        { "", 0 },
    };

    TextureTerminalPanel panel;
    EXPECT_EQ (panel.selectedEntry, 0);
    for (const auto& c : cases)
    {
        processor.texPresetName = c.current;
        panel.setProcessor (&processor);
        EXPECT_EQ (panel.selectedEntry, c.entry) << c.current;
        EXPECT_EQ (panel.library.userPresetNames.size(), users.size());
    }

    // Past the end nothing loads and nothing changes.
    processor.texPresetName = factory[3];
    // The last case left 0 selected, so moving to 3 first lets a wrong fallback to 0 show.
    panel.syncPresetIndex();
    panel.loadPresetAtIndex (panel.getNumEntries());
    EXPECT_EQ (panel.selectedEntry, 3);
    EXPECT_EQ (processor.texPresetName.get(), factory[3]);
    EXPECT_EQ (panel.getPresetDisplayName (panel.getNumEntries()), "Default");
    processor.texturePresets.deletePreset ("Worn Strings");
}
