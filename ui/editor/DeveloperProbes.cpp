/*
 * Lets something outside the plug-in run measurements through files, each marker found being
 * removed and then acted on. One marker clears the energy sums and arms the probe, a later one
 * stops it and writes the gains, and a third writes out the parameter values. The start is checked
 * before the report, so when both are present in one run the sums are cleared before they are
 * reported.
 */
#include "ui/editor/DeveloperProbes.h"

#include "processor/QuarnelleAudioProcessor.h"

#include <cmath>
#include <cstdio>

namespace developer_probes
{
namespace
{
const char* const probeEngineNames[] { "DELAY", "DIFFUSION", "TEXTURE", "HARMONIC", "MOOD" };

bool takeMarker (const juce::File& folder, const char* name)
{
    const auto marker = folder.getChildFile (name);
    if (! marker.existsAsFile())
        return false;
    // Removed before the caller acts, so that the next run does not find the same request again.
    marker.deleteFile();
    return true;
}
} // namespace

juce::File defaultFolder()
{
    return juce::File ("/tmp");
}

juce::String makeGainReport (double sampleCount, const std::array<double, 5>& inputEnergy,
                             const std::array<double, 5>& outputEnergy)
{
    char count[64];
    // %g keeps six significant digits, so 1234567 samples read 1.23457e+06.
    std::snprintf (count, sizeof (count), "%g", sampleCount);
    juce::String text = "samples measured: " + juce::String (count) + "\n";

    for (size_t e = 0; e < 5; ++e)
    {
        text += juce::String (probeEngineNames[e]).paddedRight (' ', 10);
        // The floor keeps a silent engine from dividing by zero or taking the logarithm of zero.
        if (inputEnergy[e] < 1e-12 || outputEnergy[e] < 1e-12)
        {
            text += "  (no signal)";
        }
        else
        {
            // The root turns an energy ratio into an amplitude ratio: four times the energy is
            // twice the amplitude, 6.02 dB.
            const double gain = 20.0 * std::log10 (std::sqrt (outputEnergy[e] / inputEnergy[e]));
            text += juce::String (gain, 2).paddedLeft (' ', 8) + " dB";
        }
        text += "\n";
    }
    return text;
}

juce::String makeDefaultsDump (QuarnelleAudioProcessor& processor)
{
    juce::String text;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            text += ranged->getParameterID() + " = "
                  + juce::String (ranged->convertFrom0to1 (ranged->getValue()), 4) + "\n";
    return text;
}

bool writeReport (const juce::File& target, const juce::String& text)
{
    juce::TemporaryFile temporary (target);
    // Existing CR LF pairs are reduced to LF first, or they would come out as CR CR LF.
    const auto crlf = text.replace ("\r\n", "\n").replace ("\n", "\r\n");
    return temporary.getFile().replaceWithText (crlf, false, false, nullptr) && temporary.overwriteTargetFileWithTemporary();
}

void run (QuarnelleAudioProcessor& processor, const juce::File& folder)
{
    if (takeMarker (folder, "qn_gain_probe"))
    {
        for (size_t e = 0; e < 5; ++e)
        {
            processor.gainProbeInputEnergy[e] = 0.0;
            processor.gainProbeOutputEnergy[e] = 0.0;
        }
        processor.gainProbeSampleCount = 0.0;
        // Armed last, once the sums and the count are back at zero.
        processor.gainProbeActive = true;
    }

    if (takeMarker (folder, "qn_gain_report"))
    {
        processor.gainProbeActive = false;
        std::array<double, 5> in {}, out {};
        for (size_t e = 0; e < 5; ++e)
        {
            in[e] = processor.gainProbeInputEnergy[e];
            out[e] = processor.gainProbeOutputEnergy[e];
        }
        writeReport (folder.getChildFile ("qn_gain.txt"), makeGainReport (processor.gainProbeSampleCount, in, out));
    }

    if (takeMarker (folder, "qn_dump_defaults"))
        writeReport (folder.getChildFile ("qn_defaults.txt"), makeDefaultsDump (processor));
}
} // namespace developer_probes
