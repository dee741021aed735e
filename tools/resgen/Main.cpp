// Writes every stored resource of the plug-in into one folder: the category artwork, the texture
// loops and the page images as base64 text. Deterministic: the same build writes the same bytes.
#include "CategoryArt.h"
#include "LoopSynthesis.h"
#include "OutputFiles.h"
#include "PageImages.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <thread>

namespace
{
// One output file and the function that produces its bytes. The function runs later, on whichever
// thread picks the job up.
struct Job
{
    juce::String fileName;
    std::function<juce::MemoryBlock()> make;
};

std::vector<Job> makeJobs()
{
    using namespace resgen;
    std::vector<Job> jobs;

    // The longest jobs first, so the threads finish together.
    jobs.push_back ({ "DiffusionField.b64", [] { return encodePngAsBase64 (drawDiffusionField()); } });

    // The name is captured by value because the lambda outlives this loop's variable; the texture
    // loops below do the same.
    for (const auto& name : categoryArtNames())
        jobs.push_back ({ name + ".png", [name] { return encodePng (drawCategoryArt (name)); } });

    for (const auto& loop : textureLoops())
        jobs.push_back ({ loop.fileName, [loop] { return renderTextureLoop (loop); } });

    jobs.push_back ({ "PanelOverlayB.b64", [] { return encodePngAsBase64 (drawPanelOverlayB()); } });
    jobs.push_back ({ "PanelOverlayA.b64", [] { return encodePngAsBase64 (drawPanelOverlayA()); } });
    jobs.push_back ({ "PanelBezel.b64", [] { return encodePngAsBase64 (drawPanelBezel()); } });
    jobs.push_back ({ "EqBackdrop.b64", [] { return encodePngAsBase64 (drawEqBackdrop()); } });

    return jobs;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: quarnelle-resgen <output folder>\n";
        return 2;
    }

    // A relative argument is resolved against the working directory, while an absolute path is
    // used as it stands.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "quarnelle-resgen: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto jobs = makeJobs();
    std::atomic<size_t> next { 0 };
    std::atomic<bool> failed { false };

    // Each fetch of the shared counter hands out a different index, so no job runs twice and no
    // lock is needed. The jobs vector must not change while the workers run.
    auto worker = [&] {
        for (auto i = next++; i < jobs.size(); i = next++)
        {
            const auto bytes = jobs[i].make();
            const auto file = folder.getChildFile (jobs[i].fileName);
            // An empty block counts as a failure too. The worker goes on with the remaining jobs,
            // and the failure shows in the exit code.
            if (bytes.isEmpty() || ! resgen::writeIfChanged (file, bytes))
            {
                std::cerr << "quarnelle-resgen: failed to write " << file.getFullPathName() << "\n";
                failed = true;
            }
        }
    };

    // The reported thread count may be 0 when it is unknown, hence the lower bound. The main
    // thread works as well, so a count of 8 starts 7 extra threads.
    const auto threadCount = std::clamp<unsigned> (std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < threadCount; ++t)
        threads.emplace_back (worker);
    worker();
    // The workers hold references to the locals above, so they must all end before main reads the
    // result and returns.
    for (auto& t : threads)
        t.join();

    return failed ? 1 : 0;
}
