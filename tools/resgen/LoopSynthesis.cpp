/*
 * Turns a loop's name and frame count into a finished stereo WAV image. The name picks a voice, a
 * callable that yields one stereo sample per frame index and carries its state from call to call.
 * That voice fills two float buffers whose end runs on into their start, one gain and a soft
 * limiter are applied to both, and the encoder packs them. Everything depends on the voice being
 * called in playing order, with the index wrapping at the loop length.
 */
#include "LoopSynthesis.h"

#include "LoopRecipes.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>

namespace resgen
{
namespace
{
constexpr float targetRms = 0.11f;
constexpr float limiterKnee = 0.55f, limiterCeiling = 0.9f;

LoopVoice makeVoice (const juce::String& name, int64_t length)
{
    if (name == "Solar_Wind.wav")    return makeSolarWind (length);
    if (name == "Dead_Signal.wav")   return makeDeadSignal (length);
    if (name == "Cavern.wav")        return makeCavern (length);
    if (name == "Broken_Signal.wav") return makeBrokenSignal (length);
    if (name == "Fallout.wav")       return makeFallout (length);
    if (name == "Rain.wav")          return makeRain (length);
    if (name == "Thunder.wav")       return makeThunder (length);
    if (name == "Artifact.wav")      return makeArtifact (length);
    return {};
}

// Runs the voice through the end of the loop first so every filter, reverb and event tail is in its
// steady state, renders one full pass, then crossfades the continuation past the end into the start.
void renderSeamless (LoopVoice& voice, int64_t length, std::vector<float>& left, std::vector<float>& right)
{
    const auto warmUp = std::min<int64_t> (length, (int64_t) (6.0 * loopSampleRate));
    const auto fade = std::min<int64_t> (length / 4, (int64_t) (0.3 * loopSampleRate));

    for (auto n = length - warmUp; n < length; ++n)
        voice (n);

    left.assign ((size_t) length, 0.0f);
    right.assign ((size_t) length, 0.0f);
    for (int64_t n = 0; n < length; ++n)
    {
        const auto s = voice (n);
        left[(size_t) n] = s.l;
        right[(size_t) n] = s.r;
    }

    // The index restarts at 0 while the voice's state follows the last frame, so these samples are
    // what would sound just past the end.
    for (int64_t n = 0; n < fade; ++n)
    {
        const auto s = voice (n);
        // Rises from almost 0 to almost 1 along a half cosine. Frame 0 is therefore nearly all
        // continuation, which joins the last frame without a step.
        const auto keep = 0.5f - 0.5f * std::cos (3.14159265f * ((float) n + 0.5f) / (float) fade);
        left[(size_t) n] = s.l * (1.0f - keep) + left[(size_t) n] * keep;
        right[(size_t) n] = s.r * (1.0f - keep) + right[(size_t) n] * keep;
    }
}

float limit (float x)
{
    const auto a = std::fabs (x);
    if (a <= limiterKnee)
        return x;
    // The tanh starts with slope 1 at the knee, so the curve has no corner, and it flattens
    // towards the ceiling. An input of 0.9 gives 0.55 + 0.35 * tanh (1), about 0.82.
    const auto range = limiterCeiling - limiterKnee;
    return std::copysign (limiterKnee + range * std::tanh ((a - limiterKnee) / range), x);
}

// Brings every loop to one loudness; the soft knee only touches the loudest transients.
void normalise (std::vector<float>& left, std::vector<float>& right)
{
    double sum = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
        sum += (double) left[i] * left[i] + (double) right[i] * right[i];
    const auto rms = std::sqrt (sum / (2.0 * (double) std::max<size_t> (1, left.size())));
    // A silent loop gets zero gain instead of a division by nearly nothing.
    const auto gain = rms > 1.0e-9 ? (float) (targetRms / rms) : 0.0f;

    for (auto* channel : { &left, &right })
        for (auto& s : *channel)
            s = limit (s * gain);
}
} // namespace

const std::vector<TextureLoop>& textureLoops()
{
    // Each name needs its branch in makeVoice, or the loop renders to an empty block.
    static const std::vector<TextureLoop> loops {
        { "Solar_Wind.wav", 403130 },
        { "Dead_Signal.wav", 524514 },
        { "Cavern.wav", 405720 },
        { "Broken_Signal.wav", 358155 },
        { "Fallout.wav", 524514 },
        { "Rain.wav", 358155 },
        { "Thunder.wav", 509355 },
        { "Artifact.wav", 348390 },
    };
    return loops;
}

juce::MemoryBlock renderTextureLoop (const TextureLoop& loop)
{
    auto voice = makeVoice (loop.fileName, loop.frames);
    if (! voice)
        return {};

    std::vector<float> left, right;
    renderSeamless (voice, loop.frames, left, right);
    normalise (left, right);
    return encodeWav24 (left, right);
}
} // namespace resgen
