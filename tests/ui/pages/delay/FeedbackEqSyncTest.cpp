#include "ui/pages/delay/FeedbackEqSync.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct EqSyncFixture
{
    std::unique_ptr<EditorFields> processor = std::make_unique<EditorFields>();
    FeedbackEqEditState eq;

    // What a state restore or preset load does: new bands, then the version.
    void restoreWithBand0At (float hz)
    {
        processor->feedbackEq[0].frequency = hz;
        processor->feedbackEqVersion.fetch_add (1);
    }

    // A user drag of band 0's node, as the pointer rules leave it.
    void userMovesBand0To (float hz)
    {
        eq.bands[0].frequency = hz;
        eq.dirty = true;
    }

    float processorBand0() const { return processor->feedbackEq[0].frequency; }
};
} // namespace

TEST (FeedbackEqSync, WithoutProcessorShowsDefaultsAndWritesNothing)
{
    FeedbackEqEditState eq;
    eq.bands[0].frequency = 300;
    syncFeedbackEq (eq, nullptr);
    EXPECT_EQ (eq.bands[0].frequency, 70);
    EXPECT_EQ (eq.nodeFrequencies[5], 11000);
    eq.dirty = true;
    commitFeedbackEq (eq, nullptr);
    EXPECT_FALSE (eq.dirty);
}

TEST (FeedbackEqSync, UserEditReachesTheProcessor)
{
    EqSyncFixture f;
    syncFeedbackEq (f.eq, f.processor.get());
    f.userMovesBand0To (120);
    EXPECT_TRUE (commitFeedbackEq (f.eq, f.processor.get()));
    EXPECT_EQ (f.processorBand0(), 120);
    EXPECT_EQ (f.processor->feedbackEqVersion.load(), 0) << "the page never raises the version";
}

TEST (FeedbackEqSync, PaintsWithoutEditsWriteNothing)
{
    EqSyncFixture f;
    syncFeedbackEq (f.eq, f.processor.get());
    f.processor->feedbackEq[0].frequency = 95; // written elsewhere without a new version
    commitFeedbackEq (f.eq, f.processor.get());
    syncFeedbackEq (f.eq, f.processor.get());
    commitFeedbackEq (f.eq, f.processor.get());
    EXPECT_EQ (f.processorBand0(), 95);
}

TEST (FeedbackEqSync, ProcessorReplacementWinsOverTheCopy)
{
    // Mid-drag: the next paint shows the restored bands.
    {
        EqSyncFixture f;
        syncFeedbackEq (f.eq, f.processor.get());
        f.eq.dragBand = 0;
        f.userMovesBand0To (120);
        f.restoreWithBand0At (2000);
        syncFeedbackEq (f.eq, f.processor.get());
        EXPECT_EQ (f.eq.bands[0].frequency, 2000);
        EXPECT_EQ (f.eq.nodeFrequencies[0], 2000);
        commitFeedbackEq (f.eq, f.processor.get());
        EXPECT_EQ (f.processorBand0(), 2000);
    }
    // A restore landing between a paint's check and its write: the edit is dropped, not written
    // over the restored bands.
    {
        EqSyncFixture f;
        syncFeedbackEq (f.eq, f.processor.get());
        f.userMovesBand0To (120);
        f.restoreWithBand0At (2000);
        EXPECT_FALSE (commitFeedbackEq (f.eq, f.processor.get()));
        EXPECT_EQ (f.processorBand0(), 2000);
        EXPECT_EQ (f.eq.bands[0].frequency, 2000);
        f.userMovesBand0To (150);
        commitFeedbackEq (f.eq, f.processor.get());
        EXPECT_EQ (f.processorBand0(), 150) << "later edits are written again";
    }
}
