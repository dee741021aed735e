#include "dsp/common/RealFft.h"
#include "dsp/texture/TextureEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

// What the texture engine does to a tone: how much darkness takes off above 2 kHz, and where the
// drop puts the pitch. Every other stage is set where it passes the signal unchanged.
namespace
{
constexpr double toneRate = 48000.0;
constexpr double tonePi = 3.141592653589793;

// Constant controls for a stretch of samples, laid out as the frame hands them over.
struct ConstantTextureRows
{
    std::array<std::array<float, TextureEngine::maxRun>, 14> rows {};

    explicit ConstantTextureRows (const TextureSmoothedValues& v)
    {
        const float values[] = { v.widen, v.swell, v.character, v.darkness, v.warp, v.flangManual, v.flangRate,
                                 v.flangDepth, v.flangRes, v.bloomOpen, v.bloomShimmer, v.mix, v.widenWet, v.outputGain };
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].fill (values[i]);
    }

    TextureRunValues values() const
    {
        const auto r = [this] (size_t i) { return rows[i].data(); };
        return { r (0), r (1), r (2), r (3), r (4), r (5), r (6), r (7), r (8), r (9), r (10), r (11), r (12), r (13) };
    }
};

// Every stage at its transparent setting: only what the test turns up acts.
TextureSmoothedValues transparentTexture()
{
    TextureSmoothedValues v;
    v.widen = v.swell = v.character = v.darkness = v.warp = 0.0f;
    v.flangDepth = 0.0f;
    v.bloomOpen = 0.0f;
    v.mix = v.widenWet = v.outputGain = 1.0f;
    return v;
}

// A sine through the engine in stretches of the longest run; returns the output's left channel.
std::vector<float> renderTone (const TextureSmoothedValues& v, double hz, float amplitude, int length)
{
    auto engine = std::make_unique<TextureEngine>();
    engine->prepare (toneRate);
    const ConstantTextureRows rows (v);
    std::vector<float> left ((size_t) length), right ((size_t) length);
    for (int n = 0; n < length; ++n)
        left[(size_t) n] = right[(size_t) n] = amplitude * (float) std::sin (2.0 * tonePi * hz * n / toneRate);
    for (int start = 0; start < length; start += TextureEngine::maxRun)
        engine->processRun (left.data() + start, right.data() + start, std::min (TextureEngine::maxRun, length - start),
                            rows.values(), false, nullptr);
    return left;
}

// The gain at hz over the last second of a render, by correlation with the tone.
double gainDb (const std::vector<float>& out, double hz, float amplitude)
{
    const int n0 = (int) out.size() - (int) toneRate;
    std::complex<double> sum;
    for (int n = n0; n < (int) out.size(); ++n)
        sum += (double) out[(size_t) n] * std::polar (1.0, -2.0 * tonePi * hz * n / toneRate);
    return 20.0 * std::log10 (2.0 * std::abs (sum) / toneRate / amplitude);
}

// The high shelf from its design: slope 1, gain -15 x darkness dB at 800 x 10^(1 - darkness) Hz.
double shelfDb (double darkness, double hz)
{
    const double fc = 800.0 * std::pow (10.0, 1.0 - darkness);
    const double a = std::pow (10.0, -15.0 * darkness / 40.0);
    const double w0 = 2.0 * tonePi * fc / toneRate, cs = std::cos (w0);
    const double r = 2.0 * std::sqrt (a) * std::sin (w0) * 0.7071067811865476;
    const double b0 = a * ((a + 1.0) + (a - 1.0) * cs + r), b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cs);
    const double b2 = a * ((a + 1.0) + (a - 1.0) * cs - r), a0 = (a + 1.0) - (a - 1.0) * cs + r;
    const double a1 = 2.0 * ((a - 1.0) - (a + 1.0) * cs), a2 = (a + 1.0) - (a - 1.0) * cs - r;
    const auto z = std::polar (1.0, -2.0 * tonePi * hz / toneRate);
    return 20.0 * std::log10 (std::abs ((b0 + b1 * z + b2 * z * z) / (a0 + a1 * z + a2 * z * z)));
}

// The strongest frequency of a signal, from a Hann-windowed spectrum with the peak interpolated.
double strongestHz (const std::vector<float>& x, int start)
{
    constexpr int order = 16, size = 1 << order;
    RealFft fft (order);
    std::vector<float> frame (size), re (size / 2 + 1), im (size / 2 + 1);
    for (int i = 0; i < size; ++i)
        frame[(size_t) i] = x[(size_t) (start + i)] * (float) (0.5 - 0.5 * std::cos (2.0 * tonePi * i / size));
    fft.forward (frame.data(), re.data(), im.data());
    std::vector<double> level (size / 2 + 1);
    for (size_t k = 0; k < level.size(); ++k)
        level[k] = std::log (std::hypot ((double) re[k], (double) im[k]) + 1.0e-12);
    const auto peak = (size_t) (std::max_element (level.begin() + 1, level.end() - 1) - level.begin());
    const double a = level[peak - 1], b = level[peak], c = level[peak + 1];
    return ((double) peak + 0.5 * (a - c) / (a - 2.0 * b + c)) * toneRate / size;
}
} // namespace

TEST (TextureSound, DarknessCutsAboveTwoKilohertzByItsShelf)
{
    // Worked by hand: at full darkness the shelf sits at 800 Hz and is all the way down at 16 kHz.
    EXPECT_NEAR (shelfDb (1.0, 16000.0), -15.0, 0.1);
    EXPECT_NEAR (shelfDb (0.0, 16000.0), 0.0, 1.0e-9);

    for (const double darkness : { 0.0, 0.25, 0.5, 0.75, 1.0 })
        for (const double hz : { 2000.0, 4000.0, 8000.0, 16000.0 })
        {
            auto v = transparentTexture();
            v.darkness = (float) darkness;
            const auto out = renderTone (v, hz, 0.25f, 72000);
            EXPECT_NEAR (gainDb (out, hz, 0.25f), shelfDb (darkness, hz), 0.05) << "darkness " << darkness << " at " << hz << " Hz";
        }
}

TEST (TextureSound, DropLowersThePitchByWholeSemitones)
{
    // The drop knob moves in sevenths: k sevenths drop the pitch by k semitones. The four read heads
    // sit a quarter of their 70 ms span apart; 800 Hz is a whole number of cycles in that spacing,
    // so the heads add up in phase and the tone passes whole.
    for (const int k : { 1, 3, 5, 7 })
    {
        auto v = transparentTexture();
        v.widen = (float) k / 7.0f;
        const auto out = renderTone (v, 800.0, 0.3f, 24000 + 65536);
        const double expected = 800.0 * std::exp2 (-k / 12.0);
        EXPECT_NEAR (strongestHz (out, 24000), expected, expected * 0.002) << k << " sevenths";
    }
}
