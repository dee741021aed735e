// The sweep's ghosts: each engine taken away (its power button, its mix to 0, the plug-in's and the
// host's bypass) while a sine has stopped and brought back, against it left on; and the delay back
// after its line has gone round.
#include "Ghosts.h"

#include "helpers/GhostMeasure.h"

#include <iostream>
#include <regex>

int sweepGhosts (const std::string& only, int blockSize, double rate, double back)
{
    const std::regex pattern (only);
    int worse = 0;
    for (const auto& c : GhostMeasure::everyCase (rate, blockSize))
    {
        const auto name = "ghost, " + GhostMeasure::describe (c);
        if (! std::regex_search (name.toStdString(), pattern))
            continue;
        const float g = GhostMeasure::ghost (c, { 1.0, back, 1.5 });
        worse += g > 0.01f ? 1 : 0;
        std::cout << juce::String (g, 4).paddedLeft (' ', 8) << "  " << name << std::endl;
    }
    const std::string seam = "seam, delay off 4.0 s to 5.0 s";
    if (std::regex_search (seam, pattern))
    {
        const float s = GhostMeasure::delaySeam (rate, blockSize);
        worse += s > 2.0f ? 1 : 0;
        std::cout << juce::String (s, 2).paddedLeft (' ', 8) << "  " << seam << std::endl;
    }
    std::cout << worse << " ghosts over 0.01 or seams over 2" << std::endl;
    return worse;
}
