#pragma once

#include <juce_core/juce_core.h>

// What kind of preset a file is, by its XML root tag, as the import's wrong-engine message names it:
// "DELAY", "a full plug-in preset", ... and "not an Quarnelle preset" for any other tag.
juce::String presetKindLabel (const juce::String& rootTag);
