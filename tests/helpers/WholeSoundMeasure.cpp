#include "helpers/WholeSoundMeasure.h"

#include "helpers/ClickMeasure.h"
#include "helpers/OfflineRender.h"
#include "helpers/WaveBend.h"
#include "processor/ParameterIds.h"
#include "processor/ParameterState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace WholeSoundMeasure
{
namespace
{
constexpr double fadeIn = 0.1, changeAt = 0.6, after = 0.55, settled = 0.3, quietChunk = 0.005;

using Order = std::array<int, 5>;
using Band = std::array<float, 5>; // frequency, gain, q, type, enabled

// Boosts at the sine, a four-stage low cut, a shelf and a notch: the repeats change level and tone.
constexpr std::array<Band, 6> busyEq { { { 440, 12, 4, 0, 1 }, { 150, 0, 12, 3, 1 }, { 3000, -12, 1, 2, 1 },
                                         { 8000, 0, 12, 4, 1 }, { 1000, 6, 0.7f, 1, 1 }, { 2500, 0, 3, 5, 1 } } };

struct Setting
{
    Order order { 3, 2, 4, 0, 1 }; // the delay before the diffusion
    bool busy = false;             // busyEq, or the flat default bands
    float delayTime = 300.0f, feedback = 60.0f, mix = 50.0f, diffSize = 50.0f, saturation = 0.0f;
    int moodPreset = -1; // a mood library preset, with the mood engine alone on
    bool harmonic = false; // the harmonic engine alone, at the sine's key, with harmonicValues
    std::vector<std::pair<const char*, float>> harmonicValues;
};

const Setting changedOrder = [] { Setting s; s.order = { 1, 3, 0, 2, 4 }; return s; }();
const Setting changedEq = [] { Setting s; s.busy = true; return s; }();
// A new order and a boost at the sine together are louder for a while: the old order's echoes come
// out of the delay through the new EQ. That is the sound of the two settings overlapping, not of the
// landing, so a preset's whole change keeps the order (the order has rows of its own).
// Its saturation glides to or from nothing, where the drive curve drops out (RESET goes back to 0).
const Setting changedAll = [] { Setting s; s.busy = true; s.delayTime = 360.0f; s.mix = 70.0f; s.diffSize = 80.0f; s.saturation = 10.0f; return s; }();
// What a delay preset holds: its EQ and controls, not the diffusion's.
const Setting changedDelay = [] { Setting s; s.busy = true; s.delayTime = 360.0f; s.mix = 70.0f; return s; }();
const Setting harmonicFrom = [] { Setting s; s.harmonic = true; s.harmonicValues = { { ParamID::harmMix, 100.0f } }; return s; }();
const Setting harmonicTo = []
{
    Setting s;
    s.harmonic = true;
    s.harmonicValues = { { ParamID::harmMix, 60.0f }, { ParamID::harmDecay, 90.0f }, { ParamID::harmShimmer, 40.0f },
                         { ParamID::harmDensity, 50.0f } };
    return s;
}();
constexpr const char* userPresetName = "Whole Sound Landing";

struct Change
{
    Setting from, to;
};

Change changeOf (Cause cause)
{
    switch (cause)
    {
        case Cause::restoreEq:
        case Cause::random: return { {}, changedEq };
        case Cause::restoreOrder:
        case Cause::reorder: return { {}, changedOrder };
        case Cause::restoreAll:
        case Cause::presetStep: return { {}, changedAll };
        case Cause::reset:
        {
            Setting standing;
            standing.order = changedAll.order;
            return { changedAll, standing };
        }
        case Cause::delayUserPreset: return { {}, changedDelay };
        case Cause::harmonicUserPreset: return { harmonicFrom, harmonicTo };
        case Cause::moodPreset:
        case Cause::moodUserPreset:
        {
            Change c;
            c.from.moodPreset = 2; // Glacier Field
            c.to.moodPreset = 3;   // Undertow
            return c;
        }
    }
    return {};
}

void writeEq (QuarnelleAudioProcessor& p, bool busy)
{
    if (! busy)
    {
        p.setDefaultFeedbackEq();
        return;
    }
    for (size_t i = 0; i < busyEq.size(); ++i)
    {
        auto& band = p.feedbackEq[i];
        const auto& b = busyEq[i];
        band.frequency = b[0];
        band.gainDb = b[1];
        band.q = b[2];
        band.type = b[3];
        band.slope = 0.0f;
        band.spare = 0.0f;
        band.enabled = b[4];
    }
}

void writeControls (QuarnelleAudioProcessor& p, const Setting& s)
{
    OfflineRender::setParameter (p, ParamID::delayTime, s.delayTime);
    OfflineRender::setParameter (p, ParamID::feedback, s.feedback);
    OfflineRender::setParameter (p, ParamID::mix, s.mix);
    OfflineRender::setParameter (p, ParamID::diffSize, s.diffSize);
    OfflineRender::setParameter (p, ParamID::saturation, s.saturation);
}

std::unique_ptr<QuarnelleAudioProcessor> made (const Setting& s)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    const char* const switches[] { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                   ParamID::bypassHarmonic, ParamID::bypassMood };
    for (int e = 0; e < 5; ++e)
        OfflineRender::setParameter (*p, switches[e], (s.harmonic ? e == 3 : s.moodPreset < 0 ? e <= 1 : e == 4) ? 0.0f : 1.0f);
    // The pitch walk draws from a random seed; without it every render repeats exactly.
    OfflineRender::setParameter (*p, ParamID::driftMode, 0.0f);
    writeControls (*p, s);
    // The sine's own key, so that the harmonic engine rings with it.
    OfflineRender::setParameter (*p, ParamID::harmKey, 9.0f);
    for (const auto& [id, value] : s.harmonicValues)
        OfflineRender::setParameter (*p, id, value);
    p->engineOrder.store (s.order);
    writeEq (*p, s.busy);
    p->feedbackEqVersion.fetch_add (1);
    if (s.moodPreset >= 0)
        p->applyMoodFactoryPreset (s.moodPreset);
    return p;
}

juce::MemoryBlock stateOf (const Setting& s)
{
    juce::MemoryBlock blob;
    made (s)->getStateInformation (blob);
    return blob;
}

// The engine page's store a user preset cause saves to and loads from.
EnginePresetStore& storeOf (Cause cause, QuarnelleAudioProcessor& p)
{
    if (cause == Cause::moodUserPreset)
        return p.moodPresets;
    if (cause == Cause::harmonicUserPreset)
        return p.harmonicPresets;
    return p.delayPresets;
}

// What each cause does to a processor playing the old setting, from the thread it comes from.
std::function<void (QuarnelleAudioProcessor&)> actionOf (Cause cause, const Change& change)
{
    switch (cause)
    {
        case Cause::restoreEq:
        case Cause::restoreOrder:
        case Cause::restoreAll:
        {
            const auto blob = stateOf (change.to);
            return [blob] (QuarnelleAudioProcessor& p) { p.setStateInformation (blob.getData(), (int) blob.getSize()); };
        }
        case Cause::presetStep:
        {
            // As the preset manager lands a master preset.
            const auto blob = stateOf (change.to);
            return [blob] (QuarnelleAudioProcessor& p)
            {
                const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
                const auto state = ParameterState::makeCleanState (juce::ValueTree::fromXml (*xml), p.apvts);
                p.apvts.replaceState (state);
                p.applyStateTree (state, true);
                p.feedbackEqVersion.fetch_add (1);
            };
        }
        case Cause::reorder:
            return [order = change.to.order] (QuarnelleAudioProcessor& p) { p.engineOrder.store (order); };
        case Cause::random:
        case Cause::reset:
            return [to = change.to] (QuarnelleAudioProcessor& p)
            {
                writeControls (p, to);
                writeEq (p, to.busy);
                p.feedbackEqVersion.fetch_add (1);
            };
        case Cause::moodPreset:
            return [preset = change.to.moodPreset] (QuarnelleAudioProcessor& p) { p.applyMoodFactoryPreset (preset); };
        case Cause::moodUserPreset:
        case Cause::harmonicUserPreset:
        case Cause::delayUserPreset:
        {
            // Saved by the page from a processor standing at the new setting (HOME is a test folder).
            storeOf (cause, *made (change.to)).savePreset (userPresetName);
            return [cause] (QuarnelleAudioProcessor& p) { storeOf (cause, p).loadPreset (userPresetName); };
        }
    }
    return [] (QuarnelleAudioProcessor&) {};
}

using Sound = ClickMeasure::Sound;

Sound render (QuarnelleAudioProcessor& p, double rate, int blockSize, const std::function<void (QuarnelleAudioProcessor&)>& action)
{
    OfflineRender::HostTransport transport;
    OfflineRender::prepare (p, transport, rate, blockSize);
    const auto length = (int64_t) ((changeAt + after) * rate);
    const auto at = (int64_t) (changeAt * rate);
    bool changed = false;
    return ClickMeasure::playSine (p, transport, length, blockSize, (int64_t) (fadeIn * rate), [&] (int64_t start)
    {
        if (action && ! changed && start >= at)
        {
            action (p);
            changed = true;
        }
        return false;
    });
}

struct Reading
{
    float bend = 0.0f, peak = 0.0f, quietest = 0.0f;
    size_t bendAt = 0, quietestAt = 0, peakAt = 0;
};

Reading read (const Sound& s, size_t from, double rate)
{
    Reading r;
    r.quietest = 1.0e9f;
    for (const auto* channel : { &s.left, &s.right })
    {
        const auto b = worstBendAt (*channel, from, channel->size());
        if (b.bend > r.bend)
        {
            r.bend = b.bend;
            r.bendAt = b.at;
        }
    }
    const auto chunk = (size_t) (quietChunk * rate);
    for (size_t start = from; start + chunk <= s.left.size(); start += chunk)
    {
        float loudest = 0.0f;
        for (size_t n = start; n < start + chunk; ++n)
            loudest = std::max ({ loudest, std::abs (s.left[n]), std::abs (s.right[n]) });
        if (loudest < r.quietest)
        {
            r.quietest = loudest;
            r.quietestAt = start;
        }
        if (loudest > r.peak)
        {
            r.peak = loudest;
            r.peakAt = start;
        }
    }
    return r;
}
// A setting standing still sounds alike in any block size: each is rendered once per rate.
Reading standing (const Setting& s, double rate)
{
    static std::mutex lock;
    static std::map<std::tuple<double, Order, bool, float, float, float, float, float, int, juce::String>, Reading> known;
    juce::String harmonic (s.harmonic ? "harmonic" : "");
    for (const auto& [id, value] : s.harmonicValues)
        harmonic << " " << id << "=" << value;
    const auto key = std::make_tuple (rate, s.order, s.busy, s.delayTime, s.feedback, s.mix, s.diffSize, s.saturation, s.moodPreset, harmonic);
    {
        const std::lock_guard<std::mutex> held (lock);
        if (const auto found = known.find (key); found != known.end())
            return found->second;
    }
    const auto r = read (render (*made (s), rate, 512, {}), (size_t) (settled * rate), rate);
    const std::lock_guard<std::mutex> held (lock);
    return known[key] = r;
}
} // namespace

std::vector<Cause> everyCause()
{
    return { Cause::restoreEq, Cause::restoreOrder, Cause::restoreAll, Cause::presetStep,
             Cause::reorder, Cause::random, Cause::reset, Cause::moodPreset,
             Cause::moodUserPreset, Cause::harmonicUserPreset, Cause::delayUserPreset };
}

juce::String describe (Cause cause)
{
    switch (cause)
    {
        case Cause::restoreEq: return "a host restores a state with a new EQ";
        case Cause::restoreOrder: return "a host restores a state with a new order";
        case Cause::restoreAll: return "a host restores a state with a new EQ and controls";
        case Cause::presetStep: return "a master preset step";
        case Cause::reorder: return "an engine card dragged to another slot";
        case Cause::random: return "the delay page's RANDOM";
        case Cause::reset: return "the delay page's RESET";
        case Cause::moodPreset: return "a mood library preset (Glacier Field to Undertow)";
        case Cause::moodUserPreset: return "a mood user preset (Glacier Field to a saved Undertow)";
        case Cause::harmonicUserPreset: return "a harmonic user preset";
        case Cause::delayUserPreset: return "a delay user preset with a new EQ";
    }
    return {};
}

Figures measure (Cause cause, double rate, int blockSize)
{
    const auto change = changeOf (cause);
    const auto at = (size_t) ((changeAt * rate + blockSize - 1) / blockSize) * (size_t) blockSize;

    Reading atRest;
    atRest.quietest = 1.0e9f;
    for (const auto* setting : { &change.from, &change.to })
    {
        const auto r = standing (*setting, rate);
        atRest.bend = std::max (atRest.bend, r.bend);
        atRest.peak = std::max (atRest.peak, r.peak);
        atRest.quietest = std::min (atRest.quietest, r.quietest);
    }
    const auto moved = read (render (*made (change.from), rate, blockSize, actionOf (cause, change)), at, rate);

    Figures f;
    f.click = atRest.bend > 0.0f ? moved.bend / atRest.bend : 0.0f;
    f.burst = atRest.peak > 0.0f ? moved.peak / atRest.peak : 0.0f;
    f.quietest = moved.quietest;
    f.quietestAtRest = atRest.quietest;
    f.worstAt = (double) ((int64_t) moved.bendAt - (int64_t) at) / rate;
    f.quietestAt = (double) ((int64_t) moved.quietestAt - (int64_t) at) / rate;
    f.loudestAt = (double) ((int64_t) moved.peakAt - (int64_t) at) / rate;
    return f;
}
} // namespace WholeSoundMeasure
