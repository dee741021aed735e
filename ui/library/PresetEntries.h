#pragma once

#include <juce_core/juce_core.h>

// An engine page's preset list: its factory presets first, then the user's; "Default" past either end.
inline juce::String presetEntryName (const juce::StringArray& factory, const juce::StringArray& user, int entry)
{
    if (juce::isPositiveAndBelow (entry, factory.size()))
        return factory[entry];
    if (juce::isPositiveAndBelow (entry - factory.size(), user.size()))
        return user[entry - factory.size()];
    return "Default";
}
