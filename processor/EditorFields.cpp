#include "processor/EditorFields.h"

#include <algorithm>

namespace
{
constexpr std::array<float, EditorFields::numEqBands> defaultEqFrequencies { 70.0f, 200.0f, 550.0f,
                                                                             1500.0f, 4000.0f, 11000.0f };
constexpr std::array<bool, 12> cMajorPitchClasses { true, false, true, false, true, true,
                                                    false, true, false, true, false, true };
constexpr std::array<float, ThermaeValues::numFloats> defaultThermaeFloats { 0.5f, 1.0f, 0.7f, 0.4f,
                                                                             0.5f, 0.5f, 0.2f };
constexpr std::array<int, ThermaeValues::numInts> defaultThermaeInts { 0, 2, 0, 1, 0, 0, 0, 0 };
} // namespace

EditorFields::EditorFields()
    : engineOrder ({ 3, 2, 4, 0, 1 }),
      delayChainOrder ({ 0, 2, 3, 5, 1, 4 })
{
    for (size_t i = 0; i < harmScaleToggles.size(); ++i)
        harmScaleToggles[i] = cMajorPitchClasses[i];

    setDefaultThermaeFloats (thermae.floats.size());
    for (size_t i = 0; i < thermae.ints.size(); ++i)
        thermae.ints[i] = defaultThermaeInts[i];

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
    for (size_t i = 0; i < std::min (count, thermae.floats.size()); ++i)
        thermae.floats[i] = defaultThermaeFloats[i];
}

void EditorFields::setDefaultFeedbackEq()
{
    for (size_t i = 0; i < feedbackEq.size(); ++i)
    {
        auto& band = feedbackEq[i];
        band.frequency = defaultEqFrequencies[i];
        band.gainDb = 0.0f;
        band.q = 1.0f;
        band.type = 0.0f;
        band.slope = 0.0f;
        band.spare = 0.0f;
        band.enabled = 1.0f;
    }
}
