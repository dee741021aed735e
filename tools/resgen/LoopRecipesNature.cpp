// Solar Wind, Rain, Thunder and Cavern: weather and places, all built from shaped noise.
#include "LoopEvents.h"
#include "LoopRecipes.h"

namespace resgen
{
namespace
{
// Gusts of solar wind: pink noise through three slowly sweeping band-passes per side, a faint
// whistle, a high hiss and a deep rumble.
class SolarWind
{
public:
    explicit SolarWind (int64_t lengthIn)
        : length (lengthIn),
          gust (length, knotsPerSecond (length, 0.7f), 101),
          hissSwell (length, knotsPerSecond (length, 0.4f), 102),
          whistleLevel (length, knotsPerSecond (length, 0.5f), 103),
          whistlePitch (length, knotsPerSecond (length, 0.35f), 104)
    {
        // Six sweeps, one per band and side, stored in the order k * 2 + ch that updateFilters
        // reads back: band 2 on the right is index 5 with seed 115. Knots come at 0.3, 0.45 and
        // 0.6 per second, so higher bands wander faster.
        for (int k = 0; k < 3; ++k)
            for (int ch = 0; ch < 2; ++ch)
                sweeps.emplace_back (length, knotsPerSecond (length, 0.3f + 0.15f * (float) k), (uint32_t) (110 + k * 2 + ch));
        for (auto& f : rumble)
            f.setCutoff (140.0f);
        for (auto& f : hissHighpass)
            f.setCutoff (5200.0f);
    }

    // Noise and filter states carry over from call to call, so a sample depends on those rendered
    // before it. Positions have to arrive one by one.
    Stereo operator() (int64_t n)
    {
        // New coefficients every 32 samples keep the pow calls out of the per-sample path.
        // Position 0 is a multiple of 32, so a pass that starts there tunes the filters before
        // their first use.
        if (n % 32 == 0)
            updateFilters (n);

        const auto g = 0.3f + 0.7f * std::pow (gust.unit (n), 1.4f);
        const auto hissGain = 0.1f * (0.4f + 0.6f * hissSwell.unit (n));
        const auto whistleGain = 0.35f * std::pow (whistleLevel.unit (n), 3.0f);

        float out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto w = whiteNoise (n, length, 200u + (uint32_t) ch);
            const auto p = pink[ch].process (w);
            float wind = 0.0f;
            for (int k = 0; k < 3; ++k)
                wind += bands[k][ch].bandpass (p) * bandGain[k];
            const auto whistleOut = whistle[ch].bandpass (p) * whistleGain;
            const auto low = rumble[ch].lowpass (brown[ch].process (whiteNoise (n, length, 210u + (uint32_t) ch)));
            // The gust drives wind and whistle in full but the rumble only by half: at g = 0.3 the
            // rumble keeps a factor of 0.65. The hiss follows its own swell instead.
            out[ch] = g * (wind + whistleOut) + hissHighpass[ch].highpass (w) * hissGain + low * 0.35f * (0.5f + 0.5f * g);
        }
        return { out[0], out[1] };
    }

private:
    void updateFilters (int64_t n)
    {
        static constexpr float lowHz[3] { 220.0f, 500.0f, 1100.0f }, highHz[3] { 700.0f, 1600.0f, 3200.0f };
        for (int k = 0; k < 3; ++k)
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto u = sweeps[(size_t) (k * 2 + ch)].unit (n);
                // Moves evenly in pitch, not in Hz: for the lowest band u = 0 gives 220 Hz, u = 1
                // gives 700 Hz and u = 0.5 gives 220 * sqrt(700 / 220), about 392 Hz.
                bands[k][ch].set (lowHz[k] * std::pow (highHz[k] / lowHz[k], u), 2.5f + 1.5f * (float) k);
            }
        const auto whistleHz = 900.0f * std::pow (2.6f, whistlePitch.unit (n));
        whistle[0].set (whistleHz, 28.0f);
        whistle[1].set (whistleHz * 1.012f, 28.0f);
    }

    static constexpr float bandGain[3] { 1.0f, 0.7f, 0.4f };

    // Has to stay ahead of the curves: members are initialised in declaration order, and the
    // constructor builds the curves from this field.
    int64_t length;
    LoopCurve gust, hissSwell, whistleLevel, whistlePitch;
    std::vector<LoopCurve> sweeps;
    PinkFilter pink[2];
    BrownFilter brown[2];
    Svf bands[3][2], whistle[2];
    OnePole rumble[2], hissHighpass[2];
};

// Rain on a roof and leaves: a soft hiss bed, three sizes of drops as filtered impulses, and an
// occasional rising plink of a drop falling into a puddle.
class RainBed
{
public:
    // Plinks get slots of about 0.33 s, filled with a chance of 0.55, and a tail of 0.15 s. The
    // tail has to outlast the decay of 0.022 s in operator(): the level is near 0.001 when
    // SlotEvents drops the event, so the cut does not click.
    explicit RainBed (int64_t lengthIn)
        : length (lengthIn),
          swell (length, knotsPerSecond (length, 0.4f), 301),
          plinks (length, 0.33, 0.55f, 0.15f, 302)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            bedHighpass[ch].setCutoff (350.0f);
            bedLowpass[ch].setCutoff (6500.0f);
            ticks[ch].set (5200.0f, 1.4f);
            patter[ch].set (2100.0f, 1.8f);
            plops[ch].set (820.0f, 4.0f);
        }
    }

    Stereo operator() (int64_t n)
    {
        // One swell moves the bed level and the rate of the two smaller drop sizes together: from
        // 0 to 1 the ticks go from 1280 to 1920 per second. The plops stay at 45.
        const auto density = 0.8f + 0.4f * swell.unit (n);
        float out[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto seed = 400u + 10u * (uint32_t) ch;
            const auto bed = bedLowpass[ch].lowpass (bedHighpass[ch].highpass (pink[ch].process (whiteNoise (n, length, seed))));
            const auto drops = ticks[ch].bandpass (sparseImpulse (n, 1600.0f * density, seed + 1)) * 0.9f
                             + patter[ch].bandpass (sparseImpulse (n, 420.0f * density, seed + 2)) * 1.2f
                             + plops[ch].bandpass (sparseImpulse (n, 45.0f, seed + 3)) * 1.6f;
            out[ch] = bed * 0.5f * density + drops;
        }

        plinks.forEach (n, [&] (float t, uint32_t id) {
            const auto f0 = 1100.0f + 1600.0f * eventRandom (id, 1);
            // Integral of a rising pitch. The derivative of t + rise is 1 + 0.45 * (1 - exp(-t /
            // 0.012)), so a plink starts at f0 and settles at 1.45 * f0, for example 1100 Hz going
            // to 1595 Hz.
            const auto rise = 0.45f * (t - 0.012f * (1.0f - std::exp (-t / 0.012f)));
            const auto phase = twoPi * f0 * (t + rise);
            const auto env = (1.0f - std::exp (-t / 0.0008f)) * std::exp (-t / 0.022f) * 0.09f * (0.3f + 0.7f * eventRandom (id, 2));
            const auto s = std::sin (phase) * env;
            const auto pan = eventRandom (id, 3) * 2.0f - 1.0f;
            const auto placed = panned (s, pan);
            out[0] += placed.l;
            out[1] += placed.r;
        });

        return { out[0], out[1] };
    }

private:
    int64_t length;
    LoopCurve swell;
    SlotEvents plinks;
    PinkFilter pink[2];
    OnePole bedHighpass[2], bedLowpass[2];
    Svf ticks[2], patter[2], plops[2];
};

// Adds the room around the bed. RainBed itself stays dry, which lets Thunder run the same bed and
// send it through its own hall.
class Rain
{
public:
    explicit Rain (int64_t length) : bed (length), space (1.1f, 5000.0f, 0.8f) {}

    Stereo operator() (int64_t n)
    {
        const auto dry = bed (n);
        return dry + space.process (dry * 0.5f) * 0.35f;
    }

private:
    RainBed bed;
    SmallHall space;
};

// Lighter rain under two strikes: a close one with a crack and a long roll, a distant one that
// swells in and rumbles away. Each strike is a function of the time since its onset, so a roll
// that runs over the loop end continues at the start.
class Thunder
{
public:
    explicit Thunder (int64_t lengthIn)
        : length (lengthIn), rain (length),
          roll (length, knotsPerSecond (length, 5.0f), 501),
          rollDistant (length, knotsPerSecond (length, 3.0f), 502),
          hall (3.2f, 1600.0f, 1.5f)
    {
        // Onsets are fractions of the loop: with 20 s the close strike lands at 1 s and the
        // distant one at 11.2 s.
        strikes[0] = { 0.05f, 0.012f, 1.9f, 1.0f, 1500.0f, true };
        strikes[1] = { 0.56f, 0.55f, 2.6f, 0.55f, 500.0f, false };
        for (auto& f : crackLowpass)
            f.setCutoff (3800.0f);
    }

    Stereo operator() (int64_t n)
    {
        auto out = rain (n) * 0.7f;
        Stereo thunder;

        for (size_t s = 0; s < strikes.size(); ++s)
        {
            const auto& strike = strikes[s];
            const auto onset = (int64_t) (strike.onset * (float) length);
            // The remainder keeps the sign of n - onset, so length is added before a second one.
            // At n = 0 of a 20 s loop the distant strike gives -11.2 + 20 = 8.8 s and its roll
            // goes on across the seam.
            const auto t = (float) ((double) ((((n - onset) % length) + length) % length) / loopSampleRate);
            // The level restarts from 0 at each onset, so the loop has to be long against the
            // decay: after 20 s a decay of 2.6 s leaves about 0.0005.
            const auto env = (1.0f - std::exp (-t / strike.attack)) * std::exp (-t / strike.decay);
            const auto& curve = strike.close ? roll : rollDistant;
            const auto rolling = 0.25f + 0.75f * std::pow (curve.unit (n), 2.0f);

            if (n % 32 == 0)
            {
                // The roll darkens with time: the close strike opens at 1570 Hz, reaches about 622
                // Hz after 0.7 s and sinks towards 70 Hz.
                const auto cutoff = 70.0f + strike.brightness * std::exp (-t / 0.7f);
                rumble[s][0].set (cutoff, 0.8f);
                rumble[s][1].set (cutoff * 1.07f, 0.8f);
            }

            float side[2];
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto source = brown[s][ch].process (whiteNoise (n, length, 600u + (uint32_t) (s * 4 + (size_t) ch)));
                side[ch] = rumble[s][ch].process (source * 3.0f).low * env * rolling * strike.size;
            }

            // By 0.8 s the impulse rate has dropped from 2500 to about 12 per second and the last
            // envelope to 4 percent, so little is lost by stopping here.
            if (strike.close && t < 0.8f)
            {
                const auto crack = sparseImpulse (n, 2500.0f * std::exp (-t / 0.15f), 620u)
                                 + whiteNoise (n, length, 621u) * 0.35f * std::exp (-t / 0.05f);
                const auto c = crackLowpass[0].lowpass (crack) * std::exp (-t / 0.25f) * 1.4f;
                side[0] += c;
                // Fed from the finished left crack and filtered once more, so the right side hears
                // the same crack, duller and softer.
                side[1] += crackLowpass[1].lowpass (c) * 0.9f;
            }
            thunder += { side[0], side[1] };
        }

        const auto wet = hall.process (thunder * 0.6f + out * 0.1f);
        return out + thunder + wet * 0.7f;
    }

private:
    struct Strike
    {
        float onset, attack, decay, size, brightness;
        bool close;
    };

    int64_t length;
    RainBed rain;
    LoopCurve roll, rollDistant;
    SmallHall hall;
    std::array<Strike, 2> strikes {};
    BrownFilter brown[2][2];
    Svf rumble[2][2];
    OnePole crackLowpass[2];
};

// A dark, wet cave: low room tone, wind moaning through a tunnel, and drips ringing in a long space.
class Cavern
{
public:
    explicit Cavern (int64_t lengthIn)
        : length (lengthIn),
          moanPitch (length, knotsPerSecond (length, 0.3f), 701),
          moanLevel (length, knotsPerSecond (length, 0.4f), 702),
          drips (length, 0.8, 0.7f, 0.4f, 703),
          farDrips (length, 0.41, 0.45f, 0.3f, 704),
          hall (5.5f, 2600.0f, 1.8f)
    {
        for (auto& f : roomTone)
            f.setCutoff (170.0f);
    }

    Stereo operator() (int64_t n)
    {
        if (n % 32 == 0)
        {
            // Runs from 130 Hz at 0 to 286 Hz at 1. The right side resonates a fifth higher, at
            // 1.5 times the left.
            const auto hz = 130.0f * std::pow (2.2f, moanPitch.unit (n));
            moan[0].set (hz, 7.0f);
            moan[1].set (hz * 1.5f, 7.0f);
        }

        const auto moanGain = 0.25f + 0.75f * moanLevel.unit (n);
        float room[2], tunnel[2];
        for (int ch = 0; ch < 2; ++ch)
        {
            room[ch] = roomTone[ch].lowpass (brown[ch].process (whiteNoise (n, length, 710u + (uint32_t) ch)));
            const auto p = pink[ch].process (whiteNoise (n, length, 712u + (uint32_t) ch));
            tunnel[ch] = moan[ch].bandpass (p) * moanGain;
        }

        Stereo dripSound;
        auto addDrip = [&] (float t, uint32_t id, float level) {
            const auto f0 = 650.0f + 1500.0f * std::pow (eventRandom (id, 1), 1.5f);
            // Same pitch integral as the plinks in RainBed, but slower and wider: a drip settles
            // at 1.6 * f0.
            const auto rise = 0.6f * (t - 0.02f * (1.0f - std::exp (-t / 0.02f)));
            const auto env = (1.0f - std::exp (-t / 0.0006f)) * std::exp (-t / 0.045f) * level * (0.4f + 0.6f * eventRandom (id, 2));
            const auto s = std::sin (twoPi * f0 * (t + rise)) * env;
            const auto pan = eventRandom (id, 3) * 1.6f - 0.8f;
            dripSound += panned (s, pan);
        };
        // Near and far drips share one sound and differ in level and slot grid. Both tails, 0.4 s
        // and 0.3 s, are long against the decay of 0.045 s.
        drips.forEach (n, [&] (float t, uint32_t id) { addDrip (t, id, 0.5f); });
        farDrips.forEach (n, [&] (float t, uint32_t id) { addDrip (t, id, 0.1f); });

        const Stereo dry { room[0] * 0.3f + tunnel[0] * 1.2f + tunnel[1] * 0.4f, room[1] * 0.3f + tunnel[1] * 1.2f + tunnel[0] * 0.4f };
        const auto wet = hall.process (dripSound * 0.9f + Stereo { tunnel[0], tunnel[1] } * 0.25f);
        // Drips are weak in the direct sound and strong in the hall, which sets them far back.
        return dry + dripSound * 0.3f + wet * 1.1f;
    }

private:
    int64_t length;
    LoopCurve moanPitch, moanLevel;
    SlotEvents drips, farDrips;
    SmallHall hall;
    BrownFilter brown[2];
    PinkFilter pink[2];
    OnePole roomTone[2];
    Svf moan[2];
};
} // namespace

// std::function needs a copyable target, so share() holds the voice by shared_ptr. Copies of one
// LoopVoice therefore advance the same filter state; separate renders need separate make calls.
LoopVoice makeSolarWind (int64_t length) { return share (std::make_shared<SolarWind> (length)); }
LoopVoice makeRain (int64_t length) { return share (std::make_shared<Rain> (length)); }
LoopVoice makeThunder (int64_t length) { return share (std::make_shared<Thunder> (length)); }
LoopVoice makeCavern (int64_t length) { return share (std::make_shared<Cavern> (length)); }
} // namespace resgen
