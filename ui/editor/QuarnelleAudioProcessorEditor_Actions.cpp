// Actions on whole engines: mute, solo, the engine locks, and RANDOM and RESET for the whole plug-in,
// the texture page and the mood page.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EngineActions.h"

namespace
{
// Skips a hook that has not been set. The arguments are evaluated before the test, so work done
// inside an argument happens either way.
template <typename Hook, typename... Args>
void callIfSet (const Hook& hook, Args&&... args)
{
    if (hook)
        hook (std::forward<Args> (args)...);
}
} // namespace

void QuarnelleAudioProcessorEditor::connectEngineActions()
{
    // A non-zero seed in seams makes the random sequence repeatable; zero means a fresh seed is
    // drawn from JUCE's system generator.
    randomizeState.generator.setSeed (seams.randomSeed != 0 ? seams.randomSeed : juce::Random::getSystemRandom().nextInt64());

    navigationHooks.soloEngine = [this] (int engine) { toggleSolo (engine); };
    navigationHooks.muteEngine = [this] (int engine) { toggleMute (engine); };
    tickHooks.holdLockedEngines = [this] { holdLockedEngines(); };
}

void QuarnelleAudioProcessorEditor::setEngineBypass (int engine, bool bypassed)
{
    if (! juce::isPositiveAndBelow (engine, numEngines))
        return;
    // The parameter stores bypass while the button shows power, so the two are opposites: bypassed
    // = true writes 1.0 and turns the button off.
    engine_actions::writeOnce (*processor, EditorControlTables::engineBypassIds[(size_t) engine], bypassed ? 1.0f : 0.0f);
    enginePowerButtons[(size_t) engine].setOn (! bypassed);
    enginePowerButtons[(size_t) engine].repaint();
}

void QuarnelleAudioProcessorEditor::toggleMute (int engine)
{
    if (! juce::isPositiveAndBelow (engine, numEngines))
        return;
    auto* bypass = EditorControlHelpers::findParameter (*processor, EditorControlTables::engineBypassIds[(size_t) engine]);
    // A manual mute ends the solo state but leaves the other engines' bypass as it is. The next
    // toggleSolo on any engine therefore starts a new solo.
    cards.soloEngine = -1;
    // The new state comes from the parameter, not the button. A value of 0.5 or less counts as
    // running and becomes bypassed; a missing parameter gives false.
    setEngineBypass (engine, bypass != nullptr && bypass->getValue() <= 0.5f);
    repaint();
}

void QuarnelleAudioProcessorEditor::toggleSolo (int engine)
{
    if (! juce::isPositiveAndBelow (engine, numEngines))
        return;

    // Ending a solo turns every engine on, whatever it was before.
    const bool ending = cards.soloEngine == engine;
    cards.soloEngine = ending ? -1 : engine;
    // Soloing 1 bypasses every engine but 1. Soloing 3 next moves the solo straight there, and a
    // second call with 3 passes false for all.
    for (int e = 0; e < numEngines; ++e)
        setEngineBypass (e, ! ending && e != engine);
    repaint();
}

// The pointers refer to the editor's own knobs and transfer no ownership. An unknown index gives
// an empty list, so applyEngineLock then does nothing.
std::vector<HoloSlider*> QuarnelleAudioProcessorEditor::engineKnobs (int engine)
{
    std::vector<HoloSlider*> knobs;
    auto add = [&knobs] (auto& group)
    {
        for (auto& knob : group)
            knobs.push_back (&knob);
    };
    switch (engine)
    {
        case 0: add (delayKnobs); break;
        case 1: add (stereoKnobs); break;
        case 2: add (textureKnobs); break;
        case 3: add (harmKnobs); break;
        case 4: add (moodKnobs); break;
        default: break;
    }
    return knobs;
}

void QuarnelleAudioProcessorEditor::applyEngineLock (int engine, bool locked)
{
    for (auto* knob : engineKnobs (engine))
    {
        // Unlocking leaves the old heldValue in place; holdLockedEngines ignores it once held is
        // false, and the next lock overwrites it.
        knob->held = locked;
        // The normalised position, through the attachment's range (skew included).
        if (locked)
            knob->heldValue = (float) juce::jlimit (0.0, 1.0, knob->valueToProportionOfLength (knob->getValue()));
    }
}

void QuarnelleAudioProcessorEditor::holdLockedEngines()
{
    for (const auto& binding : gestureLaneBindings)
    {
        if (binding.knob == nullptr || ! binding.knob->held || binding.parameterId.isEmpty())
            continue;
        auto* parameter = processor->apvts.getParameter (binding.parameterId);
        // Both sides are normalised. The tolerance avoids rewriting tiny differences: with 0.5
        // held, 0.5005 is left alone but 0.52 is written back to 0.5.
        if (parameter != nullptr && std::abs (parameter->getValue() - binding.knob->heldValue) > 0.001f)
            engine_actions::writeOnce (parameter, binding.knob->heldValue);
    }
}

bool QuarnelleAudioProcessorEditor::anyLaneHolds (int type) const
{
    // Lanes and bindings are matched by index, so gestureLaneBindings needs an entry for every
    // lane.
    for (size_t lane = 0; lane < gestureLanes.size(); ++lane)
        if (gestureLaneBindings[lane].engineType == type && gestureLanes[lane].hasGesture)
            return true;
    return false;
}

void QuarnelleAudioProcessorEditor::randomizeAll()
{
    auto& random = randomizeState.generator;
    // Locks are checked here, not in randomizeTexture or randomizeMood, so calling those directly
    // changes a locked engine too.
    if (! engineLocked[0])
        engine_actions::randomizeDelay (*processor, random);
    if (! engineLocked[1])
        engine_actions::randomizeDiffusion (*processor, random);
    if (! engineLocked[2])
        randomizeTexture();
    if (! engineLocked[3])
        harmonicPanel.randomizeParameters();
    if (! engineLocked[4])
        randomizeMood();
    ++randomizeState.randomizeCount;
    repaint();
}

void QuarnelleAudioProcessorEditor::resetAll()
{
    engine_actions::resetAllParameters (*processor);

    // The mood type is looked up after the parameter reset, so the lanes cleared belong to the
    // type in view afterwards.
    callIfSet (gestureHooks.clearLanes, engine_actions::moodTypeInView (*processor));
    textureTerminal.clearGestures();
    harmonicPanel.clearGestures();
    diffusionField.clearGestures();

    processor->engineOrder.store ({ 3, 2, 4, 0, 1 });
    processor->resetExtraState();
    repaint();
}

void QuarnelleAudioProcessorEditor::randomizeTexture()
{
    engine_actions::randomizeTexture (*processor, randomizeState.generator);
}

void QuarnelleAudioProcessorEditor::resetTexture()
{
    engine_actions::resetTexture (*processor);
}

void QuarnelleAudioProcessorEditor::randomizeMood()
{
    engine_actions::randomizeMood (*processor, randomizeState.generator);
}

void QuarnelleAudioProcessorEditor::resetMood()
{
    // resetMood runs while the argument is evaluated, so the parameters are reset even when no
    // clearLanes hook is set.
    callIfSet (gestureHooks.clearLanes, engine_actions::resetMood (*processor));
}
