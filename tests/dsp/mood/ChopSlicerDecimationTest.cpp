#include "dsp/common/BarLength.h"
#include "dsp/common/RealFft.h"
#include "dsp/mood/ChopSlicer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int spectrumOrder = 14;
constexpr int spectrumSize = 1 << spectrumOrder;
constexpr double spectrumTwoPi = 6.283185307179586;

struct DecimationRing
{
    std::vector<Relaxed<float>> left = std::vector<Relaxed<float>> ((size_t) CaptureRing::size);
    std::vector<Relaxed<float>> right = std::vector<Relaxed<float>> ((size_t) CaptureRing::size);
    CaptureRing ring;

    DecimationRing() { ring.attach (left.data(), right.data()); }
};

// Hann-windowed power spectrum of spectrumSize samples.
std::vector<double> powerSpectrum (const float* x)
{
    std::vector<float> windowed ((size_t) spectrumSize), re (spectrumSize / 2 + 1), im (spectrumSize / 2 + 1);
    for (int n = 0; n < spectrumSize; ++n)
        windowed[(size_t) n] = x[n] * (float) (0.5 - 0.5 * std::cos (spectrumTwoPi * n / spectrumSize));
    RealFft fft (spectrumOrder);
    fft.forward (windowed.data(), re.data(), im.data());
    std::vector<double> power (re.size());
    for (size_t k = 0; k < power.size(); ++k)
        power[k] = (double) re[k] * re[k] + (double) im[k] * im[k];
    return power;
}

struct Returned
{
    double toneDb;  // energy near the tone's frequency, relative to the input's
    double strayDb; // strongest component anywhere else, relative to the input tone's peak
};

// Four plain slices, each playing its own part of the last bar: a tone played in comes back one
// bar later, mid-step, as the slice buffer kept it.
Returned playBackTone (double rate, double bpm, double frequency)
{
    ChopBlockParameters p;
    p.active = true;
    p.bpm = bpm;
    p.grid = 0;
    p.size = 0.0f;
    p.sweeps.fill (-1);
    p.grains.fill (-1);
    p.samplesPerBar = samplesPerBar (rate, bpm);
    p.captureLength = std::clamp (p.samplesPerBar, 4096, 192000);

    auto slicer = std::make_unique<ChopSlicer>();
    slicer->prepare (rate);
    slicer->prepareBlock (p);
    DecimationRing ring;

    // A whole number of cycles in the analysed span, so the tone sits on one bin.
    const double bin = std::round (frequency * spectrumSize / rate);
    const double w = spectrumTwoPi * bin / spectrumSize;
    const int bar = p.samplesPerBar;
    const int start = 2 * bar + bar / 8 - spectrumSize / 2; // the middle of the third bar's first step
    std::vector<float> in ((size_t) (start + spectrumSize)), out (in.size());
    for (size_t n = 0; n < in.size(); ++n)
    {
        in[n] = 0.5f * (float) std::sin (w * (double) n);
        float r;
        ring.ring.write (in[n], in[n]);
        slicer->process (in[n], in[n], ring.ring, out[n], r);
    }

    const auto input = powerSpectrum (in.data() + start);
    const auto output = powerSpectrum (out.data() + start);
    const auto near = [bin] (size_t k) { return std::abs ((double) k - bin) <= 40.0; };
    double inTone = 0.0, outTone = 0.0, stray = 0.0;
    for (size_t k = 0; k < input.size(); ++k)
    {
        if (near (k))
        {
            inTone += input[k];
            outTone += output[k];
        }
        else
            stray = std::max (stray, output[k]);
    }
    return { 10.0 * std::log10 (outTone / inTone + 1.0e-30),
             10.0 * std::log10 (stray / input[(size_t) bin] + 1.0e-30) };
}
} // namespace

// A bar longer than the slice buffer is kept at a fraction of the rate. What returns must be the
// tone or nothing: never a new frequency folded down from above the kept band, nor images above it.
TEST (ChopSlicer, SlowTempoBarsReturnTheToneDullerButNeverANewOne)
{
    const struct { double rate, bpm, frequency; bool kept; } cases[] = {
        { 48000.0, 120.0, 14000.0, true },  // a bar fits: nothing is lost
        { 48000.0, 50.0, 3000.0, true },    // kept at 24 kHz
        { 48000.0, 50.0, 14000.0, false },  // above it: its 10 kHz fold must not appear
        { 48000.0, 20.0, 10000.0, false },  // kept at 16 kHz: no 6 kHz
        { 44100.0, 30.0, 13000.0, false },  // kept at 22.05 kHz: no 9.05 kHz
        { 192000.0, 120.0, 5000.0, true },  // kept at 96 kHz
        { 192000.0, 40.0, 20000.0, false }, // kept at 32 kHz: no 12 kHz
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.bpm << " bpm, tone " << c.frequency);
        const auto r = playBackTone (c.rate, c.bpm, c.frequency);
        if (c.kept)
            EXPECT_NEAR (r.toneDb, 0.0, 1.0);
        else
            EXPECT_LT (r.toneDb, -40.0);
        EXPECT_LT (r.strayDb, -60.0);
    }
}
