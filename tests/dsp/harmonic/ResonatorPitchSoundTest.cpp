#include "dsp/common/RealFft.h"
#include "dsp/frame/FrameSmoothers.h"
#include "dsp/harmonic/HarmonicEngine.h"
#include "dsp/harmonic/ScaleTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

// The harmonic engine rung by a click: its spectrum must peak at the pitches of the chosen key and
// scale. Each comb is a loop of a whole number of samples (the nearest to the note's period) and a
// gentle one-pole low-pass, so it rings where that loop's phase turns a whole cycle; that frequency
// is worked out here from the note name alone and compared with the measured peak.
namespace
{
constexpr double bankRate = 48000.0;
constexpr double bankPi = 3.141592653589793;

double noteHz (int midiNote)
{
    return 440.0 * std::exp2 ((midiNote - 69) / 12.0);
}

// Where a comb tuned to hz rings: period = the nearest whole sample count; the loop's phase is
// w x period plus the low-pass y += (x - y) x 0.6, whose lag is atan2 (0.4 sin w, 1 - 0.4 cos w).
double combRingsAt (double hz)
{
    const int period = (int) (bankRate / hz + 0.5);
    double w = 2.0 * bankPi / period;
    for (int i = 0; i < 20; ++i)
        w = (2.0 * bankPi - std::atan2 (0.4 * std::sin (w), 1.0 - 0.4 * std::cos (w))) / period;
    return w * bankRate / (2.0 * bankPi);
}

double cents (double hz, double reference)
{
    return 1200.0 * std::log2 (hz / reference);
}

// The click response of the engine with the bank for key and scale and nothing else turned on.
std::vector<float> ringBank (int key, int scale, const std::array<bool, 12>& toggles)
{
    auto engine = std::make_unique<HarmonicEngine>();
    auto bank = std::make_unique<ResonatorBank>();
    FrameSmoothers smoothers;
    engine->prepare (bankRate);
    smoothers.reset (bankRate);
    bank->rebuild (key, scale, toggles, bankRate);
    smoothers.setTarget (Smooth::harmDensity, 0.0f);
    smoothers.setTarget (Smooth::harmMovement, 0.0f);
    smoothers.setTarget (Smooth::harmTexTone, 1.0f); // no distance stage
    smoothers.setTarget (Smooth::harmDecay, 1.0f);
    smoothers.setTarget (Smooth::harmShimmer, 0.0f);
    smoothers.setTarget (Smooth::harmTone, 0.0f);    // no glide: each voice stays on its note
    HarmonicBlockValues values;
    engine->beginBlock (values, *bank);

    // Let the smoothers settle, then a click: loud enough that the combs ring far above the feedback
    // tanh's rounding floor (about 1e-6), soft enough that they stay in its linear part.
    float l, r;
    for (int n = 0; n < 4800; ++n)
    {
        l = r = 0.0f;
        engine->processSample (l, r, smoothers);
    }
    std::vector<float> out (1 << 15);
    for (size_t n = 0; n < out.size(); ++n)
    {
        l = r = n == 0 ? 1.0f : 0.0f;
        engine->processSample (l, r, smoothers);
        out[n] = l;
    }
    return out;
}

// Log magnitude of the click response, zero-padded to twice its length.
std::vector<double> logSpectrum (const std::vector<float>& response)
{
    constexpr int order = 16;
    RealFft fft (order);
    std::vector<float> frame (1 << order), re ((1 << (order - 1)) + 1), im (re.size());
    std::copy (response.begin(), response.end(), frame.begin());
    fft.forward (frame.data(), re.data(), im.data());
    std::vector<double> level (re.size());
    for (size_t k = 0; k < level.size(); ++k)
        level[k] = std::log (std::hypot ((double) re[k], (double) im[k]) + 1.0e-20);
    return level;
}

// The strongest frequency within +-range cents of around, from the zero-padded spectrum.
double peakNear (const std::vector<double>& level, double around, double range, double* height = nullptr)
{
    const double binHz = bankRate / (double) (2 * (level.size() - 1));
    const auto from = (size_t) (around * std::exp2 (-range / 1200.0) / binHz);
    const auto to = (size_t) (around * std::exp2 (range / 1200.0) / binHz) + 1;
    size_t peak = from;
    for (size_t k = from; k <= to; ++k)
        if (level[k] > level[peak])
            peak = k;
    const double a = level[peak - 1], b = level[peak], c = level[peak + 1];
    if (height != nullptr)
        *height = b;
    return ((double) peak + 0.5 * (a - c) / (a - 2.0 * b + c)) * binHz;
}

// The median log magnitude between two frequencies: the floor the peaks stand out from.
double medianLevel (std::vector<double> level, double fromHz, double toHz)
{
    const double binHz = bankRate / (double) (2 * (level.size() - 1));
    std::vector<double> band (level.begin() + (long) (fromHz / binHz), level.begin() + (long) (toHz / binHz));
    std::nth_element (band.begin(), band.begin() + (long) band.size() / 2, band.end());
    return band[band.size() / 2];
}
} // namespace

TEST (ResonatorPitchSound, ACombRingsWhereItsLoopTurnsAWholeCycle)
{
    // Worked by hand: A4 is a 109-sample loop, and with the low-pass it rings at about 437.7 Hz.
    EXPECT_NEAR (combRingsAt (440.0), 437.7, 0.1);

    // One pitch class on, away from the root, thirds, fifth and sevenths: only its combs in
    // octaves 4 and 5 sound, and the lower one's peak is its own (the upper one's lies on the
    // lower one's second overtone).
    const struct { int key, pitchClass; } cases[] = { { 0, 9 }, { 0, 2 }, { 7, 4 }, { 3, 8 }, { 11, 1 } };
    for (const auto& c : cases)
    {
        std::array<bool, 12> toggles {};
        toggles[(size_t) c.pitchClass] = true;
        const auto level = logSpectrum (ringBank (c.key, 4, toggles));
        const int note = 60 + c.key + (c.pitchClass - c.key + 12) % 12;
        const double rings = combRingsAt (noteHz (note));
        EXPECT_NEAR (cents (peakNear (level, rings, 25.0), rings), 0.0, 1.0) << "key " << c.key << " note " << note;
    }
}

TEST (ResonatorPitchSound, TheBankPeaksAtTheScalesPitches)
{
    // Key, scale index and the scale's steps above the key.
    const struct { int key, scale; std::vector<int> steps; } cases[] = {
        { 0, 0, { 0, 2, 4, 5, 7, 9, 11 } }, // C major
        { 9, 1, { 0, 2, 3, 5, 7, 8, 10 } }, // A minor
        { 2, 2, { 0, 2, 3, 5, 7, 8, 11 } }, // D harmonic minor
        { 6, 3, { 0, 2, 4, 7, 9 } },        // F# pentatonic
    };
    for (const auto& c : cases)
    {
        const auto level = logSpectrum (ringBank (c.key, c.scale, scaleMaskFor (c.key, c.scale)));
        const double floor = medianLevel (level, 200.0, 1000.0);

        // Every scale step in octave 4, from the key's own note there (C4 for C, A4 for A). The
        // octave-4 comb and the overtones of the same note's lower combs ring together within a few
        // cents of the tempered pitch.
        for (const int step : c.steps)
        {
            const int note = 60 + c.key + step;
            double height = 0.0;
            const double peak = peakNear (level, noteHz (note), 40.0, &height);
            const auto label = ::testing::Message() << "key " << c.key << " scale " << c.scale << " note " << note;
            EXPECT_NEAR (cents (peak, noteHz (note)), 0.0, 25.0) << label << ": peak " << peak << " Hz";
            EXPECT_GT ((height - floor) * 20.0 / std::log (10.0), 12.0) << label << ": a peak in dB above the floor";
        }
    }
}
