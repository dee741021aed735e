/*
 * Measures how audibly a control's move disturbs a sine, as the sharpest bend around the move
 * divided by the sharpest bend while the control stands still. The case builders list the moves,
 * and measure renders each one through a fresh processor with a single engine on, block by block.
 * Control values are normalised from 0 to 1, and times become sample positions before rendering.
 * Threads share two tables: the controls, built once, and the reference bends of default settings,
 * guarded by a mutex.
 */
#include "helpers/ClickMeasure.h"

#include "helpers/OfflineRender.h"
#include "helpers/WaveBend.h"
#include "processor/ParameterIds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace ClickMeasure
{
namespace
{
constexpr float sineGain = 0.5f;
constexpr double fadeIn = 0.1;
// A turn is 20 steps 0.01 s apart, so its last step falls 0.19 s after its first.
constexpr int turnSteps = 20;
constexpr double turnStep = 0.01;

// Indexed by engine number, in the same order as engineOf's results and the names in describe; all
// three have to change together.
const char* const engineSwitches[] = { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                       ParamID::bypassHarmonic, ParamID::bypassMood };

struct Event
{
    int64_t at;
    float value;
};

juce::RangedAudioParameter* parameterOf (QuarnelleAudioProcessor& p, const juce::String& id)
{
    return id.isEmpty() ? nullptr : p.apvts.getParameter (id);
}

struct Control
{
    juce::String id;
    float defaultValue;
    int steps;
    bool isFloat;
};

// A processor is costly to make, and measure runs from several threads: the controls are read from
// one, once.
const std::vector<Control>& controls()
{
    // The language runs a local static's initialiser once, with other threads waiting for it. The
    // entries copy what they need, so the processor can go when the lambda returns.
    static const std::vector<Control> table = []
    {
        QuarnelleAudioProcessor p;
        std::vector<Control> read;
        for (auto* parameter : p.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                read.push_back ({ ranged->getParameterID(), ranged->getDefaultValue(), ranged->getNumSteps(),
                                  dynamic_cast<juce::AudioParameterFloat*> (ranged) != nullptr });
        return read;
    }();
    return table;
}

// The pointer stays valid because the table is never changed after it is built; an unknown id
// gives null.
const Control* controlOf (const juce::String& id)
{
    for (const auto& c : controls())
        if (c.id == id)
            return &c;
    return nullptr;
}

// Order matters: the engine switches and helper settings come first, so that the control under
// test can override them, and prepare comes last, so that the processor starts with its settings
// in place.
std::unique_ptr<QuarnelleAudioProcessor> oneEngineOn (const Case& c, int engine, float standing,
                                                      OfflineRender::HostTransport& transport, int blockSize)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    for (int e = 0; e < 5; ++e)
        OfflineRender::setParameter (*p, engineSwitches[e], e == engine ? 0.0f : 1.0f);
    // The sine's own key, so that the harmonic engine rings with it.
    if (c.id != ParamID::harmKey)
        OfflineRender::setParameter (*p, ParamID::harmKey, 9.0f);
    // The chop controls sound only in the mood engine's CHOP mode.
    if (c.id.startsWith ("chop"))
        OfflineRender::setParameter (*p, ParamID::moodMode, 1.0f);
    if (auto* parameter = parameterOf (*p, c.id); parameter != nullptr && c.move != Move::hostBypass)
        parameter->setValueNotifyingHost (standing);
    OfflineRender::prepare (*p, transport, rate, blockSize);
    return p;
}

// Renders the faded-in sine for length samples; the events move the control between blocks, at the
// first block that starts at or after each (for the host's bypass: on while the value is above 0.5).
Sound render (const Case& c, int engine, float standing, const std::vector<Event>& events, int64_t length, int blockSize)
{
    // Declared before the processor, so it is destroyed after it.
    OfflineRender::HostTransport transport;
    auto p = oneEngineOn (c, engine, standing, transport, blockSize);
    auto* parameter = c.move == Move::hostBypass ? nullptr : parameterOf (*p, c.id);
    size_t next = 0;
    bool hostBypassed = false;
    return playSine (*p, transport, length, blockSize, (int64_t) (fadeIn * rate), [&] (int64_t start)
    {
        // next carries over from block to block, so the events must be sorted by time. Where
        // blocks are longer than a turn's step, several events fall due at once and the last value
        // wins. With blocks of 512, an event at sample 1000 takes effect at 1024.
        for (; next < events.size() && events[next].at <= start; ++next)
        {
            if (parameter != nullptr)
                parameter->setValueNotifyingHost (events[next].value);
            hostBypassed = c.move == Move::hostBypass && events[next].value > 0.5f;
        }
        return hostBypassed;
    });
}

// The worse channel's, the left's where both bend alike.
std::pair<float, int64_t> worstBend (const Sound& s, int64_t from, int64_t to)
{
    const auto left = worstBendAt (s.left, (size_t) from, (size_t) to);
    const auto right = worstBendAt (s.right, (size_t) from, (size_t) to);
    const auto& worse = right.bend > left.bend ? right : left;
    return { worse.bend, (int64_t) worse.at };
}

int64_t samples (double seconds)
{
    return (int64_t) std::llround (seconds * rate);
}

// Rounds up to a block start, as render does when it applies events: with blocks of 512, 1000
// gives 1024 and 1024 stays. It relies on at not being negative.
int64_t firstBlockAtOrAfter (int64_t at, int blockSize)
{
    return (at + blockSize - 1) / blockSize * blockSize;
}

float defaultOf (const juce::String& id)
{
    const auto* control = controlOf (id);
    return control != nullptr ? control->defaultValue : 0.0f;
}
} // namespace

// Ids are told apart by prefix, and one that matches nothing, the empty id included, counts as the
// delay's.
int engineOf (const juce::String& id)
{
    static const char* const delayIds[] = { ParamID::delayMode, ParamID::syncMode, ParamID::noteDivision,
                                            ParamID::delayTime, ParamID::feedback, ParamID::mix,
                                            ParamID::saturation, ParamID::pingPong, ParamID::ducking,
                                            ParamID::bypassDelay };
    for (const char* d : delayIds)
        if (id == d)
            return 0;
    if (id.startsWith ("drift"))
        return 0;
    if (id.startsWith ("diff") || id == ParamID::bypassDiffusion)
        return 1;
    if (id.startsWith ("tex") || id == ParamID::bypassTexture)
        return 2;
    if (id.startsWith ("harm") || id == ParamID::bypassHarmonic)
        return 3;
    if (id.startsWith ("mood") || id.startsWith ("chop") || id == ParamID::bypassMood)
        return 4;
    return 0;
}

// The timeline is taken by value, so the shift for the chop controls stays in this call. The
// result is a ratio: 1 means the move bends the sine no more than the rougher of its two standing
// settings.
Result measure (const Case& c, int blockSize, Timeline t)
{
    // CHOP passes its input through for its first bar (2 s at the transport's 120 BPM) and slices
    // only once it has captured one: its controls move once it slices, measured against what it
    // sounds like then.
    if (c.id.startsWith ("chop"))
    {
        t.moveAt += 2.0;
        t.settled = std::max (t.settled, 2.1);
    }
    const int engine = c.engine >= 0 ? c.engine : engineOf (c.id);
    const float from = c.move == Move::hostBypass ? 0.0f : defaultOf (c.id);
    const int steps = c.move == Move::turn ? turnSteps : 1;
    const double moveTime = c.move == Move::turn ? turnSteps * turnStep : 0.0;
    // The extra block leaves room for a move that waits for the next block start, so that its
    // window still ends inside the render.
    const int64_t length = samples (t.moveAt + t.backAfter + moveTime + t.window) + blockSize;

    // There at moveAt, back backAfter later; a turn in steps, each move's last step at its end.
    std::vector<Event> events;
    // From 0.5 to 1, a turn's first step is 0.525 at moveAt and its twentieth exactly 1. For
    // render to see the steps in order, a turn's way back must not start before its last step,
    // 0.19 s in.
    for (const auto& [start, a, b] : { std::tuple { t.moveAt, from, c.to }, std::tuple { t.moveAt + t.backAfter, c.to, from } })
        for (int k = 1; k <= steps; ++k)
            events.push_back ({ samples (start + (k - 1) * turnStep), a + (b - a) * (float) k / (float) steps });

    Result result;
    const int64_t settled = samples (t.settled);
    // Every control of an engine standing at its default sounds the same: that render is made once.
    static std::mutex cacheLock;
    static std::map<std::tuple<int, bool, bool, int, int64_t, int64_t>, float> defaults;
    const auto standingBend = [&] (float standing)
    {
        const auto bend = [&] { return worstBend (render (c, engine, standing, {}, length, blockSize), settled, length).first; };
        if (standing != from)
            return bend();
        // The key holds whatever changes a default render: chop ids set the mood mode, the
        // harmonic key's own case leaves that key at its default, and length and settled fix the
        // stretch measured.
        const auto key = std::make_tuple (engine, c.id.startsWith ("chop"), c.id == ParamID::harmKey, blockSize, length, settled);
        {
            // The lock is dropped before rendering, so threads are not held up by each other's
            // renders; two may compute the same entry, and the later one simply stores it again.
            const std::lock_guard<std::mutex> lock (cacheLock);
            if (const auto known = defaults.find (key); known != defaults.end())
                return known->second;
        }
        const float b = bend();
        const std::lock_guard<std::mutex> lock (cacheLock);
        return defaults[key] = b;
    };
    // The larger bend of the two settings is the yardstick, so a setting that is rough by itself
    // does not count as a click.
    for (const float standing : { from, c.to })
    {
        if (c.move == Move::hostBypass && standing > 0.5f)
            continue; // bypassed throughout, the input passes as it is
        result.reference = std::max (result.reference, standingBend (standing));
    }
    // Without any bend to compare with, the division below would have no meaning.
    if (result.reference <= 0.0f)
        return result;

    const auto moved = render (c, engine, from, events, length, blockSize);
    for (const double start : { t.moveAt, t.moveAt + t.backAfter })
    {
        // The search starts at the block where the first step takes effect and ends one window
        // after the block of the last step, so a late block start cannot push the disturbance out
        // of view.
        const int64_t first = firstBlockAtOrAfter (samples (start), blockSize);
        const int64_t last = firstBlockAtOrAfter (samples (start + (steps - 1) * turnStep), blockSize);
        const auto [bend, where] = worstBend (moved, first, last + samples (t.window));
        const float figure = bend / result.reference;
        if (figure > result.figure)
        {
            result.figure = figure;
            result.worstAt = (double) where / rate;
        }
    }
    return result;
}

std::vector<Case> casesFor (const juce::String& id)
{
    const auto* control = controlOf (id);
    if (control == nullptr)
        return {};
    const float from = control->defaultValue;
    std::vector<Case> cases;
    const int steps = control->steps;
    // A stepped float (the texture's drop amount) is still a knob a hand turns; JUCE's whole-number
    // parameters do not say they are discrete.
    const bool discrete = ! control->isFloat;
    if (discrete)
    {
        const int values = std::max (2, steps);
        // The stride thins out long lists: 5 values are all tried, while 12 give a stride of 2 and
        // the targets 0, 2/11, 4/11 up to 10/11. The default is left out, as a jump to it moves
        // nothing.
        const int stride = std::max (1, (values - 1) / 4);
        for (int k = 0; k < values; k += stride)
        {
            const float to = (float) k / (float) (values - 1);
            if (std::abs (to - from) > 1.0e-4f)
                cases.push_back ({ id, to, Move::jump });
        }
        return cases;
    }
    const bool mixOrOutput = id.endsWithIgnoreCase ("mix") || id == ParamID::outputGain;
    // A control whose default is at one end gets only the other; mixes and the output gain are
    // also tried as a single jump.
    for (const float end : { 0.0f, 1.0f })
    {
        if (std::abs (end - from) < 1.0e-4f)
            continue;
        cases.push_back ({ id, end, Move::turn });
        if (mixOrOutput)
            cases.push_back ({ id, end, Move::jump });
    }
    return cases;
}

// The overall bypass and the host's are tried once per engine, as each engine leaves a different
// sound to switch away from. Ids starting with "bypass" are then skipped in the table.
std::vector<Case> everyCase()
{
    std::vector<Case> cases;
    for (int e = 0; e < 5; ++e)
    {
        cases.push_back ({ ParamID::bypass, 1.0f, Move::jump, e });
        cases.push_back ({ "", 1.0f, Move::hostBypass, e });
    }
    for (const auto& control : controls())
    {
        if (control.id == ParamID::bypass || control.id.startsWith ("bypass"))
            continue;
        for (auto& c : casesFor (control.id))
            cases.push_back (c);
    }
    return cases;
}

juce::String describe (const Case& c)
{
    static const char* const names[] = { "delay", "diffusion", "texture", "harmonic", "mood" };
    const int engine = c.engine >= 0 ? c.engine : engineOf (c.id);
    if (c.move == Move::hostBypass)
        return juce::String ("host bypass, ") + names[engine] + " alone";
    if (c.id == ParamID::bypass)
        return juce::String ("bypass, ") + names[engine] + " alone";
    return c.id + (c.move == Move::turn ? " turned to " : " jumped to ") + juce::String (c.to, 3);
}

// beforeBlock runs ahead of each block, so a value it sets counts from that block's first sample,
// and its return value chooses the bypassed path for that block only. The fade-in here is in
// samples, not seconds.
Sound playSine (QuarnelleAudioProcessor& p, OfflineRender::HostTransport& transport, int64_t length,
                int blockSize, int64_t fadeIn, const BeforeBlock& beforeBlock, double sampleRate)
{
    Sound out;
    out.left.reserve ((size_t) length);
    out.right.reserve ((size_t) length);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random unused (1);
    for (int64_t start = 0; start < length; start += blockSize)
    {
        const bool hostBypassed = beforeBlock (start);
        const int n = (int) std::min<int64_t> (blockSize, length - start);
        // The last block may be shorter; the final argument lets the buffer shrink without
        // reallocating.
        buffer.setSize (2, n, false, false, true);
        OfflineRender::fillSignal (buffer, OfflineRender::Signal::Sine, start, sampleRate, 440.0f, sineGain, unused);
        // A raised cosine: gain 0 at the first sample, 0.5 halfway and 1 from fadeIn on. With
        // fadeIn at 0 the loop never runs, so nothing is divided by zero.
        for (int k = 0; k < n && start + k < fadeIn; ++k)
        {
            const float gain = 0.5f - 0.5f * (float) std::cos (juce::MathConstants<double>::pi * (double) (start + k) / (double) fadeIn);
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, k, buffer.getSample (ch, k) * gain);
        }
        // JUCE's plug-in wrappers call this in place of processBlock while the host's bypass is on.
        if (hostBypassed)
            p.processBlockBypassed (buffer, midi);
        else
            p.processBlock (buffer, midi);
        // Moved on only after processing, so the transport's position matches the start of the
        // block being rendered.
        transport.advance (n);
        out.left.insert (out.left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        out.right.insert (out.right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + n);
    }
    return out;
}

// Plays the texture engine alone with no control moved: the empty id leaves its settings at their
// defaults. The worst bend of the first 0.3 s is divided by that of the remaining 1.2 s, and a
// steady part without any bend gives 0.
float textureStartFigure (int blockSize)
{
    const Case c { "", 0.0f, Move::jump, 2 };
    const int64_t length = samples (1.5);
    const auto sound = render (c, 2, 0.0f, {}, length, blockSize);
    const float early = worstBend (sound, 0, samples (0.3)).first;
    const float steady = worstBend (sound, samples (0.3), length).first;
    return steady > 0.0f ? early / steady : 0.0f;
}
} // namespace ClickMeasure
