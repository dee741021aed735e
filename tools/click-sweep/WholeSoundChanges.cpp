/*
 * Puts every whole-sound change through the measurement at each sample rate and block size and
 * holds the figures against fixed limits. Changes over a limit are printed whatever their click,
 * the others only when their click reaches the caller's threshold. The result counts the former.
 */
#include "WholeSoundChanges.h"

#include "helpers/WholeSoundMeasure.h"

#include <cmath>
#include <iostream>

int sweepWholeSoundChanges (double over)
{
    const auto dB = [] (float x) { return juce::String (20.0 * std::log10 (std::max (1.0e-9, (double) x)), 1); };
    int worse = 0;
    for (const double rate : { 44100.0, 96000.0 })
        for (const int block : { 32, 512, 4096 })
            for (const auto cause : WholeSoundMeasure::everyCause())
            {
                const auto f = WholeSoundMeasure::measure (cause, rate, block);
                // A dip under 0.001 (-60 dB) counts only if the sound at rest stays above that:
                // one that falls silent by itself passes.
                const bool hole = f.quietest < 0.001f && f.quietestAtRest >= 0.001f;
                const bool bad = f.click > 2.0f || f.burst > 1.25f || hole;
                worse += bad ? 1 : 0;
                if (f.click < over && ! bad)
                    continue;
                std::cout << juce::String (f.click, 2).paddedLeft (' ', 8) << "  burst " << juce::String (f.burst, 2) << " at +" << juce::String (f.loudestAt, 3) << " s"
                          << "  quietest " << dB (f.quietest) << " dBFS at +" << juce::String (f.quietestAt, 3) << " s (at rest " << dB (f.quietestAtRest) << ")  "
                          << WholeSoundMeasure::describe (cause) << ", " << rate << " Hz, blocks of " << block
                          << "  (at +" << juce::String (f.worstAt, 3) << " s)" << std::endl;
            }
    std::cout << worse << " whole-sound changes over the limits" << std::endl;
    return worse;
}
