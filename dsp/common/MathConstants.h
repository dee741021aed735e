#pragma once

// π and its multiples, spelled once: our sources are compiled in batches that share one file scope,
// where two files' own constants of one name would clash.
namespace maths
{
inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float twoPi = 6.28318530717958647692f;
inline constexpr float halfPi = 1.57079632679489661923f;

inline constexpr double piDouble = 3.14159265358979323846;
inline constexpr double twoPiDouble = 6.28318530717958647692;
inline constexpr double halfPiDouble = 1.57079632679489661923;
} // namespace maths
