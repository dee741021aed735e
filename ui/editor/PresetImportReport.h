#pragma once

#include "presets/PresetImport.h"

class PresetManager;

// The tip bar's report after a drop.
namespace PresetImport
{
enum class LoadOutcome
{
    notTried,
    loaded,
    failed
};

struct Report
{
    juce::String title, body;
    // Nothing is shown when a drop neither imported nor refused anything.
    bool isEmpty() const { return title.isEmpty(); }
};

// After the copies: the master list is rescanned when anything landed, and a lone whole-plug-in
// preset is loaded. On loaded the caller also takes the new state as the preset bar's baseline.
LoadOutcome rescanAndLoad (const Result& result, PresetManager& manager);

// load tells what became of presetToLoad when there was one.
Report describeImport (const Result& result, LoadOutcome load);
} // namespace PresetImport
