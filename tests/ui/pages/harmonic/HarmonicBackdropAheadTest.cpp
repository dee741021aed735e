#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "processor/ParameterIds.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/render/ClipAndDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
void setValue (editor_harness::EditorHarness& h, const char* id, float value)
{
    auto* p = h.processor().apvts.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

juce::Image paintWhole (editor_harness::EditorHarness& h)
{
    h.host().dirty.add (h.host().getLocalBounds());
    h.host().paintDirty();
    return h.host().frame.createCopy();
}

editor_harness::EditorHarness::Options onDesktop()
{
    editor_harness::EditorHarness::Options options;
    options.onDesktop = true;
    return options;
}

// A sounding page with black keys in the scale, on a window whose frozen clock stands unfocused: the
// page's own timer leaves it as it is while the worker is waited for.
struct SoundingPage
{
    SoundingPage()
    {
        h.processor().harmKeyConfirmed = true;
        setValue (h, ParamID::bypassHarmonic, 0.0f);
        setValue (h, ParamID::harmAmount, 72.0f);
        setValue (h, ParamID::harmMix, 64.0f);
        setValue (h, ParamID::harmShimmer, 38.0f);
        setValue (h, ParamID::harmMovement, 46.0f);
        for (int pitch : { 1, 6 })
            h.processor().harmScaleToggles[(size_t) pitch] = true;
        for (int v : { 4, 6, 7, 11, 13 })
            h.processor().harmonicVoiceMeters[(size_t) v] = 0.35f;
        h.editor().showEnginePageNow (3);
        h.tick (20);
        h.focused = false;
    }

    juce::Image paintInPlace()
    {
        page.drawBackdropAhead = false;
        auto image = paintWhole (h);
        page.drawBackdropAhead = true;
        return image;
    }

    // Part of the window repainted as a window peer does it: into an image that starts at the part.
    juce::Image paintPart (juce::Rectangle<int> part, juce::Image::PixelFormat format)
    {
        juce::Image image (format, part.getWidth(), part.getHeight(), true);
        juce::Graphics g (image);
        g.setOrigin (-part.getPosition());
        g.reduceClipRegion (part);
        h.host().paintEntireComponent (g, false);
        return image;
    }

    // The whole window at an interface size, into an image of its device pixels.
    juce::Image paintScaled (float scale, juce::Image::PixelFormat format)
    {
        const auto size = (h.host().getLocalBounds().toFloat() * scale).getSmallestIntegerContainer();
        juce::Image image (format, size.getWidth(), size.getHeight(), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        h.host().paintEntireComponent (g, false);
        return image;
    }

    // Paints until the page lays a picture of the worker's that gives the pixels of a paint in place.
    bool laysPictureOfPaintInPlace (const juce::Image& inPlace) { return laysPictureOf (inPlace, [this] { return paintWhole (h); }); }

    bool laysPictureOf (const juce::Image& inPlace, const std::function<juce::Image()>& paint, int levels = 2)
    {
        for (int i = 0; i < 80; ++i)
        {
            const auto laid = paint();
            if (page.laidBackdropPicture && levelsApart (inPlace, laid, levels).over == 0)
                return true;
            editor_harness::dispatchPendingMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
        return false;
    }

    editor_harness::EditorHarness h { onDesktop() };
    HarmonicPS2Panel& page = h.editor().harmonicPanel;
};
} // namespace

// On a window the backdrop is drawn on a worker from a copy of the frame and the page draws the rest
// over it: the same frame must give the pixels a paint in place gives, grey too (to a level or two in
// the page's last column, which shows a little through the bezel dimmed under the running light). The picture
// brings the scale keyboard's keys: the paint after a note is toggled shows the toggle, not the keys of
// the picture drawn before it.
TEST (HarmonicBackdropAhead, ThePictureDrawnAheadLaysThePixelsOfAPaintInPlace)
{
    SoundingPage s;
    ASSERT_NE (s.page.getPeer(), nullptr);
    for (const bool grey : { true, false })
    {
        s.h.editor().bypassGrey = grey;
        // The clock stands still: the worker's pictures are of this same frame once it has drawn one
        // with the grey as it now is.
        EXPECT_TRUE (s.laysPictureOfPaintInPlace (s.paintInPlace())) << grey;
    }

    const auto before = s.paintInPlace();
    for (int pitch : { 3, 6 })
    {
        auto& toggle = s.h.processor().harmScaleToggles[(size_t) pitch];
        toggle = ! toggle;
        const auto inPlace = s.paintInPlace();
        EXPECT_EQ (levelsApart (inPlace, paintWhole (s.h), 2).over, 0) << pitch;
        EXPECT_FALSE (sameImagePixels (before, inPlace)) << pitch;
    }
}

// A window repainting part of itself (what the page's ticks repaint) paints into an image that starts
// at that part, RGB or ARGB as the display allows: the page lays the worker's picture there too.
TEST (HarmonicBackdropAhead, APartOfTheWindowRepaintedLaysThePictureToo)
{
    SoundingPage s;
    const auto part = HarmonicPS2Panel::tickRepaintBounds (s.page.getWidth(), s.page.getHeight()) + s.page.getPosition();
    ASSERT_NE (part.getPosition(), juce::Point<int>());
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        bool laid = false;
        for (int i = 0; i < 80 && ! laid; ++i)
        {
            s.paintPart (part, format);
            laid = s.page.laidBackdropPicture;
            editor_harness::dispatchPendingMessages();
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        }
        EXPECT_TRUE (laid) << format;
    }
}

// At another interface size the worker draws the page's own device pixels, its corner the fraction of a
// pixel past a whole one the window puts it at: laid, they give the pixels of a paint in place there, into
// an RGB or an ARGB window (a handful of pixels, a speck of the static or so, come out a few levels apart).
TEST (HarmonicBackdropAhead, AtEverySizeThePictureLaysThePixelsOfAPaintInPlace)
{
    SoundingPage s;
    ASSERT_NE (s.page.getPeer(), nullptr);
    for (const float scale : { 0.75f, 1.1f, 1.25f, 1.5f })
        for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        {
            s.page.drawBackdropAhead = false;
            const auto inPlace = s.paintScaled (scale, format);
            s.page.drawBackdropAhead = true;
            EXPECT_TRUE (s.laysPictureOf (inPlace, [&] { return s.paintScaled (scale, format); }, 16)) << scale << " " << format;
        }
}

// A flight about to land has the worker draw the landed page's picture of the moment it lands: the page's
// very first paint at the window's size then lays it, with the pixels of a paint in place.
TEST (HarmonicBackdropAhead, ALandingDrawnAheadIsLaidByTheFirstPaint)
{
    for (const float scale : { 1.0f, 1.5f })
    {
        SoundingPage s;
        // Drawn for the moment it lands, three ticks on, once the worker is free.
        s.page.waitForBackdropAhead();
        s.page.drawLandingAhead (scale, devicePixelFraction (s.page.getPosition().toFloat() * scale), 3);
        s.page.waitForBackdropAhead();
        s.h.nowMs += 3 * HarmonicPS2Panel::tickMs;
        s.page.drawBackdropAhead = false;
        const auto inPlace = s.paintScaled (scale, juce::Image::RGB);
        s.page.drawBackdropAhead = true;
        const auto laid = s.paintScaled (scale, juce::Image::RGB);
        EXPECT_TRUE (s.page.laidBackdropPicture) << scale;
        EXPECT_EQ (levelsApart (inPlace, laid, 16).over, 0) << scale;
    }
}
