#include "presets/HomeTrash.h"

#if JUCE_LINUX

 #include <cerrno>
 #include <cstdio>
 #include <fcntl.h>
 #include <string>
 #include <sys/stat.h>
 #include <unistd.h>

namespace
{
constexpr int maxFileNameBytes = 255;
constexpr const char* infoExtension = ".trashinfo";

juce::File homeTrashFolder()
{
    // A relative XDG_DATA_HOME is no valid one.
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base = dataHome.startsWithChar ('/')
                          ? juce::File (dataHome)
                          : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return base.getChildFile ("Trash");
}

// The trash is private to its user, as desktops make it; a folder already there is taken as it is.
bool makePrivateFolder (const juce::File& folder)
{
    return ::mkdir (folder.getFullPathName().toRawUTF8(), 0700) == 0 || folder.isDirectory();
}

// Anything under the name counts, a link to nowhere too: stat() would call that free.
bool isTaken (const juce::File& file)
{
    struct stat st {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &st) == 0 || errno != ENOENT;
}

bool writeAll (int fd, const void* data, size_t size)
{
    for (auto* bytes = static_cast<const char*> (data); size > 0;)
    {
        const auto written = ::write (fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= (size_t) written;
    }
    return true;
}

// Every byte but the unreserved URI characters and '/' as %XX, the way desktops read Path= back.
juce::String escapedPath (const juce::String& path)
{
    std::string escaped;
    for (const char* p = path.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_'
            || c == '~' || c == '/')
            escaped += (char) c;
        else
        {
            char hex[4];
            std::snprintf (hex, sizeof (hex), "%%%02X", c);
            escaped += hex;
        }
    }
    return escaped;
}

// The n-th name tried for the file in the trash: its own first, then numbered. The stem is cut where
// the info file's name would grow past what a filesystem holds; empty when even that cannot help.
juce::String trashName (const juce::File& file, int n)
{
    const auto extension = file.getFileExtension();
    auto stem = file.getFileNameWithoutExtension();
    const auto suffix = n == 1 ? juce::String() : " (" + juce::String (n) + ")";
    const auto bytesOf = [] (const juce::String& s) { return (int) s.getNumBytesAsUTF8(); };
    const auto room = maxFileNameBytes - bytesOf (infoExtension) - bytesOf (suffix) - bytesOf (extension);
    while (stem.isNotEmpty() && bytesOf (stem) > room)
        stem = stem.dropLastCharacters (1);
    const auto name = stem + suffix + extension;
    return name.isNotEmpty() && bytesOf (name + infoExtension) <= maxFileNameBytes ? name : juce::String();
}

enum class Claim
{
    made,
    taken,
    failed
};

// The info entry is made before the file moves and made exclusively: it claims the name against
// another program trashing at the same time.
Claim writeInfo (const juce::File& info, const juce::String& text)
{
    const auto path = info.getFullPathName();
    const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? Claim::taken : Claim::failed;
    const auto bytes = text.toStdString();
    const bool written = writeAll (fd, bytes.data(), bytes.size());
    if (::close (fd) != 0 || ! written)
    {
        ::unlink (path.toRawUTF8());
        return Claim::failed;
    }
    return Claim::made;
}

// Across filesystems a move is a copy under a name nobody else holds, the original removed only once
// the copy is whole. Only a plain file is copied: reading anything else could block or never end.
bool copyThenRemove (const juce::File& from, const juce::File& to)
{
    struct stat source {};
    if (::stat (from.getFullPathName().toRawUTF8(), &source) != 0 || ! S_ISREG (source.st_mode))
        return false;
    juce::MemoryBlock data;
    if (! from.loadFileAsData (data))
        return false;
    const auto target = to.getFullPathName();
    const int fd = ::open (target.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, source.st_mode & 07777);
    if (fd < 0)
        return false;
    const bool written = writeAll (fd, data.getData(), data.getSize()) && ::fsync (fd) == 0;
    if (::close (fd) == 0 && written && from.deleteFile())
        return true;
    ::unlink (target.toRawUTF8());
    return false;
}

// rename(2) would replace a file that appeared under the name since it was found free.
bool moveWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto source = from.getFullPathName(), target = to.getFullPathName();
    if (::renameat2 (AT_FDCWD, source.toRawUTF8(), AT_FDCWD, target.toRawUTF8(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EXDEV)
        return copyThenRemove (from, to);
    // A filesystem without RENAME_NOREPLACE: the name was found free a moment ago.
    if ((errno == EINVAL || errno == ENOSYS) && ! isTaken (to))
        return ::rename (source.toRawUTF8(), target.toRawUTF8()) == 0 || (errno == EXDEV && copyThenRemove (from, to));
    return false;
}
} // namespace

bool moveToHomeTrash (const juce::File& file)
{
    const auto trash = homeTrashFolder();
    const auto files = trash.getChildFile ("files"), info = trash.getChildFile ("info");
    if (! trash.getParentDirectory().createDirectory() || ! makePrivateFolder (trash) || ! makePrivateFolder (files)
        || ! makePrivateFolder (info))
        return false;

    const auto entry = "[Trash Info]\nPath=" + escapedPath (file.getFullPathName())
                       + "\nDeletionDate=" + juce::Time::getCurrentTime().formatted ("%Y-%m-%dT%H:%M:%S") + "\n";
    for (int n = 1; n <= 10000; ++n)
    {
        const auto name = trashName (file, n);
        if (name.isEmpty())
            return false;
        const auto target = files.getChildFile (name);
        if (isTaken (target))
            continue;
        const auto infoFile = info.getChildFile (name + infoExtension);
        const auto claim = writeInfo (infoFile, entry);
        if (claim == Claim::failed)
            return false;
        if (claim == Claim::taken)
            continue;
        if (moveWithoutReplacing (file, target))
            return true;
        infoFile.deleteFile();
        // Only a name taken in the meantime is worth another try.
        if (! isTaken (target) || ! file.exists())
            return false;
    }
    return false;
}

#endif
