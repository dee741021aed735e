/*
 * Checks what the mood pad paints, from the plain functions for counts, captions and geometry up
 * to whole pictures compared pixel by pixel. The picture tests run pads inside an editor whose
 * clock is frozen, so two pads given the same frames must match exactly. One pad draws in place
 * while the other hands its frames to a thread: a paint hands a frame over, dispatching messages
 * lets the thread start, and a later paint shows the result. The tests walk this path through
 * changes of mode and size, early preparation, and a return to drawing in place before the thread
 * has started.
 */
#include "processor/ParameterIds.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/SamePixels.h"
#include "ui/pages/mood/HologramPixels.h"
#include "ui/pages/mood/HologramScene.h"
#include "ui/pages/mood/MoodXYVisualizer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

using namespace hologram;

namespace
{
// Two pads inside the editor (for its frozen clock), primed alike: one drawing in place, one ahead.
void primeSideBySide (juce::Component& editor, MoodXYVisualizer& inPlace, MoodXYVisualizer& ahead)
{
    // Lets the pad use its thread although it is in no real window; without it the pad would draw
    // in place and the comparison would show nothing.
    ahead.trailAheadOffWindow = true;
    for (auto* pad : { &inPlace, &ahead })
    {
        editor.addAndMakeVisible (*pad);
        pad->setBounds (0, 0, 320, 300);
        // The size has to be set first, since the trail image is made for it.
        pad->primeTrail (10);
    }
}

// Into an opaque image, as a window is painted.
juce::Image paintOpaque (MoodXYVisualizer& pad)
{
    // Cleared at the start, so pixels the pad leaves alone are the same in the pictures compared.
    juce::Image image (juce::Image::RGB, pad.getWidth(), pad.getHeight(), true);
    juce::Graphics g (image);
    pad.paintEntireComponent (g, false);
    return image;
}
} // namespace

TEST (HologramScene, SmearSetsAfterimagesLayersAndParticles)
{
    const struct
    {
        float smear;
        // Particles grow by 100 over the range, so smear 0.5 gives 70 + 50 = 120. Layers go from 1
        // to 4, and the 2.5 in the middle comes out as 3.
        int afterimages, layers, particles;
    } cases[] { { 0.0f, 0, 1, 70 }, { 0.5f, 2, 3, 120 }, { 1.0f, 4, 4, 170 } };
    for (const auto& c : cases)
    {
        const auto counts = countsFor (c.smear);
        EXPECT_EQ (counts.afterimages, c.afterimages) << c.smear;
        EXPECT_EQ (counts.layers, c.layers) << c.smear;
        EXPECT_EQ (counts.particles, c.particles) << c.smear;
    }
}

TEST (HologramScene, ReadoutsShowTheMotion)
{
    const struct
    {
        // Semitones are 24 * (x - 0.5), rounded: 0.53 gives 0.72 and 0.56 gives 1.44, both shown
        // as +1. The motion has its own still zone around the middle, so 0.53 reads +1 st and is
        // still FREEZE.
        float shownX;
        const char *modify, *motion;
    } cases[] { { 0.5f, "MODIFY UNISON", "FREEZE" }, { 1.0f, "MODIFY +12 st", "FORWARD" }, { 0.0f, "MODIFY -12 st", "REVERSE" },
                { 0.53f, "MODIFY +1 st", "FREEZE" }, { 0.56f, "MODIFY +1 st", "FORWARD" } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (modifyReadout (c.shownX), c.modify) << c.shownX;
        EXPECT_EQ (motionReadout (directionFor (c.shownX)), c.motion) << c.shownX;
    }
    EXPECT_EQ (wetReadout (0.357f), "WETMOD 36");
}

TEST (HologramScene, CaptionsBeforeTheFirstLayout)
{
    // With the first flag off the last one chooses between LOOP and GRID; with it on, the given
    // text is shown as it is.
    EXPECT_EQ (firstCaption (false, {}, false), "LOOP");
    EXPECT_EQ (firstCaption (false, {}, true), "GRID");
    EXPECT_EQ (firstCaption (true, "GRAINS", false), "GRAINS");
    EXPECT_EQ (firstCaption (true, {}, true), "");
}

TEST (HologramScene, GeometryAndProjection)
{
    const auto g = geometryFor (600.0f, 600.0f);
    EXPECT_FLOAT_EQ (g.padTop, 45.0f);
    EXPECT_FLOAT_EQ (g.padH, 223.8f);
    EXPECT_NEAR (g.floorY, 45.0f + 0.86f * 223.8f, 1e-3f);
    // The trail covers the top of the pad, not all of it: 70 rows and the 268 of the band. It is
    // held to the pad's height, as with 9, but does not go below 8 rows.
    EXPECT_EQ (trailHeightFor (600), 70 + 268);
    EXPECT_EQ (trailHeightFor (9), 9);
    EXPECT_EQ (trailHeightFor (2), 8);

    // The front of the sphere faces the viewer: its centre point is nearer than its back.
    const auto front = project (0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 100.0f, 100.0f, 50.0f);
    const auto back = project (0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 100.0f, 100.0f, 50.0f);
    EXPECT_LT (front.depth, 0.3f);
    EXPECT_GT (back.depth, 0.3f);

    std::vector<juce::Point<float>> ring;
    RingView view;
    view.x = 100.0f;
    view.cy = 100.0f;
    view.size = 50.0f;
    projectRing (view, 4, 8, 48, ring);
    // 48 segments need 49 points, the last one lying on the first. This is an ASSERT because front
    // and back of an empty vector are not allowed.
    ASSERT_EQ (ring.size(), 49u);
    EXPECT_NEAR (ring.front().x, ring.back().x, 1e-3f) << "the ring closes";

    const juce::Rectangle<float> r (0.0f, 0.0f, 100.0f, 50.0f);
    EXPECT_EQ (borderPointAt (r, 0.0f), juce::Point<float> (0.0f, 0.0f));
    // The position is a share of the way round, clockwise from the top left. The outline is 300
    // long, so 0.5 is 150: 100 along the top and 50 down. 1.25 wraps to 0.25, which is 75 along
    // the top.
    EXPECT_EQ (borderPointAt (r, 0.5f), juce::Point<float> (100.0f, 50.0f));
    EXPECT_EQ (borderPointAt (r, 1.25f), juce::Point<float> (75.0f, 0.0f));
    // A full wet amount sits at the top of the band, y 45, and 0.25 of the width is 150.
    EXPECT_EQ (reticleCentre (g, 0.25f, 1.0f), juce::Point<float> (150.0f, 45.0f));
}

TEST (HologramScene, ReflectionSkippedWhenTheFloorIsAtTheBottom)
{
    juce::Image source (juce::Image::ARGB, 8, 20, true, juce::SoftwareImageType());
    source.clear (source.getBounds(), juce::Colours::white);
    // The image is 20 rows high, so a floor at 20 or 25 leaves no row to reflect into. A floor at
    // 12 leaves rows 12 to 19.
    for (const auto& [floorY, changed] : { std::pair<float, bool> (20.0f, false), std::pair<float, bool> (25.0f, false), std::pair<float, bool> (12.0f, true) })
    {
        juce::Image target (juce::Image::ARGB, 8, 20, true, juce::SoftwareImageType());
        {
            // The pixel accesses are confined to this block, so both are closed before the target
            // is read back below.
            const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData out (target, juce::Image::BitmapData::readWrite);
            hologram_pixels::addReflection (in, out, floorY);
        }
        EXPECT_EQ (target.getPixelAt (3, 19).getAlpha() > 0, changed) << floorY;
        EXPECT_EQ (target.getPixelAt (3, 11).getAlpha(), 0) << "nothing above the floor";
    }
}

TEST (HologramScene, PaintsOnAFrozenClockTheSamePixelsTwice)
{
    editor_harness::EditorHarness h;
    h.editor().showEnginePageNow (4);
    auto& pad = h.editor().moodXYVisualizer;
    EXPECT_TRUE (pad.framePrimed) << "opening the page primes the trail";
    for (const bool chop : { false, true })
    {
        h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
        // Away from a drag the trail is redrawn on every second tick, so two ticks make sure of a
        // new frame in the new mode before the pictures are taken.
        pad.timerCallback();
        pad.timerCallback();
        const auto first = pad.createComponentSnapshot (pad.getLocalBounds(), false);
        const auto second = pad.createComponentSnapshot (pad.getLocalBounds(), false);
        EXPECT_TRUE (sameImagePixels (first, second)) << chop;
    }
}

TEST (HologramScene, ATinyPadStillPaints)
{
    editor_harness::EditorHarness h;
    auto& pad = h.editor().moodXYVisualizer;
    for (const auto size : { juce::Point<int> (9, 9), juce::Point<int> (4, 30), juce::Point<int> (300, 9) })
    {
        pad.setBounds (0, 0, size.x, size.y);
        // Asks for a new trail frame, so the paint really draws at this size.
        ++pad.frameCounter;
        const auto image = pad.createComponentSnapshot (pad.getLocalBounds(), false);
        EXPECT_EQ (image.getWidth(), size.x);
        // The trail image is at least 8 x 8, even where the pad is just 4 wide.
        EXPECT_GE (pad.getDisplayImage().getWidth(), 8);
        EXPECT_GE (pad.getDisplayImage().getHeight(), 8);
    }
}

TEST (HologramScene, TrailPrimedAheadIsTheTrailOfAsManyPaintedFrames)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    for (const bool chop : { false, true })
    {
        h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
        // Made after the mode is set, so both pads start out in it and neither sees a change half
        // way.
        MoodXYVisualizer primed { h.processor() }, painted { h.processor() };
        for (auto* pad : { &primed, &painted })
        {
            // Inside the editor, for its frozen clock.
            e.addAndMakeVisible (*pad);
            pad->setBounds (0, 0, 320, 300);
        }
        primed.primeTrail (10);
        // The long way to the same trail: ten frames, each counted and then painted, as primeTrail
        // (10) does in one call.
        for (int i = 0; i < 10; ++i)
        {
            ++painted.frameCounter;
            painted.createComponentSnapshot (painted.getLocalBounds(), false);
        }
        EXPECT_TRUE (primed.framePrimed);
        EXPECT_EQ (primed.frameCounter, painted.frameCounter);
        EXPECT_TRUE (sameImagePixels (primed.getDisplayImage(), painted.getDisplayImage())) << chop;
        // Primed, the next paint draws no trail frame of its own: the page shows the one made ahead.
        const auto before = primed.getDisplayImage().createCopy();
        primed.createComponentSnapshot (primed.getLocalBounds(), false);
        EXPECT_TRUE (sameImagePixels (before, primed.getDisplayImage())) << chop;
    }
}

TEST (HologramScene, TrailDrawnAheadOnItsThreadIsTheTrailDrawnInPlace)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    // Both read the same processor, so changes to the mode or the capture reach them alike.
    MoodXYVisualizer inPlace { h.processor() }, ahead { h.processor() };
    primeSideBySide (e, inPlace, ahead);
    const auto paint = [] (MoodXYVisualizer& pad) { pad.createComponentSnapshot (pad.getLocalBounds(), false); };
    for (int frame = 0; frame < 8; ++frame)
    {
        // Half way the page goes to CHOP: the lane goes ahead too, from what the pad copied for it.
        if (frame == 4)
        {
            // The wait at the end of the turn before has left no frame on the thread, so the mode
            // and the ring can change here for both pads at the same frame.
            h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (1.0f);
            h.processor().chopCapturedLength.store (4096);
            for (size_t i = 0; i < 4096; ++i)
                h.processor().moodCaptureRing[0][i].store (std::sin (0.01f * (float) i));
        }
        // Both counters go up together, because the pictures match only if both trails have had
        // the same number of frames.
        ++inPlace.frameCounter;
        ++ahead.frameCounter;
        paint (inPlace);
        paint (ahead);
        EXPECT_TRUE (ahead.isTrailThreaded());
        // The thread starts on the frame once the paint is over; the next paint shows what it drew.
        editor_harness::dispatchPendingMessages();
        while (ahead.isTrailAheadBusy())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    // The thread is one paint behind. This extra paint, with the counter left as it is, takes in
    // the eighth frame.
    paint (ahead);
    EXPECT_TRUE (sameImagePixels (inPlace.getDisplayImage(), ahead.getDisplayImage()));
}

TEST (HologramScene, SceneDrawnAheadOnTheThreadIsTheSceneDrawnInPlace)
{
    editor_harness::EditorHarness h;
    MoodXYVisualizer inPlace { h.processor() }, ahead { h.processor() };
    primeSideBySide (h.editor(), inPlace, ahead);
    const auto paint = paintOpaque;
    // Messages go first, since the thread does not start until they are dispatched; after that it
    // is safe to wait for it to finish.
    const auto waitForThread = [&ahead]
    {
        editor_harness::dispatchPendingMessages();
        while (ahead.isTrailAheadBusy())
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    };
    // The first paint on the thread draws the scene as it stands; then each shows the one the thread made.
    EXPECT_TRUE (sameImagePixels (paint (inPlace), paint (ahead)));
    ASSERT_TRUE (ahead.isTrailThreaded());
    for (int frame = 0; frame < 3; ++frame)
    {
        ++inPlace.frameCounter;
        ++ahead.frameCounter;
        // The in-place picture is kept from this frame. The other pad's first paint just hands the
        // frame over, so its second paint, after the wait, is the one compared.
        const auto drawnHere = paint (inPlace);
        paint (ahead);
        waitForThread();
        EXPECT_TRUE (sameImagePixels (drawnHere, paint (ahead))) << frame;
    }

    // A new size while a frame is away: the trail and the room come home and are made again.
    ++ahead.frameCounter;
    paint (ahead);
    for (auto* pad : { &inPlace, &ahead })
    {
        pad->setBounds (0, 0, 260, 240);
        pad->primeTrail (4);
    }
    EXPECT_TRUE (sameImagePixels (paint (inPlace), paint (ahead)));
}

TEST (HologramScene, APadMadeAheadForItsSizeShowsWhatOneMadeInPlaceShows)
{
    editor_harness::EditorHarness h;
    for (const bool chop : { false, true })
    {
        SCOPED_TRACE (chop ? "chop" : "mood");
        h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
        MoodXYVisualizer inPlace { h.processor() }, ahead { h.processor() };
        ahead.trailAheadOffWindow = true;
        for (auto* pad : { &inPlace, &ahead })
        {
            h.editor().addAndMakeVisible (*pad);
            // A small first size, so the size prepared for below is one the pad does not have yet.
            pad->setBounds (0, 0, 30, 30);
        }
        // Starts the trail for 320 x 300 with ten frames before the layout arrives. The setBounds
        // below asks for that very size, so the work is taken over, and primeTrail has to end with
        // the same frame count as in the other pad.
        ahead.prepareAhead (320, 300, 10);
        EXPECT_TRUE (ahead.isPreparingAhead());
        for (auto* pad : { &inPlace, &ahead })
        {
            pad->setBounds (0, 0, 320, 300);
            pad->primeTrail (10);
        }
        EXPECT_FALSE (ahead.isPreparingAhead()) << "taken by the layout";
        EXPECT_EQ (ahead.frameCounter, inPlace.frameCounter);
        EXPECT_TRUE (ahead.framePrimed);
        EXPECT_TRUE (sameImagePixels (inPlace.getDisplayImage(), ahead.getDisplayImage()));
        EXPECT_TRUE (sameImagePixels (paintOpaque (inPlace), paintOpaque (ahead)));
    }

    // Made for another size, it is let go and the layout makes its own.
    MoodXYVisualizer pad { h.processor() };
    pad.trailAheadOffWindow = true;
    h.editor().addAndMakeVisible (pad);
    pad.prepareAhead (320, 300, 10);
    // 200 x 180 does not match what was prepared, so nothing of it may be used: the images below
    // must have the new width, not 320.
    pad.setBounds (0, 0, 200, 180);
    EXPECT_FALSE (pad.isPreparingAhead());
    pad.primeTrail (10);
    EXPECT_EQ (pad.getDisplayImage().getWidth(), 200);
    EXPECT_EQ (paintOpaque (pad).getWidth(), 200);
}

TEST (HologramScene, AFrameHandedToTheThreadAndNotStartedIsDrawnWhenTheTrailComesBack)
{
    // Two ways for a pad to stop using its thread; each is applied while a frame is still waiting
    // there.
    const std::pair<const char*, std::function<void (MoodXYVisualizer&)>> cases[] {
        { "off the window", [] (MoodXYVisualizer& ahead) { ahead.trailAheadOffWindow = false; } },
        { "thread switched off", [] (MoodXYVisualizer& ahead) { ahead.useTrailThread = false; } },
    };
    for (const bool chop : { false, true })
    for (const auto& [name, comeHome] : cases)
    {
        SCOPED_TRACE (name + juce::String (chop ? " in CHOP" : ""));
        // A new editor for each case, so no message or switched-off thread carries over into the
        // next one.
        editor_harness::EditorHarness h;
        h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
        MoodXYVisualizer inPlace { h.processor() }, ahead { h.processor() };
        primeSideBySide (h.editor(), inPlace, ahead);
        const auto paintNextFrame = [] (MoodXYVisualizer& pad)
        {
            ++pad.frameCounter;
            pad.createComponentSnapshot (pad.getLocalBounds(), false);
        };
        // Handed over, never released: no messages are dispatched.
        paintNextFrame (inPlace);
        paintNextFrame (ahead);
        // If the pad were not on its thread here, coming home would have nothing to bring back and
        // the comparison would pass without testing it.
        ASSERT_TRUE (ahead.isTrailThreaded());
        comeHome (ahead);
        // By now each pad has been asked for two frames. The second paint of the pad coming home
        // has to draw the waiting frame first and then its own, in that order; otherwise its trail
        // would be one frame short and differ from the other.
        paintNextFrame (inPlace);
        paintNextFrame (ahead);
        EXPECT_FALSE (ahead.isTrailThreaded());
        EXPECT_TRUE (sameImagePixels (inPlace.getDisplayImage(), ahead.getDisplayImage()));
    }
}
