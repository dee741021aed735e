// Renders audio through the processor offline, for listening and for debugging an engine:
//   quarnelle-render [--input in.wav | --impulse | --sine HZ | --noise] [--seconds S] [--rate SR]
//                    [--block N] [--bpm BPM] [--gain G] [--set id=value ...] --output out.wav
#include "helpers/OfflineRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
// The defaults apply to flags that are not given: an impulse rendered for 4 seconds at 48000 Hz,
// which makes 192000 frames.
struct Options
{
    juce::File input, output;
    OfflineRender::Signal signal = OfflineRender::Signal::Impulse;
    float frequency = 440.0f, gain = 0.5f, seconds = 4.0f;
    double rate = 48000.0, bpm = 120.0;
    int block = 512;
    juce::StringPairArray parameters;
};

// Prints the problem with the usage text and returns the exit code, so main can return the call
// directly. It also serves for failures after parsing, such as an unreadable input.
int usage (const juce::String& problem)
{
    std::cerr << problem << "\nusage: quarnelle-render [--input in.wav | --impulse | --sine HZ | --noise]"
                            " [--seconds S] [--rate SR] [--block N] [--bpm BPM] [--gain G]"
                            " [--set id=value ...] --output out.wav" << std::endl;
    return 2;
}

// Reads the arguments from left to right, so a repeated option takes its last value. On false,
// `problem` holds the message to show and `o` may be partly filled.
bool parse (const juce::StringArray& args, Options& o, juce::String& problem)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        // Takes the following argument and moves `i` past it, so the loop does not see the value
        // as an option. At the end of the list it gives an empty string, which the number parsers
        // turn into 0; a trailing "--rate" therefore fails the range check below.
        auto next = [&]() -> juce::String { return i + 1 < args.size() ? args[++i] : juce::String(); };

        if (a == "--input") { o.input = cwd.getChildFile (next()); }
        else if (a == "--output") { o.output = cwd.getChildFile (next()); }
        else if (a == "--impulse") { o.signal = OfflineRender::Signal::Impulse; }
        else if (a == "--noise") { o.signal = OfflineRender::Signal::Noise; }
        else if (a == "--sine") { o.signal = OfflineRender::Signal::Sine; o.frequency = next().getFloatValue(); }
        else if (a == "--seconds") { o.seconds = next().getFloatValue(); }
        else if (a == "--rate") { o.rate = next().getDoubleValue(); }
        else if (a == "--block") { o.block = next().getIntValue(); }
        else if (a == "--bpm") { o.bpm = next().getDoubleValue(); }
        else if (a == "--gain") { o.gain = next().getFloatValue(); }
        else if (a == "--set")
        {
            const auto pair = next();
            if (! pair.contains ("="))
                return (problem = "--set wants id=value, got \"" + pair + "\""), false;
            // Splits at the first "=" only, so "a=b=c" gives the id "a" and the value "b=c".
            // Setting an id again replaces its earlier value.
            o.parameters.set (pair.upToFirstOccurrenceOf ("=", false, false), pair.fromFirstOccurrenceOf ("=", false, false));
        }
        else
            return (problem = "unknown argument \"" + a + "\""), false;
    }

    if (o.output == juce::File())
        return (problem = "--output is required"), false;
    // Checked after the loop so that it covers defaults and given values alike. A block size of at
    // least 1 matters most: the render loop advances by it and would not end with 0.
    if (o.rate < 8000.0 || o.rate > 768000.0 || o.block < 1 || o.block > 65536 || o.seconds <= 0.0f || o.seconds > 3600.0f)
        return (problem = "rate, block size or length out of range"), false;
    return true;
}

// Loads the whole file into a stereo buffer, or returns null if it cannot be read, is empty or has
// more than 2^28 samples. That limit keeps the length within an int for the casts below. `rate` is
// changed only on success.
std::unique_ptr<juce::AudioBuffer<float>> readInput (const juce::File& file, double& rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples > (1 << 28))
        return nullptr;
    auto audio = std::make_unique<juce::AudioBuffer<float>> (2, (int) reader->lengthInSamples);
    // The two true flags ask for both the left and right channels; a mono file is copied to both
    // sides.
    reader->read (audio.get(), 0, (int) reader->lengthInSamples, 0, true, true);
    rate = reader->sampleRate;
    return audio;
}
} // namespace

int main (int argc, char** argv)
{
    // Declared first so that it is destroyed last: JUCE's message manager then exists for the
    // whole life of the processor.
    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    Options o;
    juce::String problem;
    if (! parse (args, o, problem))
        return usage (problem);

    std::unique_ptr<juce::AudioBuffer<float>> input;
    if (o.input != juce::File())
    {
        // The file's own sample rate replaces any --rate here, so the input is rendered without
        // resampling.
        input = readInput (o.input, o.rate);
        if (input == nullptr)
            return usage ("cannot read " + o.input.getFullPathName());
    }

    QuarnelleAudioProcessor processor;
    // Parameters are set before the processor is prepared, so it starts out with the requested
    // values. An unknown id ends the run before anything is rendered.
    for (const auto& id : o.parameters.getAllKeys())
        if (! OfflineRender::setParameter (processor, id, o.parameters[id].getFloatValue()))
            return usage ("unknown parameter \"" + id + "\"");

    OfflineRender::HostTransport transport;
    transport.bpm = o.bpm;
    OfflineRender::prepare (processor, transport, o.rate, o.block);

    // An input file sets the length and --seconds is then ignored; nothing is added after its end
    // for a decaying tail.
    const int total = input != nullptr ? input->getNumSamples() : (int) (o.seconds * o.rate);
    juce::AudioBuffer<float> output (2, total);
    juce::AudioBuffer<float> block (2, o.block);
    juce::MidiBuffer midi;
    // The fixed seed gives the same random sequence on each run, so renders can be compared.
    juce::Random random (1234);

    for (int start = 0; start < total; start += o.block)
    {
        // The last block is shorter when the length is not a multiple of the block size: 1000
        // frames in blocks of 512 give 512 and then 488.
        const int n = juce::jmin (o.block, total - start);
        // The last flag keeps the existing allocation when the size shrinks. Old samples are not
        // cleared, because the copy or the signal generator fills the block next.
        block.setSize (2, n, false, false, true);
        if (input != nullptr)
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, *input, ch, start, n);
        else
            OfflineRender::fillSignal (block, o.signal, start, o.rate, o.frequency, o.gain, random);

        // Processing is in place: `block` holds the input before the call and the output after it.
        // The transport advances only afterwards, so the processor sees the position of the
        // block's first frame.
        processor.processBlock (block, midi);
        transport.advance (n);
        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, block, ch, 0, n);
    }
    processor.releaseResources();

    // JUCE opens an existing file for appending, so without this deletion the new WAV data would
    // follow the old contents.
    o.output.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::OutputStream> stream (o.output.createOutputStream());
    // The writer takes over the stream only if it is created. Until then the stream stays in its
    // own unique_ptr and is freed on the error path.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        stream == nullptr ? nullptr : wav.createWriterFor (stream.get(), o.rate, 2, 24, {}, 0));
    if (writer == nullptr)
        return usage ("cannot write " + o.output.getFullPathName());
    stream.release(); // the writer owns it now
    writer->writeFromAudioSampleBuffer (output, 0, total);

    std::cout << "wrote " << total << " frames at " << o.rate << " Hz to " << o.output.getFullPathName() << std::endl;
    return 0;
}
