/*
 * Builds the mood page's widgets as titled panels: each constructor passes a title and a tint to
 * StandInPanel and, apart from the action buttons, stores the processor. The small controls go
 * through MoodMiniCtl, which adds the parameter id and the kept picture. The action buttons and
 * the voice module also have a timer that repaints them, run according to whether they are
 * showing.
 */
#include "ui/pages/mood/MoodWidgets.h"

#include "processor/ParameterIds.h"
#include "ui/kit/Theme.h"
#include "ui/kit/VisibilityTimerHooks.h"

// The mood page's panels keep their look as pictures: its arrival veil repaints them every tick.
MoodActionButtons::MoodActionButtons() : StandInPanel ("RANDOM  RESET  GESTURE", Theme::moodPaleCyan)
{
    keepsPicture = true;
}

void MoodActionButtons::visibilityChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

// Being put into or taken out of a window changes whether the buttons show without a call to
// visibilityChanged, so both hooks ask.
void MoodActionButtons::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

MoodGrainLane::MoodGrainLane (QuarnelleAudioProcessor* p) : StandInPanel ("GRAIN TRAIN", Theme::moodPaleCyan), processor (p)
{
    keepsPicture = true;
}

MoodMiniCtl::MoodMiniCtl (QuarnelleAudioProcessor* p, const juce::String& caption, const char* id)
    : StandInPanel (caption, Theme::moodPaleCyan), processor (p), parameterId (id)
{
    keepsPicture = true;
}

MoodShapeCtl::MoodShapeCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, "SHAPE", ParamID::moodShape) {}
MoodSpreadCtl::MoodSpreadCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, "SPREAD", ParamID::moodSpread) {}
MoodDirCtl::MoodDirCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, "DIRECTION", ParamID::moodDirection) {}
MoodPitchCtl::MoodPitchCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, "MODIFY", ParamID::moodModify) {}
MoodTailTimeCtl::MoodTailTimeCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, "TIME", ParamID::moodWetMode) {}
MoodTailAmtCtl::MoodTailAmtCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, "AMOUNT", ParamID::moodWetMode) {}

MoodStripFader::MoodStripFader (QuarnelleAudioProcessor* p, const char* id, const juce::String& text, int faderKind)
    : StandInPanel (text, Theme::moodPaleCyan), processor (p), parameterId (id), caption (text), kind (faderKind)
{
}

ChopVoiceModule::ChopVoiceModule (QuarnelleAudioProcessor* p) : StandInPanel ("VOICE", juce::Colour (0xffffbe5a)), processor (p) {}

// parentHierarchyChanged forwards here, so both hooks share this one rule.
void ChopVoiceModule::visibilityChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}
