/*
 * Renders a sine through the processor with a single engine switched on, takes that engine away
 * and brings it back part way, and compares the result with a render that never lost it. Both
 * measurements go through the same render loop, which drives the processor block by block and
 * collects the stereo output. One reports how far peaks exceed the uninterrupted render, the other
 * how much sharper the waveform bends. The uninterrupted renders of the first are kept in a
 * mutex-guarded map for later calls, while case listing and naming stand apart from the rendering.
 */
#include "helpers/GhostMeasure.h"

#include "helpers/OfflineRender.h"
#include "helpers/WaveBend.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace GhostMeasure
{
namespace
{
constexpr float sineGain = 0.5f;
constexpr double fadeSeconds = 0.1;

// Indexed by Case::engine, so the order must match mixes and the names in describe. These are
// bypass parameters: 0 leaves an engine on, 1 switches it off.
const char* const powerButtons[] = { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                     ParamID::bypassHarmonic, ParamID::bypassMood };
const char* const mixes[] = { ParamID::mix, ParamID::diffMix, ParamID::texMix, ParamID::harmMix, ParamID::moodMix };

struct Sound
{
    std::vector<float> left, right;
};

// Rounds instead of truncating, so 0.005 s at 44.1 kHz (220.5) becomes 221, and a product a hair
// under a whole number does not lose a sample.
int64_t samples (double seconds, double rate)
{
    return (int64_t) std::llround (seconds * rate);
}

// Every parameter is set before prepare, so the engine starts in the case's state. A negative
// moodWetMode leaves that parameter at its default.
std::unique_ptr<QuarnelleAudioProcessor> alone (const Case& c, OfflineRender::HostTransport& transport)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    for (int e = 0; e < 5; ++e)
        OfflineRender::setParameter (*p, powerButtons[e], e == c.engine ? 0.0f : 1.0f);
    // The sine's own key, so that the harmonic engine rings with it.
    OfflineRender::setParameter (*p, ParamID::harmKey, 9.0f);
    if (c.moodWetMode >= 0)
        OfflineRender::setParameter (*p, ParamID::moodWetMode, (float) c.moodWetMode);
    OfflineRender::prepare (*p, transport, c.rate, c.blockSize);
    return p;
}

// The sine (faded in over 0.1 s, and out over 0.1 s before sineEnd when that is set) through the
// engine alone; setAway(true) takes it away at the first block from awayAt, setAway(false) brings
// it back at the first from backAt.
Sound render (const Case& c, double length, double sineEnd, double awayAt, double backAt)
{
    OfflineRender::HostTransport transport;
    auto p = alone (c, transport);
    auto* power = p->apvts.getParameter (powerButtons[c.engine]);
    auto* mix = p->apvts.getParameter (mixes[c.engine]);
    auto* bypass = p->apvts.getParameter (ParamID::bypass);
    // Kept in the normalised 0 to 1 form that setValueNotifyingHost takes, so the return restores
    // exactly the mix the render began with.
    const float mixAtRest = mix->getValue();
    const int64_t total = samples (length, c.rate), fade = samples (fadeSeconds, c.rate);
    // Without a sineEnd the end lies one fade past the last sample, which keeps the fade-out
    // factor at 1 throughout.
    const int64_t end = sineEnd > 0.0 ? samples (sineEnd, c.rate) : total + fade;
    // With no awayAt the start of the absence is the total length, which no block start reaches,
    // so backAt then has no effect.
    const int64_t awayFrom = awayAt > 0.0 ? samples (awayAt, c.rate) : total, backFrom = samples (backAt, c.rate);

    Sound out;
    juce::AudioBuffer<float> buffer (2, c.blockSize);
    juce::MidiBuffer midi;
    juce::Random unused (1);
    bool isAway = false;
    for (int64_t start = 0; start < total; start += c.blockSize)
    {
        // Decided once per block from its start. At 48 kHz with blocks of 512, 1 s (sample 48000)
        // takes effect at 48128, the 95th block, while 4 s falls exactly on a block start.
        const bool away = start >= awayFrom && start < backFrom;
        // Parameters are written only when the state flips. The host's bypass has no parameter
        // here and is chosen by the process call below.
        if (away != isAway && c.away != Away::hostBypass)
        {
            if (c.away == Away::power)
                power->setValueNotifyingHost (away ? 1.0f : 0.0f);
            else if (c.away == Away::dry)
                mix->setValueNotifyingHost (away ? 0.0f : mixAtRest);
            else
                bypass->setValueNotifyingHost (away ? 1.0f : 0.0f);
        }
        isAway = away;
        const int n = (int) std::min<int64_t> (c.blockSize, total - start);
        buffer.setSize (2, n, false, false, true);
        OfflineRender::fillSignal (buffer, OfflineRender::Signal::Sine, start, c.rate, 440.0f, sineGain, unused);
        for (int k = 0; k < n; ++k)
        {
            const int64_t t = start + k;
            const double rise = std::min (1.0, (double) t / (double) fade);
            // Reaches 0 at end and stays there, so the input is silent from then on. With a fade
            // of 4800 samples, 2400 before the end gives 0.5, which the raised cosine also maps to
            // 0.5.
            const double fall = std::clamp ((double) (end - t) / (double) fade, 0.0, 1.0);
            const auto gain = (float) ((0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * rise))
                                       * (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * fall)));
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, k, buffer.getSample (ch, k) * gain);
        }
        if (away && c.away == Away::hostBypass)
            p->processBlockBypassed (buffer, midi);
        else
            p->processBlock (buffer, midi);
        // Advanced only after the block is processed, by its actual length, since the last block
        // may be shorter.
        transport.advance (n);
        out.left.insert (out.left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        out.right.insert (out.right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + n);
    }
    return out;
}
} // namespace

// The sine ends at awayAt, so whatever sounds after the return is tail or stored sound, not new
// input.
float ghost (const Case& c, Timeline t)
{
    const double length = t.backAt + t.after;
    const auto away = render (c, length, t.awayAt, t.awayAt, t.backAt);
    // The engine left on sounds the same whatever way the others take it away.
    static std::map<std::tuple<int, int, double, int, double, double>, Sound> stayedRenders;
    static std::mutex stayedLock;
    // The way of going away is left out because the stayed render never uses it. Any new Case
    // field that alters the sound must be added here.
    const auto key = std::make_tuple (c.engine, c.moodWetMode, c.rate, c.blockSize, t.awayAt, length);
    Sound stayed;
    {
        const std::lock_guard<std::mutex> lock (stayedLock);
        if (const auto known = stayedRenders.find (key); known != stayedRenders.end())
            stayed = known->second;
    }
    // Empty means not found. Rendering happens outside the lock, so two threads may both render
    // one key, and the later store replaces the earlier.
    if (stayed.left.empty())
    {
        stayed = render (c, length, t.awayAt, -1.0, t.backAt);
        const std::lock_guard<std::mutex> lock (stayedLock);
        stayedRenders[key] = stayed;
    }
    // Window by window, how much louder it plays than it would have: playing less (a tail that
    // rang out and was forgotten sooner) is no ghost.
    const auto window = (size_t) samples (0.005, c.rate);
    float worst = 0.0f;
    for (size_t from = (size_t) samples (t.backAt, c.rate); from < away.left.size(); from += window)
    {
        float came = 0.0f, would = 0.0f;
        for (size_t k = from; k < std::min (from + window, away.left.size()); ++k)
        {
            came = std::max ({ came, std::abs (away.left[k]), std::abs (away.right[k]) });
            would = std::max ({ would, std::abs (stayed.left[k]), std::abs (stayed.right[k]) });
        }
        // Peaks of 0.03 against 0.02 count as 0.01. A quieter return gives a negative difference,
        // which the starting 0 discards.
        worst = std::max (worst, came - would);
    }
    return worst;
}

float delaySeam (double rate, int blockSize, double offAt, double offFor)
{
    const Case c { 0, Away::power, -1, rate, blockSize };
    const double back = offAt + offFor, window = 0.95;
    const auto moved = render (c, back + window, -1.0, offAt, back);
    const auto standing = render (c, back + window, -1.0, -1.0, back);
    const auto worst = [] (const Sound& s, int64_t from, int64_t to)
    { return std::max (worstBend (s.left, (size_t) from, (size_t) to), worstBend (s.right, (size_t) from, (size_t) to)); };
    const int64_t end = (int64_t) moved.left.size();
    // Starting at 0.3 s leaves out the 0.1 s fade-in. The moved render is measured from the
    // nominal return, before the block that switches the delay on, so the switch itself is
    // included.
    const float reference = worst (standing, samples (0.3, rate), end);
    return reference > 0.0f ? worst (moved, samples (back, rate), end) / reference : 0.0f;
}

std::vector<Case> everyCase (double rate, int blockSize)
{
    // Four engines with four ways each, plus the mood engine's four ways times three wet modes,
    // make 28 cases.
    std::vector<Case> cases;
    for (int e = 0; e < 5; ++e)
        for (const auto away : { Away::power, Away::dry, Away::bypass, Away::hostBypass })
            for (const int wet : e == 4 ? std::vector<int> { 0, 1, 2 } : std::vector<int> { -1 })
                cases.push_back ({ e, away, wet, rate, blockSize });
    return cases;
}

juce::String describe (const Case& c)
{
    static const char* const engines[] = { "delay", "diffusion", "texture", "harmonic", "mood" };
    static const char* const aways[] = { "power", "mix 0", "bypass", "host bypass" };
    static const char* const wetModes[] = { "reverb", "delay", "pitch" };
    // The wet mode is looked up only when it is not negative, giving for example "mood pitch, mix
    // 0, 48.0 kHz, block 512".
    juce::String s = juce::String (engines[c.engine]) + (c.moodWetMode >= 0 ? juce::String (" ") + wetModes[c.moodWetMode] : "");
    return s + ", " + aways[(int) c.away] + ", " + juce::String (c.rate / 1000.0, 1) + " kHz, block " + juce::String (c.blockSize);
}
} // namespace GhostMeasure
