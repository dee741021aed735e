#pragma once

#include "helpers/EditorHarness.h"

#include <vector>

// The editor states the screens tool renders, by name. Each state starts from a fresh editor with a
// frozen clock and fixed seeds, so that every picture is the same from run to run.
struct ScreenState
{
    const char* name;
    void (*arrange) (editor_harness::EditorHarness&);
};

const std::vector<ScreenState>& screenStates();

// Sets a parameter as the host would (normalised value).
void setParameter (editor_harness::EditorHarness&, const char* id, float normalisedValue);
// The same in the parameter's own units.
void setPlainValue (editor_harness::EditorHarness&, const char* id, float plainValue);

// Drops what a state added beside the editor; before the state's editor goes.
void releaseLibraryScreenExtras();
