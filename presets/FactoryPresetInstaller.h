#pragma once

#include <juce_core/juce_core.h>

// Unpacks the stored factory set into the preset folder below the user's documents, never
// overwriting a file that is there, and leaves a version marker once the whole set is in place.
// Returns the number of files written.
int installFactoryPresets();

// The same from a given documents folder and gzip stream (tests, tools).
int installFactoryPresetsFrom (const juce::File& documentsFolder, const void* gzipData, size_t gzipSize);
