#pragma once

#include <juce_core/juce_core.h>

// The user's documents folder, not created. An empty File when the system cannot name one.
juce::File getUserDocumentsFolder();
