#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A preset sounds the same at every rate a session may run at: each engine alone, measured at
// 44.1 to 192 kHz against the same measure at 48 kHz.
namespace
{
constexpr double everyRate[] { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };
constexpr int rateBlock = 512;
constexpr int harmonicEngine = 3, textureEngine = 2;
constexpr double ratePi = 3.141592653589793;

struct RateRender
{
    std::vector<float> left, right;
};

// The processor at the rate with one engine on and the given controls, rendering input (one
// channel, played on both) and returning both channels.
RateRender renderAlone (int engine, const std::vector<std::pair<const char*, float>>& controls, double rate,
                        const std::vector<float>& input)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    const char* bypassIds[] { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                              ParamID::bypassHarmonic, ParamID::bypassMood };
    for (int e = 0; e < 5; ++e)
        OfflineRender::setParameter (*p, bypassIds[e], e == engine ? 0.0f : 1.0f);
    for (const auto& [id, value] : controls)
        OfflineRender::setParameter (*p, id, value);
    OfflineRender::HostTransport transport;
    OfflineRender::prepare (*p, transport, rate, rateBlock);

    RateRender out { input, input };
    juce::AudioBuffer<float> buffer (2, rateBlock);
    juce::MidiBuffer midi;
    for (size_t start = 0; start < input.size(); start += rateBlock)
    {
        const int n = (int) std::min ((size_t) rateBlock, input.size() - start);
        buffer.setSize (2, n, false, false, true);
        buffer.copyFrom (0, 0, input.data() + start, n);
        buffer.copyFrom (1, 0, input.data() + start, n);
        p->processBlock (buffer, midi);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + n, out.left.begin() + (long) start);
        std::copy (buffer.getReadPointer (1), buffer.getReadPointer (1) + n, out.right.begin() + (long) start);
        transport.advance (n);
    }
    return out;
}

// The amplitude of the hz component of x over seconds from..to, through a Hann window. The
// window and the tone turn by one rotation a sample each, which spares a sine per sample.
double toneAmplitude (const std::vector<float>& x, double rate, double from, double to, double hz)
{
    const auto first = (size_t) (from * rate), count = (size_t) ((to - from) * rate);
    const std::complex<double> toneStep = std::polar (1.0, 2.0 * ratePi * hz / rate);
    const std::complex<double> windowStep = std::polar (1.0, 2.0 * ratePi / (double) count);
    std::complex<double> tone = std::polar (1.0, 2.0 * ratePi * hz * (double) first / rate), turn = 1.0, sum = 0.0;
    for (size_t n = 0; n < count; ++n)
    {
        sum += (0.5 - 0.5 * turn.real()) * (double) x[first + n] * tone;
        tone *= toneStep;
        turn *= windowStep;
    }
    return 4.0 * std::abs (sum) / (double) count;
}

double rmsOf (const RateRender& r, double rate, double from, double to)
{
    double sum = 0.0;
    const auto first = (size_t) (from * rate), last = (size_t) (to * rate);
    for (size_t n = first; n < last; ++n)
        sum += 0.5 * ((double) r.left[n] * r.left[n] + (double) r.right[n] * r.right[n]);
    return std::sqrt (sum / (double) (last - first));
}

double decibels (double ratio)
{
    return 20.0 * std::log10 (std::max (ratio, 1.0e-12));
}

// A raised-cosine pulse 4 ms wide: the same sound at every rate, unlike a one-sample click.
std::vector<float> pulseThenSilence (double rate, double seconds)
{
    std::vector<float> x ((size_t) (seconds * rate), 0.0f);
    const int width = (int) (0.004 * rate);
    for (int n = 0; n < width; ++n)
        x[(size_t) n] = (float) (0.5 - 0.5 * std::cos (2.0 * ratePi * n / width));
    return x;
}

// One tone per octave band, 63 Hz to 16 kHz, 0.05 each.
constexpr double bandCentres[] { 63.0, 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0, 16000.0 };

std::vector<float> octaveTones (double rate, double seconds)
{
    std::vector<float> x ((size_t) (seconds * rate), 0.0f);
    for (size_t n = 0; n < x.size(); ++n)
    {
        double v = 0.0;
        for (const double hz : bandCentres)
            v += 0.05 * std::sin (2.0 * ratePi * hz * (double) n / rate + hz);
        x[n] = (float) v;
    }
    return x;
}

// What one row measures at one rate: named figures in dB.
using RateFigures = std::vector<std::pair<std::string, double>>;

struct RateRow
{
    const char* what;
    double toleranceDb;
    std::function<RateFigures (double rate)> measure;
};

// The harmonic engine at its defaults (E minor) rung by a pulse: its lowest voice, E2, and the whole
// ringing after the input stopped.
RateFigures harmonicRinging (double rate)
{
    const auto out = renderAlone (harmonicEngine, {}, rate, pulseThenSilence (rate, 1.3));
    // The comb rings a little off E2 (82.4 Hz), by its whole-sample loop: the strongest line near it.
    double lowest = 0.0;
    for (double hz = 79.0; hz <= 85.0; hz += 0.25)
        lowest = std::max (lowest, toneAmplitude (out.left, rate, 0.3, 1.3, hz));
    return { { "lowest voice", decibels (lowest) }, { "level", decibels (rmsOf (out, rate, 0.3, 1.3)) } };
}

// The texture engine on a tone per octave band: each band's gain, and the level.
RateFigures textureBands (double rate, std::vector<std::pair<const char*, float>> controls)
{
    const auto in = octaveTones (rate, 1.0);
    const auto out = renderAlone (textureEngine, controls, rate, in);
    RateFigures figures;
    for (const double hz : bandCentres)
        figures.push_back ({ std::to_string ((int) hz) + " Hz",
                             decibels (toneAmplitude (out.left, rate, 0.5, 1.0, hz) / toneAmplitude (in, rate, 0.5, 1.0, hz)) });
    figures.push_back ({ "level", decibels (rmsOf (out, rate, 0.5, 1.0)) });
    return figures;
}
} // namespace

TEST (SameSoundAtEveryRate, EachEngineMeasuresAsAt48kHz)
{
    const RateRow rows[] {
        { "harmonic", 3.0, harmonicRinging },
        { "texture at its defaults", 1.5, [] (double rate) { return textureBands (rate, {}); } },
        { "texture, strong character, warp and bloom", 1.5,
          [] (double rate) {
              return textureBands (rate, { { ParamID::texCharacter, 100.0f }, { ParamID::texWarp, 80.0f },
                                           { ParamID::texDarkness, 40.0f }, { ParamID::texBloomOpen, 70.0f } });
          } },
    };
    for (const auto& row : rows)
    {
        const auto reference = row.measure (48000.0);
        for (const double rate : everyRate)
        {
            if (rate == 48000.0)
                continue;
            const auto figures = row.measure (rate);
            for (size_t i = 0; i < figures.size(); ++i)
                EXPECT_NEAR (figures[i].second, reference[i].second, row.toleranceDb)
                    << row.what << ", " << figures[i].first << " at " << rate << " Hz";
        }
    }
}
