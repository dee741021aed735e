/*
 * Reads and writes a container that packs many named contents into one block. A header line holds
 * the magic, the format version and the entry count, separated by tabs; each entry is a line with
 * path and byte length, followed directly by that many bytes. Writer produces this layout and
 * parse walks it.
 */
#include "presets/FactoryContainer.h"

#include "processor/StateText.h"

namespace FactoryContainer
{
namespace
{
// The bytes from pos up to the next LF (or the end); pos moves past the LF.
juce::String readLine (const char* data, size_t size, size_t& pos)
{
    const auto start = pos;
    while (pos < size && data[pos] != '\n')
        ++pos;
    // The text is capped at 4096 bytes, yet pos still passes the whole line.
    const auto line = juce::String::fromUTF8 (data + start, (int) juce::jmin (pos - start, (size_t) 4096));
    if (pos < size)
        ++pos;
    return line;
}

juce::StringArray fields (const juce::String& line)
{
    juce::StringArray result;
    result.addTokens (line, "\t", "");
    return result;
}
} // namespace

// Stops at the first bad entry and keeps those before it; complete turns true only when the
// declared count was reached.
Contents parse (const void* rawData, size_t size)
{
    Contents contents;
    const auto* data = static_cast<const char*> (rawData);
    if (data == nullptr || size == 0)
        return contents;

    size_t pos = 0;
    const auto header = fields (readLine (data, size, pos));
    if (header.size() < 3 || header[0] != magic)
        return contents;

    contents.validHeader = true;
    contents.declaredCount = juce::jmax (0, StateText::readInt (header[2]));

    for (int i = 0; i < contents.declaredCount; ++i)
    {
        if (pos >= size)
            return contents;

        const auto line = fields (readLine (data, size, pos));
        if (line.size() < 2)
            return contents;

        const auto length = StateText::readInt (line[1]);
        // Testing for less than 1 first keeps a negative length from becoming huge in the cast.
        // Comparing with what is left avoids an overflowing sum: length 12 with 10 bytes left
        // stops here.
        if (length < 1 || (size_t) length > size - pos)
            return contents;

        contents.entries.push_back ({ line[0], data + pos, (size_t) length });
        pos += (size_t) length;
    }

    contents.complete = true;
    return contents;
}

// Path and content pair up by index. A path must hold no tab or line feed, and parse stops at
// empty content.
void Writer::add (const juce::String& path, const juce::String& content)
{
    paths.add (path);
    contents.add (content);
}

juce::MemoryBlock Writer::finish() const
{
    juce::MemoryOutputStream out;
    out << magic << "\t" << formatVersion << "\t" << paths.size() << "\n";
    for (int i = 0; i < paths.size(); ++i)
    {
        const auto utf8 = contents[i].toUTF8();
        // Counted in bytes, not characters: "é" counts as 2.
        const auto length = contents[i].getNumBytesAsUTF8();
        out << paths[i] << "\t" << (int) length << "\n";
        out.write (utf8.getAddress(), length);
    }
    return out.getMemoryBlock();
}
} // namespace FactoryContainer
