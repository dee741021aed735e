#include "helpers/ClickMeasure.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <vector>

// Controls moved while a sine plays, as a host's automation or a hand moves them: no move bends the
// waveform more than twice as sharply as the sound standing at either value does (see ClickMeasure).
namespace
{
using ClickMeasure::Move;

// Shorter than the sweep tool's, with the same 0.95 s after each move.
constexpr ClickMeasure::Timeline timeline { 0.6, 1.0, 0.95, 0.3 };

void expectSmooth (const std::vector<ClickMeasure::Case>& cases, int blockSize = 512,
                   ClickMeasure::Timeline along = timeline)
{
    for (const auto& c : cases)
    {
        const auto r = ClickMeasure::measure (c, blockSize, along);
        EXPECT_GT (r.reference, 0.0f) << ClickMeasure::describe (c);
        EXPECT_LE (r.figure, 2.0f) << ClickMeasure::describe (c) << ", worst at " << r.worstAt << " s, blocks of " << blockSize;
    }
}
} // namespace

// Released, an engine gives back nothing it held from before the bypass as a step: its input faded
// with the output, as behind its own switch.
TEST (ControlClick, TheBypassReleasedGivesBackNothingWithAStep)
{
    expectSmooth ({ { ParamID::bypass, 1.0f, Move::jump, 0 }, { "", 1.0f, Move::hostBypass, 0 },
                    { ParamID::bypass, 1.0f, Move::jump, 2 }, { ParamID::bypass, 1.0f, Move::jump, 3 },
                    { "", 1.0f, Move::hostBypass, 4 } });
}

// The whole plug-in's mix and output reach the sound through ramps.
TEST (ControlClick, MixAndOutputRamp)
{
    expectSmooth ({ { ParamID::globalMix, 0.0f, Move::jump }, { ParamID::outputGain, 0.0f, Move::jump },
                    { ParamID::outputGain, 1.0f, Move::turn } });
}

// A choice or switch lands while its engine's dip has faded the engine to its input.
TEST (ControlClick, TheDelaysChoicesLandUnderADip)
{
    expectSmooth ({ { ParamID::noteDivision, 0.0f, Move::jump }, { ParamID::delayMode, 1.0f, Move::jump },
                    { ParamID::driftMode, 0.0f, Move::jump }, { ParamID::syncMode, 0.0f, Move::jump },
                    { ParamID::pingPong, 1.0f, Move::jump } });
    // In blocks longer than the dip, the change waits a whole block at the bottom.
    expectSmooth ({ { ParamID::noteDivision, 0.0f, Move::jump } }, 2048);
}

TEST (ControlClick, TheOtherEnginesChoicesLandUnderADip)
{
    expectSmooth ({ { ParamID::diffMode, 0.0f, Move::jump }, { ParamID::harmKey, 8.0f / 11.0f, Move::jump },
                    { ParamID::harmScale, 0.75f, Move::jump }, { ParamID::moodWetMode, 1.0f, Move::jump },
                    { ParamID::moodWetMode, 0.5f, Move::jump }, { ParamID::moodMode, 1.0f, Move::jump },
                    { ParamID::chopWetMode, 0.5f, Move::jump } });
}

// A texture stage that switches off at its threshold fades to its input, and one that comes back
// reads what its line heard meanwhile.
TEST (ControlClick, TextureStagesFadeAtTheirThresholds)
{
    expectSmooth ({ { ParamID::texWidenRate, 1.0f, Move::turn }, { ParamID::texWarp, 0.0f, Move::turn } });
}

// Harmonic: the mix ramps and its bank fades to the input at the bottom; glide brings the voices
// back by gliding; the distance stage fades at its threshold and its ring never holds old sound.
TEST (ControlClick, HarmonicStagesRampAndFade)
{
    expectSmooth ({ { ParamID::harmMix, 0.0f, Move::jump }, { ParamID::harmTone, 1.0f, Move::turn },
                    { ParamID::harmTexTone, 0.0f, Move::jump }, { ParamID::harmDensity, 1.0f, Move::jump },
                    { ParamID::harmTexture, 0.125f, Move::jump }, { ParamID::harmVowelMotion, 1.0f, Move::turn } });
}

// Mood: the capture goes on while fully dry, grain shape and tone ramp, the tone stage fades in.
// The tails stop and wake with silence going in, and the reverb's lengths move between samples;
// the reverb wakes from rest empty.
TEST (ControlClick, MoodRecordsOnAndRamps)
{
    expectSmooth ({ { ParamID::moodMix, 0.0f, Move::turn }, { ParamID::moodShape, 0.0f, Move::turn },
                    { ParamID::moodTone, 0.0f, Move::turn }, { ParamID::chopMix, 0.0f, Move::turn },
                    { ParamID::chopMix, 0.0f, Move::jump }, { ParamID::moodMix, 0.0f, Move::jump },
                    { ParamID::chopTimeRev, 0.0f, Move::turn }, { ParamID::moodTimeRev, 0.0f, Move::turn },
                    { ParamID::chopAmtRev, 0.0f, Move::turn } });
}

// Delay and diffusion: the bend's blend ramps, the mix's equal-power gains leave its ends gently,
// and a new diffusion size fades its lines in over the old ones.
TEST (ControlClick, DelayAndDiffusionControlsRamp)
{
    expectSmooth ({ { ParamID::driftStep1, 0.0f, Move::turn }, { ParamID::mix, 1.0f, Move::jump },
                    { ParamID::diffSize, 0.0f, Move::turn }, { ParamID::diffSize, 1.0f, Move::turn } });
}

// CHOP passes its input until it has captured a whole bar (2 s at 120 BPM), then fades to the
// slices. Entered at 1 s, the move's window spans that hand-over; the standing renders count from
// after it, so a hard switch there would not be hidden in them.
TEST (ControlClick, ChopHandsOverFromItsInputToItsFirstSlicesThroughAFade)
{
    expectSmooth ({ { ParamID::moodMode, 1.0f, Move::jump } }, 512, { 1.0, 1.5, 1.2, 2.1 });
}
