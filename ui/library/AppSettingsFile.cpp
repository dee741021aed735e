/*
 * Keeps the settings in memory and merges them with the disk copy by comparing three states: the
 * baseline last seen on disk, this process's properties and a fresh read. Every save, whether from
 * the timer, the destructor or a caller, is an update without a change. The inter-process lock is
 * held from the fresh read until the write is done, so other processes using this class cannot
 * write in between.
 */
#include "ui/library/AppSettingsFile.h"

#include <optional>
#include <vector>

namespace
{
// Opened to read the file as it is on disk and to write it back: it never saves by itself.
juce::PropertiesFile::Options diskOptions (juce::PropertiesFile::Options options)
{
    options.doNotSave = false;
    options.millisecondsBeforeSaving = -1;
    options.processLock = nullptr;
    return options;
}

juce::PropertiesFile::Options inMemoryOptions (juce::PropertiesFile::Options options)
{
    // Keeps JUCE from writing this copy, even when it is destroyed; loading still works.
    options.doNotSave = true;
    options.millisecondsBeforeSaving = -1;
    options.processLock = nullptr;
    return options;
}

juce::String lockNameFor (const juce::File& file)
{
    return "Quarnelle-settings-" + juce::String::toHexString (file.getFullPathName().hashCode64());
}

using KeyChange = std::pair<juce::String, std::optional<juce::String>>; // no value: removed

std::vector<KeyChange> changesBetween (const juce::StringPairArray& before, const juce::StringPairArray& now)
{
    std::vector<KeyChange> changes;
    for (int i = 0; i < now.size(); ++i)
    {
        const auto key = now.getAllKeys()[i];
        const auto value = now.getAllValues()[i];
        if (! before.containsKey (key) || before[key] != value)
            changes.emplace_back (key, value);
    }
    for (const auto& key : before.getAllKeys())
        if (! now.containsKey (key))
            changes.emplace_back (key, std::nullopt);
    return changes;
}

void applyChanges (const std::vector<KeyChange>& changes, juce::StringPairArray& target)
{
    for (const auto& [key, value] : changes)
    {
        if (value.has_value())
            target.set (key, *value);
        else
            target.remove (juce::StringRef (key));
    }
}

void applyChanges (const std::vector<KeyChange>& changes, juce::PropertySet& target)
{
    for (const auto& [key, value] : changes)
    {
        if (value.has_value())
            target.setValue (key, *value);
        else
            target.removeValue (key);
    }
}
} // namespace

AppSettingsFile::AppSettingsFile (const juce::File& file, const juce::PropertiesFile::Options& fileOptions)
    : options (fileOptions),
      properties (file, inMemoryOptions (fileOptions)),
      baseline (properties.getAllProperties()),
      processLock (lockNameFor (file))
{
    properties.setNeedsToBeSaved (false);
    properties.addChangeListener (this);
}

AppSettingsFile::~AppSettingsFile()
{
    properties.removeChangeListener (this);
    stopTimer();
    save();
}

bool AppSettingsFile::update (const std::function<void (juce::PropertiesFile&)>& change)
{
    const juce::ScopedValueSetter<bool> guard (updating, true);
    stopTimer();

    if (! processLock.enter (lockTimeoutMs))
    {
        // The change is applied even without the lock, so a caller that gets false must not apply
        // it again.
        if (change)
            change (properties);
        startTimer (saveDelayMs);
        return false;
    }

    // Another process may have written since we last looked: take its keys, keep our unsaved ones.
    juce::PropertiesFile disk (properties.getFile(), diskOptions (options));
    {
        const juce::ScopedLock lock (properties.getLock());
        auto& ours = properties.getAllProperties();
        // Must come before baseline is replaced. With baseline a=1, b=1, ours a=2, b=1 and disk
        // a=1, b=5, unsaved is a=2 and the merge gives a=2, b=5. A key changed on both sides keeps
        // our value.
        const auto unsaved = changesBetween (baseline, ours);
        baseline = disk.getAllProperties();
        ours = baseline;
        applyChanges (unsaved, ours);
    }

    if (change)
        change (properties);

    std::vector<KeyChange> toWrite;
    {
        const juce::ScopedLock lock (properties.getLock());
        // Measured against the fresh baseline, this holds both the earlier unsaved keys and those
        // the change has just set or removed.
        toWrite = changesBetween (baseline, properties.getAllProperties());
    }
    applyChanges (toWrite, disk);

    const bool written = toWrite.empty() || disk.save();
    if (written)
    {
        baseline = disk.getAllProperties();
        properties.setNeedsToBeSaved (false);
    }
    else
    {
        // baseline stays as read from the disk, so the next update finds these differences and
        // tries them again.
        properties.setNeedsToBeSaved (true);
        startTimer (saveDelayMs);
    }

    processLock.exit();
    return written;
}

void AppSettingsFile::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (! updating)
        startTimer (saveDelayMs);
}

void AppSettingsFile::timerCallback()
{
    // JUCE timers repeat, so this one is stopped first; a failed save starts it again.
    stopTimer();
    save();
}
