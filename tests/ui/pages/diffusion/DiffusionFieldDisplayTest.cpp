/*
 * Paints the diffusion page into images, off-screen, in an editor and on a desktop window, and
 * checks the field picture, the scene layer and the rest of the page. The fixture ties a page to a
 * real processor and a temporary folder. Artwork is prepared in the background, so tests that look
 * at it wait for it first. A paint moves the cross-fade on, so the number and order of paints
 * matter.
 */
#include "helpers/EditorHarness.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include <gtest/gtest.h>

namespace
{
struct FieldDisplayPage
{
    // Declared before the page so that it is destroyed after it: the page's bindings point at this
    // processor and its parameters.
    QuarnelleAudioProcessor processor;
    DiffusionFieldUI page;
    // createTempFile only picks an unused name; the constructor makes a folder of it.
    juce::File folder = juce::File::createTempFile ("field-page-art");

    FieldDisplayPage()
    {
        folder.createDirectory();
        DiffusionPanelBindings b;
        b.mode = processor.apvts.getParameter (ParamID::diffMode);
        b.mix = processor.apvts.getParameter (ParamID::diffMix);
        b.processor = &processor;
        // Set before the bindings and the size, so nothing they start can look in another folder.
        page.fieldArtFolder = folder;
        // An off-screen page has no window to hold the focus, so the answer is fixed.
        page.windowFocused = [] { return true; };
        page.setBindings (b);
        page.setBounds (0, 0, 740, 600);
    }
    ~FieldDisplayPage() { folder.deleteRecursively(); }

    void setMode (int mode)
    {
        auto* p = processor.apvts.getParameter (ParamID::diffMode);
        // setValueNotifyingHost takes a value from 0 to 1, so the mode number goes through the
        // parameter's range first.
        p->setValueNotifyingHost (p->convertTo0to1 ((float) mode));
        page.refreshDisplayValues();
    }
    juce::Image paint()
    {
        juce::Image image (juce::Image::RGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
        return image;
    }
};
} // namespace

TEST (DiffusionFieldDisplay, StoredPictureShowsAtOnceThenFadesBetweenModes)
{
    FieldDisplayPage f;
    f.setMode (1);
    f.page.waitForFieldArtwork();
    EXPECT_FALSE (f.page.getFieldArtJob().backgroundIsUsers());
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ (f.page.getTintedFieldArt (mode).getWidth(), 1600);

    f.paint();
    EXPECT_EQ (f.page.fieldCrossFade.current, 1);
    EXPECT_FLOAT_EQ (f.page.fieldCrossFade.progress, 1.0f);

    f.setMode (2);
    // One paint after the change moves the fade by one step, 0.12; a second paint here would break
    // the check below.
    f.paint();
    EXPECT_EQ (f.page.fieldCrossFade.previous, 1);
    EXPECT_EQ (f.page.fieldCrossFade.current, 2);
    EXPECT_NEAR (f.page.fieldCrossFade.progress, 0.12f, 1e-6f);
}

// In an editor, on the editor's clock: the scene at a given time is the same however slowly the
// machine runs the test (the sanitizer build).
TEST (DiffusionFieldDisplay, SceneAndCaptionsReachTheScreen)
{
    editor_harness::EditorHarness h;
    h.editor().showEnginePageNow (1);
    h.tick();
    auto& page = h.editor().diffusionField;
    page.waitForFieldArtwork();
    juce::Image image (juce::Image::RGB, page.getWidth(), page.getHeight(), true);
    for (int i = 0; i < 20; ++i)
    {
        h.tick();
        page.tick();
        juce::Graphics g (image);
        page.paint (g);
    }
    const auto& layer = page.fieldScene.getShownLayer();
    const auto area = page.computeLayout().fieldDisplay;
    ASSERT_TRUE (layer.isValid());
    EXPECT_EQ (layer.getWidth(), (int) area.getWidth());
    EXPECT_EQ (layer.getHeight(), (int) area.getHeight());

    // Each row's extent runs from its first to its last pixel that is not all zeros: a strip of rows with
    // none is left out of the paint.
    const auto& extents = page.fieldScene.getShownRowExtents();
    ASSERT_EQ ((int) extents.size(), layer.getHeight());
    const juce::Image::BitmapData pixels (layer, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
    {
        // The cast needs the layer to hold ARGB pixels. A pixel counts as unused when all four
        // channels are zero.
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));
        const auto used = extents[(size_t) y];
        for (int x = 0; x < pixels.width; ++x)
        {
            if (! used.contains (x))
            {
                ASSERT_EQ (line[x].getNativeARGB(), 0u) << x << " " << y;
            }
        }
        // An empty row has no first or last pixel to read. getEnd is one past the last, hence the
        // - 1.
        if (! used.isEmpty())
        {
            EXPECT_TRUE (line[used.getStart()].getNativeARGB() != 0 && line[used.getEnd() - 1].getNativeARGB() != 0) << y;
        }
    }

    // The emitter's core is drawn near white in the middle of the display.
    int bright = 0;
    const auto centre = area.getCentre().toInt();
    for (int y = centre.y - 40; y < centre.y + 40; ++y)
        for (int x = centre.x - 40; x < centre.x + 40; ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
    EXPECT_GT (bright, 2);
}

TEST (DiffusionFieldDisplay, OnAWindowTheSceneComesFromItsWorkerAndNothingElseChanges)
{
    FieldDisplayPage f;
    f.processor.apvts.getParameter (ParamID::diffMix)->setValueNotifyingHost (0.8f);
    for (int i = 0; i < 5; ++i)
        f.page.tick();
    // The reference picture, painted with the worker off and after the last tick, so both pictures
    // start from the same control values.
    f.page.useFieldThread = false;
    const auto inPlace = f.paint();

    // On a window the field's scene comes from its worker, a frame late; the rest of the page must be
    // painted exactly as off-screen.
    f.page.addToDesktop (0);
    f.page.setVisible (true);
    ASSERT_NE (f.page.getPeer(), nullptr);
    f.page.useFieldThread = true;
    juce::Image threaded;
    for (int i = 0; i < 3; ++i)
    {
        threaded = f.paint();
        // Gives the worker time to finish a scene that the next paint can pick up.
        juce::Thread::sleep (150);
    }
    EXPECT_TRUE (f.page.fieldScene.isThreaded());
    f.page.removeFromDesktop();

    const auto L = f.page.computeLayout();
    const auto field = L.fieldDisplay.toNearestInt();
    int differing = 0, compared = 0;
    for (auto area : { L.fadersSection, L.characterSection })
        for (int y = (int) area.getY(); y < (int) area.getBottom(); ++y)
            for (int x = (int) area.getX(); x < (int) area.getRight(); ++x)
            {
                if (field.contains (x, y))
                    continue;
                const auto a = inPlace.getPixelAt (x, y), b = threaded.getPixelAt (x, y);
                const auto d = std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
                // Differences of up to 6, summed over the three channels, do not count.
                differing += d > 6 ? 1 : 0;
                ++compared;
            }
    // Fewer than 1 pixel in 200 may differ. With nothing compared this reads 0 < 0 and fails, so
    // empty sections cannot pass.
    EXPECT_LT (differing, compared / 200) << differing << " of " << compared;
}
