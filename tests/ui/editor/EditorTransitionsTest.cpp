#include "helpers/EditorHarness.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <functional>

// Without keyboard focus nothing idles along, but a transition that has started runs to its end: no
// page is left half drawn when the window loses its focus, or opens without it.
namespace
{
using editor_harness::EditorHarness;
using Editor = QuarnelleAudioProcessorEditor;

void setBypass (EditorHarness& h, const char* id, bool off)
{
    h.processor().apvts.getParameter (id)->setValueNotifyingHost (off ? 1.0f : 0.0f);
}

// The delay page open and whole: no flight, veil or flash left, nothing behind or beside it.
bool delayPageWhole (const Editor& e)
{
    return e.page.pageOpen && ! e.page.pageOpening && e.page.pageEngine == 0 && e.page.pageReveal == 1.0f
           && e.page.veilAmount == 0.0f && ! e.veilOverlay.isVisible() && e.page.flashAmount == 0.0f && e.delayTerminal.isVisible()
           && ! e.presetBar.isVisible();
}

struct Transition
{
    const char* name;
    // With focus, before the transition: the editor then comes to rest.
    std::function<void (EditorHarness&)> before;
    std::function<void (EditorHarness&)> start;
    // Focused ticks after the start, before the focus goes: 0 starts it without focus.
    int focusedTicks;
    std::function<bool (const Editor&)> ended;
};
} // namespace

TEST (EditorTransitions, RunToTheirEndWithoutFocusAndThenRest)
{
    const Transition transitions[] {
        { "card flight to a page", nullptr, [] (EditorHarness& h) { h.editor().openEnginePage (0); }, 4, delayPageWhole },
        { "card flight back", [] (EditorHarness& h) { h.editor().showEnginePageNow (0); },
          [] (EditorHarness& h) { h.editor().closeEnginePage(); }, 4,
          [] (const Editor& e)
          { return ! e.page.pageActive && ! e.page.pageClosing && e.page.pageReveal == 0.0f && ! e.veilOverlay.isVisible() && e.presetBar.isVisible(); } },
        { "switch slide", [] (EditorHarness& h) { h.editor().showEnginePageNow (0); },
          [] (EditorHarness& h) { h.editor().switchEnginePage (1); }, 3,
          [] (const Editor& e)
          { return e.switching.pageSwitching == 0 && e.page.currentEngine != 0 && ! e.switching.switchToImage.isValid() && e.page.pageReveal == 1.0f; } },
        { "arrival veil", nullptr, [] (EditorHarness& h) { h.editor().showEnginePageNow (0); }, 2, delayPageWhole },
        { "page shown without focus", nullptr, [] (EditorHarness& h) { h.editor().showEnginePageNow (0); }, 0, delayPageWhole },
        { "editor reopened without focus", [] (EditorHarness& h) { h.editor().showEnginePageNow (0); },
          [] (EditorHarness& h) { h.reopenEditor(); }, 0, delayPageWhole },
        { "backdrop fade", [] (EditorHarness& h) { h.editor().showEnginePageNow (0); },
          [] (EditorHarness& h) { setBypass (h, ParamID::bypassTexture, true); }, 2,
          [] (const Editor& e) { return e.mainPaint.backdropFade == 1.0f && ! e.mainPaint.previousPageBackdrop.isValid(); } },
        { "engine-off fade",
          [] (EditorHarness& h)
          {
              h.editor().showEnginePageNow (0);
              setBypass (h, ParamID::bypassDelay, true);
          },
          [] (EditorHarness& h) { setBypass (h, ParamID::bypassDelay, false); }, 2,
          [] (const Editor& e) { return e.engineOff.opacity == 0.0f && ! e.engineOffOverlay.isVisible(); } },
    };

    for (const auto& t : transitions)
    {
        SCOPED_TRACE (t.name);
        EditorHarness h;
        if (t.before)
            t.before (h);
        h.settle();
        ASSERT_FALSE (h.editor().transitionUnderWay());

        if (t.focusedTicks == 0)
            h.focused = false;
        t.start (h);
        h.tick (t.focusedTicks);
        ASSERT_TRUE (h.editor().transitionUnderWay());
        ASSERT_FALSE (t.ended (h.editor()));

        h.focused = false;
        const float idleClock = h.editor().mainPaint.animClock;
        const int ticks = h.settle (300);
        auto& e = h.editor();
        EXPECT_LT (ticks, 300);
        EXPECT_TRUE (t.ended (e));
        // Nothing idled along meanwhile, and nothing moves or repaints once it is over.
        EXPECT_EQ (e.mainPaint.animClock, idleClock);
        EXPECT_TRUE (e.clockFreeze.frozen);
        h.host().dirty.clear();
        h.tick (5);
        EXPECT_TRUE (h.host().dirty.isEmpty());
        EXPECT_EQ (e.mainPaint.animClock, idleClock);
    }
}
