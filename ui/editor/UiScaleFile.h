#pragma once

#include <juce_core/juce_core.h>

// The interface scale remembered in "settings.xml" in the preset folder: root "QuarnelleSettings",
// attribute "uiScale". Without a documents folder there is no file: nothing is read or written.
namespace UiScaleFile
{
constexpr float minStartupScale = 0.5f, maxStartupScale = 2.0f;

// <documents>/Quarnelle Presets/settings.xml; an empty File when documents is empty.
juce::File locate (const juce::File& documents);
juce::File locate();

// The scale to start from: the file's "uiScale" when it parses as XML (any root name), else the
// processor's; clamped to 0.5..2.0.
float readStartupScale (const juce::File& file, float processorScale);

// Keeps every other attribute and child of an existing file; CRLF, through a temporary file.
// False when there is no file to write or the write failed.
bool write (const juce::File& file, float scale);

// The shortest text that reads back to the same double, with ".0" for whole numbers.
juce::String formatScale (float scale);
} // namespace UiScaleFile
