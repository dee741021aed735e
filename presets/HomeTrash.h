#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX
// Moves a file into the desktop's home trash ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash) with
// the info entry the desktop lists it by and restores it from, making the trash's folders when they
// are missing. Nothing already in the trash is replaced. False, with the file where it was and no
// entry left behind, when the trash cannot be had or the move fails.
bool moveToHomeTrash (const juce::File&);
#endif
