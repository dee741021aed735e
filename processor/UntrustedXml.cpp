#include "processor/UntrustedXml.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace UntrustedXml
{
namespace
{
// Walks the markup the way the parser will, counting open elements; quoted attribute text is
// skipped so that a "/>" or ">" inside a value cannot hide a level.
bool isSafeToParse (const juce::String& text, int maxDepth)
{
    auto p = text.getCharPointer();
    int depth = 0;

    auto skipPast = [&p] (const char* terminator) {
        const auto index = p.indexOf (juce::CharPointer_ASCII (terminator));
        if (index < 0)
            return false;
        p += index + (int) strlen (terminator);
        return true;
    };

    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }
        ++p;

        if (*p == '?')
        {
            if (! skipPast ("?>"))
                return true;
        }
        else if (*p == '!')
        {
            if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
            {
                if (! skipPast ("-->"))
                    return true;
            }
            else if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
            {
                if (! skipPast ("]]>"))
                    return true;
            }
            else
            {
                return false; // DOCTYPE, ENTITY and friends: our documents never have them
            }
        }
        else if (*p == '/')
        {
            depth = juce::jmax (0, depth - 1);
            if (! skipPast (">"))
                return true;
        }
        else
        {
            juce::juce_wchar quote = 0, previous = 0;
            for (; ! p.isEmpty(); ++p)
            {
                const auto c = *p;
                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    break;
                }
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                    previous = c;
            }
            if (p.isEmpty())
                return false; // cut short inside a tag: the parser would keep what it had read
            ++p;
            if (previous != '/' && ++depth > maxDepth)
                return false;
        }
    }
    // An element left open means the text was cut short; the parser would hand back the part it
    // read as if it were whole, and the missing values would load as defaults.
    return depth == 0;
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth)
{
    // juce::String keeps malformed UTF-8 as it came, and stepping through a truncated sequence
    // runs past the end of the text: such text is refused before anything walks it.
    const auto* bytes = text.toRawUTF8();
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) std::min (std::strlen (bytes), (size_t) std::numeric_limits<int>::max())))
        return {};
    if (! isSafeToParse (text, maxDepth))
        return {};
    return juce::XmlDocument::parse (text);
}

std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes, int maxDepth)
{
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return {};

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + 8, juce::jmin (sizeInBytes - 8, length));
    return parse (text, maxDepth);
}
} // namespace UntrustedXml
