#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The factory set as one byte stream: a header line "QNPRESETS<TAB>version<TAB>count", then per
// file a line "path<TAB>length" followed by exactly length bytes. Line ends are LF.
namespace FactoryContainer
{
inline constexpr const char* magic = "QNPRESETS";
inline constexpr int formatVersion = 2;

struct Entry
{
    juce::String path; // relative, "/"-separated
    const char* data = nullptr;
    size_t size = 0;
};

struct Contents
{
    bool validHeader = false;  // magic and three header fields present
    int declaredCount = 0;
    std::vector<Entry> entries; // the well-formed entries, in order, up to the first malformed one
    bool complete = false;     // every declared entry was well-formed
};

// Entries point into data, which must outlive the result.
Contents parse (const void* data, size_t size);

// Builds a container (used by the build-time generator).
class Writer
{
public:
    void add (const juce::String& path, const juce::String& content);
    juce::MemoryBlock finish() const;
    int size() const { return (int) paths.size(); }

private:
    juce::StringArray paths;
    juce::StringArray contents;
};
} // namespace FactoryContainer
