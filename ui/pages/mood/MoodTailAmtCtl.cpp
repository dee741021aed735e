/*
 * Makes the tail's amount control follow the wet mode: parameter, caption, reading, tip and
 * picture are looked up anew on each call, so a mode change needs no update here. Without a
 * processor, caption, reading and tip fall back to mode 0. In mode 2 the value is meant to rest on
 * the entries of a pitch table, and nudging and dragging each snap to it in their own way.
 */
#include "dsp/common/NoteDivisionTable.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/mood/MoodControlTexts.h"
#include "ui/pages/mood/MoodParameterAccess.h"
#include "ui/pages/mood/MoodTailCtls.h"

#include <cmath>

MoodTailAmtCtl::MoodTailAmtCtl (QuarnelleAudioProcessor* p) : MoodTailCtl (p, ParamID::moodAmtRev, "AMOUNT") {}

const char* MoodTailAmtCtl::getParamId()
{
    if (processor == nullptr)
        return ParamID::moodAmtRev;
    return mood_texts::tailAmountParameter (mood_params::isChop (*processor), mood_params::currentWetMode (*processor));
}

juce::String MoodTailAmtCtl::getCaption()
{
    return mood_texts::tailAmountCaption (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

juce::String MoodTailAmtCtl::getValueText()
{
    return mood_texts::tailAmountText (processor != nullptr ? mood_params::currentWetMode (*processor) : 0, getDisplayValue());
}

juce::String MoodTailAmtCtl::getTooltip()
{
    return mood_texts::tailAmountTooltip (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

void MoodTailAmtCtl::nudgeValue (int steps)
{
    if (processor == nullptr || mood_params::currentWetMode (*processor) != 2)
    {
        MoodMiniCtl::nudgeValue (steps);
        return;
    }
    // Steps go from table entry to table entry and stop at its ends: from index 1, three steps
    // down end at 0.
    const auto index = juce::jlimit (0, mood_texts::numPitchSteps - 1, mood_texts::pitchStepIndex (getDisplayValue() / 100.0f) + steps);
    setDisplayValue (mood_texts::pitchStep (index).snapValue);
}

void MoodTailAmtCtl::mouseDrag (const juce::MouseEvent& e)
{
    MoodMiniCtl::mouseDrag (e);
    // The base class has moved the value freely by now, so in mode 2 it is pulled to the nearest
    // entry, unless syncClick is set.
    if (! syncClick && processor != nullptr && mood_params::currentWetMode (*processor) == 2)
        setDisplayValue (mood_texts::nearestPitchSnap (getDisplayValue()));
}

std::optional<TailLook> MoodTailAmtCtl::currentLook()
{
    if (processor == nullptr)
        return std::nullopt;
    const auto mode = mood_params::currentWetMode (*processor);
    const bool chop = mood_params::isChop (*processor);
    TailLook look;
    look.kind = mode == 1 ? TailLook::Kind::repeats : (mode == 0 ? TailLook::Kind::decay : TailLook::Kind::disc);
    look.value = juce::jlimit (0.0f, 1.0f, getDisplayValue() / 100.0f);
    look.accent = accentColour.getARGB();
    if (mode == 1)
    {
        const auto tv = juce::jlimit (0.0f, 1.0f, mood_params::shown (*processor, chop ? ParamID::chopTimeDly : ParamID::moodTimeDly) / 100.0f);
        // The repeats depend on the time control's value too. At tv 0.5 a synced delay takes index
        // 7, from 6.5 rounded, and a higher tv gives a lower index; a free delay lasts 0.25 * 1990
        // + 10 = 507.5 ms.
        look.other = mood_params::isOn (*processor, ParamID::moodDelaySync)
                         ? noteDivisionToMs (juce::jlimit (0, 13, (int) std::round ((1.0f - tv) * 13.0f)), processor->hostBpm.load())
                         : tv * tv * 1990.0f + 10.0f;
    }
    else if (mode == 0)
        look.other = juce::jlimit (0.0f, 1.0f, mood_params::shown (*processor, chop ? ParamID::chopTimeRev : ParamID::moodTimeRev) / 100.0f);
    return look;
}
