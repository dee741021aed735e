#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// An engine library of F factory presets and U user presets as one list of entries: 0..F-1 the
// factory names, F..F+U-1 the user names. Names compare exactly.
namespace EnginePresetList
{
// The factory or user name of an entry; "Default" outside the list.
juce::String displayName (const juce::StringArray& factory, const juce::StringArray& user, int entry);

// What every library names while no preset is current: after the one that played was deleted, and
// in a session saved then.
inline constexpr const char* noPresetShown = "--";
// Whether the processor's name for an engine says that none is current.
bool namesNoPreset (const juce::String& processorName);
// The processor's name as a library shows it.
juce::String shownName (const juce::String& processorName);

// The first entry of that name, or unchanged when none has it (or the name is empty); -1 when the
// name says that none is current.
int findByName (const juce::StringArray& factory, const juce::StringArray& user, const juce::String& name, int unchanged);

struct Tab
{
    enum class Kind { all, category, user, favourite } kind = Kind::all;
    juce::String category; // for Kind::category
};

// The rule of tab index (clamped to 0..6) of a seven-tab library: 0 all, 1..4 the category of that
// caption, 5 user, 6 favourite.
Tab sevenTabRule (const char* const (&captions)[7], int index);

// The entries under a tab: factory entries first, then user entries.
std::vector<int> build (const juce::StringArray& factory, const juce::StringArray& user, const Tab&,
                        const std::function<juce::String (const juce::String&)>& categoryOf,
                        const std::function<bool (const juce::String&)>& isFavourite);

// Previous (-1) or next (+1) with wrap-around; -1 for an empty list.
int stepTarget (int current, int delta, int total) noexcept;

// After a delete from the context menu: the selection only kept within the new total.
int afterMenuDelete (int current, int newTotal) noexcept;

// The entry that was current before the user names changed, found again: a factory entry stays, a
// user entry moves with its name and is none (-1) once its name is gone.
int findAgain (int current, int factoryCount, const juce::StringArray& userBefore, const juce::StringArray& userAfter);
} // namespace EnginePresetList
