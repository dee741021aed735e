/*
 * Orders preset lists by date and works out selection and scroll positions for the browser. Apart
 * from asking the PresetManager for dates, the functions use only their arguments and hold no
 * state.
 */
#include "presets/PresetListOrder.h"

#include "presets/PresetManager.h"

#include <algorithm>

namespace
{
constexpr float sidebarMargin = 6.0f;
constexpr float presetRowHeight = 34.0f;
constexpr float presetListSlack = 40.0f;
constexpr float presetRowPlacement = 0.4f; // of the visible height above the selected row
} // namespace

void sortByPresetDate (PresetListEntry* begin, PresetListEntry* end, PresetManager& manager)
{
    if (begin == nullptr || end <= begin)
        return;

    // Each date is fetched once up front instead of at every comparison. The entries are copied,
    // so the range can be overwritten from the sorted list afterwards.
    std::vector<std::pair<juce::int64, PresetListEntry>> keyed;
    keyed.reserve ((size_t) (end - begin));
    for (auto* e = begin; e != end; ++e)
        keyed.emplace_back (manager.getPresetInfo (e->folder, e->name).dateMs, *e);

    std::stable_sort (keyed.begin(), keyed.end(), [] (const auto& a, const auto& b) { return a.first > b.first; });

    for (auto& k : keyed)
        *begin++ = std::move (k.second);
}

void sortByPresetDate (juce::Array<PresetListEntry>& entries, PresetManager& manager)
{
    sortByPresetDate (entries.begin(), entries.end(), manager);
}

int findFolderRow (const std::vector<PresetFolderItem>& rows, const juce::String& folder, int currentSelection)
{
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto kind = rows[i].kind;
        if (kind != PresetFolderItem::heading && kind != PresetFolderItem::placeholder && rows[i].folderPath == folder)
            return (int) i;
    }
    return currentSelection;
}

float sidebarScrollToShowRow (juce::Rectangle<int> row, int sidebarTop, int visibleHeight, float scrollOffset)
{
    if (row.getWidth() <= 0 || row.getHeight() <= 0)
        return scrollOffset;

    // The row arrives at its drawn position, so the offset is added to get its place in the
    // content. A row at y 300, 20 high, with sidebar top 100, offset 50 and 150 visible, spans 250
    // to 270; that is past 200, so the new offset is 270 - 150 + 6 = 126.
    const auto top = (float) (row.getY() - sidebarTop) + scrollOffset;
    const auto bottom = top + (float) row.getHeight();
    if (bottom > scrollOffset + (float) visibleHeight)
        return bottom - (float) visibleHeight + sidebarMargin;
    if (top < scrollOffset)
        return std::max (top - sidebarMargin, 0.0f);
    return scrollOffset;
}

float presetListScrollToRow (int rowIndex, float visibleHeight, float contentHeight)
{
    // Row 20 with 400 visible and 1000 of content gives 680 - 160 = 520. Row 25 would give 690 and
    // is held at the limit of 640, and row 4 falls below zero and gives 0.
    const auto raw = (float) rowIndex * presetRowHeight - presetRowPlacement * visibleHeight;
    const auto limit = std::max (contentHeight - visibleHeight + presetListSlack, 0.0f);
    return raw < 0.0f ? 0.0f : std::min (raw, limit);
}
