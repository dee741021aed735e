/*
 * Decides what one press of confirm does to the slots, as a small state machine held in State.
 * open starts it, and commit either finishes and resets it, or leaves it open to ask about
 * overwriting or because the typed name is unusable. After a question, the next commit acts on the
 * remembered name and slot instead of the text. The slots and the current preset are changed in
 * memory; writing them is the caller's part.
 */
#include "ui/library/DiffusionNameBox.h"

#include "processor/PresetPaths.h"

namespace DiffusionNameBox
{
namespace
{
bool isFilled (const DiffusionUserSlots& slots, int slot)
{
    return juce::isPositiveAndBelow (slot, DiffusionSlots::count) && slots[(size_t) slot].filled;
}

// except leaves out the slot being renamed, so changing "Hall" to "HALL" does not ask about
// overwriting itself.
int slotNamed (const DiffusionUserSlots& slots, const juce::String& name, int except)
{
    for (int s = 0; s < DiffusionSlots::count; ++s)
        if (s != except && slots[(size_t) s].filled && diffusionSlotDisplayName (slots, s).equalsIgnoreCase (name))
            return s;
    return -1;
}

int firstEmptySlot (const DiffusionUserSlots& slots)
{
    for (int s = 0; s < DiffusionSlots::count; ++s)
        if (! slots[(size_t) s].filled)
            return s;
    return -1;
}

Result finish (State& state, Result result)
{
    // result is a copy of its own, so resetting the state cannot clear the names it carries.
    close (state);
    return result;
}
} // namespace

void open (State& state, int renameSlot)
{
    state = State();
    state.open = true;
    state.renameSlot = renameSlot;
}

void close (State& state)
{
    state = State();
}

juce::String initialText (const DiffusionUserSlots& slots, const DiffusionCurrent& current, int renameSlot)
{
    if (isFilled (slots, renameSlot))
        return diffusionSlotDisplayName (slots, renameSlot);
    if (current.isUser && isFilled (slots, current.userSlot))
        return diffusionSlotDisplayName (slots, current.userSlot);
    const auto empty = firstEmptySlot (slots);
    return empty >= 0 ? diffusionSlotDisplayName (slots, empty) : juce::String ("PRESET");
}

juce::String cleanName (const juce::String& typed)
{
    // The limit is applied again after cleaning, so the result keeps to 14 characters whatever
    // cleaning returns. The last trim removes a space that the cut may have left at the end.
    return PresetPaths::sanitiseName (typed.trim().substring (0, maxNameLength)).substring (0, maxNameLength).trim();
}

Result commit (State& state, DiffusionUserSlots& slots, DiffusionCurrent& current, const juce::String& typed,
               const DiffusionUserSlot& captured)
{
    // The question was about the pending name; the hidden field cannot have changed it.
    const auto name = state.overwritePending ? state.pendingName : cleanName (typed);
    if (state.open && name.isEmpty() && typed.trim().isNotEmpty())
        return { Outcome::unusable, -1, {}, {} };
    if (! state.open || name.isEmpty())
        return finish (state, {});

    const bool renaming = isFilled (slots, state.renameSlot);
    if (! state.overwritePending)
    {
        const auto other = slotNamed (slots, name, renaming ? state.renameSlot : -1);
        if (other >= 0)
        {
            state.overwritePending = true;
            state.pendingName = name;
            state.overwriteSlot = other;
            return { Outcome::askOverwrite, other, {}, name };
        }
    }
    else if (! isFilled (slots, state.overwriteSlot))
    {
        // The slot asked about has been emptied since the question, so the answer no longer
        // applies and nothing is changed.
        return finish (state, {});
    }

    if (renaming)
    {
        const auto slot = state.renameSlot;
        const auto oldName = diffusionSlotDisplayName (slots, slot);
        // This comparison is exact, so a change of case alone still goes on as a rename.
        if (name == oldName)
            return finish (state, { Outcome::unchanged, slot, oldName, name });
        // The other slot is emptied before the name is given away, so two filled slots do not hold
        // it at once. Passing false keeps the user list selected.
        if (state.overwritePending && state.overwriteSlot != slot)
            DiffusionLibrary::deleteSlot (slots, current, state.overwriteSlot, false);
        slots[(size_t) slot].name = name;
        return finish (state, { Outcome::renamed, slot, oldName, name });
    }

    // A confirmed overwrite reuses the slot asked about; otherwise the first gap is taken, and -1
    // means that there is none.
    const auto target = state.overwritePending ? state.overwriteSlot : firstEmptySlot (slots);
    if (target < 0)
        return finish (state, {});

    auto& slot = slots[(size_t) target];
    slot = captured;
    // Assigning captured replaced the whole slot, so filled and name have to be set after it.
    slot.filled = true;
    slot.name = name;
    current = { -1, target, true };
    return finish (state, { Outcome::saved, target, {}, name });
}
} // namespace DiffusionNameBox
