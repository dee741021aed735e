#pragma once

#include "presets/FactoryContainer.h"

// An older factory set's installed file brought up to the current set's entry. A file that still
// holds the factory sound takes the entry whole (name, description, date) and keeps its favourite
// mark; a file the user changed keeps its content and only moves to the entry's name when the entry
// was renamed. Anything that is not a plug-in state is left as it is. `former` is the file the older
// set kept a renamed entry under (an empty File otherwise); it is used only when `target` is not
// there, and it goes once its content is in place at `target`.
// False when a write failed: the next install tries again.
namespace FactoryFileUpgrade
{
bool bringUpToDate (const FactoryContainer::Entry& entry, const juce::File& target, const juce::File& former);
} // namespace FactoryFileUpgrade
