#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/Float4.h"
#include "dsp/common/Float8.h"
#include "dsp/common/SmallRandom.h"
#include "dsp/frame/FrameSmoothers.h"
#include "dsp/harmonic/FadingBank.h"
#include "dsp/harmonic/FormantFilter.h"
#include "dsp/harmonic/HarmonicColour.h"
#include "dsp/harmonic/ResonatorBank.h"
#include "dsp/harmonic/Shimmer.h"
#include "dsp/harmonic/TextureLayer.h"
#include "dsp/harmonic/WetLimiter.h"

#include <array>
#include <atomic>

// The comb bank's paired path works on the SSE2 registers of Float4.
#define QUARNELLE_BANK_SSE2 QUARNELLE_FLOAT4_SSE2

// One block's values for the harmonic engine (percentages as 0..1).
struct HarmonicBlockValues
{
    float amount = 1.0f;
    float mix = 1.0f;          // 0 while the engine is bypassed
    int texture = 0;           // 0 none, 1..8 a loop
    TextureLoopView loop;      // the loop "texture" selects, empty when it is not loaded
    float vowelX = 0.5f, vowelY = 0.0f, vowelMix = 1.0f;
    // Ringing out unheard: fully wet and without its loop, so that what comes out is its tail.
    bool unheard = false;
};

// Engine 3: rings the input through up to 36 tuned combs from the key and scale, lets them wander
// between the scale's pitches, feeds an octave and a fifth back in (shimmer), widens, shapes with
// vowel formants, a swept filter, a chorus and a distance stage, mixes with the input and limits.
// A texture loop plays underneath, exciting the bank and sounding on its own.
class HarmonicEngine
{
public:
    static constexpr int numVoiceMeters = 36;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    // The bank is built by the block work before this (it stays with the processor); the engine
    // rings it and moves its voices' pitches.
    void beginBlock (const HarmonicBlockValues& values, ResonatorBank& bank) noexcept;
    // The bank was just rebuilt for a new key or scale, and `previous` holds the one it replaced:
    // that rings on, fading out, while the new one fills (until then a new change waits).
    void crossfadeFrom (ResonatorBank& previous) noexcept
    {
        fadingBank.start (previous);
        delaysHeld = false;
    }
    void stopCrossfade() noexcept { fadingBank.stop(); }
    bool isCrossfadingBanks() const noexcept { return fadingBank.isActive(); }
    // The harmonic smoothers are advanced here, and only while the engine runs.
    void processSample (float& l, float& r, FrameSmoothers& smoothers) noexcept;

    // Peak of the wet signal over the block, for the engine meter.
    float getBlockPeak() const noexcept { return blockPeak; }
    // Per note (C3 = 0 .. B5 = 35) the block's loudest comb output, for the voice meters. The
    // voices' own peaks are folded in here, once per block rather than per sample.
    const std::array<float, numVoiceMeters>& getVoicePeaks() noexcept;
    float getTextureLevel() const noexcept { return textureLayer.getLevel(); }

    // The gains the block's mix settles on (the sound ramps there).
    float getWetGain() const noexcept { return blockWet; }
    float getDryGain() const noexcept { return blockDry; }
    const FormantFilter& getFormantFilter() const noexcept { return formants; }

    // Whether prepare may pick the four-voice (AVX2) comb path where the processor has it; both
    // paths give the same bits, so this is only for tests of that.
    static void setQuadsAllowed (bool allowed) noexcept { quadsAllowed.store (allowed); }
    bool usesQuads() const noexcept { return useQuads; }

private:
    // processSample's work; the AVX2 copy is the same code compiled for that processor.
    void processLanes (float& l, float& r, FrameSmoothers& smoothers) noexcept;
#if QUARNELLE_FLOAT8_AVX2
    QUARNELLE_AVX2_FLATTEN void processWide (float& l, float& r, FrameSmoothers& smoothers) noexcept;
#endif
    void ringBank (float bankInL, float bankInR, float feedback, float gain, float glide, float& sumL, float& sumR) noexcept;
#if QUARNELLE_BANK_SSE2
    // The first voices (an even count) of ringBank's comb work, two at a time; adds to the sums.
    int ringPairs (int first, int voices, float exciteL, float exciteR, float feedback, float& sumL, float& sumR) noexcept;
#endif
#if QUARNELLE_FLOAT8_AVX2
    // The same four voices at a time, where the processor has AVX2.
    QUARNELLE_AVX2_FLATTEN int ringQuads (int voices, float exciteL, float exciteR, float feedback, float& sumL,
                                          float& sumR) noexcept;
#endif
    static inline std::atomic<bool> quadsAllowed { true };
    bool useQuads = false;
    // A wandering voice's next pitch and how long it heads there.
    void retarget (ResonatorBank::Voice& voice, float glide) noexcept;
    // Moves every voice one step towards its own pitch; whether any is still away.
    bool glideHome (float step) noexcept;
    // One sample of the block values' ramps.
    void advanceRamps() noexcept;
    // One sample of the loop's fade; swaps in the chosen loop once the one playing is out.
    void followTexture() noexcept;
    // The read position and the meter note for a voice's current period.
    void setDelay (int voice, float period) noexcept;
    void changeMeter (int voice, float period) noexcept;
    void foldVoicePeak (int voice) noexcept;
    struct VoiceMeter
    {
        int note = 0;             // C3 = 0
        float shortest = 0.0f;    // the note holds for shortest < period <= longest
        float longest = -1.0f;
    };
    VoiceMeter meterFor (float period) const noexcept;

    static constexpr int numLanes = 2 * ResonatorBank::maxVoices;
    using Lanes = std::array<float, numLanes>; // left, right, left, right... in voice order

    double sr = 44100.0;
    ResonatorBank* bank = nullptr;
    XorShift32 wanderRandom;
    std::array<VoiceMeter, ResonatorBank::maxVoices> meters {};

    // Per voice how far back the comb reads (whole samples + 1), and per lane the interpolation
    // weight of the newer frame. Without wander they hold still and are set once.
    std::array<int, ResonatorBank::maxVoices> readBack {};
    alignas (16) Lanes readWeight {};
    bool delaysHeld = false;
    unsigned delaysBuild = 0;

    alignas (16) Lanes older {}, newer {}, combExcite {}, combOut {}, combDrive {};
    // Each lane's loudest output since the block began or its voice changed note.
    alignas (16) Lanes lanePeaks {};
    int scaledCount = -1;
    float voiceScale = 1.0f;

    TextureLayer textureLayer;
    Shimmer shimmer;
    FormantFilter formants;
    SweptFilter sweptFilter;
    Thickening thickening;
    Distance distance;
    WetLimiter limiter;

    HarmonicBlockValues block;
    float blockWet = 0.0f, blockDry = 1.0f;
    bool loopPlays = false;

    // The block's mix, amount and the share of the input that excites the bank (less under a loop)
    // reach the sound through per-sample ramps; the gains below follow them.
    juce::SmoothedValue<float> mixRamp, amountRamp, shareRamp;
    bool rampsMoving = false;
    float mixNow = 1.0f, amountNow = 1.0f, shareNow = 0.8f;
    float wetGain = 0.0f, dryGain = 1.0f;
    // After a reset the next block stands at its values at once, with its stages in or out.
    bool settle = true, snapFades = true, wasUnheard = false;

    // The bank (with the limiter) and the distance stage fade in and out at their thresholds; a new
    // loop waits until the one playing has faded out.
    Crossfade bankFade, distanceFade, textureFade;
    FadingBank fadingBank;
    int playingTexture = 0;
    TextureLoopView playingLoop;
    // Voices left off their own pitches by the wander, still gliding back.
    bool voicesAway = false;

    float highPassScale = 1.0f, lowBandCoefficient = 0.0f;
    float dampingStep = 0.6f;
    float hpInL = 0.0f, hpInR = 0.0f, hpOutL = 0.0f, hpOutR = 0.0f, lowBandL = 0.0f, lowBandR = 0.0f;
    float shimmerFeedbackL = 0.0f, shimmerFeedbackR = 0.0f;
    float lastDecay = -1.0f, combFeedback = 0.0f;

    float blockPeak = 0.0f;
    std::array<float, numVoiceMeters> voicePeaks {};
};
