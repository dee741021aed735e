/*
 * Supplies the colours, text boxes, slider drawing and tooltips of the holographic look.
 * Properties set on a slider choose its variant: drawRotarySlider and createSliderTextBox read
 * them and branch, while knobOf turns JUCE's bounds and angles into the Knob that the knob
 * painters and reticleLookOf share. The linear slider takes its glow from pulse, which follows
 * animationPhase, and its colour from fillColour; greyMode stills the one and greys the other. A
 * tooltip is measured in getTooltipBounds and painted in drawTooltip, so their font and margins
 * have to agree.
 */
#include "ui/kit/HoloLookAndFeel.h"

#include "ui/kit/BypassGrey.h"
#include "ui/kit/HoloSlider.h"
#include "ui/kit/NumericValueLabel.h"

#include <cmath>

HoloLookAndFeel::HoloLookAndFeel()
{
    setColour (juce::Slider::rotarySliderFillColourId, Theme::cyan);
    setColour (juce::Slider::rotarySliderOutlineColourId, Theme::panelNavy);
    setColour (juce::Slider::thumbColourId, Theme::cyan);
    setColour (juce::Slider::trackColourId, Theme::panelNavy);
    setColour (juce::Slider::backgroundColourId, Theme::panelNavy);
    setColour (juce::Label::textColourId, juce::Colour (0xffe6f7ff));
}

// Swings between 0 and 1, one cycle for each pi of animationPhase; grey mode holds it at 0, the
// dimmest state.
float HoloLookAndFeel::pulse() const
{
    return greyMode ? 0.0f : 0.5f + 0.5f * std::sin (2.0f * animationPhase);
}

// Looks at the slider's own colour, then this look's default; passing false skips its parents.
// Grey conversion comes last so that the accent put in for a fully transparent colour is greyed
// too.
juce::Colour HoloLookAndFeel::fillColour (juce::Slider& slider, bool transparentFallsBackToAccent) const
{
    auto c = slider.findColour (juce::Slider::rotarySliderFillColourId, false);

    if (transparentFallsBackToAccent && c.getAlpha() == 0)
        c = Theme::delayAccent;

    return greyMode ? toPerceivedGrey (c) : c;
}

// The slider that asks for the box takes ownership of the returned label. Properties and
// popupMenuLookAndFeel are read while the box is built, so they have to be set before that; a
// later change doesn't reach an existing box.
juce::Label* HoloLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new NumericValueLabel();
    label->setJustificationType (juce::Justification::centred);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    if ((bool) slider.getProperties().getWithDefault ("moodCRT", false))
    {
        if (popupMenuLookAndFeel != nullptr)
            label->popupLookAndFeel = popupMenuLookAndFeel;

        label->crtStyle = true;
        label->crtColour = juce::Colour (0xff5fd0ff);
        // Reads accentColour at each call, so the label follows later changes. It captures this,
        // so the look has to outlive the label or at least its calls.
        label->accentProvider = [this] { return accentColour; };
    }

    // In the bar styles the text lies over the bar itself. A transparent label lets the bar show
    // through, and the editor covers it at 0.7 while typing.
    const auto isBar = slider.getSliderStyle() == juce::Slider::LinearBar
                       || slider.getSliderStyle() == juce::Slider::LinearBarVertical;
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto background = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);

    label->setColour (juce::Label::textColourId, textColour);
    label->setColour (juce::Label::backgroundColourId, isBar ? juce::Colours::transparentBlack : background);
    label->setColour (juce::Label::outlineColourId, outline);
    label->setColour (juce::TextEditor::textColourId, textColour);
    label->setColour (juce::TextEditor::backgroundColourId, background.withAlpha (isBar ? 0.7f : 1.0f));
    label->setColour (juce::TextEditor::outlineColourId, outline);
    label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
    return label;
}

void HoloLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                        float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Other linear styles are left undrawn here.
    if (style != juce::Slider::LinearHorizontal)
        return;

    const auto p = pulse();
    const auto c = fillColour (slider, true);
    const auto bright = c.brighter (0.3f), dark = c.darker (0.4f);
    const auto left = (float) x, w = (float) width, cy = (float) y + (float) height * 0.5f;
    auto track = juce::Colour (0xff122e55);
    if (greyMode)
        track = toPerceivedGrey (track);

    // The cast picks withAlpha's 0..255 overload, where 0x33 is 51 / 255 = 0.2; a float argument
    // is read as 0..1.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x33));
    g.fillRoundedRectangle (left, cy - 3.5f, w, 7.0f, 3.0f);
    g.setColour (track.withAlpha ((juce::uint8) 0x33));
    g.fillRoundedRectangle (left, cy - 3.0f, w, 6.0f, 3.0f);

    // sliderPos is the thumb's x in the component, not a proportion: left = 10 and sliderPos = 60
    // fill 50 px. At the far left there is nothing to fill and just the track and thumb are drawn.
    if (const auto filled = sliderPos - left; filled > 1.0f)
    {
        g.setColour (c.withAlpha (0.08f + 0.04f * p));
        g.fillRoundedRectangle (left, cy - 5.0f, filled, 10.0f, 4.0f);

        g.setGradientFill (juce::ColourGradient (dark.withAlpha ((juce::uint8) 0x66), left, cy,
                                                 c.withAlpha (0.7f + 0.2f * p), sliderPos, cy, false));
        g.fillRoundedRectangle (left + 1.0f, cy - 2.0f, filled - 1.0f, 4.0f, 2.0f);

        g.setColour (juce::Colours::white.withAlpha (0.06f + 0.03f * p));
        g.fillRect (left + 2.0f, cy - 2.0f, filled - 3.0f, 1.0f);
    }

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x26));
    g.fillRoundedRectangle (sliderPos - 2.5f, cy - 6.0f, 6.0f, 14.0f, 2.0f);
    g.setGradientFill (juce::ColourGradient::vertical (bright.withAlpha (0.8f + 0.15f * p), cy - 7.0f,
                                                       c.withAlpha ((juce::uint8) 0x99), cy + 7.0f));
    g.fillRoundedRectangle (sliderPos - 3.0f, cy - 7.0f, 6.0f, 14.0f, 2.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
    g.drawLine (sliderPos - 2.0f, cy - 6.0f, sliderPos + 2.0f, cy - 6.0f, 0.5f);
}

// Keeps a 4 px margin all round and fits the circle to the shorter side: 60 x 80 leaves 52 x 72,
// hence a radius of 26. Sizes under 8 px give radius 0, not a negative one. A negative
// displayProportion means that no override is set.
HoloLookAndFeel::Knob HoloLookAndFeel::knobOf (juce::Slider& slider, int x, int y, int width, int height,
                                               float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle)
{
    const auto w = (float) juce::jmax (0, width - 8), h = (float) juce::jmax (0, height - 8);
    auto proportion = sliderPosProportional;

    // A playing gesture shows its own position, not the parameter's.
    if (auto* holo = dynamic_cast<HoloSlider*> (&slider); holo != nullptr && holo->displayProportion >= 0.0f)
        proportion = juce::jmin (1.0f, holo->displayProportion);

    return { (float) x + 4.0f + w * 0.5f, (float) y + 4.0f + h * 0.5f, juce::jmin (w, h) * 0.5f, rotaryStartAngle, rotaryEndAngle, proportion };
}

// Gives callers the reticle's look without painting. Going through knobOf, as drawRotarySlider
// does, keeps it in line with the picture, including a position shown by a playing gesture.
std::optional<ReticleLook> HoloLookAndFeel::reticleLookOf (juce::Slider& slider)
{
    if (! (bool) slider.getProperties().getWithDefault ("holoReticle", false))
        return std::nullopt;
    // As the slider's paint hands its knob over.
    const auto area = getSliderLayout (slider).sliderBounds;
    const auto rotary = slider.getRotaryParameters();
    return reticleLook (knobOf (slider, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                (float) slider.valueToProportionOfLength (slider.getValue()), rotary.startAngleRadians,
                                rotary.endAngleRadians));
}

// The order of the tests matters: a slider with both properties gets the reticle knob, though its
// text box still takes the CRT style.
void HoloLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                        juce::Slider& slider)
{
    const auto knob = knobOf (slider, x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);
    const auto& properties = slider.getProperties();

    if ((bool) properties.getWithDefault ("holoReticle", false))
        drawReticleKnob (g, knob, slider);
    else if ((bool) properties.getWithDefault ("moodCRT", false))
        drawCrtKnob (g, knob, slider);
    else
        drawStandardKnob (g, knob, slider);
}

// Measures the text at up to 360 px a line and adds room for the margins: text of 200 x 14 gives a
// box of 224 x 30, centred on the mouse and 22 px below it.
juce::Rectangle<int> HoloLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                        juce::Rectangle<int> parentArea)
{
    juce::AttributedString text;
    text.setJustification (juce::Justification::centred);
    text.append (tipText, getThemeFontStyled (11.5f, 0));

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (text, 360.0f, 1.0e7f);

    const auto w = juce::jlimit (120, 380, (int) layout.getWidth() + 24);
    const auto h = (int) layout.getHeight() + 16;
    auto tipX = screenPos.x - w / 2;
    auto tipY = screenPos.y + 22;

    // No room below the mouse: above it instead.
    if (tipY + h > parentArea.getBottom() - 8)
        tipY = screenPos.y - h - 12;

    // The right edge is checked last, so a tip too wide for the parent keeps its right margin and
    // sticks out on the left.
    tipX = juce::jmax (tipX, parentArea.getX() + 8);
    if (tipX + w > parentArea.getRight() - 8)
        tipX = parentArea.getRight() - w - 8;

    return { tipX, tipY, w, h };
}

void HoloLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto w = (float) width, h = (float) height;
    const auto pink = Theme::textureAccent;

    g.setColour (pink.withAlpha ((juce::uint8) 0x2e));
    g.fillRoundedRectangle (-2.0f, -2.0f, w + 4.0f, h + 4.0f, 6.0f);
    g.setColour (juce::Colour (0xf50a0d18));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);
    g.setColour (pink.withAlpha ((juce::uint8) 0xd9));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 5.0f, 1.2f);
    g.setColour (pink.withAlpha ((juce::uint8) 0x4c));
    g.drawRoundedRectangle (2.5f, 2.5f, juce::jmax (0.0f, w - 5.0f), juce::jmax (0.0f, h - 5.0f), 4.0f, 0.5f);

    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::centred);
    attributed.setLineSpacing (1.1f);
    attributed.append (text, getThemeFontStyled (11.5f, 0), juce::Colours::white.withAlpha ((juce::uint8) 0xf2));

    juce::TextLayout layout;
    // Uses the same width as the draw area below, 10 px in from each side, so centred lines stay
    // centred. A box made 24 px wider than its text leaves 4 px to spare, which keeps the measured
    // line breaks.
    layout.createLayout (attributed, juce::jmax (0.0f, w - 20.0f));
    layout.draw (g, { 10.0f, 6.0f, juce::jmax (0.0f, w - 20.0f), juce::jmax (0.0f, h - 12.0f) });
}
