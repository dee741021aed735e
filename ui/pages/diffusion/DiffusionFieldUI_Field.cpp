#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "ui/kit/EditorClock.h"
#include "ui/pages/diffusion/FieldCamera.h"
#include "ui/pages/diffusion/FieldNoise.h"

std::array<juce::Colour, 3> DiffusionFieldUI::fieldModeColourTable()
{
    return { juce::Colour (fieldModeColours[0]), juce::Colour (fieldModeColours[1]), juce::Colour (fieldModeColours[2]) };
}

void DiffusionFieldUI::paintFieldDisplay (juce::Graphics& screen, juce::Rectangle<float> area)
{
    FieldSceneFrame frame;
    frame.W = juce::jmax (FieldCamera::minimumSide, (int) area.getWidth());
    frame.H = juce::jmax (FieldCamera::minimumSide, (int) area.getHeight());
    frame.t = editorAnimationTime (this);
    const auto mode = juce::jlimit (0, 2, pageValues.mode);
    frame.colour = juce::Colour (fieldModeColours[mode]);
    frame.pulse = (float) valueNoise1D (frame.t * 7.0) * 0.14f + 0.86f;
    // Kept at the screen's pixel density, so the scene stays sharp on scaled windows.
    frame.scale = juce::jmax (0.01f, screen.getInternalContext().getPhysicalPixelScaleFactor());

    auto& in = frame.inputs;
    in.shape = pageValues.shape, in.size = pageValues.size, in.decay = pageValues.decay, in.damp = pageValues.damp;
    in.mix = pageValues.mix, in.preDelay = pageValues.pre, in.hold = pageValues.hold, in.release = pageValues.release;
    in.density = pageValues.density, in.drift = pageValues.drift, in.envelope = juce::jlimit (0.0f, 1.0f, level);

    // On a real window the scene is drawn on a thread of its own; off-screen paints draw it in place.
    fieldScene.setThreaded (useFieldThread && getPeer() != nullptr);
    fieldScene.submit (frame);
    if (fieldScene.isThreaded())
        fieldSceneStarter.triggerAsyncUpdate();
    compositeFieldDisplay (screen, area, { frame.W, frame.H, frame.t, frame.pulse, mode, fieldScene.getShownWaves() });
}
