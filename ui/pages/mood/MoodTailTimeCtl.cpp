/*
 * Answers for the tail's time control according to the current wet mode, read again on each call;
 * without a processor it behaves as in mode 0. Mode 1 alone offers sync, where the same control
 * position is read as a note division instead of a free time. The sync switch is a parameter of
 * its own, which the amount control's picture reads as well.
 */
#include "dsp/common/NoteDivisionTable.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/mood/MoodControlTexts.h"
#include "ui/pages/mood/MoodParameterAccess.h"
#include "ui/pages/mood/MoodTailCtls.h"

MoodTailTimeCtl::MoodTailTimeCtl (QuarnelleAudioProcessor* p) : MoodTailCtl (p, ParamID::moodTimeRev, "TIME") {}

const char* MoodTailTimeCtl::getParamId()
{
    if (processor == nullptr)
        return ParamID::moodTimeRev;
    return mood_texts::tailTimeParameter (mood_params::isChop (*processor), mood_params::currentWetMode (*processor));
}

juce::String MoodTailTimeCtl::getCaption()
{
    return mood_texts::tailTimeCaption (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

juce::String MoodTailTimeCtl::getValueText()
{
    return mood_texts::tailTimeText (processor != nullptr ? mood_params::currentWetMode (*processor) : 0, getDisplayValue(), isSynced());
}

juce::String MoodTailTimeCtl::getTooltip()
{
    return mood_texts::tailTimeTooltip (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

bool MoodTailTimeCtl::hasSync()
{
    return processor != nullptr && mood_params::currentWetMode (*processor) == 1;
}

bool MoodTailTimeCtl::isSynced()
{
    return processor != nullptr && mood_params::isOn (*processor, ParamID::moodDelaySync);
}

void MoodTailTimeCtl::toggleSync()
{
    if (processor != nullptr)
        mood_params::writeNormalised (*processor, gesture, ParamID::moodDelaySync, isSynced() ? 0.0f : 1.0f, true);
}

int MoodTailTimeCtl::divisionIndex()
{
    return mood_texts::tailDivisionIndex (getDisplayValue());
}

std::optional<TailLook> MoodTailTimeCtl::currentLook()
{
    const auto u = juce::jlimit (0.0f, 1.0f, getDisplayValue() / 100.0f);
    // Mode 1 can only come from a processor, so the branch below uses it without another check.
    const auto mode = processor != nullptr ? mood_params::currentWetMode (*processor) : 0;
    TailLook look;
    look.kind = mode == 1 ? TailLook::Kind::pendulum : (mode == 0 ? TailLook::Kind::rings : TailLook::Kind::chunk);
    look.value = u;
    look.accent = accentColour.getARGB();
    // Squaring gives short times more of the travel: u 0.1 is 29.9 ms, 0.5 is 507.5 ms and 1 is
    // 2000 ms.
    if (mode == 1)
        look.other = isSynced() ? noteDivisionToMs (divisionIndex(), processor->hostBpm.load()) : u * u * 1990.0f + 10.0f;
    return look;
}
