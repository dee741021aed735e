/*
 * Gives a slot the text it is saved under; slot index 4 without a name gives "USR 05".
 */
#include "presets/DiffusionUserSlot.h"

juce::String diffusionSlotDisplayName (const DiffusionUserSlots& slots, int slot)
{
    if (! juce::isPositiveAndBelow (slot, DiffusionSlots::count))
        return {};
    const auto& name = slots[(size_t) slot].name;
    return name.isNotEmpty() ? name : "USR " + juce::String (slot + 1).paddedLeft ('0', 2);
}
