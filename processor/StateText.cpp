/*
 * Turns saved text into integers, doubles, booleans and token lists, with a defined result for
 * text that does not parse. The two double readers skip leading whitespace and pass a cursor to
 * scanNumber, which leaves it on the first character it did not use; readDouble ignores what
 * follows, while readWholeNumber refuses it. No state outlives a call, and the byte pointers are
 * valid only while the caller's string is.
 */
#include "processor/StateText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace StateText
{
namespace
{
// Everything here walks the raw UTF-8 bytes: every character the grammar knows is ASCII, bytes of
// multi-byte characters never look like one, and a malformed sequence cannot make a byte walk skip
// the terminating zero (stepping by characters can).
using Bytes = const char*;

bool isSpace (char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool isDigit (char c) { return c >= '0' && c <= '9'; }

char asciiLower (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; }

// Prefix match, so the text may go on after the word. Only the text is lowered: word must already
// be lower case.
bool matchesWord (Bytes p, const char* word)
{
    for (; *word != 0; ++word, ++p)
        if (*p == 0 || asciiLower (*p) != *word)
            return false;
    return true;
}

// Scans one number from p, advancing p past it. Returns nothing when no number starts there.
std::optional<double> scanNumber (Bytes& p)
{
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    if (matchesWord (p, "nan"))
    {
        p += 3;
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (matchesWord (p, "inf"))
    {
        // The longer word goes first, or readWholeNumber would find "inity" left over and refuse
        // "infinity".
        p += matchesWord (p, "infinity") ? 8 : 3;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }

    // Build a clean ASCII copy: at most 40 significant digits, the rest folded into the exponent.
    std::string mantissa;
    // Power of ten that puts the point back: "0.0125" leaves mantissa "125" and a shift of -4.
    long long exponentShift = 0;
    bool anyDigit = false, pointSeen = false;
    for (;; ++p)
    {
        const auto c = *p;
        if (isDigit (c))
        {
            anyDigit = true;
            if (mantissa.empty() && c == '0')
            {
                if (pointSeen)
                    --exponentShift;
                continue;
            }
            if (mantissa.size() < 40)
            {
                mantissa += c;
                if (pointSeen)
                    --exponentShift;
            }
            else if (! pointSeen)
            {
                // A dropped digit before the point still multiplies the value by ten; one dropped
                // after it costs only precision.
                ++exponentShift;
            }
        }
        else if (c == '.' && ! pointSeen)
        {
            pointSeen = true;
        }
        else
        {
            break;
        }
    }
    if (! anyDigit)
        return std::nullopt;

    long long exponent = 0;
    if (*p == 'e' || *p == 'E')
    {
        // Looks ahead with q so that an "e" without digits stays unread: "5e" is 5 to readDouble
        // and nothing to readWholeNumber.
        auto q = p + 1;
        bool expNegative = false;
        if (*q == '-' || *q == '+')
        {
            expNegative = *q == '-';
            ++q;
        }
        if (isDigit (*q))
        {
            // The cap prevents overflow while the loop still consumes every digit.
            for (; isDigit (*q); ++q)
                exponent = std::min (exponent * 10 + (long long) (*q - '0'), 1000000LL);
            if (expNegative)
                exponent = -exponent;
            p = q;
        }
    }

    if (mantissa.empty())
        return negative ? -0.0 : 0.0;

    // Reads the value as 0.ddd times ten to this power: "125" with -4 gives -1. Beyond 400 either
    // way no double can hold it, so the result is settled here.
    const auto magnitude = exponent + exponentShift + (long long) mantissa.size();
    if (magnitude > 400)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (magnitude < -400)
        return negative ? -0.0 : 0.0;

    const auto clean = mantissa + "e" + std::to_string (exponent + exponentShift);
    double value = 0.0;
    const auto result = std::from_chars (clean.data(), clean.data() + clean.size(), value);
    // from_chars leaves value untouched when out of range, so the magnitude tells overflow (1e350)
    // from underflow (1e-350).
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}
} // namespace

int readInt (const juce::String& text)
{
    Bytes p = text.toRawUTF8();
    while (isSpace (*p))
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    long long value = 0;
    // Stops one above the int maximum, so that -2147483648 stays reachable; the clamp below brings
    // the positive case back to 2147483647.
    for (; isDigit (*p); ++p)
        value = std::min (value * 10 + (long long) (*p - '0'), (long long) std::numeric_limits<int>::max() + 1);

    value = negative ? -value : value;
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(),
                               (long long) std::numeric_limits<int>::max(), value);
}

double readDouble (const juce::String& text)
{
    Bytes p = text.toRawUTF8();
    while (isSpace (*p))
        ++p;
    return scanNumber (p).value_or (0.0);
}

std::optional<double> readWholeNumber (const juce::String& text)
{
    Bytes p = text.toRawUTF8();
    while (isSpace (*p))
        ++p;

    const auto value = scanNumber (p);
    while (isSpace (*p))
        ++p;
    // Refuses "1.5x" and empty text, but "nan" and "inf" pass, so the result need not be finite.
    if (! value.has_value() || *p != 0)
        return std::nullopt;
    return value;
}

bool readBool (const juce::String& text)
{
    const auto trimmed = text.trim();
    // The word comparisons need the trimmed text. Only leading digits count for the integer: "0.5"
    // reads as false.
    return readInt (trimmed) != 0 || trimmed.equalsIgnoreCase ("true") || trimmed.equalsIgnoreCase ("yes");
}

Tokens split (const juce::String& text, juce::juce_wchar separator, size_t maxTokens)
{
    Tokens tokens;
    jassert (separator > 0 && separator < 128);
    Bytes start = text.toRawUTF8();
    if (*start == 0)
        return tokens;

    for (Bytes p = start;; ++p)
    {
        const auto c = *p;
        if (c == (char) separator || c == 0)
        {
            // Tokens past the limit are counted but not built: "a,b,c" with a limit of 2 keeps two
            // and reports 3.
            if (tokens.items.size() < maxTokens)
                tokens.items.push_back (juce::String::fromUTF8 (start, (int) (p - start)));
            ++tokens.totalCount;
            if (c == 0)
                break;
            start = p + 1;
        }
    }
    return tokens;
}
} // namespace StateText
