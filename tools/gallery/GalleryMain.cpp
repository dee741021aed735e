// Renders every widget of the UI kit in its states into PNG files, without a display:
//     quarnelle-gallery <output folder> [--timing]
// Each sheet is written at scale 1 and 2. Exits non-zero when a file could not be written.
// --timing also prints the paint time per frame of every animated widget.
#include "GallerySheet.h"
#include "GalleryTiming.h"

#include "helpers/DesktopWindows.h"
#include "ui/render/KeptImages.h"
#include "ui/kit/ThemeFonts.h"

#include "helpers/PngFile.h"

#include <iostream>

namespace
{
struct Sheet
{
    const char* name;
    std::unique_ptr<GallerySheet> (*make)();
};

int run (const juce::File& folder, bool timing)
{
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // As an open editor does: one set of typefaces and one image cache for every sheet.
    ThemeTypefaces::Holder typefaces;
    ScaledImageCache::Holder imageCache;

    const Sheet sheets[] { { "knobs", makeKnobSheet },
                           { "knob-bank", makeKnobBankSheet },
                           { "linear-sliders", makeLinearSliderSheet },
                           { "value-labels", makeValueLabelSheet },
                           { "menus", makeMenuSheet },
                           { "dialogs", makeDialogSheet },
                           { "theme", makeThemeSheet },
                           { "buttons", makeButtonSheet },
                           { "selectors", makeSelectorSheet },
                           { "arc-and-pad", makeArcAndPadSheet },
                           { "glow-tiles", makeGlowTileSheet },
                           { "meters", makeMetersSheet },
                           { "visualisers", makeVisualiserSheet },
                           { "page-frame", makePageFrameSheet } };

    int written = 0, failed = 0, overBudget = 0;

    for (const auto& sheet : sheets)
    {
        const auto component = sheet.make();

        for (const auto scale : { 1, 2 })
        {
            const auto image = component->createComponentSnapshot (component->getLocalBounds(), true, (float) scale);
            const auto file = folder.getChildFile (juce::String (sheet.name) + "@" + juce::String (scale) + "x.png");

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

        // After the snapshots: timing runs the animations on.
        if (timing)
            overBudget += reportPaintTimes (*component, std::cout);
    }

    std::cout << written << " passed, " << failed << " failed\n";
    if (timing)
        std::cout << overBudget << " animated widgets over " << paintBudgetMs << " ms per frame at scale 1\n";
    return failed == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const auto timing = argc == 3 && juce::String (argv[2]) == "--timing";
    if (argc != 2 && ! timing)
    {
        std::cerr << "usage: quarnelle-gallery <output folder> [--timing]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    // Kept for the run, as an editor keeps them: otherwise every widget reads the stored fonts again.
    const ThemeTypefaces::Holder typefaces;
    // The alert window briefly opens a desktop window; under a bare X server that must not be fatal.
    testing_desktop::makeXErrorsNonFatal();
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    return run (folder, timing);
}
