/*
 * Checks the grey look of a bypassed plug-in from the bottom up: the colour conversion, the scoped
 * flag that turns it on, then whole editors. The editor tests put a probe inside a real editor,
 * paint the component around it and read back which value of themeBypassGrey the probe saw. That
 * flag is shared by the editors, so it must be set for one editor's painting and be false again
 * afterwards.
 */
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"
#include "ui/kit/BypassGrey.h"
#include "ui/kit/Theme.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (BypassGrey, PerceivedGreyKeepsBrightnessAndAlpha)
{
    struct Case
    {
        juce::uint32 argb;
        float level;
    };
    // A full primary comes out as the square root of its weight: red gives sqrt (0.241), about
    // 0.491. The weights 0.241, 0.691 and 0.068 add up to 1, which is why white stays at 1. The
    // two translucent cases show that alpha does not darken the grey.
    const Case cases[] {
        { 0xffffffff, 1.0f },
        { 0xff000000, 0.0f },
        { 0x80ff0000, std::sqrt (0.241f) },
        { 0xff00ff00, std::sqrt (0.691f) },
        { 0x4000ff00, std::sqrt (0.691f) },
        { 0xff0000ff, std::sqrt (0.068f) },
    };

    for (const auto& c : cases)
    {
        const juce::Colour in (c.argb);
        const auto grey = toPerceivedGrey (in);
        SCOPED_TRACE (in.toDisplayString (true).toStdString());
        EXPECT_EQ (grey.getRed(), grey.getGreen());
        EXPECT_EQ (grey.getGreen(), grey.getBlue());
        // One 8-bit step of tolerance, as a channel holds whole numbers: 0.491 is 125.2 of 255 and
        // can only be stored as 125 or 126.
        EXPECT_NEAR (grey.getFloatRed(), c.level, 1.0f / 255.0f);
        EXPECT_EQ (grey.getAlpha(), in.getAlpha());
    }
}

TEST (BypassGrey, GreyOnlyWhileBypassed)
{
    ASSERT_FALSE (themeBypassGrey);
    EXPECT_EQ (greyWhenBypassed (Theme::delayAccent), juce::Colour (0xffff6633));

    {
        // The braces matter: the flag falls back when this object is destroyed at the end of the
        // block.
        const ScopedBypassGrey bypassed (true);
        EXPECT_EQ (greyWhenBypassed (Theme::delayAccent), toPerceivedGrey (Theme::delayAccent));
    }

    EXPECT_FALSE (themeBypassGrey);
}

namespace
{
// Stands for any widget painter: records what it saw in themeBypassGrey.
struct GreyProbe : juce::Component
{
    void paint (juce::Graphics&) override { sawGrey = themeBypassGrey; ++paints; }
    bool sawGrey = false;
    int paints = 0;
};

struct OpenEditor
{
    OpenEditor()
    {
        editor.reset (dynamic_cast<QuarnelleAudioProcessorEditor*> (processor.createEditor()));
        probe.setBounds (10, 10, 50, 50);
        editor->addAndMakeVisible (probe);
        host.setSize (editor->getWidth(), editor->getHeight());
        host.addAndMakeVisible (*editor);
    }

    // The editor leaves its parent and the processor is told while the editor still exists; the
    // members are destroyed after this body.
    ~OpenEditor()
    {
        host.removeAllChildren();
        processor.editorBeingDeleted (editor.get());
    }

    // Painting starts at the parent, so the editor is drawn as a child and has to set the flag
    // from within its own painting.
    void paintLikeTheHost() { host.createComponentSnapshot (host.getLocalBounds()); }

    // Members are destroyed in reverse order, so the processor, declared first, outlives the
    // editor made from it.
    QuarnelleAudioProcessor processor;
    std::unique_ptr<QuarnelleAudioProcessorEditor> editor;
    GreyProbe probe;
    juce::Component host; // what a plug-in wrapper puts around the editor
};
} // namespace

TEST (BypassGrey, EachEditorPaintsWithItsOwnBypassState)
{
    OpenEditor bypassed, active;
    ASSERT_NE (bypassed.editor, nullptr);
    bypassed.editor->bypassGrey = true;

    // Interleaved repaints, as two plug-in windows repaint in a host.
    for (int i = 0; i < 3; ++i)
    {
        bypassed.paintLikeTheHost();
        active.paintLikeTheHost();
        EXPECT_TRUE (bypassed.probe.sawGrey);
        EXPECT_FALSE (active.probe.sawGrey);
    }

    // False is also the probe's starting value, so the count proves that the active editor really
    // painted in each round.
    EXPECT_EQ (active.probe.paints, 3);
    // Outside painting nothing is left set.
    EXPECT_FALSE (themeBypassGrey);
}

TEST (BypassGrey, TheTickFollowsThePluginsBypassAndRepaintsKeptPictures)
{
    OpenEditor e;
    ASSERT_NE (e.editor, nullptr);
    // A child that keeps its pixels, as most of the editor's do.
    e.probe.setBufferedToImage (true);
    // This first paint fills the probe's cached image, giving the tick below an old picture to
    // replace.
    e.paintLikeTheHost();
    ASSERT_FALSE (e.probe.sawGrey);

    // Bypassed from the host while the window has no focus: the next tick alone greys every paint.
    e.processor.globalBypassed = true;
    e.editor->tick();
    EXPECT_TRUE (e.editor->bypassGrey);
    e.paintLikeTheHost();
    EXPECT_TRUE (e.probe.sawGrey);

    e.processor.globalBypassed = false;
    e.editor->tick();
    EXPECT_FALSE (e.editor->bypassGrey);
    e.probe.sawGrey = false;
    e.paintLikeTheHost();
    EXPECT_FALSE (e.probe.sawGrey);
}
