/*
 * Asks the Windows shell directly, where the last argument FALSE means don't create the folder,
 * and JUCE on other systems.
 */
#include "presets/DocumentsFolder.h"

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>
#endif

juce::File getUserDocumentsFolder()
{
#if JUCE_WINDOWS
    WCHAR path[MAX_PATH + 256] {};
    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_PERSONAL, FALSE))
        return {};
    return juce::File (juce::String (path));
#else
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
#endif
}
