#include "ui/pages/mood/MoodPresetBar.h"

#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/VisibilityTimerHooks.h"

MoodPresetBar::MoodPresetBar (QuarnelleAudioProcessor* p) : StandInPanel ("MOOD PRESETS", juce::Colour (0xffaef0ff)), processor (p)
{
    lastModeWasChop = isChop();
    startTimer (VisibilityTimer::intervalMs);
    if (processor != nullptr)
        userNames = getActivePresetStore().getPresetNames();
}

bool MoodPresetBar::isChop() const
{
    if (processor == nullptr)
        return false;
    auto* mode = processor->apvts.getRawParameterValue (ParamID::moodMode);
    return mode != nullptr && mode->load() > 0.5f;
}

void MoodPresetBar::closePopups()
{
    nameBoxOpen = false;
    libraryOpen = false;
    expanded = false;
}

MoodChopPresetStore& MoodPresetBar::getActivePresetStore() const
{
    jassert (processor != nullptr);
    return isChop() ? processor->chopPresets : processor->moodPresets;
}

juce::String MoodPresetBar::getEngineTag() const
{
    return isChop() ? "CHOP" : "MOOD";
}

GuardedString& MoodPresetBar::getCurrentPresetName() const
{
    jassert (processor != nullptr);
    return isChop() ? processor->chopPresetName : processor->moodPresetName;
}

juce::StringArray MoodPresetBar::getFactoryPresetNames() const
{
    return isChop() ? getChopFactoryPresetNames() : getMoodFactoryPresetNames();
}

bool MoodPresetBar::hitTest (int x, int y)
{
    return (y <= 30 && x <= getWidth()) || libraryOpen || libraryProgress > 0.01f || nameBoxOpen;
}

void MoodPresetBar::paint (juce::Graphics& g)
{
    // Only the bar itself: the rest of the area is the library's, drawn while it is open.
    paintStandInPanel (g, getLocalBounds().toFloat().withHeight (juce::jmin (30.0f, (float) getHeight())),
                       getEngineTag() + " PRESET", accentColour);
}

void MoodPresetBar::visibilityChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

void MoodPresetBar::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}
