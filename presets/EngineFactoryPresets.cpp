/*
 * Supplies the display names that go with compiled-in sounds and selector items. Position is the
 * only link: the processor's apply methods use one index for both the value row and the name, so a
 * name moved here without its row labels another sound. A list shorter than its table makes
 * assignName leave the previous preset's name standing.
 */
#include "presets/EngineFactoryPresets.h"

juce::StringArray getChopFactoryPresetNames()
{
    return { "Default", "Stitchwork", "Clean Break", "Skipping Record", "Swagger",
             "Deja Vu", "Buzzsaw", "Carousel", "Apparition", "Slow Motion",
             "Backspin", "Sandblaster", "Stammer", "Strobe", "Shrapnel",
             "Derailed", "Silt", "Long Shadow", "Splinters", "Soft Focus" };
}

juce::StringArray getMoodFactoryPresetNames()
{
    return { "Default", "Seasick Reel", "Glacier Field", "Undertow", "Attic Cassette",
             "Black Cathedral", "Vertigo", "Chandelier", "Hairline Crack", "Inverted Sky",
             "Backwards Hour", "Magnetic Decay", "Held Breath", "Smoke Signal", "Shallow Water",
             "Shortwave", "Eclipse", "Chewed Tape", "Flashbulb", "Dust Devil" };
}

juce::StringArray getHarmonicFactoryPresetNames()
{
    return { "Default", "Soft Choir", "Struck Glass", "Deep Drone", "Vocal Air",
             "Broken Organ", "Falling Rain", "Hymn", "Metal Sheen", "Storm Wall",
             "Ghost Vowel", "Bell Tower", "Worn Tape Choir", "Low Weight", "Cloud Bank",
             "Formant Sweep", "Grey Wash", "Pluck Halo", "Dust Choir", "Clean Halo" };
}

juce::StringArray getTextureFactoryPresetNames()
{
    return { "Default", "Cassette Clean", "Deep Jet", "Crushed Velvet", "Baritone",
             "Jet Lead", "Cathedral Bow", "Lo-Fi Dust", "Deep Sub", "Quicksilver",
             "Bowed Pad", "Radio Ghost", "Fifth Below", "Soft Flange", "Four Track",
             "Metal Jet", "Shimmer 12", "Hollow Body", "Dream Police", "Sub Drop" };
}

// Runs parallel to delayRows: index 8 is "Telephone" here and the row with eqSetF there.
juce::StringArray getDelayFactoryPresetNames()
{
    return { "Default", "Slapback", "Glass Sixteenth", "Gate Throw", "Reverse Slice",
             "Sixteenth Rise", "Analog Warmth", "Tape Head", "Telephone", "Broken Radio",
             "Reverse Bloom", "Total Reverse", "Halo", "Glide Fall", "Bend Dive",
             "Warble", "Whole Note Dive", "Infinite Wash", "Sub Chamber", "Resonant Chamber" };
}

juce::StringArray getMotionStyleNames()
{
    return { "CASCADE", "MORPH", "GLIDE", "ORBIT" };
}

const juce::StringArray& getNoteDivisionNames()
{
    // The delay rows store positions in this list: 5 is "1/4", 7 is "1/8d", 12 is "1/16t".
    // Inserting an entry would shift the later ones and change what those rows select. Being a
    // function static, it is built on the first call and outlives that call, which keeps the
    // reference valid.
    static const juce::StringArray names { "1/1",  "1/2d", "1/2",   "1/2t", "1/4d",  "1/4",   "1/4t",
                                           "1/8d", "1/8",  "1/8t",  "1/16d", "1/16", "1/16t", "1/32" };
    return names;
}
