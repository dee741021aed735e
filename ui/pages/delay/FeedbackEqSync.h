#pragma once

#include "ui/pages/delay/FeedbackEqEditing.h"

// The page's band copy against the processor's. The processor wins: a restore or preset load
// (a new feedbackEqVersion) replaces the copy, and a user edit is written only while the processor
// still holds the bands the edit started from. Without a processor the copy is the default bands
// and nothing is written.

// At the start of every paint of the section: fills the copy the first time, adopts replaced bands,
// and takes the node frequencies that this paint draws and the hit test uses. Writes nothing.
void syncFeedbackEq (FeedbackEqEditState& eq, const EditorFields* processor) noexcept;

// After a user edit, from the event that made it (never a paint), under the processor's state lock:
// writes the copy, or, when the processor replaced its bands meanwhile, drops the edit and adopts
// theirs. True when the bands were written.
bool commitFeedbackEq (FeedbackEqEditState& eq, EditorFields* processor) noexcept;
