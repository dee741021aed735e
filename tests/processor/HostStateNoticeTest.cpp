#include "helpers/EditorHarness.h"
#include "helpers/HostChangeLog.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

// The host hears of state outside the parameters on the message thread, once for a burst of edits,
// whichever thread made them.
TEST (HostStateNotice, ReachesTheHostOnceOnTheMessageThread)
{
    QuarnelleAudioProcessor p;
    HostChangeLog log (p);

    std::thread other ([&p]
    {
        for (int i = 0; i < 50; ++i)
            p.notifyHostOfStateChange();
    });
    other.join();
    p.notifyHostOfStateChange();
    EXPECT_EQ (log.stateChanges.load(), 0) << "only through the message thread";

    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (log.stateChanges.load(), 1);

    p.notifyHostOfStateChange();
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (log.stateChanges.load(), 2);
}
