#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Preset files chosen in the library's IMPORT dialog, copied into one engine's folder. Every chosen
// file is untrusted: only files whose XML root names this engine are copied, each under a free name
// (an existing preset is never replaced) and through a temporary file inside the engine's folder.
struct EnginePresetImportRequest
{
    juce::File folder;    // the engine's preset folder
    juce::String rootTag; // "DelayPreset", "ChopPreset", ...
    std::function<void()> onImported;
    std::function<void (const juce::String& title, const juce::String& body)> onMessage;
};

namespace EnginePresetImport
{
struct Outcome
{
    int imported = 0;
    juce::StringArray wrongFiles; // "Pad is for DELAY", in the order chosen
    juce::StringArray failedFiles; // file names whose copy did not land
};

Outcome importFiles (const juce::File& folder, const juce::String& rootTag, const juce::Array<juce::File>& chosen);

struct Message
{
    juce::String title, body;
    bool isEmpty() const { return title.isEmpty(); }
};

// Failed copies win, then wrong files, then imported ones; nothing when nothing was imported,
// refused or lost.
Message describe (const Outcome& outcome);
} // namespace EnginePresetImport

// The dialog's answer: imports, reloads the list when anything landed, then reports. A cancelled
// dialog (no files) changes and shows nothing.
void importEnginePresets (const EnginePresetImportRequest& request, const juce::Array<juce::File>& chosen);

// Opens the import dialog through the platform services and returns at once; the dialog's callback
// keeps its own copy of the request.
void chooseEnginePresetFiles (const juce::File& folder, const juce::String& rootTag, std::function<void()> onImported,
                              std::function<void (const juce::String&, const juce::String&)> onMessage);
