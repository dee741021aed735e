#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The note-division menu of the synced DELAY TIME: STANDARD, DOTTED and TRIPLET sections, item IDs
// index + 1, the current division ticked.
juce::PopupMenu buildDelayDivisionMenu (int currentIndex);
// The division a menu result chooses, or -1 for a dismissed menu or a foreign ID.
int delayDivisionFromMenuResult (int result);
