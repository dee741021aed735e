#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include <gtest/gtest.h>

namespace
{
struct FieldDisplayPage
{
    QuarnelleAudioProcessor processor;
    DiffusionFieldUI page;
    juce::File folder = juce::File::createTempFile ("field-page-art");

    FieldDisplayPage()
    {
        folder.createDirectory();
        DiffusionPanelBindings b;
        b.mode = processor.apvts.getParameter (ParamID::diffMode);
        b.mix = processor.apvts.getParameter (ParamID::diffMix);
        b.processor = &processor;
        page.fieldArtFolder = folder;
        page.windowFocused = [] { return true; };
        page.setBindings (b);
        page.setBounds (0, 0, 740, 600);
    }
    ~FieldDisplayPage() { folder.deleteRecursively(); }

    void setMode (int mode)
    {
        auto* p = processor.apvts.getParameter (ParamID::diffMode);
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
    f.paint();
    EXPECT_EQ (f.page.fieldCrossFade.previous, 1);
    EXPECT_EQ (f.page.fieldCrossFade.current, 2);
    EXPECT_NEAR (f.page.fieldCrossFade.progress, 0.12f, 1e-6f);
}

TEST (DiffusionFieldDisplay, SceneAndCaptionsReachTheScreen)
{
    FieldDisplayPage f;
    f.page.waitForFieldArtwork();
    juce::Image image;
    for (int i = 0; i < 20; ++i)
    {
        f.page.tick();
        image = f.paint();
    }
    const auto& layer = f.page.fieldScene.getShownLayer();
    const auto area = f.page.computeLayout().fieldDisplay;
    ASSERT_TRUE (layer.isValid());
    EXPECT_EQ (layer.getWidth(), (int) area.getWidth());
    EXPECT_EQ (layer.getHeight(), (int) area.getHeight());

    // The emitter's core is drawn near white in the middle of the display.
    int bright = 0;
    const auto centre = area.getCentre().toInt();
    for (int y = centre.y - 40; y < centre.y + 40; ++y)
        for (int x = centre.x - 40; x < centre.x + 40; ++x)
            bright += image.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
    EXPECT_GT (bright, 2);
}
