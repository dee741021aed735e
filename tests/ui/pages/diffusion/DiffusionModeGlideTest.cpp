#include "helpers/EditorHarness.h"
#include "processor/ParameterIds.h"
#include "ui/pages/diffusion/DiffusionRepaintPlan.h"

#include <gtest/gtest.h>

// During a mode glide the page's still layers are drawn again only twice (half way and on the mode's
// own colour), the glass with them. Once the glide is over the host shows what a whole repaint
// draws, new layers included, wherever nothing moves with the clock.
TEST (DiffusionModeGlide, LayersStepHalfWayAndLandOnTheModeColour)
{
    struct Case
    {
        int from, to;
        juce::uint32 colour;
    };
    const Case cases[] = { { 0, 1, 0xffb860ec }, { 1, 2, 0xffe660bc }, { 2, 0, 0xff7c6efa } };
    for (const auto& c : cases)
    {
        editor_harness::EditorHarness h;
        auto& host = h.host();
        auto& e = h.editor();
        auto* mode = h.processor().apvts.getParameter (ParamID::diffMode);
        mode->setValueNotifyingHost (mode->convertTo0to1 ((float) c.from));
        e.showEnginePageNow (1);
        auto& page = e.diffusionField;
        page.useFieldThread = false;
        // The page ticks on its own 60 Hz timer, twice a host frame.
        const auto frame = [&]
        {
            h.tick();
            page.tick();
            page.tick();
            host.paintDirty();
        };
        for (int i = 0; i < 20; ++i)
            frame();
        host.dirty.add (host.getLocalBounds());
        host.paintDirty();

        mode->setValueNotifyingHost (mode->convertTo0to1 ((float) c.to));
        // Per frame: '!' the still layer and the glass took a new accent, 's' or 'g' only one did, '.' neither.
        juce::String steps;
        for (int i = 0; i < 40; ++i)
        {
            const auto still = page.layerAccent, glass = page.glassAccent;
            frame();
            const auto s = page.layerAccent != still, g = page.glassAccent != glass;
            steps << (s && g ? "!" : s ? "s" : g ? "g" : ".");
        }
        EXPECT_TRUE (steps.matchesWildcard ("..*!*!....*", true) && ! steps.matchesWildcard ("*!*!*!*", true)
                     && ! steps.containsAnyOf ("sg"))
            << c.to << " " << steps;
        EXPECT_EQ (page.layerAccent, c.colour) << c.to;
        EXPECT_EQ (page.glassAccent, c.colour) << c.to;

        const auto kept = host.frame.createCopy();
        host.dirty.add (host.getLocalBounds());
        // The page keeps its own pixels: asked for all of them, it draws them all again.
        page.repaint();
        host.paintDirty();
        const auto L = page.computeLayout();
        juce::RectangleList<int> still (page.getLocalBounds());
        still.subtract (L.fieldDisplay.getSmallestIntegerContainer());
        still.subtract (diffusion_repaint::groupArea (diffusion_repaint::faders, L));
        still.subtract (diffusion_repaint::groupArea (diffusion_repaint::character, L));
        // The selected card's halo pulses a little past what the page repaints at rest.
        const auto& card = L.modeButton[(size_t) c.to];
        still.subtract (card.expanded (card.getHeight() * 1.28f).getSmallestIntegerContainer());
        int apart = 0;
        for (const auto& r : still)
        {
            const auto area = host.getLocalArea (&page, r);
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    apart += kept.getPixelAt (x, y) != host.frame.getPixelAt (x, y) ? 1 : 0;
        }
        EXPECT_EQ (apart, 0) << c.to;
    }
}
