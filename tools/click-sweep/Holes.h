#pragma once

#include <string>

// Prints each choice's hole, click and burst; 1 if any is over its limit.
int sweepHoles (const std::string& only, int block);
