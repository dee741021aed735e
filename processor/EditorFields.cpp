/*
 * Gives the fields shared by the editor and the audio code their starting values, through three
 * reset methods that can be called again later: they write in place and leave the version counters
 * to their callers.
 */
#include "processor/EditorFields.h"

#include "processor/StateDefaults.h"

#include <algorithm>

namespace
{
// The loops below take their length from the fields, so a shorter defaults table would be read
// past its end.
static_assert (StateDefaults::eqFrequencies.size() == EditorFields::numEqBands);
static_assert (StateDefaults::thermaeFloats.size() == ThermaeValues::numFloats);
static_assert (StateDefaults::thermaeInts.size() == ThermaeValues::numInts);
} // namespace

EditorFields::EditorFields()
    : engineOrder ({ 3, 2, 4, 0, 1 }),
      delayChainOrder ({ 0, 2, 3, 5, 1, 4 })
{
    for (size_t i = 0; i < harmScaleToggles.size(); ++i)
        harmScaleToggles[i] = StateDefaults::scaleToggles[i];

    setDefaultThermaeFloats (thermae.floats.size());
    for (size_t i = 0; i < thermae.ints.size(); ++i)
        thermae.ints[i] = StateDefaults::thermaeInts[i];

    setDefaultFeedbackEq();
    clearChopSteps();
}

void EditorFields::clearChopSteps()
{
    for (int i = 0; i < numChopSteps; ++i)
    {
        chopSweeps[(size_t) i] = -1;
        chopGrains[(size_t) i] = -1;
    }
}

void EditorFields::setDefaultThermaeFloats (size_t count)
{
    // A count of 3 resets the first three floats and keeps the other four; a count of 9 stops at
    // seven.
    for (size_t i = 0; i < std::min (count, thermae.floats.size()); ++i)
        thermae.floats[i] = StateDefaults::thermaeFloats[i];
}

void EditorFields::setDefaultFeedbackEq()
{
    for (size_t i = 0; i < feedbackEq.size(); ++i)
    {
        auto& band = feedbackEq[i];
        band.frequency = StateDefaults::eqFrequencies[i];
        band.gainDb = 0.0f;
        band.q = 1.0f;
        band.type = 0.0f;
        band.slope = 0.0f;
        band.spare = 0.0f;
        band.enabled = 1.0f;
    }
}
