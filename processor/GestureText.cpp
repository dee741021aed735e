#include "processor/GestureText.h"

#include "processor/StateText.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace GestureText
{
float sanitiseSample (double value) noexcept
{
    if (! std::isfinite (value) || value <= 0.0) // also keeps "-0.0000" out of the text
        return 0.0f;
    return value >= 1.0 ? 1.0f : (float) value;
}

void appendRecord (std::string& text, int lane, const float* samples, int count)
{
    text += std::to_string (lane);
    text += ':';
    text += std::to_string (count);
    text += ':';

    // to_chars: the classic "0.2500" whatever locale the host runs in.
    char buffer[32];
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += ',';
        const auto result = std::to_chars (buffer, buffer + sizeof (buffer), (double) sanitiseSample (samples[i]),
                                           std::chars_format::fixed, 4);
        text.append (buffer, result.ptr);
    }
    text += '|';
}

namespace
{
void parseRecord (const juce::String& record, int numLanes, int maxSamples, std::vector<float>& values,
                  const RecordHandler& onRecord)
{
    const auto fields = StateText::split (record, ':', 3);
    if (fields.totalCount < 3)
        return;

    const int lane = StateText::readInt (fields.items[0]);
    const int count = StateText::readInt (fields.items[1]);
    if (lane < 0 || lane >= numLanes || count < 1 || count > maxSamples)
        return;

    // Only the first count values are kept, however long the list.
    const auto pieces = StateText::split (fields.items[2], ',', (size_t) count);
    const int n = (int) pieces.items.size();
    for (int i = 0; i < n; ++i)
        values[(size_t) i] = sanitiseSample (StateText::readDouble (pieces.items[(size_t) i]));
    onRecord (lane, values.data(), n);
}
} // namespace

void parse (const juce::String& text, int numLanes, int maxSamples, const RecordHandler& onRecord)
{
    if (numLanes <= 0 || maxSamples <= 0)
        return;

    std::vector<float> values ((size_t) maxSamples);

    // One record at a time, so a huge text never becomes a huge list of pieces.
    const char* start = text.toRawUTF8();
    for (const char* p = start;; ++p)
    {
        if (*p != '|' && *p != 0)
            continue;
        if (p > start)
            parseRecord (juce::String::fromUTF8 (start, (int) (p - start)), numLanes, maxSamples, values, onRecord);
        if (*p == 0)
            break;
        start = p + 1;
    }
}
} // namespace GestureText
