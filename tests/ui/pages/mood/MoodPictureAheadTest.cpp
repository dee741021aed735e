#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/SamePixels.h"
#include "ui/kit/HoloSlider.h"
#include "ui/pages/mood/MoodGrainLane.h"
#include "ui/pages/mood/MoodTailCtls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace
{
// What a window at this scale shows of the widget over a background of its own.
juce::Image paintedAt (juce::Component& c, float scale)
{
    juce::Image window (juce::Image::RGB, juce::roundToInt ((float) c.getWidth() * scale), juce::roundToInt ((float) c.getHeight() * scale),
                        false, juce::SoftwareImageType());
    juce::Graphics g (window);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setGradientFill ({ juce::Colour (0xff203050), 0.0f, 0.0f, juce::Colour (0xff80a0c0), (float) c.getWidth(), (float) c.getHeight(), false });
    g.fillAll();
    c.paintEntireComponent (g, false);
    return window;
}

void setPlainAhead (QuarnelleAudioProcessor& p, const char* id, float plain)
{
    auto* parameter = p.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// A widget with a picture drawn ahead, seen the same way whatever its kind.
struct Widget
{
    std::unique_ptr<juce::Component> component;
    std::function<void (bool offWindow, bool useThread)> threading;
    std::function<int()> drawnHere;
    std::function<bool()> threaded;
    std::function<void()> waitUntilIdle;
    // What the widget's frame timer (a knob's tick) does before it asks for its paint.
    std::function<void()> prepare;
};

template <typename W, typename Ahead>
Widget widgetOf (std::unique_ptr<W> w, Ahead ahead)
{
    auto* raw = w.get();
    std::function<void()> prepare;
    if constexpr (std::is_same_v<W, HoloSlider>)
        prepare = [raw] { raw->animationTick(); };
    else
        prepare = [raw] { raw->prepareAhead(); };
    return { std::move (w), [raw, ahead] (bool off, bool use) { ahead (*raw).offWindow = off; ahead (*raw).useThread = use; },
             [raw, ahead] { return ahead (*raw).drawnHere; }, [raw, ahead] { return ahead (*raw).isThreaded(); },
             [raw, ahead] { ahead (*raw).waitUntilIdle(); }, std::move (prepare) };
}

Widget tail (QuarnelleAudioProcessor& p, bool amount)
{
    std::unique_ptr<MoodTailCtl> ctl;
    if (amount)
        ctl = std::make_unique<MoodTailAmtCtl> (&p);
    else
        ctl = std::make_unique<MoodTailTimeCtl> (&p);
    return widgetOf (std::move (ctl), [] (MoodTailCtl& c) -> auto& { return c.pictureAhead(); });
}

Widget lane (QuarnelleAudioProcessor& p)
{
    return widgetOf (std::make_unique<MoodGrainLane> (&p), [] (MoodGrainLane& l) -> auto& { return l.grainsAhead(); });
}

// The DAMP and WIDTH knobs' face.
Widget reticle (QuarnelleAudioProcessor&)
{
    auto knob = std::make_unique<HoloSlider>();
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
    knob->setRange (0.0, 1.0, 0.01);
    knob->setValue (0.42, juce::dontSendNotification);
    knob->getProperties().set ("holoReticle", true);
    return widgetOf (std::move (knob), [] (HoloSlider& k) -> auto& { return k.reticlePictureAhead(); });
}

struct AheadCase
{
    const char* name;
    float wetMode;
    std::function<Widget (QuarnelleAudioProcessor&)> make;
    juce::Rectangle<int> bounds;
    // Moves what the picture shows, on the widget drawn ahead and its twin drawn in place.
    std::function<void (QuarnelleAudioProcessor&, juce::Component& ahead, juce::Component& twin)> change;
};

void moveTail (QuarnelleAudioProcessor&, juce::Component& c, juce::Component&)
{
    // Both read the one parameter.
    auto& ctl = static_cast<MoodTailCtl&> (c);
    ctl.setDisplayValue (ctl.getDisplayValue() < 50.0f ? 80.0f : 20.0f);
}

void turnKnob (QuarnelleAudioProcessor&, juce::Component& ahead, juce::Component& twin)
{
    const auto to = static_cast<HoloSlider&> (ahead).getValue() < 0.5 ? 0.8 : 0.2;
    for (auto* c : { &ahead, &twin })
        static_cast<HoloSlider&> (*c).setValue (to, juce::dontSendNotification);
}
} // namespace

// A moving picture drawn on the worker for the next frame is laid at that frame and shows what one
// drawn in place at that clock shows; a picture for what the worker did not draw is drawn in place,
// unless the widget's frame timer handed it over before the paint.
TEST (MoodPictureAhead, APictureDrawnAheadShowsWhatOneDrawnInPlaceShows)
{
    const auto time = [] (QuarnelleAudioProcessor& p) { return tail (p, false); };
    const auto amount = [] (QuarnelleAudioProcessor& p) { return tail (p, true); };
    const AheadCase cases[] {
        { "time, reverb", 0.0f, time, { 0, 0, 110, 100 }, moveTail },
        { "time, delay", 1.0f, time, { 0, 0, 110, 100 }, moveTail },
        { "time, pitch", 2.0f, time, { 0, 0, 110, 100 }, moveTail },
        { "amount, reverb", 0.0f, amount, { 0, 0, 110, 100 }, moveTail },
        { "amount, delay", 1.0f, amount, { 0, 0, 110, 100 }, moveTail },
        { "amount, pitch", 2.0f, amount, { 0, 0, 110, 100 }, moveTail },
        { "grain lane", 0.0f, lane, { 0, 0, 300, 160 },
          [] (QuarnelleAudioProcessor& p, juce::Component&, juce::Component&) { setPlainAhead (p, ParamID::moodLength, 80.0f); } },
        { "reticle knob", 0.0f, reticle, { 0, 0, 100, 86 }, turnKnob },
    };
    for (const auto& c : cases)
        for (const float scale : { 1.0f, 1.5f })
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (scale));
            editor_harness::EditorHarness h;
            auto& p = h.processor();
            setPlainAhead (p, ParamID::moodWetMode, c.wetMode);
            auto ahead = c.make (p), inPlace = c.make (p);
            for (auto* w : { &ahead, &inPlace })
            {
                h.editor().addAndMakeVisible (*w->component);
                w->component->setBounds (c.bounds);
            }
            ahead.threading (true, true);
            inPlace.threading (false, false);
            const auto workerDone = [&]
            {
                // Released once the paint is over.
                editor_harness::dispatchPendingMessages();
                ahead.waitUntilIdle();
            };

            const auto first = paintedAt (*ahead.component, scale);
            ASSERT_TRUE (ahead.threaded());
            EXPECT_TRUE (sameImagePixels (first, paintedAt (*inPlace.component, scale)));
            EXPECT_EQ (ahead.drawnHere(), 1);

            for (int frame = 0; frame < 3; ++frame)
            {
                SCOPED_TRACE (frame);
                workerDone();
                h.tick();
                const auto laid = paintedAt (*ahead.component, scale);
                EXPECT_EQ (ahead.drawnHere(), 1);
                EXPECT_TRUE (sameImagePixels (laid, paintedAt (*inPlace.component, scale)));
                EXPECT_FALSE (sameImagePixels (laid, first));
            }

            workerDone();
            c.change (p, *ahead.component, *inPlace.component);
            h.tick();
            const auto moved = paintedAt (*ahead.component, scale);
            EXPECT_EQ (ahead.drawnHere(), 2);
            EXPECT_TRUE (sameImagePixels (moved, paintedAt (*inPlace.component, scale)));

            // Moved again before the frame's timer: the worker draws it before the paint wants it.
            workerDone();
            h.tick();
            c.change (p, *ahead.component, *inPlace.component);
            ahead.prepare();
            ahead.waitUntilIdle();
            const auto prepared = paintedAt (*ahead.component, scale);
            EXPECT_EQ (ahead.drawnHere(), 2);
            EXPECT_TRUE (sameImagePixels (prepared, paintedAt (*inPlace.component, scale)));
            EXPECT_FALSE (sameImagePixels (prepared, moved));
        }
}

// Hidden, a widget lets its thread go; one that then paints without it draws in place.
TEST (MoodPictureAhead, AHiddenWidgetLetsItsThreadGo)
{
    editor_harness::EditorHarness h;
    for (auto make : { +[] (QuarnelleAudioProcessor& p) { return tail (p, false); }, +[] (QuarnelleAudioProcessor& p) { return lane (p); } })
    {
        auto w = make (h.processor());
        h.editor().addAndMakeVisible (*w.component);
        w.component->setBounds (0, 0, 300, 160);
        w.threading (true, true);
        paintedAt (*w.component, 1.0f);
        EXPECT_TRUE (w.threaded());
        w.component->setVisible (false);
        EXPECT_FALSE (w.threaded());
        w.component->setVisible (true);
        w.threading (false, false);
        h.tick();
        paintedAt (*w.component, 1.0f);
        EXPECT_FALSE (w.threaded());
        EXPECT_EQ (w.drawnHere(), 2);
    }
}
