/*
 * Measures how long the message thread is held up while a card's page opens in a newly opened
 * editor. The card list supplies what to click; the measuring function prepares the processor,
 * reopens the editor, waits out the delay, sends an X double-click and then runs the message loop
 * in short slices. Both the longest message and the moment of landing are read between those
 * slices, on one millisecond clock.
 */
#include "OpeningRun.h"

#include "MessageLoop.h"
#include "XDisplay.h"
#include "processor/ParameterIds.h"
#include "ui/editor/PageNavigation.h"

#include <cstdio>

using editor_harness::EditorHarness;

std::vector<OpeningCard> openingCards()
{
    return { { "delay", 0 }, { "diffusion", 1 }, { "texture", 2 }, { "harmonic", 3 }, { "mood", 4 }, { "chop", 4, true } };
}

OpeningFigures measureOpening (const OpeningCard& card, const OpeningRun& run)
{
    EditorHarness::Options options;
    options.inWindow = true;
    EditorHarness h (options);
    NoisePlayer noise (h);
    h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (card.chop ? 1.0f : 0.0f);
    // The window opens on a project saved at the size, with the transport already playing.
    h.processor().uiScale = run.uiScale;
    h.reopenEditor();
    const auto openedMs = juce::Time::getMillisecondCounterHiRes();
    auto& editor = h.editor();
    h.host().toFront (true);
    editor.grabKeyboardFocus();

    OpeningFigures f;
    const int slot = page_navigation::slotOfEngine (editor.cards.cardOrder, card.engine);
    if (slot < 0)
        return f;
    // What has been spent since opening comes off the delay: with 0.5 s asked for and 120 ms gone,
    // the loop runs for 0.38 s.
    runMessageLoopFor (run.delaySeconds - 0.001 * (juce::Time::getMillisecondCounterHiRes() - openedMs), true);

    const auto at = editor.localPointToGlobal (editor.cards.cardBounds[(size_t) slot].getCentre().toFloat()).roundToInt();
    std::fprintf (stderr, "double-clicking %s at %.0f %% after %.2f s\n", card.name, 100.0 * run.uiScale, run.delaySeconds);
    const auto clickMs = juce::Time::getMillisecondCounterHiRes();
    f.clicked = x_display::doubleClickAt (at.x, at.y);

    LongestMessage longest;
    while (juce::Time::getMillisecondCounterHiRes() < clickMs + 1000.0 * run.seconds)
    {
        // Slices of 10 ms let the landing be checked often, though a long message delays the check
        // until it ends.
        runMessageLoopFor (0.01, true, &longest);
        if (f.landedAfterMs < 0.0 && editor.page.pageOpen && editor.page.currentEngine == card.engine)
            f.landedAfterMs = juce::Time::getMillisecondCounterHiRes() - clickMs;
    }
    f.longestMs = longest.wallMs;
    f.longestCpuMs = longest.cpuMs;
    f.longestAfterClickMs = longest.startedMs - clickMs;
    f.longestAtSeconds = 0.001 * longest.startedMs;
    return f;
}
