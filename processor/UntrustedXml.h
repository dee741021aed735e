#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// JUCE's XML parser recurses once per nesting level, expands DTD entities (recursively, and from
// files named in the DTD) and reads past the end of malformed UTF-8. Text from a host session or a
// preset file is checked before it is parsed.
namespace UntrustedXml
{
// Parses the text when it is valid UTF-8, holds no DTD, nests no deeper than maxDepth and closes
// every element it opens (a file or blob cut short is refused whole); null otherwise or when it does
// not parse.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth = 32);

// The XML inside a host state blob written by copyXmlToBinary ("VC2!", length, UTF-8 text), with
// the same checks. Null for anything else.
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes, int maxDepth = 32);
} // namespace UntrustedXml
