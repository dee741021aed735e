#pragma once

#include <juce_core/juce_core.h>

// Unpacks the stored factory set into the preset folder below the user's documents and leaves a
// version marker once the whole set is in place. A file that is there is never overwritten with
// anything but the same factory sound (see FactoryFileUpgrade); over an older set, only the files
// still there are brought up to date. Returns the number of new files written.
int installFactoryPresets();

// The same from a given documents folder and gzip stream (tests, tools).
int installFactoryPresetsFrom (const juce::File& documentsFolder, const void* gzipData, size_t gzipSize);
