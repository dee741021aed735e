// Dead Signal, Broken Signal, Fallout and Artifact: machines, radios and things left behind.
#include "LoopEvents.h"
#include "LoopRecipes.h"

#include <array>

namespace resgen
{
namespace
{
// Raised-cosine window that is 0 outside [from, to] (fractions of the loop).
float windowBetween (int64_t n, int64_t length, float from, float to)
{
    // Rises from 0 at the edges to 1 in the middle. From 0.22 to 0.78 the peak is at u = 0.5, and
    // u = 0.36, a quarter of the way in, gives 0.5. Without the early return the cosine would
    // repeat outside the range.
    const auto u = (float) ((double) n / (double) length);
    if (u <= from || u >= to)
        return 0.0f;
    return 0.5f - 0.5f * std::cos (twoPi * (u - from) / (to - from));
}

// An empty shortwave band: band-limited static that fades in and out, a tuning sweep through it,
// crackle, mains hum and a faint heterodyne whistle drifting across the middle of the loop.
class DeadSignal
{
public:
    explicit DeadSignal (int64_t lengthIn)
        : length (lengthIn),
          fading (length, knotsPerSecond (length, 0.8f), 801),
          tuning (length, knotsPerSecond (length, 0.25f), 802),
          whistlePitch (length, knotsPerSecond (length, 0.4f), 803),
          hum50 (length, 50.0), hum100 (length, 100.0), hum150 (length, 150.0, 0.7f), hum250 (length, 250.0, 1.9f)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            highpass[ch].setCutoff (320.0f);
            crackleLowpass[ch].setCutoff (4500.0f);
            band[ch].set (2300.0f, 0.7f);
        }
    }

    Stereo operator() (int64_t n)
    {
        if (n % 32 == 0)
        {
            // Runs from 350 Hz at 0 to 1750 Hz at 1, with about 783 Hz halfway.
            const auto hz = 350.0f * std::pow (5.0f, tuning.unit (n));
            sweep[0].set (hz, 2.2f);
            sweep[1].set (hz * 1.1f, 2.2f);
        }

        // Held every other sample: the coarse grain of a cheap receiver.
        if (n % 2 == 0)
        {
            // The shared part ties the two sides together and the separate parts give width.
            // Position 0 is even, so each pass opens with a fresh pair and not with one held over
            // from the loop end.
            const auto common = whiteNoise (n, length, 810u);
            held[0] = 0.55f * common + 0.45f * whiteNoise (n, length, 811u);
            held[1] = 0.55f * common + 0.45f * whiteNoise (n, length, 812u);
        }

        // Fades the static alone. Crackle, hum and whistle are added without this factor and
        // remain when the band goes quiet.
        const auto signal = 0.35f + 0.65f * std::pow (fading.unit (n), 1.5f);
        const auto hum = (hum50.at (n) * 0.5f + hum100.at (n) * 0.2f + hum150.at (n) * 0.3f + hum250.at (n) * 0.1f) * 0.018f;

        const auto whistleGain = windowBetween (n, length, 0.22f, 0.78f) * 0.035f;
        // The pitch moves, so the phase is summed step by step and need not return to its starting
        // value at the loop end. The window mutes the whistle in the first and last 22 percent of
        // the loop, so the seam stays silent.
        whistlePhase += (1000.0f + 600.0f * whistlePitch.at (n)) / (float) loopSampleRate;
        // Keeps the phase within one cycle; a float that kept growing would lose the precision of
        // the small steps.
        whistlePhase -= std::floor (whistlePhase);
        const auto whistle = std::sin (twoPi * whistlePhase) * whistleGain;

        float out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto lowCut = highpass[ch].highpass (held[ch]);
            const auto bandLimited = band[ch].process (lowCut).low;
            const auto tuned = sweep[ch].bandpass (lowCut);
            const auto crackle = crackleLowpass[ch].lowpass (sparseImpulse (n, 30.0f, 820u + (uint32_t) ch)) * 3.0f;
            out[ch] = (bandLimited * 0.3f + tuned * 0.35f) * signal + crackle + hum + whistle;
        }
        return { out[0], out[1] };
    }

private:
    // Declared first because the curves and sines below are initialised from it.
    int64_t length;
    LoopCurve fading, tuning, whistlePitch;
    LoopSine hum50, hum100, hum150, hum250;
    float held[2] {};
    float whistlePhase = 0.0f;
    OnePole highpass[2], crackleLowpass[2];
    Svf band[2], sweep[2];
};

// A transmission falling apart: every twelfth of a second the signal is hiss, a stuttering grain,
// a burst of data chirps or a dropout, with the changes smoothed so that nothing clicks; a soft
// carrier underneath keeps it from ever going silent.
class BrokenSignal
{
public:
    explicit BrokenSignal (int64_t lengthIn)
        : length (lengthIn), carrierSwell (length, knotsPerSecond (length, 0.5f), 901)
    {
        // A 20 s loop gets 240 slots. Rounding to a whole count and then dividing the length by it
        // makes the last slot end at the loop end, and the minimum of 1 protects that division for
        // very short loops.
        slots = std::max (1, (int) std::llround (loopSeconds (length) * 12.0f));
        slotLength = (double) length / slots;
        for (int ch = 0; ch < 2; ++ch)
        {
            hissBand[ch].set (1500.0f, 0.8f);
            grainLowpass[ch].setCutoff (3000.0f);
            carrierLowpass[ch].setCutoff (700.0f);
            carrierHighpass[ch].setCutoff (140.0f);
            chirpLowpass[ch].setCutoff (5000.0f);
        }
        for (auto& s : smoothers)
            s.setCutoff (60.0f);
    }

    Stereo operator() (int64_t n)
    {
        // What is random about a slot is hashed from its index, so the same sequence of modes
        // returns on every pass and nothing has to be remembered between slots.
        const auto slot = (int) ((double) n / slotLength);
        const auto slotStart = (int64_t) ((double) slot * slotLength);
        const auto pick = hashUnit ((uint32_t) slot, 910u);
        // Splits 0..1 into 42 percent hiss, 20 percent stutter, 14 percent chirps and 24 percent
        // dropout: a pick of 0.7 gives mode 2.
        const auto mode = pick < 0.42f ? 0 : pick < 0.62f ? 1 : pick < 0.76f ? 2 : 3;

        float weight[4];
        // All four smoothers run on every sample, so the old mode fades out while the new one
        // fades in. At 60 Hz a one-pole settles with a time constant near 2.7 ms, short against a
        // slot of 83 ms. Mode 3 has no source in the mix below, which makes it the dropout.
        for (int m = 0; m < 4; ++m)
            weight[m] = smoothers[m].lowpass (m == mode ? 1.0f : 0.0f);

        // A grain of 300..1800 samples read over and over: a buzz whose pitch jumps each slot.
        const auto grain = 300 + (int) (1500.0f * hashUnit ((uint32_t) slot, 911u));
        // Needs no buffer, as the noise is a pure function of position. With slotStart = 3675,
        // grain = 500 and n = 4300, 625 % 500 = 125, so position 3800 is read again.
        const auto grainIndex = slotStart + (n - slotStart) % grain;

        // Two-tone data chirps switching every 7 ms.
        const auto toneA = 900.0f + 1800.0f * hashUnit ((uint32_t) slot, 912u);
        const auto bit = hash32 ((uint32_t) (n / 309), 913u) & 1u;
        // The phase runs on through tone changes and muted slots, so a switch alters the pitch
        // without a step in the wave. A toneA of 1200 alternates between 1200 and 1800 Hz.
        chirpPhase += (bit ? toneA : toneA * 1.5f) / (float) loopSampleRate;
        chirpPhase -= std::floor (chirpPhase);

        const auto carrier = 0.6f + 0.4f * carrierSwell.unit (n);
        float out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto seed = 920u + (uint32_t) ch * 5u;
            const auto w = whiteNoise (n, length, seed);
            // Five-bit hiss.
            const auto hiss = std::round (hissBand[ch].bandpass (w) * 16.0f) / 16.0f;
            // Both sides repeat with the same period but hash different seeds, so the buzz has one
            // pitch and a wide image.
            const auto stutter = grainLowpass[ch].lowpass (whiteNoise (grainIndex, length, seed + 1));
            // tanh flattens the peaks of the sine at about 0.995 and so adds overtones, which the
            // low-pass then softens.
            const auto chirp = chirpLowpass[ch].lowpass (std::tanh (3.0f * std::sin (twoPi * chirpPhase))) * 0.18f;
            const auto bed = carrierHighpass[ch].highpass (carrierLowpass[ch].lowpass (pink[ch].process (whiteNoise (n, length, seed + 2)))) * 0.6f * carrier;
            // The bed carries no weight, so it is what remains during a dropout.
            out[ch] = hiss * 0.45f * weight[0] + stutter * 0.5f * weight[1] + chirp * weight[2] + bed;
        }
        return { out[0], out[1] };
    }

private:
    int64_t length;
    LoopCurve carrierSwell;
    int slots = 1;
    double slotLength = 1.0;
    float chirpPhase = 0.0f;
    OnePole smoothers[4];
    Svf hissBand[2];
    OnePole grainLowpass[2], carrierLowpass[2], carrierHighpass[2], chirpLowpass[2];
    PinkFilter pink[2];
};

// After the blast: ash blowing over a low drone, a Geiger counter ticking faster and slower, embers
// crackling, and slow metallic groans in the distance.
class Fallout
{
public:
    explicit Fallout (int64_t lengthIn)
        : length (lengthIn),
          ashSwell (length, knotsPerSecond (length, 0.35f), 1001),
          radiation (length, knotsPerSecond (length, 0.6f), 1002),
          groans (length, 2.6, 0.8f, 2.4f, 1003),
          hall (2.8f, 3000.0f, 1.3f)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            ash[ch].set (1100.0f, 0.7f);
            drone[ch].setCutoff (75.0f);
            emberLowpass[ch].setCutoff (2800.0f);
            tick[ch].set (3300.0f, 2.5f);
        }
    }

    Stereo operator() (int64_t n)
    {
        const auto swell = 0.4f + 0.6f * ashSwell.unit (n);
        // Gives 3 ticks per second and side at 0, 10 at 0.5 and 31 at 1. Squaring holds the
        // counter slow except near the peaks of the curve.
        const auto rate = 3.0f + 28.0f * std::pow (radiation.unit (n), 2.0f);

        float out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto seed = 1010u + (uint32_t) ch * 7u;
            const auto wind = ash[ch].process (pink[ch].process (whiteNoise (n, length, seed))).low * swell;
            const auto low = drone[ch].lowpass (brown[ch].process (whiteNoise (n, length, seed + 1)));
            // A lone impulse sets the filter ringing around 3300 Hz, which turns one sample into
            // an audible tick.
            const auto geiger = tick[ch].bandpass (sparseImpulse (n, rate, seed + 2) * 4.0f);
            const auto embers = emberLowpass[ch].lowpass (sparseImpulse (n, 18.0f, seed + 3)) * 1.2f;
            out[ch] = wind * 1.0f + low * 0.25f + geiger * 1.5f + embers;
        }

        Stereo groan;
        groans.forEach (n, [&] (float t, uint32_t id) {
            const auto f = 95.0f + 80.0f * eventRandom (id, 1);
            // Phase in cycles for a pitch that falls as f * (1 - 0.16 * t): a groan starting at
            // 100 Hz ends near 62 Hz after 2.4 s. The overtones multiply the same slide and so
            // keep their ratios.
            const auto slide = f * (t - 0.08f * t * t);
            // Shakes the level between 0.2 and 1 at a rate of 17 to 26 Hz, fixed per groan by its
            // id.
            const auto friction = 0.6f + 0.4f * std::sin (twoPi * (17.0f + 9.0f * eventRandom (id, 2)) * t);
            // The window returns to 0 at 2.4 s, the tail given to groans in the constructor.
            // Change both together: a longer tail would start a second swell, a shorter one would
            // cut the groan off.
            const auto env = std::pow (std::sin (3.14159265f * t / 2.4f), 2.0f) * 0.05f * friction;
            const auto s = (std::sin (twoPi * slide) + 0.6f * std::sin (twoPi * 2.41f * slide) + 0.35f * std::sin (twoPi * 3.93f * slide)) * env;
            const auto pan = eventRandom (id, 3) * 1.4f - 0.7f;
            groan += panned (s, pan);
        });

        const Stereo dry { out[0], out[1] };
        // Groans reach the hall at full level but the direct sound at 0.4, so they seem distant;
        // ash and ticks are mostly direct.
        return dry + groan * 0.4f + hall.process (groan + dry * 0.15f) * 0.8f;
    }

private:
    int64_t length;
    LoopCurve ashSwell, radiation;
    SlotEvents groans;
    SmallHall hall;
    PinkFilter pink[2];
    BrownFilter brown[2];
    Svf ash[2], tick[2];
    OnePole drone[2], emberLowpass[2];
};

// Something old and not of here: breathy resonances at inharmonic ratios that swell in turn, a
// glassy shimmer high above, and tiny crystalline grains in a wide space.
class Artifact
{
public:
    explicit Artifact (int64_t lengthIn)
        : length (lengthIn),
          shimmerLevel (length, knotsPerSecond (length, 0.5f), 1101),
          tremolo (length, 5.3),
          pulse (length, 0.5),
          grains (length, 0.17, 0.4f, 0.08f, 1102),
          hall (3.4f, 5500.0f, 1.4f)
    {
        for (size_t k = 0; k < ratios.size(); ++k)
        {
            // One swell per resonance, used for both sides. Rates go from 0.25 to 0.6 knots per
            // second and seeds differ, so the resonances do not rise together.
            swells.emplace_back (length, knotsPerSecond (length, 0.25f + 0.07f * (float) k), (uint32_t) (1110 + k));
            // The right side is tuned 0.4 percent higher: 87.35 Hz against 87 Hz at the bottom,
            // about 1628 against 1622 Hz at the top.
            for (int ch = 0; ch < 2; ++ch)
                partials[k][(size_t) ch].set (baseHz * ratios[k] * (ch == 0 ? 1.0f : 1.004f), 60.0f);
        }
        for (int ch = 0; ch < 2; ++ch)
        {
            shimmer[ch][0].set (2950.0f, 14.0f);
            shimmer[ch][1].set (4650.0f, 14.0f);
        }
    }

    Stereo operator() (int64_t n)
    {
        const auto throb = 0.75f + 0.25f * pulse.at (n);
        // The tremolo term is 0 at -1 and 1 at +1, so the shimmer flickers fully off, under a
        // slower level curve.
        const auto sparkle = (0.5f + 0.5f * tremolo.at (n)) * std::pow (shimmerLevel.unit (n), 2.0f);

        float out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto seed = 1120u + (uint32_t) ch * 3u;
            const auto p = pink[ch].process (whiteNoise (n, length, seed));
            float hum = 0.0f;
            // Even a swell of 0 leaves a resonance 15 percent of its gain; a swell of 0.5 gives
            // 0.15 + 0.85 * 0.25, about 0.36.
            for (size_t k = 0; k < ratios.size(); ++k)
                hum += partials[k][(size_t) ch].bandpass (p) * partialGain[k] * (0.15f + 0.85f * std::pow (swells[k].unit (n), 2.0f));
            const auto w = whiteNoise (n, length, seed + 1);
            const auto glass = (shimmer[ch][0].bandpass (w) + shimmer[ch][1].bandpass (w) * 0.7f) * sparkle;
            out[ch] = hum * 3.0f * throb + glass * 0.5f;
        }

        Stereo sparkles;
        grains.forEach (n, [&] (float t, uint32_t id) {
            const auto hz = 2000.0f + 5000.0f * eventRandom (id, 1);
            // The 0.08 s here has to match the tail of grains, so that each grain ends at 0 when
            // SlotEvents drops it.
            const auto env = std::pow (std::sin (3.14159265f * t / 0.08f), 2.0f) * 0.035f;
            const auto s = std::sin (twoPi * hz * t) * env;
            const auto pan = eventRandom (id, 2) * 2.0f - 1.0f;
            sparkles += panned (s, pan);
        });

        const Stereo dry { out[0], out[1] };
        return dry + sparkles * 0.4f + hall.process (sparkles + dry * 0.3f) * 0.7f;
    }

private:
    static constexpr float baseHz = 87.0f;
    // The loops count over ratios.size() and use the same index for partialGain, partials and
    // swells. Another ratio needs a matching gain and a larger partials array; the constructor
    // sizes the swells by itself.
    static constexpr std::array<float, 6> ratios { 1.0f, 2.76f, 5.40f, 8.93f, 13.34f, 18.64f };
    static constexpr std::array<float, 6> partialGain { 0.3f, 0.55f, 0.7f, 0.6f, 0.45f, 0.3f };

    int64_t length;
    LoopCurve shimmerLevel;
    LoopSine tremolo, pulse;
    SlotEvents grains;
    SmallHall hall;
    std::vector<LoopCurve> swells;
    PinkFilter pink[2];
    std::array<std::array<Svf, 2>, 6> partials {};
    Svf shimmer[2][2];
};
} // namespace

// Each call builds a new voice with its own phases and filter states, kept alive for as long as a
// copy of the returned LoopVoice exists.
LoopVoice makeDeadSignal (int64_t length) { return share (std::make_shared<DeadSignal> (length)); }
LoopVoice makeBrokenSignal (int64_t length) { return share (std::make_shared<BrokenSignal> (length)); }
LoopVoice makeFallout (int64_t length) { return share (std::make_shared<Fallout> (length)); }
LoopVoice makeArtifact (int64_t length) { return share (std::make_shared<Artifact> (length)); }
} // namespace resgen
