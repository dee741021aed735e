#pragma once

#include "ui/render/WindowLayers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Laid over the page of a switched-off engine: a grey snapshot of the page (or a dark fill) with the
// engine's name and "CLICK TO TURN ON". It takes clicks only while mostly visible, and never on its
// outermost 2 px, so a press meant for the page's edge is not taken for a switch-on.
class EngineOffOverlay : public juce::Component
{
public:
    EngineOffOverlay();
    ~EngineOffOverlay() override;

    std::function<void()> onClick;
    juce::Image snapshot;
    juce::String engineName;
    int engineIndex = -1;
    float opacity = 0.0f;
    float phase = 0.0f;

    // Once shown at rest only the pulsing prompt changes; a tick repaints that line alone.
    void repaintForTick();
    // Makes what a paint at a pixel scale of 1 lays, fully shown, ahead: for a tick when nothing shows it.
    void prepareStill();

    bool hitTest (int x, int y) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void visibilityChanged() override;

private:
    struct Look
    {
        float opacity = -1.0f;
        juce::String engineName;
        juce::Image snapshot;
        juce::Rectangle<int> bounds;
        bool operator== (const Look& o) const
        {
            return opacity == o.opacity && engineName == o.engineName && snapshot == o.snapshot && bounds == o.bounds;
        }
    };
    Look lastPainted;
    bool stillIsCurrent() const;
    void makeStill();
    // Fully shown at a pixel scale of 1, all but the pulsing prompt is one picture, made again when its
    // look changes: a repaint from above it (the page's arrival veil) costs a blend.
    juce::Image still;
    Look stillLook;
    ShadeOverlay stillShade;
};

namespace engine_off
{
// The engines as the overlay names them, by engine index.
juce::String engineName (int engine);

// A snapshot too even to show anything (a page not painted yet): sampled on a 24 x 24 grid from (2, 2),
// its luminance spread is 0.02 or less.
bool isFlat (const juce::Image&);

// The darkening, "<NAME> OFF" and "CLICK TO TURN ON", centred in the area.
void drawLabel (juce::Graphics&, juce::Rectangle<float> area, const juce::String& engineName, float phase, float opacity);
// The overlay's look but for the prompt: the snapshot (or the dark fill) and the label's still part,
// inside the overlay's rounded corners.
void paintStill (juce::Graphics&, juce::Rectangle<float> area, const juce::Image& snapshot, const juce::String& engineName,
                 float opacity);
// The pulsing "CLICK TO TURN ON", inside the overlay's rounded corners.
void paintPrompt (juce::Graphics&, juce::Rectangle<float> area, float phase, float opacity);

// How the overlay's opacity fades once its engine is on again: 22 % less per tick, 0 below 0.003.
float fadeStep (float opacity);
} // namespace engine_off
