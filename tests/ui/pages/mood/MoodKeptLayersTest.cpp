#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/SamePixels.h"
#include "tests/helpers/SyntheticMouse.h"
#include "ui/pages/mood/MoodWidgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
void setPlain (QuarnelleAudioProcessor& p, const char* id, float plain)
{
    auto* parameter = p.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

struct WidgetCase
{
    const char* name;
    std::function<std::unique_ptr<juce::Component> (QuarnelleAudioProcessor&)> make;
    juce::Rectangle<int> bounds;
    const char* parameterId;
    float before, after;
};
} // namespace

// A widget keeps its still parts as layers: once what they show changes, it paints what a widget made
// afresh paints, never the layer it kept.
TEST (MoodKeptLayers, AWidgetWhoseValueChangedPaintsAsOneMadeAfresh)
{
    const WidgetCase cases[] {
        { "strip fader", [] (QuarnelleAudioProcessor& p) { return std::make_unique<MoodStripFader> (&p, ParamID::chopGate, "GATE", false); },
          { 0, 0, 300, 18 }, ParamID::chopGate, 10.0f, 80.0f },
        { "small control", [] (QuarnelleAudioProcessor& p) { return std::make_unique<MoodShapeCtl> (&p); }, { 0, 0, 70, 80 },
          ParamID::moodShape, 10.0f, 90.0f },
        { "tail time", [] (QuarnelleAudioProcessor& p) { return std::make_unique<MoodTailTimeCtl> (&p); }, { 0, 0, 110, 100 },
          ParamID::moodWetMode, 0.0f, 1.0f },
        { "grain lane", [] (QuarnelleAudioProcessor& p) { return std::make_unique<MoodGrainLane> (&p); }, { 0, 0, 300, 160 },
          ParamID::moodLength, 20.0f, 70.0f },
        { "voice module", [] (QuarnelleAudioProcessor& p) { return std::make_unique<ChopVoiceModule> (&p); }, { 0, 0, 310, 92 },
          ParamID::chopTexture, 10.0f, 90.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor_harness::EditorHarness h;
        auto& p = h.processor();
        setPlain (p, c.parameterId, c.before);
        auto kept = c.make (p);
        // Inside the editor, for its frozen clock.
        h.editor().addAndMakeVisible (*kept);
        kept->setBounds (c.bounds);
        const auto first = kept->createComponentSnapshot (kept->getLocalBounds(), false);

        setPlain (p, c.parameterId, c.after);
        const auto changed = kept->createComponentSnapshot (kept->getLocalBounds(), false);
        auto fresh = c.make (p);
        h.editor().addAndMakeVisible (*fresh);
        fresh->setBounds (c.bounds);
        EXPECT_FALSE (sameImagePixels (first, changed));
        EXPECT_TRUE (sameImagePixels (changed, fresh->createComponentSnapshot (fresh->getLocalBounds(), false)));
    }
}

// The outline over a small control's picture is kept while its reading moves: a hover that brightens
// it, or leaves it, paints what a control made afresh in that hover paints.
TEST (MoodKeptLayers, ASmallControlsHoverRedrawsItsKeptOutline)
{
    editor_harness::EditorHarness h;
    auto& p = h.processor();
    const juce::Rectangle<int> bounds { 0, 0, 70, 80 };
    const auto shown = [&] (bool hovered)
    {
        auto fresh = std::make_unique<MoodPitchCtl> (&p);
        h.editor().addAndMakeVisible (*fresh);
        fresh->setBounds (bounds);
        if (hovered)
            fresh->mouseEnter (testing_mouse::event (*fresh, { 30.0f, 30.0f }));
        return fresh->createComponentSnapshot (fresh->getLocalBounds(), false);
    };
    MoodPitchCtl kept (&p);
    h.editor().addAndMakeVisible (kept);
    kept.setBounds (bounds);
    const auto resting = kept.createComponentSnapshot (kept.getLocalBounds(), false);

    kept.mouseEnter (testing_mouse::event (kept, { 30.0f, 30.0f }));
    const auto hovered = kept.createComponentSnapshot (kept.getLocalBounds(), false);
    EXPECT_FALSE (sameImagePixels (resting, hovered));
    EXPECT_TRUE (sameImagePixels (hovered, shown (true)));

    // The reading moves under the hover: the outline stays as bright.
    setPlain (p, ParamID::moodModify, 80.0f);
    EXPECT_TRUE (sameImagePixels (kept.createComponentSnapshot (kept.getLocalBounds(), false), shown (true)));

    kept.mouseExit (testing_mouse::event (kept, { 90.0f, 30.0f }));
    EXPECT_TRUE (sameImagePixels (kept.createComponentSnapshot (kept.getLocalBounds(), false), shown (false)));
}

namespace
{
// What a window at scale 1 shows of the widget painted over a background of its own: where the kept
// layers are laid on the window's bytes.
juce::Image paintedOverWindow (juce::Component& c)
{
    juce::Image window (juce::Image::RGB, c.getWidth(), c.getHeight(), false, juce::SoftwareImageType());
    juce::Graphics g (window);
    g.setGradientFill ({ juce::Colour (0xff203050), 0.0f, 0.0f, juce::Colour (0xff80a0c0), (float) c.getWidth(), (float) c.getHeight(), false });
    g.fillAll();
    c.paintEntireComponent (g, false);
    return window;
}
} // namespace

// Dragged across the pad, the page's accent changes every paint: a widget re-tinted so, or shown again
// as it stood, paints what one made afresh in that accent paints.
TEST (MoodKeptLayers, AWidgetReTintedOrPaintedAgainPaintsAsOneMadeAfresh)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<MoodMiniCtl> (QuarnelleAudioProcessor&)> makeMini;
        std::function<std::unique_ptr<MoodGrainLane> (QuarnelleAudioProcessor&)> makeLane;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] {
        { "small control", [] (QuarnelleAudioProcessor& p) { return std::make_unique<MoodPitchCtl> (&p); }, {}, { 0, 0, 70, 80 } },
        { "grain lane", {}, [] (QuarnelleAudioProcessor& p) { return std::make_unique<MoodGrainLane> (&p); }, { 0, 0, 300, 160 } },
    };
    const juce::Colour accents[] { juce::Colour (0xffaef0ff), juce::Colour (0xffaef0ff), juce::Colour (0xffb298ff), juce::Colour (0xff8fd0ff),
                                   juce::Colour (0xff8fd0ff) };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor_harness::EditorHarness h;
        auto& p = h.processor();
        auto make = [&] (juce::Colour accent) -> std::unique_ptr<juce::Component>
        {
            if (c.makeMini)
            {
                auto mini = c.makeMini (p);
                mini->accentColour = accent;
                return mini;
            }
            auto lane = c.makeLane (p);
            lane->accentColour = accent;
            return lane;
        };
        auto kept = make (accents[0]);
        h.editor().addAndMakeVisible (*kept);
        kept->setBounds (c.bounds);
        int paint = 0;
        for (const auto accent : accents)
        {
            SCOPED_TRACE (paint++);
            if (auto* mini = dynamic_cast<MoodMiniCtl*> (kept.get()))
                mini->accentColour = accent;
            else
                static_cast<MoodGrainLane&> (*kept).accentColour = accent;
            auto fresh = make (accent);
            h.editor().addAndMakeVisible (*fresh);
            fresh->setBounds (c.bounds);
            EXPECT_TRUE (sameImagePixels (paintedOverWindow (*kept), paintedOverWindow (*fresh)));
        }
    }
}
