#pragma once

#include "ui/kit/PictureAhead.h"
#include "ui/kit/ReticleFace.h"
#include "ui/kit/TickPacedRepaints.h"
#include "ui/render/KeptImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// The knob of the whole editor. Its own drag (linear in value units: 250 px of right-plus-up movement
// for the full range, 1000 px with Shift), a padlock above the value text that freezes it, a
// double-click reset that also clears the knob's recorded gesture, and the fields HoloLookAndFeel
// draws its glows from. Bound to its parameter by the owner through a SliderParameterAttachment.
class HoloSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    static constexpr double pixelsForFullRange = 250.0;
    static constexpr double finePixelsForFullRange = 1000.0;

    float gestureActivity = 0.0f;
    bool hasGesture = false;
    int gestureLane = -1;
    // When >= 0: the proportion shown instead of the value (a gesture playing); above 1 counts as 1.
    float displayProportion = -1.0f;
    std::function<void (int lane)> onResetGesture;

    bool locked = false;
    float lockedProportion = 0.0f;
    // Set by the editor while the knob's engine is locked: the normalised value it puts back.
    bool held = false;
    float heldValue = 0.0f;
    // The editor's animation clock, written every tick.
    float animationClock = 0.0f;
    float lockPulseTime = 0.0f;
    bool hasLockBox = true;

    bool dragging = false;
    float dragGlow = 0.0f;
    float releaseFlash = 0.0f;
    double dragStartValue = 0.0;
    int dragStartX = 0, dragStartY = 0;
    bool dragFine = false;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    // Call after changing displayProportion.
    void updateValueText();
    // The value text's colour, given to the text box as it stands: setColour would build the box anew (a
    // fresh label, and a round trip to the window system), which a tint following a drag asks for often.
    void setValueTextColour (juce::Colour);
    void colourChanged() override;

    // The owner calls this on every tick of its animation timer, in place of repaint(). A knob that shows
    // what it showed at the last tick is idle: it then repaints only what moves with the clock alone (the
    // standard knob's breathing thumb, the gesture dot, the locked padlock's halo); any change of what it
    // shows repaints it whole. Once ticked, what it is asked to repaint between ticks (a drag's value
    // and text follow every mouse event) waits for the next tick.
    void animationTick();
    bool isIdle() const { return idle; }

    // Written as the knob paints, in its own coordinates: the parts that move with the clock alone, and
    // the box of the standard knob's thumb with the pulse it was drawn at (negative: drawn live).
    juce::RectangleList<int> animatedAreas;
    juce::Rectangle<int> thumbArea;
    float paintedThumbPulse = -1.0f;
    // Still layers of an idle knob's picture, kept by its look-and-feel.
    KnobLayerCache layers;

    // The padlock's hit area, just above the value text.
    juce::Rectangle<int> getLockBox() const;

    // The reticle face over the knob: in a window, drawn ahead on a worker for the next frame (what lies
    // under the mood page's knobs repaints them at every frame). A face that moved since the last paint
    // (the knob turned, a new hue) is handed to the worker at the tick, and the tick's face is the one
    // its paint shows.
    void drawReticle (juce::Graphics&, const ReticleLook&);
    PictureAhead<ReticleLook>& reticlePictureAhead() noexcept { return reticleAhead; }
    void visibilityChanged() override;

protected:
    void startedDragging() override { dragNotificationOpen = true; }
    void stoppedDragging() override { dragNotificationOpen = false; }

private:
    void repaintWhatChanged();
    bool isRotary() const;
    bool inLockBox (juce::Point<int>) const;
    bool inTextStrip (juce::Point<int>) const;
    juce::Label* findValueLabel() const;

    // Whether the slider has told its listeners (the attachment, so the host) that a drag began.
    bool dragNotificationOpen = false;
    bool recolouringValueText = false;

    // Everything the picture is drawn from except the animation clock.
    struct Look
    {
        double proportion = 0.0;
        float gestureActivity = 0.0f, dragGlow = 0.0f, releaseFlash = 0.0f;
        bool hasGesture = false, locked = false, dragging = false, enabled = true, greyMode = false;
        juce::uint32 fill = 0, accent = 0;
        int width = 0, height = 0;
        juce::var reticle, crt;

        bool operator== (const Look&) const;
    };
    Look currentLook();

    std::optional<Look> lastLook;
    bool idle = false;
    PictureAhead<ReticleLook> reticleAhead { drawReticleFace };
    void prepareReticle();
    juce::Rectangle<int> reticleArea (const ReticleLook&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloSlider)
};
