#pragma once

#include "ui/editor/PresetImport.h"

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

// load tells what became of presetToLoad when there was one.
Report describeImport (const Result& result, LoadOutcome load);
} // namespace PresetImport
