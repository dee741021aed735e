#include "ui/kit/HoloSlider.h"

#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/Theme.h"

#include <cmath>
#include <tuple>

juce::Rectangle<int> HoloSlider::getLockBox() const
{
    const auto c = getWidth() / 2, top = getHeight() - getTextBoxHeight();
    return { c - 7, top - 12, 14, 14 };
}

bool HoloSlider::isRotary() const
{
    const auto style = getSliderStyle();
    return style == Rotary || style == RotaryHorizontalDrag || style == RotaryVerticalDrag
           || style == RotaryHorizontalVerticalDrag;
}

bool HoloSlider::inLockBox (juce::Point<int> p) const
{
    return hasLockBox && getLockBox().contains (p);
}

bool HoloSlider::inTextStrip (juce::Point<int> p) const
{
    const auto h = getHeight();
    return p.x >= 0 && p.x < getWidth() && p.y >= h - juce::jmin (h, getTextBoxHeight()) && p.y < h;
}

juce::Label* HoloSlider::findValueLabel() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

bool HoloSlider::hitTest (int x, int y)
{
    if (inLockBox ({ x, y }))
        return true;

    if (! isRotary())
        return juce::Component::hitTest (x, y);

    if (inTextStrip ({ x, y }))
        return true;

    // Only the round knob answers, so neighbours packed close to it stay clickable.
    const auto w = (float) getWidth();
    const auto k = (float) (getHeight() - juce::jmin (getHeight(), getTextBoxHeight()));
    const auto radius = juce::jmin (k, w) * 0.5f + 2.0f;
    const auto dx = (float) x - w * 0.5f, dy = (float) y - k * 0.5f;
    return dx * dx + dy * dy <= radius * radius;
}

void HoloSlider::mouseDown (const juce::MouseEvent& e)
{
    const auto pos = e.getPosition();

    if (inLockBox (pos))
    {
        locked = ! locked;

        if (locked)
        {
            const auto minimum = getMinimum(), maximum = juce::jmax (getMaximum(), minimum);
            lockedProportion = (float) ((getValue() - minimum) / (maximum - minimum));
        }

        repaint();
        return;
    }

    if (locked)
        return;

    if (isRotary() && getTextBoxHeight() > 0 && inTextStrip (pos))
    {
        if (auto* label = findValueLabel())
            label->showEditor();
        return;
    }

    dragStartValue = getValue();
    dragStartX = pos.x;
    dragStartY = pos.y;
    dragging = true;
    dragFine = e.mods.isShiftDown();
    dragGlow = 0.2f;
    juce::Slider::mouseDown (e);

    // A linear slider jumps to the pressed point; the drag must go on from there, not snap back.
    dragStartValue = getValue();
}

void HoloSlider::mouseDrag (const juce::MouseEvent& e)
{
    // Without an anchor from our own press (a padlock click, the text strip) there is nothing to drag.
    if (locked || ! dragging)
        return;

    dragGlow = juce::jmin (dragGlow + 0.05f, 1.0f);

    // Re-anchoring where Shift changes keeps the value where it is; only the speed changes.
    if (e.mods.isShiftDown() != dragFine)
    {
        dragStartValue = getValue();
        dragStartX = e.x;
        dragStartY = e.y;
        dragFine = e.mods.isShiftDown();
    }

    const auto minimum = getMinimum(), maximum = juce::jmax (getMaximum(), minimum);
    const auto pixels = dragFine ? finePixelsForFullRange : pixelsForFullRange;
    const auto moved = (double) ((e.x - dragStartX) + (dragStartY - e.y));
    setValue (juce::jlimit (minimum, maximum, dragStartValue + moved / pixels * (maximum - minimum)),
              juce::sendNotificationSync);
}

void HoloSlider::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    releaseFlash = 1.0f;
    juce::Slider::mouseUp (e);
}


void HoloSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    // A double-click on the padlock has already toggled it twice; it must not reset the value too.
    if (locked || inLockBox (e.getPosition()))
        return;

    // The reset must reach the host as a gesture; the second press of a double-click usually holds
    // one open already, and opening a second one inside it would confuse hosts.
    if (isDoubleClickReturnEnabled())
    {
        std::optional<juce::Slider::ScopedDragNotification> gesture;
        if (! dragNotificationOpen)
            gesture.emplace (*this);
        setValue (getDoubleClickReturnValue(), juce::sendNotificationSync);
    }

    if (gestureLane >= 0 && onResetGesture)
        onResetGesture (gestureLane);
}

void HoloSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Swallowed while locked, so the page under the knob does not scroll either.
    if (locked)
        return;

    juce::Slider::mouseWheelMove (e, wheel);
}

bool HoloSlider::Look::operator== (const Look& o) const
{
    return std::tie (proportion, gestureActivity, dragGlow, releaseFlash, hasGesture, locked, dragging, enabled,
                     greyMode, fill, accent, width, height)
               == std::tie (o.proportion, o.gestureActivity, o.dragGlow, o.releaseFlash, o.hasGesture, o.locked,
                            o.dragging, o.enabled, o.greyMode, o.fill, o.accent, o.width, o.height)
           && reticle == o.reticle && crt == o.crt;
}

namespace
{
// Made once: building an Identifier looks its text up in the shared pool, every tick for every knob.
const juce::Identifier& reticleProperty()
{
    static const juce::Identifier id ("holoReticle");
    return id;
}

const juce::Identifier& crtProperty()
{
    static const juce::Identifier id ("moodCRT");
    return id;
}

// The property under which setColour keeps the knob's own fill: "jcclr_" and the id in hex, as
// juce::Component names it.
const juce::Identifier& fillColourProperty()
{
    static const juce::Identifier id ("jcclr_" + juce::String::toHexString ((int) juce::Slider::rotarySliderFillColourId));
    return id;
}

// findColour (rotarySliderFillColourId) without spelling its property's name out on every call.
juce::Colour fillColourOf (juce::Slider& knob)
{
    if (auto* own = knob.getProperties().getVarPointer (fillColourProperty()))
        return juce::Colour ((juce::uint32) static_cast<int> (*own));
    return knob.getLookAndFeel().findColour (juce::Slider::rotarySliderFillColourId);
}
} // namespace

HoloSlider::Look HoloSlider::currentLook()
{
    Look look;
    look.proportion = displayProportion >= 0.0f ? juce::jmin (1.0, (double) displayProportion)
                                                : valueToProportionOfLength (getValue());
    look.gestureActivity = gestureActivity;
    look.dragGlow = dragGlow;
    look.releaseFlash = releaseFlash;
    look.hasGesture = hasGesture;
    look.locked = locked;
    look.dragging = dragging;
    look.enabled = isEnabled();
    look.fill = fillColourOf (*this).getARGB();
    look.width = getWidth();
    look.height = getHeight();
    look.reticle = getProperties()[reticleProperty()];
    look.crt = getProperties()[crtProperty()];

    if (auto* holoLook = dynamic_cast<HoloLookAndFeel*> (&getLookAndFeel()))
    {
        look.greyMode = holoLook->greyMode;
        // Only the reticle and CRT knobs take their hue from the accent.
        if ((bool) look.reticle || (bool) look.crt)
            look.accent = holoLook->accentColour.getARGB();
    }
    return look;
}

juce::Rectangle<int> HoloSlider::reticleArea (const ReticleLook& look) const
{
    // Painted unclipped, the ticks' ends and glows reach a little past the knob's bounds: so does the picture.
    auto area = getLocalBounds();
    if (isPaintingUnclipped())
        area = area.getUnion (juce::Rectangle<float> (look.cx, look.cy, 0.0f, 0.0f).expanded (1.2f * look.radius + 8.0f).getSmallestIntegerContainer());
    return area;
}

void HoloSlider::drawReticle (juce::Graphics& g, const ReticleLook& look)
{
    const auto shown = reticleAhead.lookToShow (look, *this);
    reticleAhead.draw (g, reticleArea (shown), shown, *this);
}

void HoloSlider::prepareReticle()
{
    if (! reticleAhead.isThreaded() || ! isRotary())
        return;
    if (auto* holoLook = dynamic_cast<HoloLookAndFeel*> (&getLookAndFeel()))
        if (const auto look = holoLook->reticleLookOf (*this))
            reticleAhead.prepare (*look, reticleArea (*look), *this, true);
}

void HoloSlider::visibilityChanged()
{
    juce::Slider::visibilityChanged();
    // Hidden, the reticle's thread is let go; the next paint in a window starts it again.
    if (! isVisible())
        reticleAhead.stop();
}

void HoloSlider::animationTick()
{
    prepareReticle();
    // A ticked knob's repaints between ticks (a drag's every event, the pointer coming or going) wait
    // for the next one, to go to the window in the same paint as the rest of its frame.
    repaintWhatChanged();
    TickPacedRepaints::tickOn (*this);
}

void HoloSlider::repaintWhatChanged()
{
    const auto look = currentLook();
    const auto unchanged = lastLook.has_value() && *lastLook == look;
    lastLook = look;

    if (! unchanged || ! idle)
    {
        // Entering idle repaints whole once more, so every part is drawn from the still layers.
        idle = unchanged;
        if (! idle)
            layers.clear();
        repaint();
        return;
    }

    // The idle thumb breathes in steps; it repaints only when it has moved on by one.
    if (auto* holoLook = dynamic_cast<HoloLookAndFeel*> (&getLookAndFeel());
        holoLook != nullptr && ! thumbArea.isEmpty() && holoLook->idleThumbPulse() != paintedThumbPulse)
        repaint (thumbArea);

    for (const auto& area : animatedAreas)
        repaint (area);
}

void HoloSlider::paint (juce::Graphics& g)
{
    // The look-and-feel names the moving parts of a rotary knob as it draws it; a linear slider pulses all over.
    animatedAreas.clear();
    thumbArea = {};
    paintedThumbPulse = -1.0f;
    if (! isRotary())
        animatedAreas.add (getLocalBounds());
    juce::Slider::paint (g);
}

void HoloSlider::paintOverChildren (juce::Graphics& g)
{
    if (! hasLockBox)
        return;

    const auto a = (float) (getWidth() / 2 - 5), b = (float) (getHeight() - getTextBoxHeight() - 12);
    const auto padlock = juce::Rectangle<float> (a - 4.0f, b - 2.0f, 18.0f, 18.0f)
                             .getSmallestIntegerContainer()
                             .expanded (1);

    // The halo breathes with lockPulseTime.
    if (locked)
        animatedAreas.add (padlock);

    // Most ticks repaint only a knob's thumb.
    if (! g.clipRegionIntersects (padlock))
        return;

    if (locked)
    {
        g.setColour (Theme::white.withAlpha ((std::sin (lockPulseTime * 3.0f) * 0.5f + 0.5f) * 0.08f + 0.12f));
        g.fillEllipse (a - 4.0f, b - 2.0f, 18.0f, 18.0f);
    }

    const auto colour = locked ? Theme::white : Theme::lightCyan;
    const auto strength = locked ? 1.0f : 0.4f;

    g.setColour (colour.withAlpha (strength * 0.85f));
    g.fillRoundedRectangle (a, b + 4.0f, 10.0f, 7.0f, 1.5f);
    g.setColour (colour.withAlpha (strength));
    g.drawRoundedRectangle (a + 2.0f, b, 6.0f, 6.0f, 2.0f, 1.2f);

    if (locked)
    {
        g.setColour (Theme::panelNavy.withAlpha ((juce::uint8) 217));
        g.fillEllipse (a + 3.5f, b + 6.0f, 3.0f, 3.0f);
    }
}

void HoloSlider::setValueTextColour (juce::Colour colour)
{
    if (findColour (textBoxTextColourId) == colour)
        return;
    {
        const juce::ScopedValueSetter<bool> inPlace (recolouringValueText, true);
        setColour (textBoxTextColourId, colour);
    }
    // As the look-and-feel colours a box it makes.
    if (auto* label = findValueLabel())
    {
        label->setColour (juce::Label::textColourId, colour);
        label->setColour (juce::TextEditor::textColourId, colour);
    }
}

void HoloSlider::colourChanged()
{
    if (! recolouringValueText)
        juce::Slider::colourChanged();
}

void HoloSlider::updateValueText()
{
    auto* label = findValueLabel();
    if (label == nullptr || label->isBeingEdited())
        return;

    const auto value = displayProportion >= 0.0f ? proportionOfLengthToValue (juce::jmin (1.0, (double) displayProportion))
                                                 : getValue();
    const auto text = getTextFromValue (value);

    if (text != label->getText())
        label->setText (text, juce::dontSendNotification);
}
