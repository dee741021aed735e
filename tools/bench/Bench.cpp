// Runs the processor on noise at 48 kHz (or --rate) / 512 on one thread and prints, per
// configuration, the realtime factor, the worst block as a fraction of its duration, and the heap
// allocations, mutex locks and file opens made inside processBlock.
//   quarnelle-bench [--seconds S] [--rate SR] [--only NAME] [--check] [--dump DIR | --compare DIR]
//   --check: exit 1 on any allocation/lock/open. --dump writes each configuration's output to DIR;
//   --compare prints the largest difference from such a dump, so that a speed-up can show it
//   changed nothing audible.
#include "AllocationHooks.h"
#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <ctime>
#include <iomanip>
#include <iostream>

namespace
{
// Set at most once, by --rate, before the first configuration runs; block counts and durations are
// all derived from it.
double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The id is a bare pointer and is not copied, so it must outlive the table; the ParamID constants
// do.
struct Setting
{
    const char* id;
    float value;
};

struct Configuration
{
    // Must be unique: --only matches it whole and the dump's file name is made from it.
    const char* name;
    std::vector<Setting> settings;
    double bpm = 120.0; // the host's tempo
    // From here every engine is switched off; only the blocks after they have rung out and rest
    // (restSeconds later) are timed.
    double switchOffAt = -1.0;
};

// The harmonic bank at its full decay rings on for about 20 s before it is quiet.
constexpr double restSeconds = 30.0;
// For these parameters 1 means bypassed and 0 means on. The list serves both onlyEngine and the
// switch-off in run, so an engine left out of it would keep its default in the "alone" rows and go
// on playing in the "rested" ones.
const char* const powerButtons[] = { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                     ParamID::bypassHarmonic, ParamID::bypassMood };

// Sets every power button explicitly, so the result does not depend on the processor's defaults.
// An id that matches none of them bypasses all engines. The extras come last and run applies
// settings in order, so an extra for the same parameter wins.
std::vector<Setting> onlyEngine (const char* engineBypassId, std::vector<Setting> extra = {})
{
    std::vector<Setting> settings;
    // The comparison goes through juce::String because two const char pointers would be compared
    // by address, not by text.
    for (const char* id : powerButtons)
        settings.push_back ({ id, juce::String (id) == engineBypassId ? 0.0f : 1.0f });
    settings.insert (settings.end(), extra.begin(), extra.end());
    return settings;
}

// Engine work adds its configurations here.
const std::vector<Configuration>& configurations()
{
    // Built on the first call and kept. The members are filled by position, so a row that gives a
    // switch-off time must also spell out the tempo before it, as the rested rows do with 120.0.
    static const std::vector<Configuration> table {
        { "default state", {} },
        { "every engine bypassed", onlyEngine ("") },
        { "delay alone", onlyEngine (ParamID::bypassDelay) },
        { "delay tape, busy", onlyEngine (ParamID::bypassDelay, { { ParamID::delayMode, 2.0f }, { ParamID::saturation, 60.0f },
                                                                { ParamID::ducking, 50.0f }, { ParamID::pingPong, 1.0f },
                                                                { ParamID::feedback, 100.0f } }) },
        { "delay reverse", onlyEngine (ParamID::bypassDelay, { { ParamID::delayMode, 3.0f }, { ParamID::driftMode, 2.0f } }) },
        { "diffusion alone", onlyEngine (ParamID::bypassDiffusion) },
        { "texture alone", onlyEngine (ParamID::bypassTexture) },
        { "harmonic alone", onlyEngine (ParamID::bypassHarmonic) },
        { "harmonic busy", onlyEngine (ParamID::bypassHarmonic, { { ParamID::harmScale, 4.0f }, { ParamID::harmDensity, 100.0f },
                                                                  { ParamID::harmMovement, 60.0f }, { ParamID::harmShimmer, 60.0f },
                                                                  { ParamID::harmTone, 50.0f }, { ParamID::harmVowelDepth, 80.0f },
                                                                  { ParamID::harmTexTone, 30.0f }, { ParamID::harmTexture, 3.0f } }) },
        { "mood alone", onlyEngine (ParamID::bypassMood, { { ParamID::moodMode, 0.0f } }) },
        { "chop alone", onlyEngine (ParamID::bypassMood, { { ParamID::moodMode, 1.0f } }) },
        { "chop at 50 bpm", onlyEngine (ParamID::bypassMood, { { ParamID::moodMode, 1.0f } }), 50.0 },
        { "every engine on", { { ParamID::bypassDelay, 0.0f }, { ParamID::bypassDiffusion, 0.0f },
                               { ParamID::bypassTexture, 0.0f }, { ParamID::bypassHarmonic, 0.0f },
                               { ParamID::bypassMood, 0.0f } } },
        { "every engine rested", { { ParamID::bypassDelay, 0.0f }, { ParamID::bypassDiffusion, 0.0f },
                                   { ParamID::bypassTexture, 0.0f }, { ParamID::bypassHarmonic, 0.0f },
                                   { ParamID::bypassMood, 0.0f } }, 120.0, 1.0 },
        // Each alone: the one that does not come to rest (at some rate) stands out.
        { "delay rested", onlyEngine (ParamID::bypassDelay), 120.0, 1.0 },
        { "diffusion rested", onlyEngine (ParamID::bypassDiffusion), 120.0, 1.0 },
        { "texture rested", onlyEngine (ParamID::bypassTexture), 120.0, 1.0 },
        { "harmonic rested", onlyEngine (ParamID::bypassHarmonic), 120.0, 1.0 },
        { "mood rested", onlyEngine (ParamID::bypassMood), 120.0, 1.0 },
    };
    return table;
}

// CPU time of the calling thread, not wall time: being preempted does not inflate a block's
// figure, but time spent waiting or work done on other threads does not show in it either.
double threadSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

struct Result
{
    // The factor is audio time over CPU time, so higher is faster. The fraction is 1.0 when the
    // slowest timed block used its whole duration.
    double realtimeFactor = 0.0, worstBlockFraction = 0.0;
    AllocationHooks::Counts counts;
    std::vector<float> output; // left then right of every block, kept for --dump / --compare
};

// Measures one configuration with a processor of its own, so no tail or parameter carries over
// from the one before. The order is settings, prepare, count and process, then release; setting up
// and releasing stay outside the counted span.
Result run (const Configuration& configuration, double seconds, bool keepOutput)
{
    QuarnelleAudioProcessor processor;
    for (const auto& s : configuration.settings)
        OfflineRender::setParameter (processor, s.id, s.value);

    OfflineRender::HostTransport transport;
    transport.bpm = configuration.bpm;
    OfflineRender::prepare (processor, transport, sampleRate, blockSize);

    const bool switching = configuration.switchOffAt >= 0.0;
    // At 48 kHz there are 93.75 blocks a second, so a switch-off at 1 s falls on block 93 and
    // timing starts at block 2906, 31 s in. Without a switch-off every block is timed.
    const int firstTimed = switching ? (int) ((configuration.switchOffAt + restSeconds) * sampleRate / blockSize) : 0;
    // The -1 never equals a block index, so the switch below is not taken.
    const int switchBlock = switching ? (int) (configuration.switchOffAt * sampleRate / blockSize) : -1;
    // At least one block is timed however short the run; the default 10 s at 48 kHz gives 937.
    const int blocks = firstTimed + juce::jmax (1, (int) (seconds * sampleRate / blockSize));
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // The fixed seed gives each run the same noise, without which a dump and a later comparison
    // would differ for that reason alone.
    juce::Random random (42);
    double total = 0.0, worst = 0.0;

    Result result;
    // Reserved before counting starts: the inserts in the loop are inside the counted span, and a
    // growing vector would show up as allocations of the processor. 937 blocks need 959,488
    // floats.
    if (keepOutput)
        result.output.reserve ((size_t) blocks * 2 * blockSize);
    // Stays at zero when there is no switch-off, so adding it at the end changes nothing.
    AllocationHooks::Counts beforeSwitch;
    AllocationHooks::startCounting();
    for (int b = 0; b < blocks; ++b)
    {
        // Filled anew for every block, because processBlock works in place and leaves its output
        // in the buffer.
        OfflineRender::fillSignal (buffer, OfflineRender::Signal::Noise, transport.samplePosition, sampleRate, 0.0f,
                                   0.5f, random);
        if (b == switchBlock)
        {
            // What the parameter changes themselves do (the host's side) is not the block's work.
            beforeSwitch = AllocationHooks::stopCounting();
            for (const char* id : powerButtons)
                OfflineRender::setParameter (processor, id, 1.0f);
            // This zeroes the counters again, which is why the figures up to here were put aside
            // in beforeSwitch.
            AllocationHooks::startCounting();
        }
        // Only processBlock lies between the two clock readings; making the noise and copying the
        // output are not timed.
        const double start = threadSeconds();
        processor.processBlock (buffer, midi);
        const double elapsed = threadSeconds() - start;
        if (keepOutput)
            for (int ch = 0; ch < 2; ++ch)
                result.output.insert (result.output.end(), buffer.getReadPointer (ch),
                                      buffer.getReadPointer (ch) + blockSize);
        // Earlier blocks, with the engines playing and ringing out, are not timed, but their
        // allocations, locks and opens still count and their output is still kept.
        if (b >= firstTimed)
        {
            total += elapsed;
            worst = juce::jmax (worst, elapsed);
        }
        transport.advance (blockSize);
    }
    // Stopped before releaseResources and the destructor, whose work is not part of processing a
    // block.
    result.counts = AllocationHooks::stopCounting();
    result.counts.allocations += beforeSwitch.allocations;
    result.counts.locks += beforeSwitch.locks;
    result.counts.fileOpens += beforeSwitch.fileOpens;

    // The noise generator and the transport allocate nothing, so every count belongs to processBlock.
    const double audioSeconds = (blocks - firstTimed) * blockSize / sampleRate;
    // 937 blocks are 9.995 s of audio, so 0.05 s of CPU time gives a factor of about 200. The
    // lower bound avoids a division by zero if the clock did not advance.
    result.realtimeFactor = audioSeconds / juce::jmax (total, 1.0e-9);
    // A block lasts 10.67 ms at 48 kHz, so a worst block of 1.067 ms gives 0.1, printed as 10.0%.
    result.worstBlockFraction = worst / (blockSize / sampleRate);
    processor.releaseResources();
    return result;
}
// Spaces and commas each become an underscore: "delay tape, busy" is stored as
// delay_tape__busy.f32. Dump and comparison both come here, so they agree on the name.
juce::File dumpFile (const juce::File& dir, const char* name)
{
    return dir.getChildFile (juce::String (name).replaceCharacters (" ,", "__") + ".f32");
}

void dumpOutput (const juce::File& dir, const char* name, const std::vector<float>& output)
{
    dir.createDirectory();
    // Raw floats in the machine's byte order with no header: the file says nothing of the rate or
    // length it was made with. An earlier dump of the same name is replaced.
    dumpFile (dir, name).replaceWithData (output.data(), output.size() * sizeof (float));
}

juce::String compareOutput (const juce::File& dir, const char* name, const std::vector<float>& output)
{
    juce::MemoryBlock stored;
    // The byte size is the only test of a match, so compare with the same --seconds and --rate as
    // the dump. A missing file gives the same text as one of another size.
    if (! dumpFile (dir, name).loadFileAsData (stored) || stored.getSize() != output.size() * sizeof (float))
        return "(no matching dump)";
    const auto* before = static_cast<const float*> (stored.getData());
    double worst = 0.0;
    for (size_t i = 0; i < output.size(); ++i)
    {
        const double d = std::abs ((double) before[i] - (double) output[i]);
        // An infinite difference ends up here too. The 1.0e9 then stays, as ordinary sample
        // differences are far smaller and cannot replace it.
        if (! (d <= worst)) // NaN on either side counts as the worst
            worst = std::isfinite (d) ? d : 1.0e9;
    }
    return juce::String (worst, 9);
}
} // namespace

int main (int argc, char** argv)
{
    // Sets up JUCE's message manager before any processor exists and must outlive them all, so it
    // comes first in main.
    juce::ScopedJuceInitialiser_GUI juceInit;
    double seconds = 10.0;
    bool check = false;
    juce::String only;
    // A default File stands for an option that was not given; the loop below tests against it.
    juce::File dumpDir, compareDir;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        // An option that takes a value matches only if another argument follows, so a trailing
        // --seconds ends in the usage text. The ++i consumes the value so that it is not read as
        // an option.
        if (a == "--seconds" && i + 1 < argc) seconds = juce::String (argv[++i]).getDoubleValue();
        else if (a == "--rate" && i + 1 < argc) sampleRate = juce::jlimit (8000.0, 768000.0, juce::String (argv[++i]).getDoubleValue());
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--check") check = true;
        else if ((a == "--dump" || a == "--compare") && i + 1 < argc)
        {
            (a == "--dump" ? dumpDir : compareDir) = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        }
        else
        {
            std::cerr << "usage: quarnelle-bench [--seconds S] [--rate SR] [--only NAME] [--check] [--dump DIR | --compare DIR]"
                      << std::endl;
            // Distinct from the 1 of a failed --check, so a script can tell a wrong command line
            // from a counted allocation.
            return 2;
        }
    }

    std::cout << sampleRate / 1000.0 << " kHz / " << blockSize << " samples, " << seconds << " s of noise per configuration\n"
              << std::left << std::setw (20) << "configuration" << std::right << std::setw (12) << "realtime"
              << std::setw (13) << "worst block" << std::setw (13) << "allocations" << std::setw (8) << "locks"
              << std::setw (12) << "file opens" << "\n";

    bool clean = true;
    for (const auto& configuration : configurations())
    {
        if (only.isNotEmpty() && only != configuration.name)
            continue;
        // Output is kept only when it will be written or compared, as it takes 8 bytes for each
        // stereo sample of the whole run, the rest period included.
        const auto r = run (configuration, seconds, dumpDir != juce::File() || compareDir != juce::File());
        // One count in any configuration makes this false for good; later rows cannot set it back.
        clean = clean && r.counts.allocations == 0 && r.counts.locks == 0 && r.counts.fileOpens == 0;
        std::cout << std::left << std::setw (20) << configuration.name << std::right << std::fixed
                  << std::setprecision (1) << std::setw (11) << r.realtimeFactor << "x" << std::setw (12)
                  << 100.0 * r.worstBlockFraction << "%" << std::setw (13) << r.counts.allocations << std::setw (8)
                  << r.counts.locks << std::setw (12) << r.counts.fileOpens;
        if (dumpDir != juce::File())
            dumpOutput (dumpDir, configuration.name, r.output);
        if (compareDir != juce::File())
            std::cout << "   max difference " << compareOutput (compareDir, configuration.name, r.output);
        // Flushed after each row, so that results appear as they are made; a rested row first
        // works through 31 s of audio.
        std::cout << std::endl;
    }

    // Only the counts can fail a run, and only with --check. Slow blocks and differences from a
    // dump are printed but do not change the exit code.
    return check && ! clean ? 1 : 0;
}
