// Renders the editor in named states into PNG files, headless and away from the real home folder:
//     quarnelle-screens <output folder> [--shard=K/N] [state ...]
// Every state at scale 1.0 and 1.5; a shard renders every N-th state from the K-th, so that the
// test can spread the states over the machine's cores. Exits non-zero when a state is unknown or a
// file could not be written.
#include "ScreenStates.h"

#include "helpers/PngFile.h"
#include "ui/kit/BypassGrey.h"

#include <iostream>

namespace
{
int run (const editor_harness::EditorToolEnvironment& environment, const juce::File& folder, const juce::StringArray& wanted, int shard, int shards)
{
    // The shards start together: another one may have made the folder first.
    if (! folder.createDirectory() && ! folder.isDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    int written = 0, failed = 0;
    for (const auto& name : wanted)
        if (std::none_of (screenStates().begin(), screenStates().end(), [&] (const auto& s) { return name == s.name; }))
        {
            std::cerr << "unknown state " << name << "\n";
            ++failed;
        }

    int index = -1;
    for (const auto& state : screenStates())
    {
        ++index;
        if ((! wanted.isEmpty() && ! wanted.contains (state.name)) || index % shards != shard)
            continue;

        // Each state starts from an empty home, whichever states ran before it in this process.
        environment.clearHome();
        // Unfocused: the clock stands still at the harness's start time.
        editor_harness::EditorHarness::Options options;
        options.focused = false;
        editor_harness::EditorHarness harness (options);
        const auto started = juce::Time::getMillisecondCounterHiRes();
        state.arrange (harness);
        const auto arranged = juce::Time::getMillisecondCounterHiRes();
        // The field's artwork is made in the background: wait for it, so that a busy machine
        // does not take a picture without it.
        if (harness.editor().diffusionField.isVisible())
            harness.editor().diffusionField.waitForFieldArtwork();

        for (const auto scale : { 1.0f, 1.5f })
        {
            // A snapshot paints the editor directly, past the scope a parent's paint sets its grey in.
            const ScopedBypassGrey grey (harness.editor().bypassGrey);
            const auto image = harness.paint (scale);
            const auto file = folder.getChildFile (juce::String (state.name) + "@" + juce::String (scale, 1) + "x.png");
            if (writePngFile (image, file))
            {
                ++written;
                std::cout << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight() << ")\n";
            }
            else
            {
                ++failed;
                std::cerr << "cannot write " << file.getFullPathName() << "\n";
            }
        }
        releaseLibraryScreenExtras();
        // What a state costs shows in the log, so that a slow one is found without a profiler.
        const auto ended = juce::Time::getMillisecondCounterHiRes();
        std::cout << state.name << ": arranged in " << juce::roundToInt (arranged - started) << " ms, painted in "
                  << juce::roundToInt (ended - arranged) << " ms\n";
    }

    std::cout << written << " written, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: quarnelle-screens <output folder> [--shard=K/N] [state ...]\n";
        return 2;
    }

    // The output folder is taken before HOME moves to a temporary folder.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    juce::StringArray wanted;
    int shard = 0, shards = 1;
    for (int i = 2; i < argc; ++i)
    {
        const auto arg = juce::String::fromUTF8 (argv[i]);
        if (arg.startsWith ("--shard="))
        {
            shard = arg.fromFirstOccurrenceOf ("=", false, false).upToFirstOccurrenceOf ("/", false, false).getIntValue();
            shards = arg.fromFirstOccurrenceOf ("/", false, false).getIntValue();
            if (shards < 1 || shard < 0 || shard >= shards)
            {
                std::cerr << "bad shard " << arg << "\n";
                return 2;
            }
        }
        else if (arg.startsWith ("--"))
        {
            std::cerr << "usage: quarnelle-screens <output folder> [--shard=K/N] [state ...]\n";
            return 2;
        }
        else
        {
            wanted.add (arg);
        }
    }

    const editor_harness::EditorToolEnvironment environment;
    // Popup menus place themselves on a display: without one JUCE dereferences nothing.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "quarnelle-screens needs an X display: run it under xvfb-run\n";
        return 2;
    }
    return run (environment, folder, wanted, shard, shards);
}
