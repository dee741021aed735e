/*
 * Holds the factory sounds as constant data and hands them out by row number. Chop, mood, harmonic
 * and texture share one form: a list of parameter IDs and a grid of plain values, joined by
 * makeTable into a ColumnTable that the processor walks column by column. Delay presets have a row
 * type of their own, because they also point to an EQ set and a chain order, where null selects
 * the default. The row number is the preset index throughout, so grids, seeds and name lists must
 * keep the same order.
 */
#include "presets/EngineFactoryTables.h"

#include "processor/ParameterIds.h"

#include <iterator>

namespace EngineFactory
{
namespace
{
using namespace ParamID;

// Column order is also write order: applyColumns goes from left to right and sends each value as a
// gesture of its own. Moving an ID means moving its numbers in all rows of the grid. An ID the
// processor doesn't know is skipped without an error, so a wrong one shows only as a parameter
// that stays put.
constexpr const char* chopColumns[] {
    chopMix, chopGrid, chopSize, chopDensity, chopShuffle, chopRepeat, chopFlip, chopGate, chopGrain,
    chopDepth, chopTexture, chopSpray, chopBlend, chopWetMode, chopDamp, chopWidth, chopTimeRev, chopTimeDly,
    chopTimePit, chopAmtRev, chopAmtDly, chopAmtPit
};

// Values are in the parameters' own units and are converted to 0..1 when applied. Row 13 (Strobe)
// has 92 in column 7, so it sets chopGate to 92. The compiler rejects a row with too many numbers
// but fills a short one with zeros at its end, so a number left out in the middle shifts those
// after it one column to the left.
constexpr float chopRows[numPresets][std::size (chopColumns)] {
    { 100, 1, 100, 100, 50.2, 19.5, 50.3,  0,  0, 100, 44.5, 52.8,  0, 0,  0, 50, 50, 61.7, 100, 20, 44.5, 50 }, // 0 Default
    {  70, 3,  35,  85,   20,   30,   10, 45,  0,  60,   44,   20,  0, 1, 22, 58, 50,   38, 100, 20,   42, 50 }, // 1 Stitchwork
    {  62, 0,  88,  45,   35,   12,   15,  8,  0,  50,   30,   15,  0, 0, 15, 62, 58, 61.7, 100, 34, 44.5, 50 }, // 2 Clean Break
    {  80, 1,  25,  95,   15,   88,    8, 78,  0,  45,   44,   12,  0, 0, 30, 45, 42, 61.7, 100, 55, 44.5, 50 }, // 3 Skipping Record
    {  68, 1,  58,  72,   92,   35,   22, 30, 12,  65,   40,   30, 10, 1, 26, 60, 50,   52, 100, 20,   48, 50 }, // 4 Swagger
    {  65, 0,  80,  60,   45,   75,   20, 15, 10,  80,   40,   35, 15, 1, 35, 66, 50,   72, 100, 20,   62, 50 }, // 5 Deja Vu
    {  76, 3,  18,  98,   12,   45,    6, 38,  0,  72,   35,   10,  0, 0, 18, 52, 40, 61.7, 100, 28, 44.5, 50 }, // 6 Buzzsaw
    {  62, 2,  55,  70,   62,   40,   35, 20, 55,  70,   62,   58, 45, 0, 40, 70, 66, 61.7, 100, 58, 44.5, 50 }, // 7 Carousel
    {  58, 1,  62,  22,   48,   10,   18, 85,  0,  35,   38,   25,  0, 0, 45, 55, 72, 61.7, 100, 68, 44.5, 50 }, // 8 Apparition
    { 100, 0,  92, 100,   55,   15,   45, 10, 25,  55,   30,   40, 25, 1, 28, 64, 50,   66, 100, 20,   55, 50 }, // 9 Slow Motion
    {  72, 1,  48,  68,   30,   28,   92, 25,  0,  62,   44,   32,  0, 2, 20, 58, 50, 61.7,  45, 20, 44.5, 28 }, // 10 Backspin
    {  72, 3,  40,  88,   38,   55,   28, 25, 95,  85,   76,   88, 82, 0, 52, 78, 82, 61.7, 100, 74, 44.5, 50 }, // 11 Sandblaster
    {  66, 1,  42,  78,   40,   82,   30, 32, 62,  58,   68,   52, 58, 1, 48, 56, 50,   44, 100, 20,   70, 50 }, // 12 Stammer
    {  75, 1,  45, 100,   50,   20,    0, 92,  0, 100,   44,    0,  0, 0, 12, 50, 35, 61.7, 100, 22, 44.5, 50 }, // 13 Strobe
    {  70, 2,  52,  62,   58,   38,   42, 18, 48,  75,   58,   95, 72, 0, 25, 92, 68, 61.7, 100, 52, 44.5, 50 }, // 14 Shrapnel
    {  70, 2,  62,  55,   92,   62,   78, 35, 40,  72,   55,   68, 30, 2, 34, 62, 50, 61.7,  68, 20, 44.5, 72 }, // 15 Derailed
    { 100, 1,  68,  50,   42,   32,   25, 22, 72,  48,   22,   62, 55, 1, 62, 48, 50,   56, 100, 20,   52, 50 }, // 16 Silt
    {  64, 0,  96,  32,   28,   18,   12,  5, 18,  42,   35,   28, 20, 0, 20, 60, 76, 61.7, 100, 46, 44.5, 50 }, // 17 Long Shadow
    {  74, 3,  30,  80,   70,   58,   65, 48, 38,  90,   50,   82, 35, 2, 30, 74, 50, 61.7,  32, 20, 44.5, 88 }, // 18 Splinters
    {  58, 1,  75,  55,   45,   22,   20,  0, 30,  45,   52,   45, 90, 0, 38, 68, 62, 61.7, 100, 40, 44.5, 50 }, // 19 Soft Focus
};

// moodMode is not a column here or in the chop list: the apply methods write it themselves, before
// the columns, 0 for mood and 1 for chop.
constexpr const char* moodColumns[] {
    moodClock, moodLength, moodModify, moodMix, moodTone, moodDirection, moodShape, moodSpread, moodDamp,
    moodWidth, moodClockSync, moodDelaySync, moodWetMode, moodTimeRev, moodTimeDly, moodTimePit, moodAmtRev,
    moodAmtDly, moodAmtPit
};

// The two sync columns hold 0 or 1 and moodWetMode 0 to 2, yet they travel as floats like the
// rest. Row 3 (Undertow) has both syncs at 0, row 2 (Glacier Field) both at 1.
constexpr float moodRows[numPresets][std::size (moodColumns)] {
    {  100, 90.9,   50,  100,  100,  100,  50,  100,   0,  50, 0, 1, 0,  50, 61.7,  100,   20, 44.5,   50 }, // 0 Default
    { 90.1, 95.6,   34,  100,   60,  100,  55,   35,  20,  45, 0, 1, 2,  50, 61.7,   40,   20, 44.5,   55 }, // 1 Seasick Reel
    { 38.5,   70,   50, 34.9,   55,  100,  40,   80,  35,  75, 1, 1, 0,  82, 61.7,  100,   78, 44.5,   50 }, // 2 Glacier Field
    { 86.8, 98.6,   62,  100,   62,   12,  48,   60,  22,  62, 0, 0, 2,  50, 61.7,  100,   20, 44.5, 32.5 }, // 3 Undertow
    {  100, 74.5,   50, 88.1,   64,  100,  50,   55,  42,  55, 1, 1, 1,  50,   68,  100,   20,   58,   50 }, // 4 Attic Cassette
    { 52.9, 99.3,   50, 33.9,    0,    0, 100,   88,  18,  88, 0, 1, 2,  95, 72.2,  100,  100, 44.5,   50 }, // 5 Black Cathedral
    {   91,  100,   74,  100,   65,  100,  52,   48,  28,  52, 0, 0, 2,  50, 61.7,   62,   20, 44.5,   50 }, // 6 Vertigo
    {  100,  100,   50,   50,   90,    0, 100,  100,   8,  85, 1, 1, 2,  58, 61.7,  100, 83.8, 44.5,   50 }, // 7 Chandelier
    {  100,  100, 41.7,  100,  100,  100,  30,   25,  55,  30, 1, 1, 1,  50,   38,  100,   20,   52,   50 }, // 8 Hairline Crack
    {  100,  100,  100, 70.2,    0,    0, 100,  100,   0, 100, 0, 1, 1,  50, 66.4,   78,   20,   62,   42 }, // 9 Inverted Sky
    { 91.9,  100, 41.7,  100,   58,    0,  72,  100,  32,  48, 1, 0, 2,  50, 61.7, 80.5,   20, 44.5,   88 }, // 10 Backwards Hour
    { 95.8, 92.3,   72,  100,    0,    0,   0,    0, 100, 100, 0, 1, 1, 100, 61.7,   34,  100, 70.2,   50 }, // 11 Magnetic Decay
    { 78.8, 90.8,   50, 31.8, 70.3,    0, 100, 72.8,   0,  50, 0, 1, 0,   0, 61.7,  100,  100, 44.5,   50 }, // 12 Held Breath
    { 88.1, 66.8,   50,   50,  100, 57.9,  50,   68, 100,  12, 0, 1, 1,  50, 61.5,  100,   20,   30,   50 }, // 13 Smoke Signal
    {  100,  100,   46,  100,   58,  100,  44,   72,  26,  72, 0, 1, 2,  72, 61.7,  100,   68, 44.5,   50 }, // 14 Shallow Water
    {  100,  100,   38,  100,   38,  100,  34,   18,  62,  22, 1, 1, 1,  50,   45,  100,   20,   62,   50 }, // 15 Shortwave
    {  100, 62.8, 70.8,  100, 24.8,    0, 100,    0, 100,  50, 0, 1, 2,  90, 61.7,  100,   80, 44.5,    5 }, // 16 Eclipse
    { 95.8, 87.2, 20.8,  100,  100,   35,  68,   30,  72,  35, 0, 1, 1,  50, 61.7,   22,   20,   55,   85 }, // 17 Chewed Tape
    { 94.5, 79.5,   50,  100,  100,  100,   0,    0,   0,   0, 0, 1, 0,  50, 61.7,  100,    0, 44.5,   50 }, // 18 Flashbulb
    {  100, 57.7,   50,  100,   40,  100, 100,  100,  68, 100, 1, 1, 1,  50,   52,  100,   20, 57.3,   50 }, // 19 Dust Devil
};

// These 19 IDs fix the row width of the grid below through std::size, so an ID added here without
// numbers there gives zeros in the new last column.
constexpr const char* harmonicColumns[] {
    harmDensity, harmMovement, harmAmount, harmDecay, harmShimmer, harmMix, harmTone, harmVowelPos,
    harmVowelDepth, harmVowelMix, harmVowelMotion, harmVowelMotionRate, harmVowelMotionWidth,
    harmVowelMotionHeight, harmVowelMotionAngle, harmVowelMotionSpin, harmTexTone, harmTexture, harmTexVolume
};

// Rows with harmVowelMotion at 0 repeat the Default's 45, 40, 70, 0, 0 in the five motion columns
// after it. Loading such a row therefore also resets the motion settings an earlier preset left
// behind.
constexpr float harmonicRows[numPresets][std::size (harmonicColumns)] {
    { 50, 50,  50,  50,  30, 100,   0, 30, 40, 40, 0, 45, 40, 70,  0,  0, 40, 0, 50 }, // 0 Default
    { 45, 32,  71, 100,  22,  88,  45, 22, 58, 62, 0, 45, 40, 70,  0,  0, 35, 0, 50 }, // 1 Soft Choir
    { 32, 50, 100, 100,  90, 100,  80, 48, 38, 30, 0, 45, 40, 70,  0,  0, 58, 4, 20 }, // 2 Struck Glass
    { 82, 18,  70,  84,  12,  84,  24, 24, 62, 70, 2, 18, 62, 30,  0,  0, 26, 3, 55 }, // 3 Deep Drone
    { 44, 58, 100, 100, 100,  72,  55, 68, 78, 85, 0, 45, 40, 70,  0,  0, 48, 1, 45 }, // 4 Vocal Air
    { 88, 14, 100, 100,   8, 100,  12, 18, 46, 40, 0, 45, 40, 70,  0,  0, 13, 2, 38 }, // 5 Broken Organ
    { 26, 68,  50,  42,  66,  64,  68, 50, 42, 34, 4, 38, 55, 45,  0, 12, 62, 6, 62 }, // 6 Falling Rain
    { 58, 26,  62,  90,  26,  92,  46, 26, 60, 66, 1, 12, 34, 58,  0,  0, 40, 0, 50 }, // 7 Hymn
    { 40, 72,  64,  71,  76,  90,  66, 56, 48, 40, 0, 45, 40, 70,  0,  0, 70, 0, 50 }, // 8 Metal Sheen
    { 78, 54,  72,  80,  28,  66,  34, 44, 70, 76, 3, 26, 70, 66, 20, 18, 68, 7, 58 }, // 9 Storm Wall
    { 22, 56,  67,  64,  53,  75,  44, 86, 88, 92, 0, 45, 40, 70,  0,  0, 52, 5, 12 }, // 10 Ghost Vowel
    { 28, 30,  68,  94,  70,  88,  74, 40, 36, 28, 3, 16, 42, 52, 35,  6, 44, 6, 26 }, // 11 Bell Tower
    { 50, 40,  58,  68,  16,  76,  22, 48, 66, 72, 0, 45, 40, 70,  0,  0, 40, 8, 34 }, // 12 Worn Tape Choir
    { 70, 22,  82,  58,  10,  98,  36, 30, 40, 36, 0, 45, 40, 70,  0,  0, 28, 0, 50 }, // 13 Low Weight
    { 70, 60,  60,  92,  40,  84,  54, 54, 68, 74, 1, 22, 58, 72,  0,  8, 66, 6, 30 }, // 14 Cloud Bank
    { 46, 88,  41,  89,  36,  88,  58, 78, 74, 80, 0, 45, 40, 70,  0,  0, 74, 0, 50 }, // 15 Formant Sweep
    {  0, 46, 100, 100,  34,  82, 100, 38, 64, 60, 0, 45, 40, 70,  0,  0,  0, 6, 44 }, // 16 Grey Wash
    { 24, 36,  46,  86,  48,  78,  50, 34, 40, 44, 2, 52, 46, 40,  0,  0, 42, 6, 18 }, // 17 Pluck Halo
    { 60, 28,  62,  64,  14,  68,  18, 32, 58, 54, 0, 45, 40, 70,  0,  0, 32, 2, 24 }, // 18 Dust Choir
    { 52, 38,  60,  60,  52,  80,  62, 44, 50, 46, 0, 45, 40, 70,  0,  0, 50, 0, 50 }, // 19 Clean Halo
};

// Loading a texture preset writes these twelve and nothing else but the preset name.
constexpr const char* textureColumns[] {
    texSwell, texWarp, texDarkness, texCharacter, texWidenRate, texBloomOpen, texBloomShimmer,
    texFlangManual, texFlangRate, texFlangDepth, texFlangRes, texMix
};

// texMix is 100 in each row, so loading a preset also undoes a lowered mix. Rows such as 1
// (Cassette Clean) set all four texFlang columns to 0 instead of leaving them out, since a column
// can't be skipped for a single row. The texWidenRate values are rounded sevenths of 100: 28.6 is
// two sevenths, 71.4 is five.
constexpr float textureRows[numPresets][std::size (textureColumns)] {
    {  0, 15,  0, 40,    0,  0,  0, 10.4, 24, 50, 20, 100 }, // 0 Default
    { 20, 12, 38, 35,    0, 18, 40,    0,  0,  0,  0, 100 }, // 1 Cassette Clean
    { 15,  8, 26, 28,    0, 12, 30,   88, 14, 92, 62, 100 }, // 2 Deep Jet
    { 26, 20, 72, 82,    0, 30, 35,    0,  0,  0,  0, 100 }, // 3 Crushed Velvet
    { 25, 12, 45, 38, 28.6, 20, 40,    0,  0,  0,  0, 100 }, // 4 Baritone
    { 22, 15, 32, 42,    0, 25, 45,   45, 20, 55, 35, 100 }, // 5 Jet Lead
    { 70, 24, 46, 28,    0, 88, 72,    0,  0,  0,  0, 100 }, // 6 Cathedral Bow
    { 22, 26, 62, 70,    0, 25, 38,    0,  0,  0,  0, 100 }, // 7 Lo-Fi Dust
    { 30, 15, 58, 32, 71.4, 35, 45,    0,  0,  0,  0, 100 }, // 8 Deep Sub
    { 12,  6, 22, 24,    0, 10, 26,   38, 90, 20, 14, 100 }, // 9 Quicksilver
    { 60, 22, 42, 30,    0, 75, 70,    0,  0,  0,  0, 100 }, // 10 Bowed Pad
    { 30, 44, 66, 64, 28.6, 35, 50,   38, 30, 40, 28, 100 }, // 11 Radio Ghost
    { 26, 16, 44, 36, 42.9, 35, 45,    0,  0,  0,  0, 100 }, // 12 Fifth Below
    { 24, 14, 38, 32,    0, 25, 45,   40, 15, 22, 12, 100 }, // 13 Soft Flange
    { 18, 26, 60, 80,    0, 20, 40,    0,  0,  0,  0, 100 }, // 14 Four Track
    { 20, 14, 30, 48,    0, 22, 40,   55, 42, 78, 72, 100 }, // 15 Metal Jet
    { 30, 38, 40, 32, 57.1, 48, 62,    0,  0,  0,  0, 100 }, // 16 Shimmer 12
    { 26, 18, 34, 40,    0, 32, 44,   62, 12, 35, 55, 100 }, // 17 Hollow Body
    { 34, 46, 62, 74, 28.6, 66, 70,   44, 16, 52, 42, 100 }, // 18 Dream Police
    { 32, 12, 62, 30,  100, 28, 40,    0,  0,  0,  0, 100 }, // 19 Sub Drop
};

// One seed per chop row, stored in chopUserSeed after the columns are applied. Seeds may repeat:
// rows 2 and 16 both use 5. A missing entry would become 0, the Default's seed.
constexpr int chopSeeds[numPresets] { 0, 2, 5, 9, 3, 11, 7, 4, 13, 6, 8, 15, 10, 1, 12, 14, 5, 3, 9, 7 };

// Bands: frequency Hz, gain dB, Q, type, slope, spare, enabled.
constexpr EqBandSet eqSetFlat { { {      70,        0,   1, 0, 0, 0, 1 },
                                    {     200,        0,   1, 0, 0, 0, 1 },
                                    {     550,        0,   1, 0, 0, 0, 1 },
                                    {    1500,        0,   1, 0, 0, 0, 1 },
                                    {    4000,        0,   1, 0, 0, 0, 1 },
                                    {   11000,        0,   1, 0, 0, 0, 1 } } };

// Used by rows 1, 6 and 15, so an edit changes three presets. As in the sets below, a band that is
// off keeps the flat set's frequency, gain and Q: the apply step copies all fields of all six
// bands, and these values replace whatever was there.
constexpr EqBandSet eqSetA { { {      90,        0,   2, 3, 0, 0, 1 },
                                 {    5200,        0,   4, 4, 0, 0, 1 },
                                 {     260,        2, 0.8, 0, 0, 0, 1 },
                                 {    1500,        0,   1, 0, 0, 0, 0 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 2 (Glass Sixteenth). The first three bands are on, with 4 dB at 9000 Hz as the one
// boost.
constexpr EqBandSet eqSetB { { {  135.75,  -4.4978,   1, 0, 0, 0, 1 },
                                 {    9000,        4, 0.9, 2, 0, 0, 1 },
                                 {     800,       -3, 1.2, 0, 0, 0, 1 },
                                 {    1500,        0,   1, 0, 0, 0, 0 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 3 (Gate Throw). The fourth band is on here, at 320 Hz instead of the flat set's 1500.
constexpr EqBandSet eqSetC { { {     180,        0,   6, 3, 0, 0, 1 },
                                 {    5200,        0,   5, 4, 0, 0, 1 },
                                 {     900,       -5, 1.1, 0, 0, 0, 1 },
                                 {     320,        3, 0.9, 0, 0, 0, 1 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 5 (Sixteenth Rise). Band 4 is off while band 5 is on, so the bands in use are not always
// the leading ones; enabled has to be looked at band by band.
constexpr EqBandSet eqSetD { { {      70,        0,   1, 0, 0, 0, 1 },
                                 {    9000,        4, 0.9, 2, 0, 0, 1 },
                                 { 409.161,  -7.1361, 1.2, 0, 0, 0, 1 },
                                 {    1500,        0,   1, 0, 0, 0, 0 },
                                 { 3383.95,   4.5897,   1, 0, 0, 0, 1 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// Shared by rows 7 (Tape Head) and 14 (Bend Dive), so an edit reaches both.
constexpr EqBandSet eqSetE { { {     150,        0,   4, 3, 0, 0, 1 },
                                 {     450,        2, 0.9, 0, 0, 0, 1 },
                                 {    6200,        0,   6, 4, 0, 0, 1 },
                                 {    3000,       -3, 1.2, 0, 0, 0, 1 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 8 (Telephone). The boosts at 1150 and 2100 Hz lie between two bands of Q 12 at about 582
// and 2900 Hz.
constexpr EqBandSet eqSetF { { { 581.856,        0,  12, 3, 0, 0, 1 },
                                 {    1150,        6, 1.1, 0, 0, 0, 1 },
                                 {    2100,        4, 1.6, 0, 0, 0, 1 },
                                 {    2900,        0,  12, 4, 0, 0, 1 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 9 (Broken Radio). Five bands are on, and it is the one set that uses type 5, both times
// with a deep negative gain.
constexpr EqBandSet eqSetG { { {     420,        0,   8, 3, 0, 0, 1 },
                                 {     900,      -14,   6, 5, 0, 0, 1 },
                                 {    1800,        7, 2.2, 0, 0, 0, 1 },
                                 {    2600,      -12,   7, 5, 0, 0, 1 },
                                 {    4200,        0,   8, 4, 0, 0, 1 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// Shared by rows 10 and 11, the two reverse presets. The 8500 Hz band comes before the 180 Hz one:
// position in a set does not follow frequency.
constexpr EqBandSet eqSetH { { {    8500,        0,   3, 4, 0, 0, 1 },
                                 {     180,        0,   2, 3, 0, 0, 1 },
                                 {     600,        3, 0.8, 0, 0, 0, 1 },
                                 {    1500,        0,   1, 0, 0, 0, 0 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 12 (Halo). Five bands are on; the fifth, at 1600 Hz, is the only cut.
constexpr EqBandSet eqSetI { { {     900,        0,  12, 3, 0, 0, 1 },
                                 {    3400,        7, 1.8, 0, 0, 0, 1 },
                                 {    7200,        5, 1.4, 0, 0, 0, 1 },
                                 {   12000,        3, 0.9, 2, 0, 0, 1 },
                                 {    1600,       -4, 1.2, 0, 0, 0, 1 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 13 (Glide Fall). It differs from eqSetE in the first band alone: type 1 with about -13
// dB at 139 Hz in place of type 3 at 150 Hz. A change to the shared bands has to be made in both
// sets.
constexpr EqBandSet eqSetJ { { { 138.975,  -12.999,   4, 1, 0, 0, 1 },
                                 {     450,        2, 0.9, 0, 0, 0, 1 },
                                 {    6200,        0,   6, 4, 0, 0, 1 },
                                 {    3000,       -3, 1.2, 0, 0, 0, 1 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 16 (Whole Note Dive).
constexpr EqBandSet eqSetK { { {     130,        0,   4, 3, 0, 0, 1 },
                                 {    6800,        0,   4, 4, 0, 0, 1 },
                                 {    2400,       -4, 1.1, 0, 0, 0, 1 },
                                 {    1500,        0,   1, 0, 0, 0, 0 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 17 (Infinite Wash): eqSetK with its second band moved from 6800 to 20000 Hz.
constexpr EqBandSet eqSetL { { {     130,        0,   4, 3, 0, 0, 1 },
                                 {   20000,        0,   4, 4, 0, 0, 1 },
                                 {    2400,       -4, 1.1, 0, 0, 0, 1 },
                                 {    1500,        0,   1, 0, 0, 0, 0 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 18 (Sub Chamber). The first band, at 1250 Hz, has the highest Q of the three in use.
constexpr EqBandSet eqSetM { { {    1250,        0,  12, 4, 0, 0, 1 },
                                 {     110,        5, 0.9, 0, 0, 0, 1 },
                                 {     700,       -6,   1, 0, 0, 0, 1 },
                                 {    1500,        0,   1, 0, 0, 0, 0 },
                                 {    4000,        0,   1, 0, 0, 0, 0 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };
// For row 19 (Resonant Chamber). The three boosts sit at 220 Hz and its double and triple, with
// gains falling from 9 to 8 to 7 dB.
constexpr EqBandSet eqSetN { { {     220,        9,   7, 0, 0, 0, 1 },
                                 {     440,        8,   8, 0, 0, 0, 1 },
                                 {     660,        7,   8, 0, 0, 0, 1 },
                                 {    5000,        0,   3, 4, 0, 0, 1 },
                                 {      80,        0,   2, 3, 0, 0, 1 },
                                 {   11000,        0,   1, 0, 0, 0, 0 } } };

// Each order names the stages 0 to 5 exactly once; a repeated number would take the place of
// another stage. Rows with a null chain order get this one.
constexpr ChainOrder chainDefault { 0, 2, 3, 5, 1, 4 };
// The default with 0 and 5 exchanged, used by row 5 (Sixteenth Rise).
constexpr ChainOrder chain523014 { 5, 2, 3, 0, 1, 4 };
// The default with 5 moved to the front and the others in their old sequence, used by row 8
// (Telephone).
constexpr ChainOrder chain502314 { 5, 0, 2, 3, 1, 4 };

// delayMode, sync, noteDivision, delayTime, feedback, mix, saturation, ducking, pingPong, driftMode,
// driftRange, driftRate, driftGravity, driftStep1, driftPilot, EQ set, chain order
constexpr DelayFactoryRow delayRows[numPresets] {
    { 0, true,   5,  350,   40,   50,  0,    0, false, 0,  50, 25,   76,  100, 50, nullptr, nullptr }, // 0 Default, 1/4
    { 1, false,  5,   68,   10,   32, 24,    0, false, 0,  50, 25,   76,  100, 50, &eqSetA, nullptr }, // 1 Slapback, 1/4
    { 3, true,  11,  125,   58,   80, 30,    0, false, 1,  50, 25,   16, 40.8, 50, &eqSetB, nullptr }, // 2 Glass Sixteenth, 1/16
    { 0, true,   7,  375,   58,   76,  0,   82, true,  0,  50, 25,   76,  100, 50, &eqSetC, nullptr }, // 3 Gate Throw, 1/8d
    { 3, true,   8,  250, 81.5, 74.7,  0,    0, false, 1,  50, 25, 11.8, 50.5, 50, nullptr, nullptr }, // 4 Reverse Slice, 1/8
    { 1, true,  12,   83, 70.5, 67.3, 15,    0, false, 1, 100, 25,    0, 38.9, 85, &eqSetD, &chain523014 }, // 5 Sixteenth Rise, 1/16t
    { 1, true,   5,  500,   54,   48, 38,    0, false, 0,  50, 25,   76,  100, 50, &eqSetA, nullptr }, // 6 Analog Warmth, 1/4
    { 2, true,   4,  750,   58,   52, 30,    0, false, 0,  50, 25,   76,  100, 50, &eqSetE, nullptr }, // 7 Tape Head, 1/4d
    { 0, true,  10,  188,   70, 80.7, 32,    0, false, 1,  50, 25,   58, 58.2, 50, &eqSetF, &chain502314 }, // 8 Telephone, 1/16d
    { 1, true,   7,  375,   64,   68, 26,    0, false, 0,  50, 25,   76,  100, 50, &eqSetG, nullptr }, // 9 Broken Radio, 1/8d
    { 3, true,   2, 1000,   60,   72,  0,    0, false, 1,  50, 25,   76, 61.4, 50, &eqSetH, nullptr }, // 10 Reverse Bloom, 1/2
    { 3, true,   3,  667,   66,  100,  0,    0, false, 0,  50, 25,   76,  100, 50, &eqSetH, nullptr }, // 11 Total Reverse, 1/2t
    { 0, true,   9,  167,   80,   68,  0,    0, false, 1,  18, 10,   40,   45, 50, &eqSetI, nullptr }, // 12 Halo, 1/8t
    { 2, true,   4,  750,   60,   62, 12,    0, false, 1,  70, 22,   30,   72, 48, &eqSetJ, nullptr }, // 13 Glide Fall, 1/4d
    { 2, true,   5, 1000,   56,   66,  0, 48.5, true,  1,  78, 18,   60,   70, 50, &eqSetE, nullptr }, // 14 Bend Dive, 1/4
    { 1, true,   8,  250,   52,   50, 44,   54, false, 1,  32, 68,   38,   58, 45, &eqSetA, nullptr }, // 15 Warble, 1/8
    { 2, true,   0, 2000,   64,   85, 10,    0, false, 1,  92, 10,   55,   85, 50, &eqSetK, nullptr }, // 16 Whole Note Dive, 1/1
    { 0, true,   2, 1000,   88, 71.5,  0, 45.5, false, 0,  50, 25,   76,  100, 50, &eqSetL, nullptr }, // 17 Infinite Wash, 1/2
    { 1, true,   4,  750,   64,   58, 18,    0, false, 0,  50, 25,   76,  100, 50, &eqSetM, nullptr }, // 18 Sub Chamber, 1/4d
    { 1, true,   1, 1500,   74,   68, 10,    0, false, 0,  50, 25,   76,  100, 50, &eqSetN, nullptr }, // 19 Resonant Chamber, 1/2d
};

// Columns is deduced from the ID list and from the grid, so a pair of different widths does not
// compile. Chop gives 22, mood and harmonic 19, texture 12.
template <size_t Columns>
constexpr ColumnTable makeTable (const char* const (&ids)[Columns], const float (&rows)[numPresets][Columns])
{
    // Passes the grid on as a pointer to its first float, which lets grids of different widths
    // share one type. Rows lie end to end: chop row 13, column 7 is 13 * 22 + 7 = 293 floats from
    // the start. The table points into the arrays above, which live as long as the program.
    return { ids, (int) Columns, &rows[0][0] };
}
} // namespace

// IDs and rows must come from the same engine. The width check can't tell mood from harmonic, as
// both have 19 columns.
const ColumnTable chopTable = makeTable (chopColumns, chopRows);
const ColumnTable moodTable = makeTable (moodColumns, moodRows);
const ColumnTable harmonicTable = makeTable (harmonicColumns, harmonicRows);
const ColumnTable textureTable = makeTable (textureColumns, textureRows);

// No range check here or in delayRow: callers must pass 0 to numPresets - 1, which the apply
// methods ensure with isFactoryIndex before they get this far.
int chopSeed (int row) noexcept { return chopSeeds[row]; }
// The reference and the pointers inside the row lead to constant data that is never freed, so a
// caller may keep them. Only row 1 (Slapback) has sync off, and applying it leaves the user's sync
// setting alone.
const DelayFactoryRow& delayRow (int row) noexcept { return delayRows[row]; }
// Stands in for a null EQ pointer, as in rows 0 and 4, so that loading them clears the previous
// preset's curve instead of keeping it.
const EqBandSet& flatEqBandSet() noexcept { return eqSetFlat; }
// Stands in for a null chain order, so a preset without one brings the default back after
// Telephone or Sixteenth Rise has changed it.
const ChainOrder& defaultChainOrder() noexcept { return chainDefault; }
} // namespace EngineFactory
