/*
 * Pins down how text from stored state becomes integers, booleans, doubles and token lists. The
 * tests feed literal strings to the readers and share no state, so they can run in any order.
 * Malformed text matters as much as good text: readInt and readDouble must give a value for every
 * string listed here, while readWholeNumber gives one only if the entire text is a number.
 */
#include "processor/StateText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (StateText, IntegersReadLikeAtolWithoutOverflow)
{
    // Reading stops at the first character that cannot continue the integer, so "12.9" gives 12
    // and "0x10" gives 0. Values beyond the int range clamp to the nearest limit instead of
    // wrapping.
    const std::pair<const char*, int> cases[] {
        { "42", 42 },          { "  -7", -7 },       { "+3", 3 },           { "12.9", 12 },
        { "5abc", 5 },         { "abc", 0 },         { "", 0 },             { "-", 0 },
        { "0x10", 0 },         { "2147483647", std::numeric_limits<int>::max() },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "99999999999999999999999999", std::numeric_limits<int>::max() },
        { "-99999999999999999999999999", std::numeric_limits<int>::min() },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (StateText::readInt (text), expected) << text;

    EXPECT_TRUE (StateText::readBool ("1"));
    EXPECT_TRUE (StateText::readBool (" true "));
    EXPECT_TRUE (StateText::readBool ("yes"));
    EXPECT_FALSE (StateText::readBool ("0"));
    EXPECT_FALSE (StateText::readBool ("no"));
    EXPECT_FALSE (StateText::readBool (""));
}

TEST (StateText, DoublesReadLikeJuceButAnyExponentIsSafe)
{
    // An exponent too long for an int must still end in infinity or zero, and "1e" without digits
    // counts as plain 1. 1e39 and 1e-39 lie outside the normal float range, so they catch a detour
    // through float.
    const std::pair<const char*, double> cases[] {
        { "1.5", 1.5 },        { " -0.25", -0.25 },   { "3.0000", 3.0 },     { "1e-5", 1e-5 },
        { "2E3", 2000.0 },     { ".5", 0.5 },         { "7.", 7.0 },         { "abc", 0.0 },
        { "", 0.0 },           { "12px", 12.0 },      { "1e", 1.0 },         { "0.000000000000000000000000000000000000001", 1e-39 },
        { "1e99999999999999999999", std::numeric_limits<double>::infinity() },
        { "-1e99999999999999999999", -std::numeric_limits<double>::infinity() },
        { "1e-99999999999999999999", 0.0 },
        { "1e39", 1e39 },      { "inf", std::numeric_limits<double>::infinity() },
        { "-Infinity", -std::numeric_limits<double>::infinity() },
        { "123456789012345678901234567890123456789012345678901234567890", 1.2345678901234568e59 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ (StateText::readDouble (text), expected) << text;
    // NaN never equals itself, so it cannot go in the table above.
    EXPECT_TRUE (std::isnan (StateText::readDouble ("nan")));
    EXPECT_TRUE (std::isnan (StateText::readDouble ("-NaN")));

    // A parameter value must be one number and nothing else.
    EXPECT_EQ (StateText::readWholeNumber (" 0.5 "), 0.5);
    EXPECT_EQ (StateText::readWholeNumber ("-3e2"), -300.0);
    for (const char* bad : { "", " ", "0.5x", "abc", "1 2", "--1", "." })
        EXPECT_FALSE (StateText::readWholeNumber (bad).has_value()) << bad;
    // "nan" counts as a whole number here, so callers that need a finite value must check for that
    // themselves.
    EXPECT_TRUE (std::isnan (*StateText::readWholeNumber ("nan")));
}

TEST (StateText, SplittingCountsEveryTokenButKeepsOnlyTheFirst)
{
    // The last argument caps the stored items, not the count.
    auto tokens = StateText::split ("a,,b", ',', 10);
    EXPECT_EQ (tokens.totalCount, 3u);
    ASSERT_EQ (tokens.items.size(), 3u);
    EXPECT_EQ (tokens.items[1], "");
    EXPECT_EQ (tokens.items[2], "b");

    // Empty text has no tokens at all, yet a trailing separator adds an empty one: "1,2," counts
    // three.
    EXPECT_EQ (StateText::split ("", ',', 10).totalCount, 0u);
    EXPECT_EQ (StateText::split ("1,2,", ',', 10).totalCount, 3u);

    // 100000 separators make 100001 tokens, of which four are stored.
    const auto many = juce::String::repeatedString ("7,", 100000) + "7";
    tokens = StateText::split (many, ',', 4);
    EXPECT_EQ (tokens.totalCount, 100001u);
    EXPECT_EQ (tokens.items.size(), 4u);
}

TEST (StateText, MalformedUtf8IsReadByteByByteWithoutOverrun)
{
    // 0xf0 opens a four-byte UTF-8 sequence, but the text ends right after it. The end pointer
    // leaves out the terminating zero.
    const char cutShort[] = "12,\xf0";
    const auto text = juce::String (juce::CharPointer_UTF8 (cutShort), juce::CharPointer_UTF8 (cutShort + sizeof (cutShort) - 1));
    const auto tokens = StateText::split (text, ',', 10);
    ASSERT_EQ (tokens.totalCount, 2u);
    EXPECT_EQ (StateText::readInt (tokens.items[0]), 12);
    EXPECT_DOUBLE_EQ (StateText::readDouble (tokens.items[1]), 0.0);
    EXPECT_FALSE (StateText::readWholeNumber (tokens.items[1]).has_value());
}
