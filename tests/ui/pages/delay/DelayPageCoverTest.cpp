#include "helpers/EditorHarness.h"
#include "ui/pages/delay/DelayPageCover.h"
#include "ui/pages/delay/DelayPaintKit.h"
#include "ui/pages/delay/DelayRepaintPlan.h"

#include <gtest/gtest.h>

namespace
{
// Pixels inside `within` and outside `skip` that differ.
int coverPixelsApart (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& skip,
                      juce::Rectangle<int> within = { 1 << 20, 1 << 20 })
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int apart = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            apart += within.contains (x, y) && ! skip.containsPoint ({ x, y }) && da.getPixelColour (x, y) != db.getPixelColour (x, y) ? 1 : 0;
    return apart;
}
} // namespace

// The editor leaves out what the page hides: its base's flat part is one colour and the page's screen
// is opaque, whatever the page's size.
TEST (DelayPageCover, FlatBaseAndOpaqueScreenHideWhatLiesUnder)
{
    const juce::Colour base (0xff0b0f14);
    editor_harness::EditorHarness h;
    h.editor().showEnginePageNow (0);
    auto& page = h.editor().delayTerminal;
    for (const auto box : { juce::Rectangle<int> (140, 65, 620, 620), { 0, 0, 670, 690 }, { 3, 7, 201, 208 } })
    {
        const float corner = (float) box.getWidth() / 670.0f * 18.0f;
        const auto cover = delay_cover::coverOf (box, corner);

        juce::Image fill (juce::Image::ARGB, box.getRight() + 2, box.getBottom() + 2, true);
        {
            juce::Graphics g (fill);
            g.setColour (base);
            g.fillRoundedRectangle (box.toFloat(), corner);
        }
        for (const auto& r : cover.flat)
            for (int y = r.getY(); y < r.getBottom(); ++y)
                for (int x = r.getX(); x < r.getRight(); ++x)
                    ASSERT_EQ (fill.getPixelAt (x, y), base) << box.toString() << " at " << x << "," << y;

        page.setBounds (box);
        juce::Image shown (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        {
            juce::Graphics g (shown);
            page.paint (g);
        }
        for (const auto& r : delay_cover::opaqueScreen (box.getWidth(), box.getHeight()))
            for (int y = r.getY(); y < r.getBottom(); ++y)
                for (int x = r.getX(); x < r.getRight(); ++x)
                    ASSERT_EQ (shown.getPixelAt (x, y).getAlpha(), 255) << box.toString() << " at " << x << "," << y;

        // What the editor still fills lies inside the page and outside its screen.
        auto screen = delay_cover::opaqueScreen (box.getWidth(), box.getHeight());
        screen.offsetAll (box.getPosition());
        EXPECT_FALSE (cover.band.intersects (screen)) << box.toString();
        for (const auto& r : cover.band)
            EXPECT_TRUE (cover.flat.containsRectangle (r)) << box.toString();
    }
}

// With the page open, a repaint of any part of the window draws what a whole paint would around the
// page's screen.
TEST (DelayPageCover, PartialRepaintsDrawTheWholePicture)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& host = h.host();
    e.showEnginePageNow (0);
    h.tick (20);
    e.delayTerminal.tick();
    // The readouts that ease with the paints settle first.
    for (int i = 0; i < 40; ++i)
        host.paintedWhole();
    const auto whole = host.paintedWhole();
    ASSERT_EQ (coverPixelsApart (whole, host.paintedWhole(), {}), 0);

    auto& page = e.delayTerminal;
    const float s = (float) page.getWidth() / 670.0f;
    // Inside its screen the page's own readouts ease with each paint it gets: only the editor's
    // part, around them, is compared.
    auto screen = delay_cover::opaqueScreen (page.getWidth(), page.getHeight());
    screen.offsetAll (page.getPosition());
    std::vector<juce::RectangleList<int>> areas;
    for (int frame = 0; frame < delay_repaint::numGroups; ++frame)
    {
        auto dirty = delay_repaint::dirtyArea (page.getLocalBounds(), s, frame);
        dirty.offsetAll (page.getPosition());
        areas.push_back (dirty);
    }
    // Across the page's rim and corner, and the page with the window around it.
    areas.push_back (juce::RectangleList<int> (page.getBounds().withSize (60, 60).translated (-20, -20)));
    areas.push_back (juce::RectangleList<int> (page.getBounds().withTrimmedLeft (300).expanded (12)));

    for (size_t i = 0; i < areas.size(); ++i)
    {
        {
            juce::Graphics g (host.frame);
            g.fillAll (juce::Colours::magenta);
        }
        host.dirty.add (host.getLocalBounds());
        host.dirty.subtract (areas[i]);
        host.paintDirty();
        host.dirty = areas[i];
        host.paintDirty();
        EXPECT_EQ (coverPixelsApart (host.frame, whole, screen), 0) << "area " << i;
    }

    // At rest the page repaints inside its screen only: around it the window keeps what a whole paint draws.
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();
    for (int frame = 0; frame < 2 * delay_repaint::numGroups; ++frame)
    {
        h.tick();
        page.tick();
        EXPECT_TRUE (host.dirty.getBounds().getIntersection (page.getBounds()) == host.dirty.getBounds()) << frame;
        host.paintDirty();
    }
    // (The page and its frame's rim; the tip bar's pulse keeps its own time.)
    auto around = screen;
    around.add (e.tipBar.getBounds());
    EXPECT_EQ (coverPixelsApart (host.frame, host.paintedWhole(), around, page.getBounds().expanded (40)), 0);
}

// The glow ring filled strip by strip is the ring stroked whole, under the screen's clip and under a
// frame's clip of a few sections, at any pulse and size.
TEST (DelayPageCover, GlowRingInStripsIsTheWholeRing)
{
    const juce::Colour accent (0xffff8c3a);
    for (const auto size : { juce::Point<int> (620, 639), { 670, 690 }, { 201, 208 } })
        for (const float p : { 0.0f, 0.37f, 1.0f })
            for (const bool sections : { false, true })
            {
                const float s = (float) size.x / 670.0f;
                auto clip = delay_cover::opaqueScreen (size.x, size.y);
                if (sections)
                    clip.clipTo (delay_repaint::dirtyArea ({ size.x, size.y }, s, 1));
                const auto fullFrom = delay_cover::screenInset (size.x) + delay_cover::screenCorner (size.y);

                juce::Image whole (juce::Image::RGB, size.x, size.y, true), strips (juce::Image::RGB, size.x, size.y, true);
                {
                    juce::Graphics g (whole);
                    g.reduceClipRegion (clip);
                    const auto page = juce::Rectangle<float> ((float) size.x, (float) size.y);
                    g.setColour (accent.withAlpha (0.02f * p));
                    g.drawRoundedRectangle (page.expanded (4 * s), 22 * s, (10 * p + 16) * s);
                    g.setColour (accent.withAlpha (0.06f * p + 0.04f));
                    g.drawRoundedRectangle (page.expanded (1 * s), 19 * s, (6 * p + 6) * s);
                    g.setColour (accent.withAlpha (0.35f * p + 0.12f));
                    g.drawRoundedRectangle (page.reduced (1 * s), 18 * s, 0.8f * p + 1.2f);
                }
                {
                    juce::Graphics g (strips);
                    g.reduceClipRegion (clip);
                    delay_paint::glowRing (g, { size.x, size.y }, s, p, fullFrom);
                }
                EXPECT_EQ (coverPixelsApart (whole, strips, {}), 0) << size.toString() << " p " << p << " sections " << sections;
            }
}
