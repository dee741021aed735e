// Moves every control while a sine plays and prints how hard each move bends the waveform against
// the sound standing still (at most 1: no click; the tests hold 2 as the limit):
//   quarnelle-click-sweep [--only REGEX] [--block N] [--over LIMIT] [--texture-start] [--holes]
//                         [--whole] [--ghosts [--rate HZ] [--back SECONDS]] [--all]
// --ghosts sweeps the engines that come back instead (see Ghosts.cpp); --holes the choices' holes (Holes.cpp);
// --whole the whole-sound changes (WholeSoundChanges.h); --all every set in turn, the controls, the
// texture start, the whole-sound changes, the ghosts (at 44.1 and 96 kHz) and the holes.
#include "Ghosts.h"
#include "Holes.h"
#include "WholeSoundChanges.h"
#include "helpers/ClickMeasure.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>
#include <regex>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::string only = ".*";
    int block = 512;
    float over = 0.0f;
    bool textureStart = false, ghosts = false, holes = false, whole = false, all = false;
    double rate = 48000.0, back = 6.0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--only" && hasValue) only = argv[++i];
        else if (a == "--block" && hasValue) block = std::max (1, std::atoi (argv[++i]));
        else if (a == "--over" && hasValue) over = (float) std::atof (argv[++i]);
        else if (a == "--texture-start") textureStart = true;
        else if (a == "--ghosts") ghosts = true;
        else if (a == "--holes") holes = true;
        else if (a == "--whole") whole = true;
        else if (a == "--all") all = true;
        else if (a == "--rate" && hasValue) rate = std::max (8000.0, std::atof (argv[++i]));
        else if (a == "--back" && hasValue) back = std::max (1.5, std::atof (argv[++i]));
        else
        {
            std::cerr << "usage: quarnelle-click-sweep [--only REGEX] [--block N] [--over LIMIT] [--texture-start] [--holes] [--whole] [--ghosts [--rate HZ] [--back SECONDS]] [--all]\n";
            return 2;
        }
    }

    if (holes && ! all)
        return sweepHoles (only, block);
    if (textureStart || all)
    {
        std::cout << "texture start: " << ClickMeasure::textureStartFigure (block) << " x its steady bend\n";
        if (! all)
            return 0;
    }

    if (ghosts && ! all)
        return sweepGhosts (only, block, rate, back) > 0 ? 1 : 0;
    if (whole && ! all)
        return sweepWholeSoundChanges (over) > 0 ? 1 : 0;

    int failed = 0;
    if (all)
    {
        failed += sweepWholeSoundChanges (over) > 0 ? 1 : 0;
        for (const double ghostRate : { 44100.0, 96000.0 })
            failed += sweepGhosts (only, block, ghostRate, back) > 0 ? 1 : 0;
        failed += sweepHoles (only, block);
    }

    const std::regex pattern (only);
    int worse = 0;
    for (const auto& c : ClickMeasure::everyCase())
    {
        const auto name = ClickMeasure::describe (c);
        if (! std::regex_search (name.toStdString(), pattern))
            continue;
        const auto r = ClickMeasure::measure (c, block);
        if (r.figure < over)
            continue;
        worse += r.figure > 2.0f ? 1 : 0;
        std::cout << juce::String (r.figure, 2).paddedLeft (' ', 8) << "  " << name << "  (at "
                  << juce::String (r.worstAt, 3) << " s)" << std::endl;
    }
    std::cout << worse << " moves over 2" << std::endl;
    return worse > 0 || failed > 0 ? 1 : 0;
}
