/*
 * Checks how the look-and-feel builds slider text boxes and draws knobs and linear sliders, either
 * by calling its methods directly or by taking snapshots of a real slider. The moodCRT property on
 * the slider selects the CRT variant. Painting such a knob also changes it, as its glow fields
 * fade a little with each paint, so the number of paints matters in these tests.
 */
#include "ui/kit/HoloLookAndFeel.h"
#include "ui/kit/HoloSlider.h"
#include "ui/kit/NumericValueLabel.h"
#include "ui/kit/TerminalPopupLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
struct Knob
{
    // The property goes in before the calls that set up the text box, because the label gets its
    // style at the moment it is created.
    explicit Knob (const char* styleProperty = nullptr)
    {
        if (styleProperty != nullptr)
            slider.getProperties().set (styleProperty, true);
        slider.setLookAndFeel (&lnf);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
        slider.setRange (0.0, 1.0);
        slider.setBounds (0, 0, 60, 80);
    }

    // The slider drops its pointer to lnf before the two members are destroyed.
    ~Knob() { slider.setLookAndFeel (nullptr); }

    void paint() { slider.createComponentSnapshot (slider.getLocalBounds()); }

    // The text box is an ordinary child of the slider, so it is found by its type; null means that
    // the look-and-feel supplied another kind of label.
    NumericValueLabel* valueLabel()
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<NumericValueLabel*> (child))
                return label;
        return nullptr;
    }

    HoloLookAndFeel lnf;
    HoloSlider slider;
};

bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}
} // namespace

TEST (HoloLookAndFeel, TextBoxIsAValueLabelAndCrtKnobsGetTheirOwn)
{
    Knob plain;
    ASSERT_NE (plain.valueLabel(), nullptr);
    EXPECT_FALSE (plain.valueLabel()->crtStyle);

    TerminalPopupLookAndFeel menus;
    HoloLookAndFeel lnf;
    lnf.popupMenuLookAndFeel = &menus;
    HoloSlider crt;
    crt.getProperties().set ("moodCRT", true);
    // Called directly, so the returned label belongs to the test and not to a slider.
    std::unique_ptr<juce::Label> box (lnf.createSliderTextBox (crt));
    auto* label = dynamic_cast<NumericValueLabel*> (box.get());

    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->crtStyle);
    EXPECT_EQ (label->popupLookAndFeel, &menus);
    EXPECT_EQ (label->crtColour, juce::Colour (0xff5fd0ff));
    // An empty provider must stop the test here, before the call below.
    ASSERT_TRUE (label->accentProvider);
    // The provider follows the look-and-feel's accent as the editor changes it.
    lnf.accentColour = juce::Colour (0xffff2288);
    EXPECT_EQ (label->accentProvider(), juce::Colour (0xffff2288));
}

TEST (HoloLookAndFeel, LabelsUseTheThemeFont)
{
    HoloLookAndFeel lnf;
    juce::Label label;
    // Deliberately far from the theme's size, so that the check shows the label's own font is
    // ignored.
    label.setFont (juce::Font (30.0f));
    const auto font = lnf.getLabelFont (label);
    EXPECT_NEAR (font.getHeight(), 14.3f, 1.0e-4f);
    EXPECT_TRUE (font.isBold());
}

TEST (HoloLookAndFeel, CrtGlowsFadeByPaintUnlessDraggingOrGrey)
{
    Knob knob ("moodCRT");
    knob.slider.dragGlow = 0.5f;
    knob.slider.releaseFlash = 1.0f;

    knob.paint();
    // One paint takes 0.04 off the drag glow and 0.06 off the release flash.
    EXPECT_NEAR (knob.slider.dragGlow, 0.46f, 1.0e-6f);
    EXPECT_NEAR (knob.slider.releaseFlash, 0.94f, 1.0e-6f);

    // While the knob is held the drag glow must stay at 0.46, however often it is painted; grey
    // mode below holds it in the same way.
    knob.slider.dragging = true;
    knob.paint();
    EXPECT_NEAR (knob.slider.dragGlow, 0.46f, 1.0e-6f);

    knob.slider.dragging = false;
    knob.lnf.greyMode = true;
    knob.paint();
    EXPECT_NEAR (knob.slider.dragGlow, 0.46f, 1.0e-6f);

    knob.lnf.greyMode = false;
    // At 0.04 a paint, 0.46 is used up after 12 paints, and the flash needs at most 16 from 0.94.
    // The paints left over show that both stop at exactly 0 and do not turn negative.
    for (int i = 0; i < 30; ++i)
        knob.paint();
    EXPECT_EQ (knob.slider.dragGlow, 0.0f);
    EXPECT_EQ (knob.slider.releaseFlash, 0.0f);
}

TEST (HoloLookAndFeel, OnlyHorizontalLinearSlidersAreDrawn)
{
    HoloLookAndFeel lnf;

    for (auto style : { juce::Slider::LinearVertical, juce::Slider::LinearBar, juce::Slider::LinearBarVertical })
    {
        juce::Image image (juce::Image::ARGB, 100, 40, true);
        juce::Graphics g (image);
        juce::Slider slider (style, juce::Slider::NoTextBox);
        // Drawn by a direct call, so nothing that the slider paints by itself can reach the image.
        lnf.drawLinearSlider (g, 0, 0, 100, 40, 50.0f, 0.0f, 100.0f, style, slider);
        EXPECT_TRUE (isBlank (image)) << style;
    }

    juce::Image image (juce::Image::ARGB, 100, 40, true);
    juce::Graphics g (image);
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    // The same arguments with the horizontal style do leave ink, so the blank images above are due
    // to the style and not to the position or bounds.
    lnf.drawLinearSlider (g, 0, 0, 100, 40, 50.0f, 0.0f, 100.0f, juce::Slider::LinearHorizontal, slider);
    EXPECT_FALSE (isBlank (image));
}

TEST (HoloLookAndFeel, TransparentFillFallsBackToTheDelayAccent)
{
    HoloLookAndFeel lnf;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    // A fully transparent fill stands for no colour chosen; used as it is, it would leave the
    // thumb without its accent.
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);

    juce::Image image (juce::Image::ARGB, 100, 40, true);
    {
        juce::Graphics g (image);
        // An opaque background gives translucent parts of the thumb a definite colour to be read
        // back.
        g.fillAll (juce::Colours::black);
        lnf.drawLinearSlider (g, 0, 0, 100, 40, 50.0f, 0.0f, 100.0f, juce::Slider::LinearHorizontal, slider);
    }

    // Middle of the thumb body: warm orange, not blue.
    const auto thumb = image.getPixelAt (50, 22);
    // The delay accent has red 255 and blue 51, so a margin of 40 leaves ample room for shading on
    // the thumb.
    EXPECT_GT (thumb.getRed(), thumb.getBlue() + 40);
}

TEST (HoloLookAndFeel, DisplayProportionOverridesTheDrawnValue)
{
    // A knob with a playing gesture at the end of its range looks like one set to its maximum.
    Knob atMax, playing, real;
    atMax.slider.setValue (1.0);
    // Beyond the end on purpose: 1.7 has to be drawn as 1, while the slider's own value is left
    // alone.
    playing.slider.displayProportion = 1.7f;
    real.slider.setValue (0.3);
    // Each knob has its own look-and-feel, and their animation phases must agree or the pixels
    // could differ for that reason alone.
    for (auto* k : { &atMax, &playing, &real })
        k->lnf.animationPhase = 0.0f;

    // The snapshot stops at 68 of the 80 px, leaving out the 12 px text box, where the knobs'
    // different values would show.
    const auto snapshot = [] (Knob& k) { return k.slider.createComponentSnapshot ({ 0, 0, 60, 68 }); };
    const auto a = snapshot (atMax), b = snapshot (playing), c = snapshot (real);

    int sameAB = 0, sameBC = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            sameAB += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 1 : 0;
            sameBC += b.getPixelAt (x, y) == c.getPixelAt (x, y) ? 1 : 0;
        }

    EXPECT_EQ (sameAB, a.getWidth() * a.getHeight());
    // The counterpart to the check above: a knob at 0.3 must look different, which proves that the
    // comparison can see a change of value.
    EXPECT_LT (sameBC, a.getWidth() * a.getHeight());
}
