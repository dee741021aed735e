/*
 * Deletes real preset files with removePresetFile and then looks at the disk, through
 * DesktopTrash, for what became of them. A normal delete must put the file in files/ and an entry
 * in info/ from which restore brings the same text back; where no trash can be used, the result
 * must say so instead. The tests share one home trash and the XDG_DATA_HOME variable, so they
 * cannot run side by side in one home. A test that sets the variable does it before building
 * DesktopTrash, whose root is expected to follow it.
 */
#include "presets/PresetTrash.h"

#include "helpers/DesktopTrash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::File home() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory); }

// Owns a folder for the length of a scope: whatever is in it at the end goes too, restored presets
// included. The default argument only picks an unused name, so the constructor still has to create
// the folder.
struct PresetTrashFolder
{
    explicit PresetTrashFolder (const juce::File& where = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                             .getNonexistentChildFile ("presets", ""))
        : folder (where)
    {
        folder.createDirectory();
    }
    ~PresetTrashFolder() { folder.deleteRecursively(); }

    juce::File write (const juce::String& name, const juce::String& text = "<DelayPreset/>") const
    {
        // Not through a temporary file, whose longer name a long preset name would not leave room for.
        const auto file = folder.getChildFile (name);
        file.deleteFile();
        file.appendText (text);
        return file;
    }

    const juce::File folder;
};

// XDG_DATA_HOME for one test; the test run starts without it.
struct ScopedDataHome
{
    explicit ScopedDataHome (const juce::String& value)
    {
        // An empty value leaves the variable unset rather than set to nothing. The destructor
        // unsets it in either case and puts no earlier value back, so two of these must not be
        // nested.
        if (value.isNotEmpty())
            setenv ("XDG_DATA_HOME", value.toRawUTF8(), 1);
    }
    ~ScopedDataHome() { unsetenv ("XDG_DATA_HOME"); }
};

// A folder on another filesystem than the test run's HOME, or none where the machine has no such.
juce::File otherFilesystemFolder()
{
    struct stat shm {}, tmp {};
    const auto folder = juce::File ("/dev/shm").getNonexistentChildFile ("quarnelle-trash", "");
    // Device numbers tell filesystems apart. With the same number a plain rename into the trash
    // would do, and the case would test nothing new; tmp holds the home's entry.
    if (::stat ("/dev/shm", &shm) != 0 || ::stat (home().getFullPathName().toRawUTF8(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        return {};
    return folder;
}

// DeletionDate= read as local time; no time unless it is spelled YYYY-MM-DDThh:mm:ss.
juce::Time deletionDate (const juce::String& line)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    const auto text = line.fromFirstOccurrenceOf ("DeletionDate=", false, false);
    // The length alone or the six numbers alone would let bad spellings through: a text ending in
    // :9x in place of :09 is 19 characters long and gives six numbers, but %n records 18. A line
    // without the key leaves an empty text and fails on its length.
    if (text.length() != 19 || std::sscanf (text.toRawUTF8(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
        return {};
    // JUCE counts months from 0, so a written 05 becomes 4. The last argument asks for local time.
    return juce::Time (y, mo - 1, d, h, mi, s, 0, true);
}

// The entry's date has no fraction. Compared in milliseconds, a delete at 5.7 s that is written as
// 5 would seem to come before its own start; in whole seconds both are 5.
juce::int64 seconds (juce::Time t) { return t.toMilliseconds() / 1000; }
} // namespace

// The desktop lists a trashed file and puts it back only by its entry in info/: each trashed preset
// gets one, wherever the home trash is and whatever of it was there before.
TEST (PresetTrash, ATrashedFileHasTheEntryTheDesktopRestoresItBy)
{
    // Where XDG_DATA_HOME points. unset and relative both expect the trash under .local/share in
    // the home, as a relative value is to be ignored.
    enum class DataHome { unset, relative, elsewhere, otherFilesystem };
    enum class Made { nothing, trashOnly, filesOnly, both };
    struct Case
    {
        DataHome dataHome;
        Made made;
        // Names the case in failure messages and is also the preset's text, so each round restores
        // a different content.
        const char* what;
    };
    for (const auto c : { Case { DataHome::unset, Made::nothing, "no trash yet" }, Case { DataHome::unset, Made::trashOnly, "an empty trash" },
                          Case { DataHome::unset, Made::filesOnly, "files/ without info/" }, Case { DataHome::unset, Made::both, "a whole trash" },
                          Case { DataHome::relative, Made::nothing, "a relative XDG_DATA_HOME" },
                          Case { DataHome::elsewhere, Made::nothing, "XDG_DATA_HOME elsewhere" },
                          Case { DataHome::otherFilesystem, Made::nothing, "a trash on another filesystem" } })
    {
        auto dataHome = home().getChildFile (".local/share");
        juce::String variable;
        if (c.dataHome == DataHome::relative)
            variable = "relative/data";
        if (c.dataHome == DataHome::elsewhere)
            variable = (dataHome = home().getChildFile ("elsewhere")).getFullPathName();
        if (c.dataHome == DataHome::otherFilesystem)
        {
            if ((dataHome = otherFilesystemFolder()) == juce::File())
                continue;
            variable = dataHome.getFullPathName();
        }
        const ScopedDataHome environment (variable);
        const DesktopTrash trash;
        ASSERT_EQ (trash.root, dataHome.getChildFile ("Trash")) << c.what;
        if (c.made != Made::nothing)
        {
            ASSERT_TRUE (trash.root.createDirectory()) << c.what;
        }
        if (c.made == Made::filesOnly || c.made == Made::both)
        {
            ASSERT_TRUE (trash.root.getChildFile ("files").createDirectory()) << c.what;
        }
        if (c.made == Made::both)
        {
            ASSERT_TRUE (trash.root.getChildFile ("info").createDirectory()) << c.what;
        }

        PresetTrashFolder presets;
        const auto file = presets.write ("Pad [DELAY].qnpreset", c.what);
        // These two clock readings enclose the delete, and the entry's date has to fall between
        // them, ends included. A date that cannot be read becomes time 0 and fails the lower
        // bound.
        const auto before = seconds (juce::Time::getCurrentTime());
        const auto removal = removePresetFile (file);
        const auto after = seconds (juce::Time::getCurrentTime());
        EXPECT_EQ (removal.way, PresetRemoval::Way::trashed) << c.what;
        EXPECT_TRUE (removal) << c.what;
        EXPECT_FALSE (file.exists()) << c.what;

        const auto entries = trash.entries();
        ASSERT_EQ (entries.size(), 1u) << c.what;
        EXPECT_TRUE (entries[0].restorable()) << c.what << "\n" << entries[0].lines.joinIntoString ("\n");
        EXPECT_EQ (entries[0].path(), file.getFullPathName()) << c.what;
        const auto date = seconds (deletionDate (entries[0].lines[2]));
        EXPECT_TRUE (date >= before && date <= after) << c.what << " " << entries[0].lines[2];

        ASSERT_TRUE (trash.restore (file)) << c.what;
        EXPECT_EQ (file.loadFileAsString(), c.what);
        EXPECT_EQ (trash.count(), 0) << c.what;
        if (c.dataHome == DataHome::elsewhere || c.dataHome == DataHome::otherFilesystem)
            dataHome.deleteRecursively();
    }
}

// Path= is the file's absolute path with every byte but unreserved URI characters and '/' escaped,
// so that a desktop decodes the same path again; a name too long to carry ".trashinfo" still goes in.
TEST (PresetTrash, TheEntrySpellsThePathEscaped)
{
    const auto homePath = home().getFullPathName();
    // The expected lines below contain the home path as it is, which holds only if none of its
    // characters needs escaping.
    ASSERT_TRUE (homePath.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/")) << homePath;
    // 249 bytes with the extension, which fits the 255 that common Linux filesystems allow; with
    // the 10 of .trashinfo it would be 259.
    const auto longName = juce::String::repeatedString ("x", 240) + ".qnpreset";
    struct Case
    {
        juce::String name, escaped;
    };
    // Escaping works on UTF-8 bytes, not characters: é is C3 A9 and becomes %C3%A9. The plus sign
    // turns into %2B, while ~ - . _ stay as they are.
    for (const auto& c : { Case { "Pad [DELAY].qnpreset", "Mes%20pr%C3%A9sets/Pad%20%5BDELAY%5D.qnpreset" },
                           Case { juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xce\xa9.qnpreset"), "Mes%20pr%C3%A9sets/Caf%C3%A9%20%CE%A9.qnpreset" },
                           Case { "a+b%c#d?e&f=g;h'i,j@k.qnpreset", "Mes%20pr%C3%A9sets/a%2Bb%25c%23d%3Fe%26f%3Dg%3Bh%27i%2Cj%40k.qnpreset" },
                           Case { "Tilde~Dash-Dot_Under.qnpreset", "Mes%20pr%C3%A9sets/Tilde~Dash-Dot_Under.qnpreset" },
                           Case { longName, "Mes%20pr%C3%A9sets/" + longName } })
    {
        const DesktopTrash trash;
        // Lies in the home, so the expected path is the checked home path plus the folder and file
        // names, and the folder itself has a space and an accent to escape.
        PresetTrashFolder presets (home().getChildFile (juce::CharPointer_UTF8 ("Mes pr\xc3\xa9sets")));
        const auto file = presets.write (c.name, c.name);
        EXPECT_EQ (removePresetFile (file).way, PresetRemoval::Way::trashed) << c.name;
        const auto entries = trash.entries();
        ASSERT_EQ (entries.size(), 1u) << c.name;
        EXPECT_EQ (entries[0].lines[1], "Path=" + homePath + "/" + c.escaped);
        ASSERT_TRUE (trash.restore (file)) << c.name;
        EXPECT_EQ (file.loadFileAsString(), c.name);
    }
}

// Whatever already lies in the trash under the file's name stays as it is: the file takes a free name.
TEST (PresetTrash, NothingInTheTrashIsReplaced)
{
    // What is already there under the preset's name: a file without an entry, an entry without a
    // file, both, the result of a real earlier delete, or a link whose target is missing.
    enum class Taken { file, entry, both, earlierDelete, linkToNowhere };
    for (const auto taken : { Taken::file, Taken::entry, Taken::both, Taken::earlierDelete, Taken::linkToNowhere })
    {
        const DesktopTrash trash;
        PresetTrashFolder presets;
        const juce::String name = "Pad [DELAY].qnpreset";
        const auto oldFile = trash.root.getChildFile ("files").getChildFile (name);
        const auto oldInfo = trash.root.getChildFile ("info").getChildFile (name + ".trashinfo");
        if (taken == Taken::file || taken == Taken::both)
        {
            ASSERT_TRUE (oldFile.create() && oldFile.replaceWithText ("older file"));
        }
        if (taken == Taken::entry || taken == Taken::both)
        {
            ASSERT_TRUE (oldInfo.create() && oldInfo.replaceWithText ("older entry"));
        }
        if (taken == Taken::linkToNowhere)
        {
            ASSERT_TRUE (oldFile.getParentDirectory().createDirectory());
            // A check that follows links finds nothing at this name, yet a rename onto it would
            // replace the link; the link itself has to count as taken.
            ASSERT_EQ (::symlink ("nowhere", oldFile.getFullPathName().toRawUTF8()), 0);
        }
        if (taken == Taken::earlierDelete)
        {
            ASSERT_EQ (removePresetFile (presets.write (name, "earlier")).way, PresetRemoval::Way::trashed);
        }

        const auto file = presets.write (name, "newer");
        EXPECT_EQ (removePresetFile (file).way, PresetRemoval::Way::trashed) << (int) taken;
        EXPECT_FALSE (file.exists()) << (int) taken;
        if (taken == Taken::file || taken == Taken::both)
        {
            EXPECT_EQ (oldFile.loadFileAsString(), "older file") << (int) taken;
        }
        if (taken == Taken::entry || taken == Taken::both)
        {
            EXPECT_EQ (oldInfo.loadFileAsString(), "older entry") << (int) taken;
        }

        if (taken == Taken::linkToNowhere)
        {
            EXPECT_TRUE (oldFile.isSymbolicLink());
        }
        ASSERT_TRUE (trash.restore (file)) << (int) taken;
        const auto restored = file.loadFileAsString();
        if (taken != Taken::earlierDelete)
        {
            EXPECT_EQ (restored, "newer");
            continue;
        }
        // Both deletes of the same preset can be had back.
        ASSERT_TRUE (file.moveFileTo (presets.folder.getChildFile ("first back.qnpreset")));
        ASSERT_TRUE (trash.restore (file));
        // Both entries name the same path and may carry the same second, so which one comes back
        // first is left open: the texts are sorted before they are compared.
        juce::StringArray both { restored, file.loadFileAsString() };
        both.sort (false);
        EXPECT_EQ (both, juce::StringArray ({ "earlier", "newer" }));
    }
}

// Where no trash folder can be made the file is erased and the caller told so; nothing in the way
// is touched. A folder, a missing file or no file at all is never removed.
TEST (PresetTrash, WithNoTrashToBeHadAFileIsErasedAndNothingElseIsTouched)
{
    enum class Blocked { trash, files, info, dataHome };
    for (const auto blocked : { Blocked::trash, Blocked::files, Blocked::info, Blocked::dataHome })
    {
        const auto dataHomeFile = home().getChildFile ("data-home-file");
        const ScopedDataHome environment (blocked == Blocked::dataHome ? dataHomeFile.getFullPathName() : juce::String());
        const DesktopTrash trash;
        auto blocker = blocked == Blocked::trash ? trash.root : dataHomeFile;
        if (blocked == Blocked::files || blocked == Blocked::info)
        {
            ASSERT_TRUE (trash.root.createDirectory());
            blocker = trash.root.getChildFile (blocked == Blocked::files ? "files" : "info");
        }
        // In a fresh home the folder that holds the trash may not exist yet.
        ASSERT_TRUE (blocker.getParentDirectory().createDirectory());
        ASSERT_TRUE (blocker.replaceWithText ("in the way"));

        PresetTrashFolder presets;
        const auto file = presets.write ("Pad [DELAY].qnpreset");
        const auto removal = removePresetFile (file);
        EXPECT_EQ (removal.way, PresetRemoval::Way::erased) << (int) blocked;
        EXPECT_TRUE (removal.erasedForGood()) << (int) blocked;
        EXPECT_FALSE (file.exists()) << (int) blocked;
        EXPECT_EQ (blocker.loadFileAsString(), "in the way") << (int) blocked;
        // An entry written before the file could be moved has to be gone again. Where info/ is no
        // folder the first half is false and the check passes.
        EXPECT_FALSE (trash.root.getChildFile ("info").isDirectory() && trash.root.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles) > 0)
            << (int) blocked;
        dataHomeFile.deleteFile();
    }

    PresetTrashFolder presets;
    const DesktopTrash trash;
    // Carries a preset's name and extension, so the name alone must not be enough to have it
    // removed.
    const auto folder = presets.folder.getChildFile ("Dir [DELAY].qnpreset");
    ASSERT_TRUE (folder.createDirectory());
    for (const auto& kept : { folder, presets.folder.getChildFile ("Missing.qnpreset"), juce::File() })
    {
        EXPECT_EQ (removePresetFile (kept).way, PresetRemoval::Way::kept) << kept.getFullPathName();
        // Asks a second time: a result of kept converts to false, and the first call must have
        // left everything as it was.
        EXPECT_FALSE (removePresetFile (kept));
    }
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (trash.count(), 0);
}

// A move into the trash that fails leaves no entry behind for a file that is not there: here a pipe,
// which cannot be carried to a trash on another filesystem.
TEST (PresetTrash, AMoveThatFailsLeavesNoEntry)
{
    const auto dataHome = otherFilesystemFolder();
    if (dataHome == juce::File())
        GTEST_SKIP() << "no second filesystem";
    const ScopedDataHome environment (dataHome.getFullPathName());
    const DesktopTrash trash;
    PresetTrashFolder presets;
    const auto pipe = presets.folder.getChildFile ("Pipe.qnpreset");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    // Erased or kept are both accepted here; what matters is that no trash is claimed.
    EXPECT_NE (removePresetFile (pipe).way, PresetRemoval::Way::trashed);
    EXPECT_EQ (trash.root.getChildFile ("info").getNumberOfChildFiles (juce::File::findFiles), 0);
    EXPECT_EQ (trash.root.getChildFile ("files").getNumberOfChildFiles (juce::File::findFiles), 0);
    dataHome.deleteRecursively();
}
