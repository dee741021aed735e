#pragma once

#include <array>

// Non-parameter state as a fresh instance holds it. The factory preset generator writes the same
// values, so a factory load sets every part of the state it carries.
namespace StateDefaults
{
// C major, pitch class 0 (C) first.
inline constexpr std::array<bool, 12> scaleToggles { true, false, true, false, true, true,
                                                     false, true, false, true, false, true };
inline constexpr std::array<float, 7> thermaeFloats { 0.5f, 1.0f, 0.7f, 0.4f, 0.5f, 0.5f, 0.2f };
inline constexpr std::array<int, 8> thermaeInts { 0, 2, 0, 1, 0, 0, 0, 0 };
// The six feedback-EQ bands' frequencies in Hz; every default band is a flat, enabled bell of Q 1.
inline constexpr std::array<float, 6> eqFrequencies { 70.0f, 200.0f, 550.0f, 1500.0f, 4000.0f, 11000.0f };
} // namespace StateDefaults
