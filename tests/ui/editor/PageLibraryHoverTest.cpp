#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <functional>

// A pointer that leaves the window straight from a library row, as a host's window sees it, leaves no
// row of the delay, texture or harmonic library lit.
TEST (PageLibraryHover, ARowLeftStraightOutOfTheWindowIsLitNoLonger)
{
    PresetFolders::resetRoot();
    editor_harness::EditorHarness::Options options;
    options.onDesktop = true;
    editor_harness::EditorHarness h (options);
    auto& e = h.editor();
    // Switched off, the harmonic page lies under a cover that takes the pointer.
    h.processor().apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (0.0f);
    h.processor().harmKeyConfirmed = true;
    h.tick();

    const struct
    {
        const char* name;
        int engine;
        juce::Component& page;
        EnginePresetLibrary& library;
        // Where a point of the library's areas lies on the page.
        std::function<juce::Point<float> (juce::Point<float>)> onPage;
    } pages[] = {
        { "delay", 0, e.delayTerminal, e.delayTerminal.library,
          [&e] (juce::Point<float> p) { return p.translated (0.0f, -32.0f * (float) e.delayTerminal.getWidth() / 670.0f); } },
        { "texture", 2, e.textureTerminal, e.textureTerminal.library, [] (juce::Point<float> p) { return p; } },
        { "harmonic", 3, e.harmonicPanel, e.harmonicPanel.library, [] (juce::Point<float> p) { return p; } },
    };

    for (const auto& page : pages)
    {
        e.showEnginePageNow (page.engine);
        h.settle();
        page.library.setOpen (true);
        while (page.library.tickOpenness())
            ;
        h.paint();
        ASSERT_GE (page.library.painted.areas.rows.size(), 2u) << page.name;
        const auto row = page.onPage (page.library.painted.areas.rows[1].bounds.getCentre());
        h.movePointerInWindow (h.host().getLocalPoint (&page.page, row));
        ASSERT_EQ (page.library.hoveredLibraryRow, 1) << page.name;
        h.movePointerInWindow ({ -40.0f, (float) h.host().getHeight() * 0.5f });
        h.tick (10);
        EXPECT_EQ (page.library.hoveredLibraryRow, -1) << page.name;
        page.library.closeAtOnce();
    }
}
