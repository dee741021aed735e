/*
 * Lays out a grid of knobs, one row per style and one column per state, with the states forced by
 * writing the knob's public fields rather than by mouse events. The last column goes into a
 * bypassed container, with its own grey look-and-feel and coordinates relative to that container;
 * the other columns sit on the sheet itself.
 */
#include "GalleryWidgets.h"

namespace
{
struct Style
{
    const char* caption;
    // Passed to addKnob as the property name; null means a plain knob, which also keeps its
    // default lock box setting.
    const char* property;
    juce::Colour fill;
};

constexpr int cellWidth = 132, cellHeight = 162;
using sheet_margin::left, sheet_margin::top;
}

std::unique_ptr<GallerySheet> makeKnobSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("HoloSlider knobs: three styles in every state");

    auto& lnf = sheet->own<HoloLookAndFeel>();
    auto& greyLnf = sheet->own<HoloLookAndFeel>();
    for (auto* l : { &lnf, &greyLnf })
    {
        // Both look-and-feels get the same fixed phase, so grey and coloured knobs show the same
        // moment of the animation.
        l->animationPhase = 0.6f;
        l->accentColour = Theme::moodAccent;
    }
    greyLnf.greyMode = true;

    const Style styles[] { { "standard", nullptr, Theme::cyan },
                           { "standard, delay accent", nullptr, Theme::delayAccent },
                           { "reticle", "holoReticle", Theme::cyan },
                           { "CRT", "moodCRT", Theme::cyan } };
    const char* states[] { "normal",          "hovered",          "dragged", "released", "locked", "gesture playing",
                           "idle, as ticked", "bypass grey" };
    // numStates must match the entries of states; greyColumn is constexpr because it is also a
    // case label below.
    constexpr int numStates = 8, greyColumn = numStates - 1;

    sheet->setSize (left * 2 + cellWidth * numStates, top + cellHeight * 4 + 12);
    auto& bypassed = addBypassedArea (*sheet, { left + cellWidth * greyColumn, top, cellWidth, cellHeight * 4 });

    for (int row = 0; row < 4; ++row)
    {
        const auto& style = styles[row];

        for (int column = 0; column < numStates; ++column)
        {
            const juce::Rectangle<int> cell (left + column * cellWidth, top + row * cellHeight, cellWidth, cellHeight);
            const auto area = sheet->addCell (cell, juce::String (style.caption) + ": " + states[column]);
            const auto grey = column == greyColumn;
            auto& parent = grey ? bypassed : static_cast<juce::Component&> (*sheet);
            // Bounds are relative to the parent: the container starts at x = 16 + 132 * 7 = 940,
            // so a grey cell at 940 becomes 0.
            const auto local = grey ? area - bypassed.getPosition() : area;

            auto& knob = addKnob (*sheet, parent, grey ? greyLnf : lnf, local, style.property, 0.42);
            knob.setColour (juce::Slider::rotarySliderFillColourId, style.fill);

            switch (column)
            {
                case 1:
                    // The knob is 86 high, so the tip starts 6 px under it.
                    addTooltip (*sheet, parent, lnf, local.withTrimmedTop (92), "Delay time: drag, Shift for fine");
                    break;
                case 2:
                    knob.setValue (0.78, juce::dontSendNotification);
                    knob.dragging = true;
                    knob.dragGlow = 1.0f;
                    break;
                case 3:
                    knob.setValue (0.78, juce::dontSendNotification);
                    knob.releaseFlash = 0.75f;
                    break;
                case 4:
                    knob.setValue (0.3, juce::dontSendNotification);
                    // addKnob switches the lock box off for knobs with a style property, so it is
                    // switched on here for all four rows.
                    knob.hasLockBox = true;
                    knob.locked = true;
                    knob.lockPulseTime = 0.5f;
                    break;
                case 5:
                    knob.hasGesture = true;
                    knob.gestureActivity = 0.85f;
                    // The displayed position moves to 0.64 while the slider's value stays 0.42;
                    // the text is refreshed after the change.
                    knob.displayProportion = 0.64f;
                    knob.updateValueText();
                    break;
                case 6:
                    // Unchanged over two ticks: the glows hold their mid pulse and only the thumb breathes.
                    knob.setValue (0.55, juce::dontSendNotification);
                    knob.animationTick();
                    knob.animationTick();
                    break;
                case greyColumn:
                    knob.setValue (0.55, juce::dontSendNotification);
                    knob.hasGesture = true;
                    break;
                default:
                    break;
            }
        }
    }

    return sheet;
}
