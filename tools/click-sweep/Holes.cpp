// The holes set of the sweep: every engine's choices jumped while it plays fully wet, the diffusion
// freeze to its capture's end and the harmonic key and scale, each at the rates and block sizes a
// host gives, with their hole, click and burst figures.
#include "Holes.h"

#include "helpers/HoleMeasure.h"

#include <iostream>
#include <regex>

int sweepHoles (const std::string& only, int block)
{
    const std::regex pattern (only);
    int worse = 0;
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (const int size : { block, 32, 4096 })
        {
            if (size != block && rate != 44100.0)
                continue;
            for (const auto& c : HoleMeasure::cases())
            {
                if (! std::regex_search (c.name.toStdString(), pattern))
                    continue;
                const auto r = HoleMeasure::measure (c, rate, size);
                const bool bad = r.hole < 0.25f || r.click > 2.0f || r.burst > 1.25f;
                worse += bad ? 1 : 0;
                std::cout << "hole " << juce::String (r.hole, 2).paddedLeft (' ', 5) << "  swell "
                          << juce::String (r.swell, 2).paddedLeft (' ', 5) << "  click "
                          << juce::String (r.click, 2).paddedLeft (' ', 6) << "  burst " << juce::String (r.burst, 2)
                          << " (at " << juce::String (r.clickAt, 3) << " s)  " << c.name << " (" << rate / 1000.0 << " kHz, " << size << ")"
                          << (bad ? "  <--" : "") << std::endl;
            }
        }
    std::cout << worse << " choices with a hole, click or burst" << std::endl;
    return worse > 0 ? 1 : 0;
}
