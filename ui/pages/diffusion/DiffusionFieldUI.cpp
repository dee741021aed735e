#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/Theme.h"
#include "ui/kit/VisibilityTimerHooks.h"

DiffusionFieldUI::DiffusionFieldUI() : StandInPanel ("DIFFUSION", Theme::diffusionAccent)
{
    reloadUserPresets();
}

void DiffusionFieldUI::setBindings (const DiffusionPanelBindings& b)
{
    bindings = b;
    processor = b.processor;
    refreshPageValues();
}

float DiffusionFieldUI::getDisplayValue (const juce::RangedAudioParameter* parameter) const
{
    if (parameter == nullptr)
        return 0.0f;

    if (processor != nullptr)
    {
        const auto slot = processor->getSlotIndex (parameter->paramID.toRawUTF8());
        if (slot >= 0 && processor->isGestureActive (slot))
            return processor->getGesturePlaybackValue (slot);
    }
    return parameter->getValue();
}

void DiffusionFieldUI::refreshPageValues()
{
    auto& v = pageValues;
    const auto& b = bindings;
    v.shape = getDisplayValue (b.shape);
    v.size = getDisplayValue (b.size);
    v.decay = getDisplayValue (b.decay);
    v.damp = getDisplayValue (b.damp);
    v.mix = getDisplayValue (b.mix);
    v.pre = getDisplayValue (b.preDelay);
    v.hold = getDisplayValue (b.hold);
    v.release = getDisplayValue (b.release);
    v.drive = getDisplayValue (b.drive);
    v.surge = getDisplayValue (b.surge);
    v.sense = getDisplayValue (b.sense);
    v.dark = getDisplayValue (b.dark);
    v.mode = b.mode != nullptr ? juce::roundToInt (b.mode->convertFrom0to1 (b.mode->getValue())) : 0;
    v.density = 0.72f;
    v.drift = 0.18f;
}

juce::String DiffusionFieldUI::getUserSlotName (int slot) const
{
    if (slot < 0 || slot >= numUserSlots)
        return {};
    const auto& name = userSlots[(size_t) slot].name;
    return name.isNotEmpty() ? name : "USR " + juce::String (slot + 1).paddedLeft ('0', 2);
}

DiffusionFieldUI::Layout DiffusionFieldUI::computeLayout() const
{
    const auto bounds = getLocalBounds().toFloat();
    return { { bounds.getX() + 14.0f, bounds.getY() + 12.0f, juce::jmax (0.0f, bounds.getWidth() * 0.5f), 30.0f },
             { bounds.getRight() - 84.0f, bounds.getY() + 12.0f, 70.0f, 30.0f } };
}

void DiffusionFieldUI::clearGestures()
{
    for (auto& lane : lanes)
        lane = PanelGestureLane {};
    gesturesPresent = false;
    gesturesPlaying = false;
}

void DiffusionFieldUI::visibilityChanged()
{
    if (! isVisible())
    {
        nameBoxOpen = false;
        valueEntryOpen = false;
    }
    VisibilityTimer::followVisibleFlag (*this, *this, intervalMs);
}

void DiffusionFieldUI::timerCallback()
{
    if (! isShowing())
        return;

    refreshPageValues();
    const auto target = libraryOpen ? 1.0f : 0.0f;
    libraryOpenProgress += (target - libraryOpenProgress) * 0.28f;
    if (std::abs (target - libraryOpenProgress) < 0.001f)
        libraryOpenProgress = target;
    repaint();
}
