/*
 * Finds, reads and rewrites the settings file that holds the interface scale. Reading falls back
 * to the processor's scale, and write merges the new value into what the file already holds, using
 * formatScale for its text.
 */
#include "ui/editor/UiScaleFile.h"

#include "presets/DocumentsFolder.h"

#include <cstdio>
#include <cstdlib>

namespace UiScaleFile
{
juce::File locate (const juce::File& documents)
{
    if (documents == juce::File())
        return {};
    return documents.getChildFile ("Quarnelle Presets").getChildFile ("settings.xml");
}

juce::File locate()
{
    return locate (getUserDocumentsFolder());
}

float readStartupScale (const juce::File& file, float processorScale)
{
    auto scale = processorScale;

    if (file != juce::File() && file.existsAsFile())
        if (auto xml = juce::XmlDocument::parse (file))
            scale = (float) xml->getDoubleAttribute ("uiScale", (double) processorScale);

    // The fallback is clamped too. An attribute that isn't a number reads as 0 and so gives 0.5.
    return juce::jlimit (minStartupScale, maxStartupScale, scale);
}

juce::String formatScale (float scale)
{
    const auto value = (double) scale;
    // The size test keeps the cast to int64 in range.
    if (value == std::floor (value) && std::abs (value) < 1.0e15)
        return juce::String ((juce::int64) value) + ".0";

    char text[40];
    // 1.25f stops at three digits, while 1.1f needs sixteen and gives 1.100000023841858; 17 are
    // enough for any finite double.
    for (int digits = 1; digits <= 17; ++digits)
    {
        std::snprintf (text, sizeof (text), "%.*g", digits, value);
        if (std::strtod (text, nullptr) == value)
            break;
    }
    return text;
}

bool write (const juce::File& file, float scale)
{
    if (file == juce::File())
        return false;

    file.getParentDirectory().createDirectory();

    juce::XmlElement root ("QuarnelleSettings");
    if (file.existsAsFile())
    {
        if (auto old = juce::XmlDocument::parse (file))
        {
            for (int i = 0; i < old->getNumAttributes(); ++i)
                root.setAttribute (old->getAttributeName (i), old->getAttributeValue (i));
            for (auto* child : old->getChildIterator())
                root.addChildElement (new juce::XmlElement (*child));
        }
    }

    // Set after the copy, so the new scale replaces the old file's value.
    root.setAttribute ("uiScale", formatScale (scale));

    auto format = juce::XmlElement::TextFormat();
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return root.writeTo (file, format);
}
} // namespace UiScaleFile
