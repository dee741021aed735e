/*
 * Turns a stored parameter tree into one with a legal value for each ranged parameter.
 * makeCleanState first indexes the stored children by id, then walks the processor's own
 * parameters and asks sanitiseValue for each value. The processor's parameter list, not the
 * source, thus decides which children the result has.
 */
#include "processor/ParameterState.h"

#include "processor/StateAttributes.h"
#include "processor/StateText.h"

#include <cmath>
#include <map>

namespace ParameterState
{
float sanitiseValue (const juce::RangedAudioParameter& parameter, const juce::var* stored)
{
    const auto& range = parameter.getNormalisableRange();
    const auto fallback = parameter.convertFrom0to1 (parameter.getDefaultValue());
    if (stored == nullptr)
        return fallback;

    const auto number = StateText::readWholeNumber (stored->toString());
    // NaN would pass through jlimit unchanged, since its comparisons are all false for NaN.
    if (! number.has_value() || ! std::isfinite (*number))
        return fallback;

    // Clamped as a double: a number such as 1e300 would overflow if cast to float first.
    const auto clamped = juce::jlimit ((double) range.start, (double) range.end, *number);
    return range.snapToLegalValue ((float) clamped);
}

juce::ValueTree makeCleanState (const juce::ValueTree& source, const juce::AudioProcessorValueTreeState& parameters)
{
    const juce::Identifier paramType (StateAttr::paramType), idName (StateAttr::paramId),
        valueName (StateAttr::paramValue);

    std::map<juce::String, juce::var> storedValues;
    for (const auto& child : source)
    {
        if (! child.hasType (paramType))
            continue;
        // A child without a value goes in as void and still claims its id, because emplace keeps
        // the first entry. A later duplicate can't replace it, and the parameter gets its default.
        if (const auto* value = child.getPropertyPointer (valueName))
            storedValues.emplace (child.getProperty (idName).toString(), *value);
        else
            storedValues.emplace (child.getProperty (idName).toString(), juce::var());
    }

    juce::ValueTree clean (StateAttr::rootType);
    clean.copyPropertiesFrom (source, nullptr);

    for (auto* p : parameters.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (parameter == nullptr)
            continue;

        const auto found = storedValues.find (parameter->paramID);
        const juce::var* stored = found != storedValues.end() && ! found->second.isVoid() ? &found->second : nullptr;

        juce::ValueTree child (paramType);
        child.setProperty (idName, parameter->paramID, nullptr);
        child.setProperty (valueName, sanitiseValue (*parameter, stored), nullptr);
        clean.appendChild (child, nullptr);
    }
    return clean;
}
} // namespace ParameterState
