#pragma once

// The field display's cheap noise: a hash of x in [0, 1) and a smooth value noise in [0, 1] that
// passes through hash1D at every integer. Doubles, because the arguments carry the animation time in
// seconds since start-up, which in floats would leave the flicker frozen in steps after a few days.
double hash1D (double x) noexcept;
double valueNoise1D (double x) noexcept;
