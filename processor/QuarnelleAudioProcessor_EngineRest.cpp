// Engines that are not heard ring out on silence and then rest (see EngineRests).
#include "processor/QuarnelleAudioProcessor.h"

#include <algorithm>
#include <cmath>

std::array<bool, EditorFields::numEngines> QuarnelleAudioProcessor::fullyDryEngines() const noexcept
{
    // Fully dry, the diffusion engine gives its input as it is (unless a freeze plays), and so does
    // the harmonic engine without a loop under it: nothing of them is heard, as if switched off.
    // The delay and the mood engine keep recording while dry, and the texture engine shapes its
    // output even then.
    const auto& P = engines.parameters;
    const auto& S = P.slot;
    constexpr float dry = 0.1f; // percent: where the engines stop working
    std::array<bool, EditorFields::numEngines> d {};
    d[1] = getSlotValue (S.diffMix) <= dry && ! (P.diffFreeze.load() > 0.5f);
    d[3] = getSlotValue (S.harmMix) <= dry && ! (P.harmTexture.load() > 0.5f);
    return d;
}

void QuarnelleAudioProcessor::ringOut (const FrameBlockValues& block, int n) noexcept
{
    constexpr int runLength = FrameSmoothers::runLength;
    alignas (16) float left[runLength], right[runLength];
    alignas (16) float fullyWet[runLength];
    std::fill (fullyWet, fullyWet + n, 1.0f);
    auto& sm = engines.smoothers;
    for (int e = 0; e < EditorFields::numEngines; ++e)
    {
        if (! block.engineRinging[(size_t) e])
            continue;
        std::fill (left, left + n, 0.0f);
        std::fill (right, right + n, 0.0f);
        // Fully wet, so that what comes out is the tail alone; the delay's loop and the mood
        // engine's tails run on as they would, but the mood grains play from a recording that is
        // not heard any more, so they are faded out like its input.
        switch (e)
        {
            case 0:
                for (int k = 0; k < n; ++k)
                {
                    engines.delay.processSample (left[k], right[k], { sm.at (Smooth::delayTime, k), sm.at (Smooth::feedback, k),
                                                                      1.0f, sm.at (Smooth::saturation, k),
                                                                      sm.at (Smooth::ducking, k), 1.0f });
                    engines.delay.advanceWriteIndex();
                }
                break;
            case 1: engines.diffusion.processRun (left, right, fullyWet, n); break;
            case 2:
                engines.texture.processRun (left, right, n, textureRows (fullyWet), false, nullptr);
                break;
            case 3:
                for (int k = 0; k < n; ++k)
                    engines.harmonic.processSample (left[k], right[k], sm);
                break;
            default:
                for (int k = 0; k < n; ++k)
                    engines.mood.processSample (left[k], right[k], { sm.at (Smooth::moodClock, k), sm.at (Smooth::moodModify, k),
                                                                     sm.at (Smooth::moodLength, k), 1.0f,
                                                                     sm.at (Smooth::moodWetTime, k), sm.at (Smooth::moodWetAmount, k),
                                                                     sm.at (Smooth::moodTone, k), 0.0f });
                break;
        }
        float peak = 0.0f;
        for (int k = 0; k < n; ++k)
        {
            const float a = std::max (std::abs (left[k]), std::abs (right[k]));
            if (! (a <= peak)) // NaN is never quiet
                peak = a;
        }
        // The shatter grains read as far back as it has recorded: at rest it has recorded nothing.
        if (engines.rests.engines[(size_t) e].hear (peak, n) && e == 1)
            engines.diffusion.forgetRecording();
    }
}
