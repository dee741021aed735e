#pragma once

#include <array>

// The four motion knobs' captions and the two XY pads' axis captions for a motion style (clamped
// to 0..3): FLOW, DAMPING, SPREAD, DENSITY for the first, and so on.
std::array<const char*, 4> motionStyleCaptions (int styleIndex) noexcept;
