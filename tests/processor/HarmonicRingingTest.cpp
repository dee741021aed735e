/*
 * Listens to the harmonic engine with the other engines bypassed. The first test excites the bank
 * with noise, then takes the spectrum of what rings on in silence and compares its peaks with the
 * scale's notes, while the voice meters are checked during the sound and after a bypass. The
 * second feeds silence throughout, so that everything heard comes from the texture loop. Both
 * render through the same helper, which advances the caller's transport, so consecutive renders
 * join without a gap.
 */
#include "dsp/common/RealFft.h"
#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double ringRate = 48000.0;
constexpr int ringBlock = 512;

// The processor with the harmonic engine alone, on a dry bank (no formants, colour or texture).
std::unique_ptr<QuarnelleAudioProcessor> harmonicAlone (OfflineRender::HostTransport& transport, int key, int scale)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    for (const char* id : { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture, ParamID::bypassMood })
        OfflineRender::setParameter (*p, id, 1.0f);
    OfflineRender::setParameter (*p, ParamID::bypassHarmonic, 0.0f);
    OfflineRender::setParameter (*p, ParamID::harmKey, (float) key);
    OfflineRender::setParameter (*p, ParamID::harmScale, (float) scale);
    OfflineRender::setParameter (*p, ParamID::harmMix, 100.0f);
    OfflineRender::setParameter (*p, ParamID::harmDecay, 100.0f);
    OfflineRender::setParameter (*p, ParamID::harmTexTone, 100.0f);
    OfflineRender::prepare (*p, transport, ringRate, ringBlock);
    return p;
}

// Renders numBlocks blocks of the signal and returns the left channel.
std::vector<float> render (QuarnelleAudioProcessor& p, OfflineRender::HostTransport& transport, int numBlocks,
                           OfflineRender::Signal signal, float gain)
{
    juce::AudioBuffer<float> buffer (2, ringBlock);
    juce::MidiBuffer midi;
    // Seeded on each call, so the same call gives the same noise in every run.
    juce::Random random (5);
    std::vector<float> out;
    for (int b = 0; b < numBlocks; ++b)
    {
        OfflineRender::fillSignal (buffer, signal, transport.samplePosition, ringRate, 0.0f, gain, random);
        p.processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + ringBlock);
        transport.advance (ringBlock);
    }
    return out;
}

double noteFrequency (int midiNote)
{
    // Equal temperament from A4, note 69, at 440 Hz: note 60 is 440 x 2^(-9/12), about 261.6 Hz.
    return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
}
} // namespace

TEST (HarmonicRinging, BankRingsAtTheScalePitchesAndTheVoiceMetersFollow)
{
    OfflineRender::HostTransport transport;
    auto p = harmonicAlone (transport, 0, 3); // C pentatonic: C D E G A

    render (*p, transport, 10, OfflineRender::Signal::Noise, 0.5f);

    // While it sounds, the meters (C3 = 0) light the bank's notes and nothing else.
    for (int v = 0; v < EditorFields::numHarmonicVoices; ++v)
    {
        const int pc = v % 12;
        // In the lowest octave the bank has C, E and G but neither D nor A, so voices 2 and 9 must
        // stay dark while 14 and 21, an octave higher, light up.
        const bool inBank = (pc == 0 || pc == 2 || pc == 4 || pc == 7 || pc == 9) && ! (v < 12 && (pc == 2 || pc == 9));
        if (inBank)
            EXPECT_GT (p->harmonicVoiceMeters[(size_t) v].load(), 0.001f) << "voice " << v;
        else
            EXPECT_EQ (p->harmonicVoiceMeters[(size_t) v].load(), 0.0f) << "voice " << v;
    }
    EXPECT_GT (p->engineMeters[3].load(), 0.0f);

    // 140 blocks are 71680 samples. The transform reads n of them starting at 2048, so n must not
    // exceed 69632; a longer transform needs more blocks.
    const auto tail = render (*p, transport, 140, OfflineRender::Signal::Silence, 0.0f);

    // Spectrum of the ringing after the input stopped.
    RealFft fft (16);
    const int n = fft.getSize();
    std::vector<float> windowed ((size_t) n), re ((size_t) n / 2 + 1), im ((size_t) n / 2 + 1);
    // The Hann window keeps the strong notes from leaking across the spectrum, which would raise
    // the off-scale level they are compared with. Starting 2048 samples in leaves out the moment
    // the input stops.
    for (int i = 0; i < n; ++i)
        windowed[(size_t) i] = tail[(size_t) i + 2048] * (0.5f - 0.5f * (float) std::cos (2.0 * 3.141592653589793 * i / n));
    fft.forward (windowed.data(), re.data(), im.data());
    // Returns the largest magnitude within the given fraction either side of a frequency and, on
    // request, the frequency of that bin. If every bin is zero, where is never written and keeps
    // the caller's value.
    const auto magnitudeNear = [&] (double frequency, double tolerance, double* where = nullptr)
    {
        double best = 0.0;
        // Bin k stands for k x ringRate / n Hz. The upper end is rounded up, so even a narrow band
        // covers at least two bins.
        const int lo = (int) (frequency * (1.0 - tolerance) * n / ringRate), hi = (int) (frequency * (1.0 + tolerance) * n / ringRate) + 1;
        for (int k = lo; k <= hi; ++k)
        {
            const double m = std::hypot (re[(size_t) k], im[(size_t) k]);
            if (m > best)
            {
                best = m;
                if (where != nullptr)
                    *where = k * ringRate / n;
            }
        }
        return best;
    };

    // Pitches off the scale that no voice (nor a low harmonic of one) lands on: F#4, G#4.
    const double offScale = std::max (magnitudeNear (noteFrequency (66), 0.005), magnitudeNear (noteFrequency (68), 0.005));
    for (int note : { 60, 62, 64, 67, 69, 72, 74, 76, 79, 81 })
    {
        double peakAt = 0.0;
        // 3 % is about half a semitone each way, too narrow to take in a neighbouring note of the
        // scale.
        const double m = magnitudeNear (noteFrequency (note), 0.03, &peakAt);
        EXPECT_GT (m, 30.0 * offScale) << "note " << note;
        // The peak may lie up to 1.2 % off, about 21 cents, far less than the 5.9 % of a semitone.
        EXPECT_NEAR (peakAt / noteFrequency (note), 1.0, 0.012) << "note " << note;
    }

    // Bypassed, the engine stops raising them and they fall to zero.
    OfflineRender::setParameter (*p, ParamID::bypassHarmonic, 1.0f);
    // 120 blocks are 1.28 s, in which the meters must reach exactly zero and not merely a small
    // value.
    render (*p, transport, 120, OfflineRender::Signal::Silence, 0.0f);
    for (const auto& meter : p->harmonicVoiceMeters)
        EXPECT_EQ (meter.load(), 0.0f);
}

TEST (HarmonicRinging, TextureLoopPlaysUnderTheMixAndPublishesItsLevel)
{
    // Each volume gets its own processor and transport, so the three renders start from the same
    // state and their peaks can be compared.
    const auto loopPeak = [] (float volume, float* level)
    {
        OfflineRender::HostTransport transport;
        auto p = harmonicAlone (transport, 0, 0);
        // With the mix at 0 and silent input, the bank adds nothing and the loop must still be
        // heard.
        OfflineRender::setParameter (*p, ParamID::harmMix, 0.0f);
        OfflineRender::setParameter (*p, ParamID::harmTexture, 6.0f);
        OfflineRender::setParameter (*p, ParamID::harmTexVolume, volume);
        const auto out = render (*p, transport, 200, OfflineRender::Signal::Silence, 0.0f);
        *level = p->textureLayerLevel.load();
        float peak = 0.0f;
        // Only the second half counts, from about 1.07 s on, so the start of the render does not
        // affect the peak.
        for (size_t i = out.size() / 2; i < out.size(); ++i)
            peak = std::max (peak, std::abs (out[i]));
        return peak;
    };

    float fullLevel = 0.0f, halfLevel = 0.0f, silentLevel = 0.0f;
    const float full = loopPeak (100.0f, &fullLevel), half = loopPeak (50.0f, &halfLevel), silent = loopPeak (0.0f, &silentLevel);
    // Stops the test if the loop is silent, since the ratio below divides by this peak.
    ASSERT_GT (full, 0.005f) << "the stored loop should sound";
    EXPECT_NEAR (half / full, 0.5f, 0.1f);
    EXPECT_EQ (silent, 0.0f);
    // The published level is the loop's own loudness, whatever the volume.
    EXPECT_GT (fullLevel, 0.0f);
    EXPECT_NEAR (halfLevel, fullLevel, fullLevel * 0.01f);
    EXPECT_NEAR (silentLevel, fullLevel, fullLevel * 0.01f);
}
