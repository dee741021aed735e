/*
 * Drives a key detection run through the fields it shares with a detector, then checks the words
 * shown for each state. No detector runs here: the tests write the detected key, mode and
 * no-result flag by hand between calls. A run has to be started with toggle before tick can end
 * it, as found or as no result. The caption and hint tests need no run, only a View filled in
 * directly.
 */
#include "processor/EditorFields.h"
#include "ui/pages/harmonic/KeyDetection.h"

#include <gtest/gtest.h>

using namespace key_detection;

TEST (KeyDetection, StartResetsTheResultsAndCancelClearsTheRequest)
{
    EditorFields f;
    Detection run;
    // Leftovers of an earlier run. Each differs from the value expected after the start, so a
    // field that toggle failed to reset would show.
    f.detectedKey = 4;
    f.detectedMode = 1;
    f.detectedScore = 0.8f;
    f.keyDetectProgress = 0.6f;
    f.keyDetectNoResult = true;
    run.elapsed = 3.0f;

    toggle (run, f);
    EXPECT_EQ (run.state, listening);
    EXPECT_EQ (run.elapsed, 0.0f);
    EXPECT_EQ (f.detectedKey.load(), -1);
    EXPECT_EQ (f.detectedMode.load(), -1);
    EXPECT_EQ (f.detectedScore.load(), 0.0f);
    EXPECT_EQ (f.keyDetectProgress.load(), 0.0f);
    EXPECT_FALSE (f.keyDetectNoResult.load());
    EXPECT_TRUE (f.keyDetectRequest.load());

    // Progress and the no-result flag are dirtied again because a second toggle, on a listening
    // run, has to clear them as well as drop the request.
    f.keyDetectProgress = 0.4f;
    f.keyDetectNoResult = true;
    toggle (run, f);
    EXPECT_EQ (run.state, idle);
    EXPECT_FALSE (f.keyDetectRequest.load());
    EXPECT_EQ (f.keyDetectProgress.load(), 0.0f);
    EXPECT_FALSE (f.keyDetectNoResult.load());

    // A hand pick stops only a listening run.
    cancelIfListening (run, f);
    EXPECT_EQ (run.state, idle);
    // The run is started again so that this cancel meets a listening one, where the call before it
    // met an idle one and changed nothing.
    toggle (run, f);
    cancelIfListening (run, f);
    EXPECT_EQ (run.state, idle);
    EXPECT_FALSE (f.keyDetectRequest.load());
}

TEST (KeyDetection, AFoundKeyIsClampedAndEndsTheRun)
{
    struct Case
    {
        int key, mode, wantKey, wantScale;
    } cases[] { { 14, 7, 11, 4 }, { 3, -1, 3, -1 }, { 0, 1, 0, 1 } };
    // Key 14 comes back as 11 and mode 7 as 4, the highest of each. A mode of -1 passes through as
    // -1, and key 0 is a real key, not a missing one.
    for (const auto& c : cases)
    {
        EditorFields f;
        Detection run;
        toggle (run, f);
        // The start left detectedKey at -1, so the first tick has nothing to report.
        EXPECT_FALSE (tick (run, f).has_value());
        // The key is what ends the run: the case with mode -1 still gives a result. Writing the
        // mode first means it is in place by the time a key can be seen.
        f.detectedMode = c.mode;
        f.detectedKey = c.key;
        const auto result = tick (run, f);
        ASSERT_TRUE (result.has_value());
        EXPECT_EQ (result->key, c.wantKey);
        EXPECT_EQ (result->scale, c.wantScale);
        EXPECT_EQ (run.state, found);
        EXPECT_FALSE (f.keyDetectRequest.load());
        EXPECT_FALSE (tick (run, f).has_value()); // found is final
    }
}

TEST (KeyDetection, NoResultOnTheSixHundredthTickOrWhenTheDetectorSaysSo)
{
    EditorFields f;
    Detection run;
    toggle (run, f);
    // Ticks 1 to 599 must all leave the run listening; the one after the loop is the 600th and
    // ends it.
    for (int i = 1; i < 600; ++i)
    {
        tick (run, f);
        ASSERT_EQ (run.state, listening) << "tick " << i;
    }
    tick (run, f);
    EXPECT_EQ (run.state, noResult);
    EXPECT_FALSE (f.keyDetectRequest.load());

    // The same fields serve a second run. The flag has to be raised after toggle, which clears it;
    // one tick then ends the run without the long wait.
    Detection early;
    toggle (early, f);
    f.keyDetectNoResult = true;
    tick (early, f);
    EXPECT_EQ (early.state, noResult);
}

TEST (KeyDetection, CaptionsAndHintsFollowTheRun)
{
    View v;
    EXPECT_EQ (caption (v), "DETECT FROM MY AUDIO");
    EXPECT_EQ (hint (v), "play a few bars first");

    v.state = listening;
    // The dots follow the page time: one at 0.0, two at 0.5, three at 0.9.
    v.pageTime = 0.0;
    EXPECT_EQ (caption (v), "LISTENING.");
    v.pageTime = 0.5;
    EXPECT_EQ (caption (v), "LISTENING..");
    v.pageTime = 0.9;
    EXPECT_EQ (caption (v), "LISTENING...");
    // The limit itself still counts as listening: 1.5 keeps the caption, 1.6 asks for audio. A
    // little progress, 0.02, brings LISTENING back although elapsed stays at 1.6.
    v.elapsed = 1.5f;
    EXPECT_EQ (caption (v), "LISTENING...");
    v.elapsed = 1.6f;
    EXPECT_EQ (caption (v), "WAITING FOR AUDIO - HIT PLAY");
    v.progress = 0.02f;
    EXPECT_EQ (caption (v), "LISTENING...");
    EXPECT_EQ (hint (v), "click again to cancel");

    v.state = found;
    // The score is shown as a whole percentage, 0.734 as 73%. The relative minor lies nine
    // semitones above a major key, C (0) to A (9); from A minor it is three up, 9 + 3 = 12, which
    // wraps to C.
    v.detectedKey = 0;
    v.detectedMode = 0;
    v.score = 0.734f;
    EXPECT_EQ (caption (v), "HEARD  C MAJOR");
    EXPECT_EQ (hint (v), "73% match - or its relative, A MINOR");
    v.detectedKey = 9;
    v.detectedMode = 1;
    EXPECT_EQ (caption (v), "HEARD  A MINOR");
    EXPECT_TRUE (hint (v).endsWith ("C MAJOR"));

    v.state = noResult;
    EXPECT_EQ (caption (v), "NO CLEAR KEY - PICK ONE BELOW");
    EXPECT_EQ (hint (v), "nothing tonal enough to read - drums and noise have no key");
}

// Every hint is read whole under the detect button, in the key setup (308 px) and the key picker
// (278 px): a long one gets a smaller size, a short one keeps its own.
TEST (KeyDetection, EveryHintFitsItsBoxWhole)
{
    View noResultView, foundView, idleView;
    noResultView.state = noResult;
    foundView.state = found;
    foundView.score = 1.0f;
    foundView.detectedKey = 3;
    foundView.detectedMode = 1; // the longest found hint: "100% match - or its relative, F# MAJOR"
    const struct
    {
        const View& view;
        // True where the hint must keep its full height at both widths. The no-result hint is held
        // only to the width and to the smallest height, 9.
        bool ownSize;
    } cases[] { { noResultView, false }, { foundView, true }, { idleView, true } };

    for (const auto& c : cases)
        for (const float width : { 278.0f, 308.0f })
        {
            const auto text = hint (c.view);
            const auto font = hintFont (text, width);
            EXPECT_LE (font.getStringWidthFloat (text), width) << text << " in " << width;
            EXPECT_GE (font.getHeight(), 9.0f) << text << " in " << width;
            if (c.ownSize)
            {
                EXPECT_EQ (font.getHeight(), hintFont ("", width).getHeight()) << text;
            }
        }
}
