/*
 * Joins the names into one quoted run, so A and B read "A", "B" within a single sentence.
 */
#include "ui/library/ErasedPresetTip.h"

std::pair<juce::String, juce::String> erasedPresetTip (const juce::StringArray& names)
{
    return { "DELETED FOR GOOD", "No trash folder could be had, so \"" + names.joinIntoString ("\", \"")
                                     + "\" was deleted and cannot be brought back." };
}
