/*
 * Builds the sectioned menu of note divisions and turns the chosen item ID back into a division
 * index.
 */
#include "ui/pages/delay/DelayDivisionMenu.h"

#include "dsp/common/NoteDivisionTable.h"
#include "ui/pages/delay/DelayTimeText.h"

juce::PopupMenu buildDelayDivisionMenu (int currentIndex)
{
    struct Section
    {
        const char* header;
        std::initializer_list<int> indices;
    };
    // The three lists together name each index from 0 to 13 once; an index left out could not be
    // chosen.
    const Section sections[] { { "STANDARD", { 0, 2, 5, 8, 11, 13 } },
                               { "DOTTED", { 1, 4, 7, 10 } },
                               { "TRIPLET", { 3, 6, 9, 12 } } };

    juce::PopupMenu menu;
    for (const auto& section : sections)
    {
        if (menu.getNumItems() > 0)
            menu.addSeparator();
        menu.addSectionHeader (section.header);
        // IDs start at 1 because JUCE returns 0 for a dismissed menu.
        for (int i : section.indices)
            menu.addItem (i + 1, delay_time_text::divisionMenuText (i), true, i == currentIndex);
    }
    return menu;
}

int delayDivisionFromMenuResult (int result)
{
    return result >= 1 && result <= NoteDivisionTable::count ? result - 1 : -1;
}
