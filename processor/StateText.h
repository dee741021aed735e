#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// Readers for the text of saved states and preset files. Everything here takes untrusted text:
// no overflow, no locale dependence, no failure.
namespace StateText
{
// atol-style: leading whitespace, optional sign, digits up to the first other character; 0 when
// there are none. Saturates at the int range instead of overflowing.
int readInt (const juce::String& text);

// Reads a number the way JUCE reads a double (leading number, "nan", "inf", 0 for no number), but
// an exponent of any length is safe: overflow gives +-inf and underflow 0.
double readDouble (const juce::String& text);

// The whole text, trimmed, must be one number; nothing else is accepted. Used where a value must
// never come from garbage (parameter values).
std::optional<double> readWholeNumber (const juce::String& text);

// JUCE's reading of a bool property: a non-zero integer, "true" or "yes".
bool readBool (const juce::String& text);

// Splits like juce::StringArray::addTokens with one break character and no quotes ("a,,b" gives
// three tokens, "" gives none), keeps at most maxTokens of them and reports the full count, so a
// huge list costs no more than its first entries.
struct Tokens
{
    std::vector<juce::String> items;
    size_t totalCount = 0;
};
Tokens split (const juce::String& text, juce::juce_wchar separator, size_t maxTokens);
} // namespace StateText
