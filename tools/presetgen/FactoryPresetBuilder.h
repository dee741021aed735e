#pragma once

#include "FactoryRecipes.h"

#include <juce_core/juce_core.h>

// Turns one recipe into the text of a master preset file (LF line breaks, PARAMs sorted by ID).
namespace FactoryPresetBuilder
{
// Empty when the recipe names a row or engine that does not exist.
juce::String build (const FactoryRecipes::Category& category, const FactoryRecipes::Recipe& recipe, juce::int64 dateMs);
} // namespace FactoryPresetBuilder
