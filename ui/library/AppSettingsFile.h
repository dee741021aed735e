#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

// The per-user settings file as one process sees it. Several hosts (each with its own copy of the
// plug-in) may keep the file open at once, so no write replaces the file with this process's view:
// every save takes an inter-process lock, re-reads the file and writes back only the keys this process
// changed since it last read or wrote them. The object never saves by itself through JUCE (its own
// save would be a plain overwrite); it saves 3000 ms after a change, on update, and when destroyed.
class AppSettingsFile : private juce::ChangeListener,
                        private juce::Timer
{
public:
    AppSettingsFile (const juce::File& file, const juce::PropertiesFile::Options& options);
    ~AppSettingsFile() override;

    // Callers read and write keys here; changes reach the disk on the next save.
    juce::PropertiesFile& getProperties() noexcept { return properties; }

    // Refreshes from disk (keeping this process's unsaved changes), applies the change and saves, all
    // under the lock, so the change sees and keeps what other processes wrote. When the lock cannot be
    // had in time, or the write fails, the change stays in memory and a later save writes it.
    bool update (const std::function<void (juce::PropertiesFile&)>& change);
    // Writes pending changes; true when nothing is left unsaved.
    bool save() { return update ({}); }

    static constexpr int saveDelayMs = 3000;
    static constexpr int lockTimeoutMs = 2000;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    const juce::PropertiesFile::Options options;
    juce::PropertiesFile properties;
    // The keys as last read from or written to the disk: what differs from it is ours to write.
    juce::StringPairArray baseline;
    juce::InterProcessLock processLock;
    bool updating = false;

    JUCE_DECLARE_NON_COPYABLE (AppSettingsFile)
};
