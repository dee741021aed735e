#include "dsp/harmonic/ResonatorBank.h"
#include "helpers/EditorHarness.h"
#include "helpers/StateBlobs.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EditorLists.h"

#include <gtest/gtest.h>

using editor_harness::EditorHarness;

// Shared resources live while any editor is open and go with the last one, after its children.
TEST (EditorLifetime, SharedResourcesFollowTheLastEditor)
{
    const auto art = [] { return PresetBrowser::categoryArtCache().size(); };
    const juce::Image tile (juce::Image::ARGB, 4, 4, true);

    auto first = std::make_unique<EditorHarness>();
    auto second = std::make_unique<EditorHarness>();
    EXPECT_EQ (QuarnelleAudioProcessorEditor::getInstanceCount(), 2);
    PresetBrowser::categoryArtCache()["Echo"] = tile;

    struct Step
    {
        std::unique_ptr<EditorHarness>* close;
        int editorsLeft;
        size_t artLeft;
    };
    const Step steps[] { { &first, 1, 1 }, { &second, 0, 0 } };
    for (const auto& step : steps)
    {
        step.close->reset();
        EXPECT_EQ (QuarnelleAudioProcessorEditor::getInstanceCount(), step.editorsLeft);
        EXPECT_EQ (art(), step.artLeft);
    }

    // A third editor builds what it needs again and paints.
    EditorHarness third;
    EXPECT_EQ (QuarnelleAudioProcessorEditor::getInstanceCount(), 1);
    EXPECT_NE (getThemeTypeface (true), nullptr);
    EXPECT_TRUE (third.paint().isValid());
}

// Children still paint and let go of their look-and-feels while they die: the shared resources must
// outlive every member of the last editor.
TEST (EditorLifetime, TheLastEditorReleasesAfterItsChildrenDied)
{
    struct Watcher : juce::ComponentListener
    {
        int editorsSeen = -1;
        size_t artSeen = 0;
        void componentBeingDeleted (juce::Component&) override
        {
            editorsSeen = QuarnelleAudioProcessorEditor::getInstanceCount();
            artSeen = PresetBrowser::categoryArtCache().size();
        }
    };

    Watcher first, last;
    {
        EditorHarness h;
        PresetBrowser::categoryArtCache()["Echo"] = juce::Image (juce::Image::ARGB, 2, 2, true);
        h.editor().clickShield.addComponentListener (&first); // the first child member
        h.editor().tipBar.addComponentListener (&last);
    }
    for (const auto* w : { &first, &last })
    {
        EXPECT_EQ (w->editorsSeen, 1);
        EXPECT_EQ (w->artSeen, 1u);
    }
    EXPECT_EQ (PresetBrowser::categoryArtCache().size(), 0u);
}

TEST (EditorLifetime, CardOrderTakesTheProcessorsEntriesThatAreEngines)
{
    using Order = std::array<int, 5>;
    const struct
    {
        Order processor, expected;
    } cases[] {
        { { 4, 3, 9, 1, 0 }, { 4, 3, 2, 1, 0 } },
        { { 3, 2, 4, 0, 1 }, { 3, 2, 4, 0, 1 } },
        { { -1, 5, -7, 2, 4 }, { 0, 1, 2, 2, 4 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (mergeEngineOrder ({ 0, 1, 2, 3, 4 }, c.processor), c.expected);

    // The editor starts from the processor's order and follows a restore on its next tick.
    EditorHarness h;
    EXPECT_EQ (h.editor().cards.cardOrder, (Order { 3, 2, 4, 0, 1 }));
    ASSERT_TRUE (h.processor().engineOrder.store ({ 1, 0, 2, 3, 4 }));
    h.tick();
    EXPECT_EQ (h.editor().cards.cardOrder, (Order { 1, 0, 2, 3, 4 }));
}

// A control whose ID the tree does not know stays unbound and edits nothing.
TEST (EditorLifetime, UnknownParameterIdLeavesTheControlInert)
{
    EditorHarness h;
    auto& state = h.processor().apvts;
    HoloSlider knob;
    EXPECT_EQ (makeSliderAttachment (state, "noSuchParameter", knob), nullptr);

    std::vector<float> before;
    for (auto* parameter : h.processor().getParameters())
        before.push_back (parameter->getValue());
    knob.setRange (0.0, 1.0);
    knob.setValue (0.9, juce::sendNotificationSync);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (h.processor().getParameters()[(int) i]->getValue(), before[i]);
}

TEST (EditorLifetime, LastOpenEngineReopensItsPageOnceTheMessageRuns)
{
    const struct
    {
        int lastOpen, expectedPage;
    } cases[] { { -1, -1 }, { 4, 4 }, { 1, 1 }, { 7, -1 } };

    for (const auto& c : cases)
    {
        // The processor's field is read at construction.
        auto processor = std::make_unique<QuarnelleAudioProcessor>();
        processor->lastOpenEngine = c.lastOpen;
        EditorSeams seams;
        seams.manualTick = true;
        auto editor = std::make_unique<QuarnelleAudioProcessorEditor> (*processor, seams);
        EXPECT_EQ (editor->page.currentEngine, -1);
        editor_harness::dispatchPendingMessages();
        EXPECT_EQ (editor->page.currentEngine, c.expectedPage) << c.lastOpen;
        if (c.expectedPage == 4)
        {
            EXPECT_TRUE (editor->moodXYVisualizer.isVisible());
            EXPECT_EQ (editor->moodXYVisualizer.getBounds(), juce::Rectangle<int> (140, 65, 620, 620));
        }
        processor->editorBeingDeleted (editor.get());
    }
}

// The scale toggles a session restored are the user's: opening the window, each page and the window
// again leave them as they were, in what the host saves and in what rings. Only a session that never
// stored toggles gets its key's scale.
TEST (EditorLifetime, RestoredScaleTogglesOutliveTheWindowAndItsPages)
{
    const struct
    {
        int key, scale;
        const char *stored, *expected;
    } cases[] {
        { 0, 0, "001011110101", "001011110101" }, // C major with C off and F# on
        { 2, 0, "", "011010110101" },             // stored before there were toggles: D major
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        QuarnelleAudioProcessor source;
        for (const auto& [id, value] : { std::pair { ParamID::harmKey, c.key }, std::pair { ParamID::harmScale, c.scale } })
        {
            auto* parameter = source.apvts.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) value));
        }
        auto session = StateBlobs::saveXml (source);
        if (*c.stored == 0)
            session->removeAttribute (StateAttr::harmScaleToggles);
        else
            session->setAttribute (StateAttr::harmScaleToggles, c.stored);

        EditorHarness h;
        auto& p = h.processor();
        const auto kept = [&p] (const char* step)
        {
            juce::String toggles;
            for (const auto& on : p.harmScaleToggles)
                toggles << (on ? "1" : "0");
            return toggles + " saved " + StateBlobs::saveXml (p)->getStringAttribute (StateAttr::harmScaleToggles) + " " + step;
        };
        const auto want = [&c] (const char* step) { return juce::String (c.expected) + " saved " + c.expected + " " + step; };

        StateBlobs::restoreXml (p, *session);
        h.reopenEditor();
        h.tick();
        EXPECT_EQ (kept ("opened"), want ("opened"));
        for (int engine = 0; engine < 5; ++engine)
        {
            h.editor().showEnginePageNow (engine);
            h.tick (2);
            EXPECT_EQ (kept ("page"), want ("page")) << engine;
        }
        h.reopenEditor();
        h.tick();
        EXPECT_EQ (kept ("reopened"), want ("reopened"));

        h.playNoise (0.05);
        EXPECT_EQ (kept ("played"), want ("played"));
        std::array<bool, 12> toggles {};
        for (size_t pc = 0; pc < toggles.size(); ++pc)
            toggles[pc] = c.expected[pc] == '1';
        ResonatorBank rings;
        rings.rebuild (c.key, c.scale, toggles, 48000.0);
        const auto& bank = p.engines.resonators;
        ASSERT_EQ (bank.sortedCount, rings.sortedCount);
        for (int v = 0; v < rings.sortedCount; ++v)
            EXPECT_EQ (bank.sortedPeriods[(size_t) v], rings.sortedPeriods[(size_t) v]);
    }
}
