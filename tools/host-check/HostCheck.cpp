// Loads the Quarnelle VST3 bundle the way a DAW does and checks what a host sees: name, parameters,
// a block of audio, and a state saved from one instance and restored into another.
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <iostream>

namespace
{
// Shared tally of failed checks. Only check adds to it, and main turns it into the closing message
// and the exit code.
int failures = 0;

// Records a failure and returns, so one run can report several mismatches. It does not guard what
// follows: a caller that needs the condition to hold must test it again, as main does for an empty
// description list and for null instances.
void check (bool condition, const juce::String& what)
{
    if (! condition)
    {
        ++failures;
        std::cerr << "FAIL: " << what << std::endl;
    }
}

// Returns null when creation fails, after the failure has been counted and printed. The caller
// owns the instance and must test the pointer before use.
std::unique_ptr<juce::AudioPluginInstance> loadInstance (juce::VST3PluginFormat& format,
                                                         const juce::PluginDescription& description)
{
    juce::String error;
    auto instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
    check (instance != nullptr, "instance created: " + error);
    return instance;
}

// Compares by position, so the order of lines in the names file matters as much as their wording.
// A parameter inserted near the front shifts the later ones and can report a mismatch for each.
void checkParameters (juce::AudioPluginInstance& plugin, const juce::StringArray& expectedNames)
{
    const auto& params = plugin.getParameters();
    check (params.size() == expectedNames.size(),
           "parameter count " + juce::String (params.size()) + ", expected " + juce::String (expectedNames.size()));

    // A size mismatch has already been counted above, so the loop stops at the shorter list to
    // keep both indexes in range.
    for (int i = 0; i < juce::jmin (params.size(), expectedNames.size()); ++i)
    {
        const auto name = params[i]->getName (128);
        check (name == expectedNames[i], "parameter " + juce::String (i) + " is \"" + name + "\", expected \""
                                             + expectedNames[i] + "\"");
        check (params[i]->getCurrentValueAsText().isNotEmpty(), "parameter " + name + " shows a value text");
    }
}

void checkAudio (juce::AudioPluginInstance& plugin)
{
    constexpr int blockSize = 512;
    plugin.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    // Preparing has to come before the first processBlock, with the same rate and block size as
    // the buffer below. releaseResources closes the run after the last block.
    plugin.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    float inputEnergy = 0.0f, outputEnergy = 0.0f;
    bool finite = true;

    // A second: the default sound's grains take half of one to have anything recorded to play.
    for (int block = 0; block < 48000 / blockSize; ++block)
    {
        // The buffer is processed in place and holds the previous output, so it is refilled for
        // each block. 48000 / 512 rounds down to 93 blocks, or 47616 samples, slightly under a
        // second.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                // The phase comes from the running sample index, so the sine continues across
                // block edges instead of clicking: block 1 starts at sample 512, not at 0.
                const float s = 0.25f * std::sin (2.0f * juce::MathConstants<float>::pi * 440.0f
                                                  * (float) (block * blockSize + i) / 48000.0f);
                buffer.setSample (ch, i, s);
                inputEnergy += s * s;
            }

        plugin.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const float s = buffer.getSample (ch, i);
                // Latches: one bad sample in either channel keeps the flag false for the rest of
                // the run. The limit of 4 is sixteen times the input peak of 0.25.
                finite = finite && std::isfinite (s) && std::abs (s) <= 4.0f;
                outputEnergy += s * s;
            }
    }

    plugin.releaseResources();
    check (finite, "output is finite and within +-4");
    // Both sums cover the same samples and channels, so their ratio compares loudness. A factor of
    // 0.001 in energy is 30 dB down, about 3 percent in amplitude. A NaN sum fails the comparison
    // too.
    check (outputEnergy > 0.001f * inputEnergy, "a sine in gives sound out");
}

void checkStateRoundTrip (juce::AudioPluginInstance& first, juce::AudioPluginInstance& second)
{
    const auto& params = first.getParameters();
    // Moves every seventh parameter to a spread of normalised values, with fmod wrapping them
    // below 1: index 0 gets 0.37, index 7 gets 0.161 (from 1.161) and index 14 gets 0.952 (from
    // 1.952). The rest keep their present values and are compared as well.
    for (int i = 0; i < params.size(); i += 7)
        params[i]->setValueNotifyingHost (std::fmod (0.37f + 0.113f * (float) i, 1.0f));

    juce::MemoryBlock state;
    first.getStateInformation (state);
    check (state.getSize() > 8, "state blob is not empty");
    // Nothing in this program has changed the second instance before this call, so the values set
    // above can only reach it through the blob.
    second.setStateInformation (state.getData(), (int) state.getSize());

    const auto& restored = second.getParameters();
    // The host's copy of a stepped value may be unsnapped, so compare what both instances show.
    for (int i = 0; i < juce::jmin (params.size(), restored.size()); ++i)
        check (params[i]->getCurrentValueAsText() == restored[i]->getCurrentValueAsText(),
               "parameter " + params[i]->getName (64) + " restored: " + params[i]->getCurrentValueAsText()
                   + " vs " + restored[i]->getCurrentValueAsText());
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: quarnelle-host-check <Quarnelle.vst3> <expected-parameter-names.txt>" << std::endl;
        return 2;
    }

    // Declared before the format and the instances so that it is destroyed after them; JUCE's
    // message handling has to outlive the plug-in objects.
    juce::ScopedJuceInitialiser_GUI juceInit;
    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    juce::StringArray expectedNames;
    juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]).readLines (expectedNames);
    // A blank line, such as one at the end of the file, would otherwise count as an expected
    // parameter and shift the comparison.
    expectedNames.removeEmptyStrings();

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());
    // More than one class counts as a failure but the run goes on with the first; with none there
    // is nothing to load, so main stops below.
    check (descriptions.size() == 1, "one plug-in class in " + bundle.getFullPathName());
    if (descriptions.isEmpty())
        return 1;

    const auto& description = *descriptions[0];
    check (description.name == "Quarnelle", "plug-in name \"" + description.name + "\"");
    check (description.manufacturerName == "SORBRIDGE", "vendor \"" + description.manufacturerName + "\"");
    check (description.version == "1.0.0", "version \"" + description.version + "\"");
    check (description.category.contains ("Fx"), "category \"" + description.category + "\"");
    check (! description.isInstrument, "not an instrument");

    {
        // The enclosing block destroys both instances before the verdict is printed, so a crash
        // while unloading cannot follow a "passed" line.
        auto first = loadInstance (format, description);
        auto second = loadInstance (format, description);
        if (first != nullptr && second != nullptr)
        {
            check (first->getName() == "Quarnelle", "instance name \"" + first->getName() + "\"");
            check (std::abs (first->getTailLengthSeconds() - 2.0) < 1.0e-9, "tail 2 s");
            check (! first->acceptsMidi() && ! first->producesMidi(), "no MIDI");
            checkParameters (*first, expectedNames);
            checkAudio (*first);
            checkStateRoundTrip (*first, *second);
        }
    }

    std::cout << (failures == 0 ? "host check passed" : "host check FAILED") << std::endl;
    // Exit codes: 0 when no check failed, 1 when one did or no plug-in was found, 2 for missing
    // arguments.
    return failures == 0 ? 0 : 1;
}
