#include "presets/PresetFileFormat.h"

#include "processor/StateAttributes.h"
#include "processor/UntrustedXml.h"

#include <limits>

namespace PresetFile
{
namespace
{
juce::XmlElement::TextFormat textFormat (bool lfLineBreaks)
{
    juce::XmlElement::TextFormat format;
    if (lfLineBreaks)
        format.newLineChars = "\n";
    return format;
}
} // namespace

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxFileBytes)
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
        if (value > (limit - digit) / 10)
            return negative ? std::numeric_limits<juce::int64>::min() : limit;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}
} // namespace PresetFile
