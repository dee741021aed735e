/*
 * Pure index arithmetic over two name lists laid end to end: an entry below the factory count
 * indexes the factory names, and a higher one, less that count, indexes the user names. Nothing is
 * stored here, so callers pass the lists in on each call and must look an entry up again once a
 * list has changed. The searches and the stepping answer -1 where there is no entry to give.
 */
#include "ui/library/EnginePresetList.h"

#include "processor/StateAttributes.h"

#include <algorithm>

namespace EnginePresetList
{
juce::String displayName (const juce::StringArray& factory, const juce::StringArray& user, int entry)
{
    if (juce::isPositiveAndBelow (entry, factory.size()))
        return factory[entry];
    // With 3 factory and 2 user names, entry 4 gives user[1], while -1 and 5 fail both tests.
    if (juce::isPositiveAndBelow (entry - factory.size(), user.size()))
        return user[entry - factory.size()];
    return "Default";
}

bool namesNoPreset (const juce::String& processorName)
{
    return processorName == StateAttr::noCurrentPreset;
}

juce::String shownName (const juce::String& processorName)
{
    return namesNoPreset (processorName) ? juce::String (noPresetShown) : processorName;
}

int findByName (const juce::StringArray& factory, const juce::StringArray& user, const juce::String& name, int unchanged)
{
    // Tested before the searches, so a preset that happened to bear this marker as its name would
    // not be found.
    if (namesNoPreset (name))
        return -1;
    if (name.isEmpty())
        return unchanged;
    // The factory names win when a user preset has the same name.
    if (const auto i = factory.indexOf (name); i >= 0)
        return i;
    if (const auto i = user.indexOf (name); i >= 0)
        return factory.size() + i;
    return unchanged;
}

Tab sevenTabRule (const char* const (&captions)[7], int index)
{
    const auto i = juce::jlimit (0, 6, index);
    switch (i)
    {
        case 0: return { Tab::Kind::all, {} };
        case 5: return { Tab::Kind::user, {} };
        case 6: return { Tab::Kind::favourite, {} };
        default: return { Tab::Kind::category, captions[i] };
    }
}

std::vector<int> build (const juce::StringArray& factory, const juce::StringArray& user, const Tab& tab,
                        const std::function<juce::String (const juce::String&)>& categoryOf,
                        const std::function<bool (const juce::String&)>& isFavourite)
{
    using Kind = Tab::Kind;
    const auto favourite = [&] (const juce::String& name) { return isFavourite != nullptr && isFavourite (name); };

    std::vector<int> list;
    for (int i = 0; i < factory.size(); ++i)
    {
        const auto& name = factory[i];
        // User names are never passed to categoryOf, so a category tab holds factory entries only.
        if (tab.kind == Kind::all || (tab.kind == Kind::favourite && favourite (name))
            || (tab.kind == Kind::category && categoryOf != nullptr && categoryOf (name) == tab.category))
            list.push_back (i);
    }
    for (int k = 0; k < user.size(); ++k)
        if (tab.kind == Kind::all || tab.kind == Kind::user || (tab.kind == Kind::favourite && favourite (user[k])))
            list.push_back (factory.size() + k);
    return list;
}

int stepTarget (int current, int delta, int total) noexcept
{
    if (total <= 0)
        return -1;
    // With none current (-1) and 5 entries, +1 gives 0, and -1 gives -2, which wraps to 4.
    const auto i = current + delta;
    return i < 0 ? total - 1 : (i >= total ? 0 : i);
}

int afterMenuDelete (int current, int newTotal) noexcept
{
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs its
    // bounds in order.
    return std::clamp (current, 0, std::max (newTotal - 1, 0));
}

int findAgain (int current, int factoryCount, const juce::StringArray& userBefore, const juce::StringArray& userAfter)
{
    if (! juce::isPositiveAndBelow (current - factoryCount, userBefore.size()))
        return current;
    // With 3 factory presets and users A, B, C, current 5 is C; once A is gone C has index 1,
    // giving 4.
    const auto i = userAfter.indexOf (userBefore[current - factoryCount]);
    return i < 0 ? -1 : factoryCount + i;
}
} // namespace EnginePresetList
