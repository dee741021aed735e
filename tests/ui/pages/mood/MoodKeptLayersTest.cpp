#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/SamePixels.h"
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
