#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Items get result IDs 1..N in list order; `ticked` is the zero-based item to tick (none when out of range).
juce::PopupMenu makeChoiceMenu (const juce::StringArray& items, int ticked);

// Opens the menu asynchronously at the widget. `onResult` receives the result ID (1..N) and is not
// called when the menu is dismissed, nor once the widget has gone.
void showChoiceMenu (juce::PopupMenu menu, juce::Component& target, juce::LookAndFeel& lookAndFeel,
                     std::function<void (int)> onResult);
