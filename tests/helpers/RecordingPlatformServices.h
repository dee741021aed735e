#pragma once

#include "ui/kit/PlatformServices.h"

#include <vector>

// Stands in for the desktop: records every request, keeps the clipboard in memory, and holds file
// dialogs open until the test answers them.
class RecordingPlatformServices : public PlatformServices
{
public:
    struct OpenDialog
    {
        FileRequest request;
        FilesChosen onChosen;
    };

    std::vector<OpenDialog> dialogs;
    juce::Array<juce::File> revealed;
    juce::StringArray openedUrls;
    juce::String clipboard;
    bool browserAvailable = true;

    void chooseFiles (const FileRequest& request, FilesChosen onChosen) override
    {
        dialogs.push_back ({ request, std::move (onChosen) });
    }
    void revealToUser (const juce::File& file) override { revealed.add (file); }
    bool openUrl (const juce::URL& url) override
    {
        openedUrls.add (url.toString (true));
        return browserAvailable;
    }
    void copyTextToClipboard (const juce::String& text) override { clipboard = text; }
    juce::String getTextFromClipboard() override { return clipboard; }

    // Closes the oldest open dialog as the user would: with files chosen, or none for Cancel.
    void answerDialog (const juce::Array<juce::File>& chosen = {})
    {
        jassert (! dialogs.empty());
        auto dialog = std::move (dialogs.front());
        dialogs.erase (dialogs.begin());
        if (dialog.onChosen)
            dialog.onChosen (chosen);
    }
};
