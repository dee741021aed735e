#pragma once

#include <juce_core/juce_core.h>

#include <cctype>
#include <optional>
#include <vector>

// The desktop's home trash as a desktop finds it ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash
// under the test run's HOME), emptied for the fixture's life. One that cannot be had is a plain file
// where the trash folder would be, so that no folder can be made there.
struct DesktopTrash
{
    explicit DesktopTrash (bool available = true) : root (location())
    {
        root.deleteRecursively();
        if (! available)
        {
            // A fresh home may not have the folder that holds the trash yet.
            root.getParentDirectory().createDirectory();
            root.replaceWithText ("in the way");
        }
    }
    ~DesktopTrash() { root.deleteRecursively(); }

    static juce::File location()
    {
        const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
        const auto base = dataHome.startsWithChar ('/')
                              ? juce::File (dataHome)
                              : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
        return base.getChildFile ("Trash");
    }

    // The path an info entry's Path= spells, its %XX escapes decoded byte by byte.
    static juce::String decodedPath (const juce::String& escaped)
    {
        juce::MemoryOutputStream bytes;
        const auto raw = escaped.toStdString();
        for (size_t i = 0; i < raw.size(); ++i)
        {
            if (raw[i] == '%' && i + 2 < raw.size() && std::isxdigit ((unsigned char) raw[i + 1])
                && std::isxdigit ((unsigned char) raw[i + 2]))
            {
                bytes.writeByte ((char) std::stoi (raw.substr (i + 1, 2), nullptr, 16));
                i += 2;
            }
            else
                bytes.writeByte (raw[i]);
        }
        return bytes.toUTF8();
    }

    struct Entry
    {
        juce::File info, file; // info/<name>.trashinfo and files/<name>
        juce::StringArray lines;
        juce::String path() const { return decodedPath (lines[1].fromFirstOccurrenceOf ("Path=", false, false)); }
        // What a desktop lists: a well-formed entry whose file is there.
        bool restorable() const
        {
            return lines.size() == 3 && lines[0] == "[Trash Info]" && lines[1].startsWith ("Path=")
                   && lines[2].startsWith ("DeletionDate=") && file.exists();
        }
    };

    std::vector<Entry> entries() const
    {
        std::vector<Entry> found;
        for (const auto& info : root.getChildFile ("info").findChildFiles (juce::File::findFiles, false, "*.trashinfo"))
        {
            Entry entry { info, root.getChildFile ("files").getChildFile (info.getFileNameWithoutExtension()), {} };
            entry.lines.addLines (info.loadFileAsString());
            entry.lines.removeEmptyStrings();
            found.push_back (entry);
        }
        return found;
    }

    std::optional<Entry> entryFor (const juce::File& deleted) const
    {
        for (const auto& entry : entries())
            if (entry.restorable() && entry.path() == deleted.getFullPathName())
                return entry;
        return std::nullopt;
    }

    // In the trash as a desktop offers it back: an entry naming the deleted file's path, with its file.
    bool holds (const juce::File& deleted) const { return entryFor (deleted).has_value(); }

    // Puts the file back where its entry says it came from, as a desktop's restore does.
    bool restore (const juce::File& deleted) const
    {
        const auto entry = entryFor (deleted);
        return entry.has_value() && ! deleted.exists() && entry->file.moveFileTo (deleted) && entry->info.deleteFile();
    }

    // Files and entries in the trash, whatever they are.
    int count() const
    {
        return root.getChildFile ("files").getNumberOfChildFiles (juce::File::findFilesAndDirectories)
               + root.getChildFile ("info").getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    }

    const juce::File root;

    JUCE_DECLARE_NON_COPYABLE (DesktopTrash)
};
