#include "helpers/EditorHarness.h"
#include "helpers/HostGestureLog.h"
#include "helpers/SamePixels.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

TEST (EditorChrome, TooltipsSplitIntoTitleAndBody)
{
    struct Case { const char* tooltip; const char* title; const char* body; };
    const Case cases[] {
        { "MIX - Dry/wet - the whole plugin", "MIX", "Dry/wet - the whole plugin" },
        { "Decay: How long the tail rings.", "Decay", "How long the tail rings." },
        { "A label far longer than twenty: not split here", "A label far longer than twenty: not split here", "" },
        { "A label far longer than twenty: split\nat the line\nbreaks", "A label far longer than twenty: split", "at the line breaks" },
        { "  FREEZE  ", "FREEZE", "" },
        { "", "", "" },
    };
    for (const auto& c : cases)
    {
        const auto parts = splitTooltip (c.tooltip);
        EXPECT_EQ (parts.title, c.title) << c.tooltip;
        EXPECT_EQ (parts.body, c.body) << c.tooltip;
    }
}

TEST (EditorChrome, MasterStripFineDragGapAndGestures)
{
    editor_harness::EditorHarness h;
    auto& strip = h.editor().masterStrip;
    ASSERT_EQ (strip.getWidth(), 242); // halves of 113 around a 16-px gap, tracks of 66
    auto& output = *h.processor().apvts.getParameter (ParamID::outputGain);
    output.setValueNotifyingHost (output.convertTo0to1 (-6.0f));
    ASSERT_FLOAT_EQ (strip.valueOf (2), 0.5f);

    HostGestureLog log (output);
    const auto shift = testing_mouse::leftShift;
    strip.mouseDown (testing_mouse::event (strip, { 150, 20 }, shift));
    EXPECT_FLOAT_EQ (strip.valueOf (2), 0.5f); // Shift: nothing until the mouse moves
    strip.mouseDrag (testing_mouse::event (strip, { 170, 20 }, shift));
    strip.mouseDrag (testing_mouse::event (strip, { 190, 20 }, shift));
    strip.mouseUp (testing_mouse::event (strip, { 190, 20 }));
    EXPECT_NEAR (strip.valueOf (2), 0.5f + 40.0f / 66.0f * 0.25f, 0.003f);
    EXPECT_TRUE (log.isOneGesture()) << log.events;

    // The gap: no tip on hover, and a double-click there resets the output.
    int tips = 0;
    strip.onHoverTip = [&tips] (const juce::String&, const juce::String&) { ++tips; };
    strip.mouseMove (testing_mouse::event (strip, { 120, 20 }));
    EXPECT_EQ (tips, 0);
    strip.mouseMove (testing_mouse::event (strip, { 140, 20 }));
    EXPECT_EQ (tips, 1);

    log.events.clear();
    strip.mouseDoubleClick (testing_mouse::event (strip, { 120, 20 }, testing_mouse::left, 2));
    EXPECT_FLOAT_EQ (output.getValue(), output.getDefaultValue());
    EXPECT_EQ (log.events, "(v)");

    // Without Shift a press jumps to the track position: MIX at its start is 0.
    strip.mouseDown (testing_mouse::event (strip, { 0, 20 }, testing_mouse::left));
    strip.mouseUp (testing_mouse::event (strip, { 0, 20 }));
    EXPECT_EQ (strip.valueOf (1), 0.0f);
}

TEST (EditorChrome, HoverHelpForCardsLogoCornersAndPanelTips)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& bar = e.tipBar;
    h.tick(); // the painter places the cards
    h.paint();

    const auto card = e.cards.cardBounds[0].getCentre().toFloat();
    e.updateHoverTipAt (card);
    const auto firstEngine = (size_t) e.cards.cardOrder[0];
    const char* names[] { "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC", "MOOD" };
    EXPECT_EQ (bar.title, names[firstEngine]);
    EXPECT_TRUE (bar.body.startsWith (firstEngine == 0 ? "Tape" : ""));
    EXPECT_EQ (bar.hint, "DOUBLE-CLICK = OPEN     CTRL + CLICK = MUTE     RIGHT-CLICK = SOLO");
    EXPECT_GT (bar.fade, 0.0f); // one fade step already taken
    EXPECT_LT (bar.fade, 0.3f);

    // The same tip again keeps easing in; a changed hint alone starts over.
    e.updateHoverTipAt (card);
    EXPECT_GT (bar.fade, 0.4f);
    bar.setTip (bar.title, bar.body, {});
    EXPECT_EQ (bar.fade, 0.0f);

    e.logo.logoBounds = { 40, 14, 300, 40 };
    e.updateHoverTipAt ({ 100, 30 });
    EXPECT_EQ (bar.title, "POWER");
    EXPECT_TRUE (bar.hint.isEmpty());

    e.updateHoverTipAt ({ 10, 740 });
    EXPECT_EQ (bar.title, "RESIZE");
    e.updateHoverTipAt ({ 450, 600 });
    EXPECT_EQ (bar.title, "QUARNELLE");

    // A panel tip holds while the mouse stays on its source, and goes once it leaves.
    e.setPanelTip ("OUTPUT", "Master output level.", &e.masterStrip);
    e.updateHoverTipAt (e.masterStrip.getBounds().getCentre().toFloat());
    EXPECT_EQ (bar.title, "OUTPUT");
    e.updateHoverTipAt ({ 450, 600 });
    EXPECT_EQ (bar.title, "QUARNELLE");
}

// Hovering from card to card changes the tip on each and eases it in over many ticks: only the bar
// is repainted for it, not the window.
TEST (EditorChrome, ANewTipRepaintsOnlyTheTipBar)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& host = h.host();
    h.tick();
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();

    for (int slot : { 0, 1 })
    {
        e.updateHoverTipAt (e.cards.cardBounds[(size_t) slot].getCentre().toFloat());
        EXPECT_FALSE (host.dirty.isEmpty()) << slot;
        EXPECT_TRUE (e.tipBar.getBounds().contains (host.dirty.getBounds())) << slot;
        host.paintDirty();
    }
}

TEST (EditorChrome, TheVeilBlendsItsWashesAsOneToALevel)
{
    // The veil's three washes laid one by one, against the veil as it paints, over a few backgrounds.
    VeilOverlay veil;
    veil.setBounds (0, 0, 40, 40);
    veil.colour = juce::Colour (0xffcc44ff);
    for (const auto amount : { 1.0f, 0.82f, 0.55f, 0.2f, 0.03f })
        for (const auto background : { juce::Colour (0xff000000), juce::Colour (0xff2a1840), juce::Colour (0xffe0f0ff) })
        {
            veil.amount = amount;
            juce::Image painted (juce::Image::RGB, 40, 40, true), washed (juce::Image::RGB, 40, 40, true);
            {
                juce::Graphics g (painted);
                g.fillAll (background);
                veil.paint (g);
            }
            {
                juce::Graphics g (washed);
                g.fillAll (background);
                const auto c = veil.colour;
                auto divided = [c] (float by)
                {
                    return juce::Colour ((juce::uint8) ((float) c.getRed() / by), (juce::uint8) ((float) c.getGreen() / by),
                                         (juce::uint8) ((float) c.getBlue() / by));
                };
                g.fillAll (divided (1.78f).withAlpha (juce::jmin (1.2f * amount, 1.0f)));
                g.fillAll (divided (1.45f).withAlpha (0.45f * amount));
                g.fillAll (c.withAlpha (0.12f * amount));
            }
            // Away from the rounded corners.
            const auto a = painted.getPixelAt (20, 20), b = washed.getPixelAt (20, 20);
            EXPECT_LE (std::abs (a.getRed() - b.getRed()), 2) << amount;
            EXPECT_LE (std::abs (a.getGreen() - b.getGreen()), 2) << amount;
            EXPECT_LE (std::abs (a.getBlue() - b.getBlue()), 2) << amount;
        }
}

// The action pills lay a kept drawing: through a press's flash and after it has died away, each shows what
// drawing it afresh at that moment shows, to a few levels of rounding.
TEST (EditorChrome, APillsKeptDrawingFollowsItsFlash)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    h.tick();
    auto& pill = e.randomButton;
    ASSERT_NE (pill.getCachedComponentImage(), nullptr);
    const auto area = pill.getBounds();
    auto keptAgainstFresh = [&] (const char* moment)
    {
        const auto kept = h.paint().getClippedImage (area).createCopy();
        pill.setBufferedToImage (false);
        const auto fresh = h.paint().getClippedImage (area).createCopy();
        pill.setBufferedToImage (true);
        EXPECT_LE (levelsApart (kept, fresh, 6).maxLevels, 6) << moment;
        return kept;
    };

    const auto before = keptAgainstFresh ("at rest");
    pill.flash = 1.0f;
    pill.repaint();
    const auto lit = keptAgainstFresh ("flashing");
    EXPECT_GT (levelsApart (before, lit, 8).over, 100);
    h.tick (80);
    EXPECT_EQ (pill.flash, 0.0f);
    keptAgainstFresh ("after the flash");
}

// A tip easing in is laid from pictures of its text: over a page, at 100 % and 150 %, it shows what
// drawing its text at that fade shows (to a level or two where glyphs overlap), and a tip that
// replaces another shows the new one's text alone.
TEST (EditorChrome, ATipEasingInShowsItsOwnTextAsDrawn)
{
    const auto painted = [] (TipBar& bar, float scale, float fade)
    {
        juce::Image image (juce::Image::RGB, juce::roundToInt (560 * scale), juce::roundToInt (66 * scale), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff10161c));
        g.addTransform (juce::AffineTransform::scale (scale));
        bar.fade = fade;
        bar.paint (g);
        return image;
    };
    for (const float scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        TipBar bar, fresh;
        for (auto* b : { &bar, &fresh })
            b->setBounds (0, 0, 560, 66);
        bar.setTip ("DELAY", "Tape, analog and digital delay with time drift.", "DOUBLE-CLICK = OPEN");
        painted (bar, scale, 0.5f);
        bar.setTip ("TEXTURE", "Pedalboard of textures: swell, warp and bloom.", {});
        fresh.setTip ("TEXTURE", "Pedalboard of textures: swell, warp and bloom.", {});
        EXPECT_TRUE (sameImagePixels (painted (bar, scale, 0.4f), painted (fresh, scale, 0.4f)));

        // Just short of settled it is laid; settled, drawn.
        const auto apart = levelsApart (painted (bar, scale, 0.9989f), painted (bar, scale, 0.9991f), 2);
        EXPECT_LE (apart.maxLevels, 6);
        EXPECT_LT (apart.over, apart.pixels / 200);
    }
}
