#include "processor/MoodFrameParameters.h"

#include "processor/EditorFields.h"
#include "processor/ModulationSlots.h"
#include "processor/ParameterIds.h"

namespace
{
constexpr const char* controlIds[] {
    ParamID::moodDamp, ParamID::chopDamp, ParamID::moodWidth, ParamID::chopWidth, ParamID::moodShape,
    ParamID::moodSpread, ParamID::moodDirection, ParamID::chopSize, ParamID::chopDensity, ParamID::chopShuffle,
    ParamID::chopRepeat, ParamID::chopFlip, ParamID::chopGate, ParamID::chopGrain, ParamID::chopTexture,
    ParamID::chopSpray, ParamID::chopDepth, ParamID::chopBlend,
};

constexpr const char* switchIds[] {
    ParamID::moodMode, ParamID::moodWetMode, ParamID::chopWetMode, ParamID::moodClockSync, ParamID::moodDelaySync,
    ParamID::chopGrid,
};
} // namespace

void MoodFrameParameters::bind (juce::AudioProcessorValueTreeState& tree, const ModulationSlotTable& slots)
{
    static_assert (std::size (controlIds) == numControls && std::size (switchIds) == numSwitches);
    for (size_t i = 0; i < slot.size(); ++i)
    {
        const int s = slots.getSlotIndex (controlIds[i]);
        jassert (s >= 0);
        slot[i] = juce::jmax (0, s);
    }
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = RawParameter::of (tree, switchIds[i]);
}

MoodFrameParameters::Choices MoodFrameParameters::choices() const noexcept
{
    Choices c {};
    for (size_t i = 0; i < c.size(); ++i)
    {
        const float x = raw[i].load();
        // The switches count as on above a half, as the parameters have them.
        const auto s = (Switch) i;
        if (s == moodMode || s == moodClockSync || s == moodDelaySync)
            c[i] = x > 0.5f ? 1 : 0;
        else
            c[i] = x > -1.0e6f && x < 1.0e6f ? (int) x : 0;
    }
    return c;
}

MoodBlockParameters MoodFrameParameters::snapshot (const ModulationSlotTable& slots, EditorFields& fields, double bpm,
                                                   bool playing, double ppq, double sampleRate,
                                                   bool bypassed, const Choices& choices) const noexcept
{
    const auto value = [&] (Control c) { return slots.getSlotValue (slot[(size_t) c]); };
    const auto on = [&] (Switch s) { return choices[(size_t) s] > 0; };
    const auto index = [&] (Switch s) { return choices[(size_t) s]; };
    for (auto& f : fields.moodDisplayFlags)
        f = false;

    MoodBlockParameters p;
    p.chopMode = on (moodMode);
    p.bypassed = bypassed;

    MoodChopBlock::Controls c;
    c.chopMode = p.chopMode;
    c.wetMode = index (p.chopMode ? chopWetMode : moodWetMode);
    c.damp = value (p.chopMode ? chopDamp : moodDamp);
    c.width = value (p.chopMode ? chopWidth : moodWidth);
    c.shape = value (moodShape);
    c.spread = value (moodSpread);
    c.direction = value (moodDirection);
    p.block = MoodChopBlock::make (c, sampleRate, bpm);

    p.clockSync = on (moodClockSync);
    p.delaySync = on (moodDelaySync);
    p.bpm = bpm;

    auto& chop = p.chop;
    chop.active = p.chopMode && ! bypassed;
    chop.bpm = bpm;
    chop.hostPlaying = playing;
    chop.hostPpq = ppq;
    chop.grid = index (chopGrid);
    chop.seed = fields.chopUserSeed.load();
    chop.size = value (chopSize);
    chop.density = value (chopDensity);
    chop.shuffle = value (chopShuffle);
    chop.repeat = value (chopRepeat);
    chop.flip = value (chopFlip);
    chop.gate = value (chopGate);
    chop.grain = value (chopGrain);
    chop.texture = value (chopTexture);
    chop.spray = value (chopSpray);
    chop.depth = value (chopDepth) / 100.0f;
    chop.blend = value (chopBlend) / 100.0f;
    for (size_t i = 0; i < chop.sweeps.size(); ++i)
    {
        chop.sweeps[i] = fields.chopSweeps[i].load();
        chop.grains[i] = fields.chopGrains[i].load();
    }
    chop.samplesPerBar = p.block.samplesPerBar;
    chop.captureLength = p.block.captureLength;
    return p;
}

void MoodFrameParameters::publishPlayState (const MoodEngine& engine, EditorFields& fields) noexcept
{
    const auto& slicer = engine.getSlicer();
    fields.chopCapturedLength = slicer.getCapturedLength();
    fields.chopCurrentStep = slicer.getCurrentStep();
    fields.chopStepPhase = slicer.getStepPhase();
}
