// The six instrument categories. Rows: delay, diffusion space, texture, harmonic, mood or chop.
#include "FactoryRecipes.h"

#include "processor/ParameterIds.h"

namespace FactoryRecipes
{
// Builds the whole list anew on each call. After name and chain, a recipe's numbers are the delay,
// diffusion, texture, harmonic and mood or chop rows, then the global mix. "Wobble Drop" runs
// texture row 19 into chop row 15 at 70 percent, and its engine order becomes 2, 4, 3, 0, 1. A 0
// for an engine outside the chain still means row 0: its values are written with the engine
// bypassed. Diffusion must lie in 0 to 11 and the other rows below EngineFactory::numPresets, or
// build returns empty text.
std::vector<Category> instrumentCategories()
{
    using namespace ParamID;
    // Bounds act on every recipe of their category, and true marks a minimum. In "Bass", diffusion
    // damping is at least 50: "Basement Dub" uses space 0, whose 35 is raised to 50, while "Cavern
    // Pulse" uses space 7 and keeps its 70. Feedback there is capped at 50, even in "Fat Chorus",
    // where the delay is bypassed. Categories with empty braces take their rows unchanged. A new
    // bound therefore changes all twenty sounds of its category, and a row number that would break
    // the limit is adjusted without any message.
    return {
        // Low end stays tight: short feedback and dark, damped spaces.
        { "Bass", { { feedback, 50, false }, { diffDamp, 50, true } },
          { { "Anchor Slap", "D", 1, 0, 0, 0, 0, 65 },           { "Basement Dub", "DF", 18, 0, 0, 0, 0, 70 },
            { "Bottom Octave", "TD", 1, 0, 19, 0, 0, 70 },        { "Cavern Pulse", "DF", 3, 7, 0, 0, 0, 65 },
            { "Deep Pocket", "TD", 6, 0, 8, 0, 0, 70 },           { "Dub Siren", "DF", 15, 0, 0, 0, 0, 70 },
            { "Fat Chorus", "T", 0, 0, 13, 0, 0, 70 },            { "Fuzz Floor", "TD", 6, 0, 3, 0, 0, 70 },
            { "Grit Line", "TD", 1, 0, 14, 0, 0, 65 },            { "Low Glide", "DT", 13, 0, 4, 0, 0, 65 },
            { "Padded Room", "TF", 0, 0, 17, 0, 0, 65 },          { "Octave Rumble", "TD", 18, 0, 12, 0, 0, 70 },
            { "Round Tone", "T", 0, 0, 1, 0, 0, 75 },             { "Slow Wobble", "TD", 15, 0, 2, 0, 0, 65 },
            { "Sub Cellar", "DF", 18, 0, 0, 0, 0, 65 },           { "Tape Thump", "DT", 7, 0, 14, 0, 0, 65 },
            { "Tight Echo", "D", 0, 0, 0, 0, 0, 65 },             { "Warm Bloom", "DTF", 6, 0, 10, 0, 0, 65 },
            { "Wide Low", "TD", 14, 0, 4, 0, 0, 65 },             { "Wobble Drop", "TC", 0, 0, 19, 0, 15, 70 } } },

        // Drums keep their punch: short feedback so repeats never wash over the next hit.
        { "Drums", { { feedback, 45, false } },
          { { "Ambush Room", "DF", 3, 0, 0, 0, 0, 65 },          { "Break Stutter", "CF", 0, 0, 0, 0, 3, 80 },
            { "Broken Beat", "CD", 3, 0, 0, 0, 1, 80 },           { "Clap Trail", "DF", 2, 1, 0, 0, 0, 65 },
            { "Dusty Kit", "TF", 0, 0, 7, 0, 0, 70 },             { "Gated Plate", "DF", 3, 6, 0, 0, 0, 70 },
            { "Ghost Notes", "DF", 12, 1, 0, 0, 0, 65 },          { "Kick Tail", "DF", 18, 0, 0, 0, 0, 65 },
            { "Machine Shuffle", "CD", 8, 0, 0, 0, 4, 80 },       { "Parade Snare", "DF", 4, 2, 0, 0, 0, 65 },
            { "Reverse Snare", "DF", 10, 1, 0, 0, 0, 70 },        { "Room Crush", "TF", 0, 6, 3, 0, 0, 70 },
            { "Shaker Swirl", "TD", 2, 0, 9, 0, 0, 70 },          { "Slap Room", "DF", 1, 0, 0, 0, 0, 65 },
            { "Snare Throw", "DF", 3, 2, 0, 0, 0, 70 },           { "Stutter Fill", "C", 0, 0, 0, 0, 13, 80 },
            { "Tape Loop Kit", "TD", 7, 0, 14, 0, 0, 70 },        { "Tight Gate", "DF", 5, 6, 0, 0, 0, 65 },
            { "Trap Splash", "CF", 0, 1, 0, 0, 12, 75 },          { "Tribal Hall", "DF", 12, 2, 0, 0, 0, 65 } } },

        { "Guitar", {},
          { { "Arena Lead", "TDF", 3, 2, 5, 0, 0, 70 },          { "Boutique Slap", "TD", 1, 0, 1, 0, 0, 65 },
            { "Chime Ring", "HDF", 12, 1, 0, 17, 0, 70 },         { "Clean Sparkle", "TDF", 0, 1, 13, 0, 0, 65 },
            { "Dream Strum", "TDF", 17, 4, 18, 0, 0, 80 },        { "Edge Delay", "DF", 3, 1, 0, 0, 0, 70 },
            { "Frozen Chord", "TDF", 17, 11, 6, 0, 0, 80 },        { "Jangle Tape", "TD", 7, 0, 14, 0, 0, 70 },
            { "Jet Flange", "TD", 0, 0, 2, 0, 0, 70 },            { "Lead Halo", "TDF", 12, 2, 5, 0, 0, 70 },
            { "Octave Fuzz", "TD", 6, 0, 12, 0, 0, 70 },          { "Post Rock Swell", "TDF", 17, 3, 10, 0, 0, 80 },
            { "Reverse Solo", "DF", 4, 1, 0, 0, 0, 70 },          { "Shimmer Strings", "THF", 0, 3, 16, 19, 0, 80 },
            { "Slide Glow", "TDF", 13, 2, 17, 0, 0, 70 },         { "Spaghetti Twang", "DF", 1, 10, 0, 0, 0, 70 },
            { "Surf Spring", "TF", 0, 10, 13, 0, 0, 70 },         { "Swirl Rhythm", "TD", 9, 0, 9, 0, 0, 70 },
            { "Tremolo Wash", "CDF", 0, 2, 0, 0, 13, 75 },        { "Vintage Lead", "DT", 6, 0, 17, 0, 0, 70 } } },

        { "Keys", {},
          { { "Ballad Hall", "DF", 0, 2, 0, 0, 0, 65 },          { "Broken Music Box", "TD", 15, 0, 7, 0, 0, 70 },
            { "Cinema Grand", "DF", 19, 3, 0, 0, 0, 70 },         { "Dream Tines", "TDF", 12, 1, 13, 0, 0, 70 },
            { "Dusty Upright", "TF", 0, 1, 7, 0, 0, 70 },         { "Electric Drift", "TD", 15, 0, 2, 0, 0, 70 },
            { "Felt Piano", "TDF", 6, 0, 1, 0, 0, 65 },           { "Glass Keys", "HDF", 12, 1, 0, 2, 0, 70 },
            { "Hymn Organ", "HF", 0, 3, 0, 7, 0, 75 },            { "Late Night Reeds", "TDF", 1, 0, 17, 0, 0, 70 },
            { "Lofi Keys", "TDF", 7, 8, 14, 0, 0, 70 },           { "Memory Piano", "MF", 0, 1, 0, 0, 4, 80 },
            { "Music Box Snow", "HDF", 12, 4, 0, 17, 0, 75 },     { "Organ Swell", "TF", 0, 2, 10, 0, 0, 75 },
            { "Phase Keys", "TD", 0, 0, 9, 0, 0, 70 },            { "Reverse Keys", "DF", 10, 1, 0, 0, 0, 70 },
            { "Stage Piano", "DF", 1, 1, 0, 0, 0, 65 },           { "Tine Chorus", "T", 0, 0, 13, 0, 0, 75 },
            { "Wide Pads", "TDF", 17, 4, 6, 0, 0, 80 },           { "Reed Tremor", "CD", 1, 0, 0, 0, 13, 70 } } },

        { "Synths", {},
          { { "Acid Wash", "TDF", 2, 5, 15, 0, 0, 75 },          { "Arp Echo", "DF", 2, 1, 0, 0, 0, 70 },
            { "Bit Cloud", "CF", 0, 8, 0, 0, 11, 80 },            { "Cosmic Pad", "HDF", 17, 11, 0, 14, 0, 85 },
            { "Detune Spread", "TD", 5, 0, 13, 0, 0, 70 },        { "Digital Rain", "HDF", 2, 9, 0, 6, 0, 80 },
            { "Dream Machine", "TDF", 12, 4, 18, 0, 0, 80 },      { "Glass Arp", "HD", 2, 0, 0, 2, 0, 75 },
            { "Grain Cloud", "MF", 0, 4, 0, 0, 7, 80 },           { "Hyper Space", "TDF", 17, 11, 16, 0, 0, 85 },
            { "Laser Echo", "DT", 5, 0, 15, 0, 0, 75 },           { "Mod Matrix", "TC", 0, 0, 9, 0, 7, 75 },
            { "Neon Pad", "TF", 0, 3, 10, 0, 0, 80 },             { "Pulse Width", "TD", 8, 0, 2, 0, 0, 70 },
            { "Retro Lead", "TD", 3, 0, 17, 0, 0, 70 },           { "Saw Storm", "TF", 0, 5, 18, 0, 0, 80 },
            { "Space Station", "MDF", 17, 3, 0, 0, 5, 80 },       { "Sub Pulse", "TC", 0, 0, 19, 0, 2, 75 },
            { "Vapor Trail", "DTF", 10, 4, 6, 0, 0, 80 },         { "Wavetable Haze", "MTF", 0, 2, 10, 0, 14, 80 } } },

        // Vocals: ducked repeats that wait for the singer to pause.
        { "Vocals", { { ducking, 30, true } },
          { { "Airy Plate", "DF", 12, 1, 0, 0, 0, 65 },          { "Angel Double", "HD", 1, 0, 0, 4, 0, 65 },
            { "Backing Choir", "HF", 0, 2, 0, 1, 0, 70 },         { "Ballad Throw", "DF", 3, 2, 0, 0, 0, 65 },
            { "Choir Loft", "HF", 0, 3, 0, 7, 0, 70 },            { "Close Double", "D", 1, 0, 0, 0, 0, 60 },
            { "Dark Verse", "DF", 18, 7, 0, 0, 0, 65 },           { "Dream Vocal", "DF", 17, 4, 0, 0, 0, 70 },
            { "Ethereal Air", "HDF", 12, 4, 0, 4, 0, 70 },        { "Formant Ghost", "HF", 0, 1, 0, 15, 0, 70 },
            { "Haunted Voice", "MF", 0, 3, 0, 0, 5, 75 },         { "Lead Vocal Plate", "DF", 0, 1, 0, 0, 0, 65 },
            { "Phone Call", "DT", 8, 0, 11, 0, 0, 70 },           { "Radio Voice", "TF", 0, 0, 11, 0, 0, 70 },
            { "Reverse Whisper", "DF", 10, 1, 0, 0, 0, 70 },      { "Slap Vocal", "DF", 1, 0, 0, 0, 0, 65 },
            { "Soul Echo", "DF", 6, 1, 0, 0, 0, 65 },             { "Stadium Vox", "DF", 19, 2, 0, 0, 0, 65 },
            { "Tape Vocal", "DT", 7, 0, 1, 0, 0, 65 },            { "Vocal Shimmer", "HDF", 12, 2, 0, 19, 0, 70 } } },
    };
}
} // namespace FactoryRecipes
