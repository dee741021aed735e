#pragma once

#include <string>

// Prints each ghost and the delay's seam whose name matches only; how many are over their limits.
// The engines come back at back seconds (the line has gone round twice by 6).
int sweepGhosts (const std::string& only, int blockSize, double rate, double back);
