#pragma once

#include <juce_core/juce_core.h>

// A desktop trash under the test run's HOME, where JUCE 7 looks for one on Linux (~/.Trash, else
// ~/.local/share/Trash/files), for the fixture's life only: elsewhere a test finds no trash.
struct DesktopTrash
{
    explicit DesktopTrash (const char* top = ".local/share/Trash", const char* files = "files")
        : root (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (top)),
          folder (files[0] != 0 ? root.getChildFile (files) : root)
    {
        folder.createDirectory();
    }
    ~DesktopTrash() { root.deleteRecursively(); }

    bool holds (const juce::File& deleted) const { return folder.getChildFile (deleted.getFileName()).existsAsFile(); }

    const juce::File root, folder;

    JUCE_DECLARE_NON_COPYABLE (DesktopTrash)
};
