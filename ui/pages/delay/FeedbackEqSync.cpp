/*
 * Keeps the editor's band copy in step with the processor by comparing version numbers. The
 * version stored at the last adoption decides whether a paint refreshes the copy and whether a
 * pending edit may still be written.
 */
#include "ui/pages/delay/FeedbackEqSync.h"

namespace
{
void adopt (FeedbackEqEditState& eq, const EditorFields& processor, int version) noexcept
{
    // The caller loads the version before the bands are read here, so a replacement arriving in
    // between still shows up as a new version at the next sync.
    eq.bands = pullFeedbackEq (processor.feedbackEq);
    eq.seenVersion = version;
    eq.dirty = false;
}
} // namespace

void syncFeedbackEq (FeedbackEqEditState& eq, const EditorFields* processor) noexcept
{
    const int version = processor != nullptr ? processor->feedbackEqVersion.load() : -1;

    if (! eq.initialised)
    {
        if (processor != nullptr)
            adopt (eq, *processor, version);
        else
            eq.bands = defaultEqBands();
        eq.initialised = true;
    }
    else if (processor != nullptr && version != eq.seenVersion)
    {
        // This also clears dirty, so an edit not yet committed is dropped.
        adopt (eq, *processor, version);
    }

    // Runs even when nothing was adopted, so local edits move the nodes too.
    for (size_t i = 0; i < eq.bands.size(); ++i)
        eq.nodeFrequencies[i] = eq.bands[i].frequency;
}

bool commitFeedbackEq (FeedbackEqEditState& eq, EditorFields* processor) noexcept
{
    if (! eq.dirty || processor == nullptr)
    {
        eq.dirty = false;
        return false;
    }

    // Read right before the write: a restore that landed since the last paint must not be undone.
    const int version = processor->feedbackEqVersion.load();
    const bool current = version == eq.seenVersion;
    if (current)
        pushFeedbackEq (eq.bands, processor->feedbackEq);
    else
        adopt (eq, *processor, version);
    eq.dirty = false;
    return current;
}
