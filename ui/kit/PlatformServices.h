#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What the interface asks of the desktop: a file dialog, showing a folder in the file manager, opening
// a web address, the clipboard. Everything goes through here so that a build machine with no file
// manager, browser or clipboard owner can run the interface with a recording stand-in.
class PlatformServices
{
public:
    virtual ~PlatformServices() = default;

    struct FileRequest
    {
        juce::String title;
        juce::File startLocation;
        juce::String patterns; // "*.qnpreset"
        int flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    };
    using FilesChosen = std::function<void (const juce::Array<juce::File>&)>;

    // Returns at once; onChosen runs later on the message thread with the chosen files, none when the
    // dialog was cancelled. The dialog lives until then.
    virtual void chooseFiles (const FileRequest&, FilesChosen onChosen) = 0;
    virtual void revealToUser (const juce::File&) = 0;
    // False when no browser could be started.
    virtual bool openUrl (const juce::URL&) = 0;
    virtual void copyTextToClipboard (const juce::String&) = 0;
    virtual juce::String getTextFromClipboard() = 0;
};

// JUCE's own dialog, file manager, browser and clipboard.
class JucePlatformServices : public PlatformServices
{
public:
    void chooseFiles (const FileRequest&, FilesChosen onChosen) override;
    void revealToUser (const juce::File& file) override { file.revealToUser(); }
    bool openUrl (const juce::URL& url) override { return url.launchInDefaultBrowser(); }
    void copyTextToClipboard (const juce::String& text) override { juce::SystemClipboard::copyTextToClipboard (text); }
    juce::String getTextFromClipboard() override { return juce::SystemClipboard::getTextFromClipboard(); }
};

// The services in use: JUCE's unless a stand-in is installed. Message thread only.
PlatformServices& getPlatformServices();

// Installs a stand-in for its lifetime (tests, the screenshot tool); the previous services return after.
class ScopedPlatformServices
{
public:
    explicit ScopedPlatformServices (PlatformServices& replacement);
    ~ScopedPlatformServices();

private:
    PlatformServices* previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedPlatformServices)
};
