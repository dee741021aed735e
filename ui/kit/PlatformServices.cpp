/*
 * Keeps one process-wide pointer to the services in use and falls back to a JUCE-backed object,
 * built on first need, while it is null. A scope object swaps the pointer and later puts the old
 * one back, so nested scopes must end in reverse order.
 */
#include "ui/kit/PlatformServices.h"

#include <memory>

namespace
{
PlatformServices* installedServices = nullptr;
} // namespace

void JucePlatformServices::chooseFiles (const FileRequest& request, FilesChosen onChosen)
{
    // Shared because std::function needs a copyable lambda, which one owning a unique_ptr is not.
    auto chooser = std::make_shared<juce::FileChooser> (request.title, request.startLocation, request.patterns, true);
    // The callback keeps the chooser alive until the dialog has closed.
    chooser->launchAsync (request.flags, [chooser, onChosen = std::move (onChosen)] (const juce::FileChooser& done) {
        if (onChosen)
            onChosen (done.getResults());
    });
}

PlatformServices& getPlatformServices()
{
    if (installedServices != nullptr)
        return *installedServices;
    static JucePlatformServices real;
    return real;
}

ScopedPlatformServices::ScopedPlatformServices (PlatformServices& replacement) : previous (installedServices)
{
    installedServices = &replacement;
}

ScopedPlatformServices::~ScopedPlatformServices()
{
    installedServices = previous;
}
