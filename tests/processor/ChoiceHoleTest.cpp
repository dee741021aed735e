#include "helpers/HoleMeasure.h"
#include "helpers/OfflineRender.h"
#include "processor/EngineChoices.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct Setting
{
    double rate;
    int block;
};

// Ambient swells as sound first enters its network, louder than what stood: that comes with any
// sound that starts, not with the switch, so there only the hole and the click are held.
void expectFull (const HoleMeasure::Case& c, Setting s)
{
    const bool ownOnset = c.name.contains ("ambient");
    const auto r = HoleMeasure::measure (c, s.rate, s.block);
    const auto where = c.name + " at " + juce::String (s.rate / 1000.0) + " kHz in blocks of " + juce::String (s.block);
    EXPECT_GE (r.hole, 0.25f) << where << ", quietest at " << r.quietestAt << " s";
    EXPECT_LE (r.click, 2.0f) << where;
    if (! ownOnset)
    {
        EXPECT_LE (r.burst, 1.25f) << where;
    }
}

const HoleMeasure::Case& caseNamed (const juce::String& name)
{
    static const auto all = HoleMeasure::cases();
    for (const auto& c : all)
        if (c.name == name)
            return c;
    ADD_FAILURE() << "no case " << name;
    return all.front();
}
} // namespace

// A choice fades what is heard, not what the engine records: a fully wet engine neither falls
// silent at the switch nor brings the silence back as its line comes round.
TEST (ChoiceHoles, EveryChoiceKeepsAFullyWetEngineSounding)
{
    for (const auto& c : HoleMeasure::cases())
        if (! c.name.contains ("storm")) // a storm sets out with a gust of its own, louder than what stood
            expectFull (c, { 44100.0, 512 });
}

// The causes again where a host's block size or rate made them worse: the bottom of a dip lasted
// until the next block, and the ping-pong lines were cleared in one.
TEST (ChoiceHoles, HoldAtOtherRatesAndBlockSizes)
{
    const struct
    {
        const char* name;
        Setting setting;
    } table[] = {
        { "delay mode to tape", { 96000.0, 32 } },     { "note division in sync", { 44100.0, 4096 } },
        { "ping-pong on", { 96000.0, 4096 } },         { "drift mode off", { 44100.0, 32 } },
        { "diffusion mode to ambient", { 44100.0, 4096 } }, { "harmonic key", { 96000.0, 32 } },
        { "drift mode on", { 96000.0, 4096 } },        { "note division in sync", { 96000.0, 32 } },
        { "ping-pong off", { 44100.0, 32 } },          { "delay mode to reverse", { 44100.0, 4096 } },
        { "diffusion mode to ambient", { 96000.0, 32 } }, { "mood wet mode to delay", { 96000.0, 4096 } },
    };
    for (const auto& row : table)
        expectFull (caseNamed (row.name), row.setting);
}

// A new key or scale crossfades the resonator banks: the old one rings on, fading, while the new one
// fills, so the wet level neither dips to the dry input nor swells past what stood.
TEST (ChoiceHoles, AKeyOrScaleChangeKeepsTheWetLevel)
{
    const struct
    {
        const char* name;
        Setting setting;
    } table[] = {
        { "harmonic key", { 44100.0, 32 } },   { "harmonic key", { 96000.0, 512 } },   { "harmonic key", { 44100.0, 4096 } },
        { "harmonic scale", { 96000.0, 32 } }, { "harmonic scale", { 44100.0, 512 } }, { "harmonic scale", { 96000.0, 4096 } },
    };
    for (const auto& row : table)
    {
        const auto r = HoleMeasure::measure (caseNamed (row.name), row.setting.rate, row.setting.block);
        const auto where = juce::String (row.name) + " at " + juce::String (row.setting.rate / 1000.0) + " kHz in blocks of "
                           + juce::String (row.setting.block);
        EXPECT_GE (r.hole, 0.8f) << where << ", quietest at " << r.quietestAt << " s";
        EXPECT_LE (r.swell, 1.1f) << where;
        EXPECT_LE (r.click, 2.0f) << where << " at " << r.clickAt << " s";
        EXPECT_LE (r.burst, 1.25f) << where;
    }
}

// While the whole output is faded out nothing of the engines is heard: a choice changed then is there
// as the bypass ends, rather than dipping the old setting's sound out first.
TEST (ChoiceHoles, AChoiceChangedDuringABypassLandsAsItEnds)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    OfflineRender::prepare (*p, transport, 44100.0, 512);
    juce::Random random (3);
    const auto play = [&] (int blocks) { OfflineRender::playNoise (*p, transport, blocks, 512, random); };
    play (10);
    OfflineRender::setParameter (*p, ParamID::bypass, 1.0f);
    play (4);
    OfflineRender::setParameter (*p, ParamID::diffMode, 0.0f);
    OfflineRender::setParameter (*p, ParamID::delayMode, 2.0f);
    play (4);
    OfflineRender::setParameter (*p, ParamID::bypass, 0.0f);
    play (1);

    const auto& fades = p->engines.switchFades;
    EXPECT_EQ (fades.choices[1].applied[0], 0);
    EXPECT_TRUE (fades.dips[1].isSettled() && fades.dips[1].isOn());
    EXPECT_EQ (fades.choices[0].applied[EngineChoices::delayMode], 2);
    EXPECT_FALSE (p->engines.delay.isChangingChoices());
}
