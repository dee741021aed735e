/*
 * Reads, writes and compares preset files. read checks kind and size before it loads the text and
 * hands it to the XML parser, while write and toText share one text format. replaceUnderNewCase
 * builds on write and on moves inside one folder, so each failed step can be undone.
 */
#include "presets/PresetFileFormat.h"

#include "processor/StateAttributes.h"
#include "processor/UntrustedXml.h"

#include <limits>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace PresetFile
{
namespace
{
// A device or a pipe passes existsAsFile and reports size 0, yet reading it may never end.
bool isRegularFile (const juce::File& file)
{
   #if JUCE_WINDOWS
    return file.existsAsFile();
   #else
    struct stat info;
    // stat follows links, so a link to a regular file passes and a link to a device does not.
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
   #endif
}

juce::XmlElement::TextFormat textFormat (bool lfLineBreaks)
{
    // JUCE's default line break is CR LF, which stays unless LF is asked for.
    juce::XmlElement::TextFormat format;
    if (lfLineBreaks)
        format.newLineChars = "\n";
    return format;
}
} // namespace

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maxFileBytes)
        return nullptr;
    return UntrustedXml::parse (file.loadFileAsString());
}

bool hasStateRoot (const juce::XmlElement& root)
{
    return root.getTagName().equalsIgnoreCase (StateAttr::rootType);
}

bool write (const juce::XmlElement& root, const juce::File& file)
{
    return root.writeTo (file, textFormat (false));
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;
    const auto id = a.getFileIdentifier();
    // An identifier of 0 means none could be had, so two such files must not count as the same
    // one.
    return id != 0 && a.exists() && b.exists() && id == b.getFileIdentifier();
}

// The new content is written beside the old file first; the old file is moved aside, not deleted,
// until the new one is in place.
bool replaceUnderNewCase (const juce::XmlElement& root, const juce::File& oldFile, const juce::File& newFile)
{
    const auto folder = oldFile.getParentDirectory();
    const auto written = folder.getNonexistentChildFile (".rename", ".tmp", false);
    if (! write (root, written))
    {
        written.deleteFile();
        return false;
    }

    // Where the file system ignores case, the old file still holds the new name, so it has to move
    // away first.
    const auto aside = folder.getNonexistentChildFile (".renamed", ".tmp", false);
    if (! oldFile.moveFileTo (aside))
    {
        written.deleteFile();
        return false;
    }

    if (! written.moveFileTo (newFile))
    {
        // Gives the old file its name back before the new content is thrown away.
        aside.moveFileTo (oldFile);
        written.deleteFile();
        return false;
    }

    aside.deleteFile();
    return true;
}

juce::String toText (const juce::XmlElement& root, bool lfLineBreaks)
{
    return root.toString (textFormat (lfLineBreaks));
}

juce::int64 readInt64 (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    constexpr auto limit = std::numeric_limits<juce::int64>::max();
    juce::int64 value = 0;
    for (; juce::CharacterFunctions::isDigit (*p); ++p)
    {
        const auto digit = (juce::int64) (*p - '0');
        // Tests before multiplying, so the value never overflows. After 922337203685477580 a 7
        // still fits and gives exactly the limit, while an 8 saturates. With a minus sign that 8
        // gives the minimum, which is the exact value.
        if (value > (limit - digit) / 10)
            return negative ? std::numeric_limits<juce::int64>::min() : limit;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}
} // namespace PresetFile
