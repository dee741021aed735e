/*
 * Draws the engine-page frame in eight small variants and two large ones below them. A variant is
 * a FrameLook, a set of drawing options that addFrame copies into a FrameView of its own. When
 * painted, the view derives the screen area from its bounds and passes the look, along with image
 * slots it keeps between paints, to drawPanelFrame. The large harmonic page is also registered for
 * animation, with a callback that changes its time and asks for a repaint.
 */
#include "GallerySheet.h"
#include "GalleryTiming.h"

#include "ui/kit/PanelFrame.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"

namespace
{
using sheet_margin::left, sheet_margin::top;
constexpr int smallCellWidth = 420, smallCellHeight = 330;
constexpr int pageWidth = 900, pageHeight = 660;
// The bezel reaches 10 % of the width and 9.3 % of the height past the screen.
constexpr float marginX = 0.12f, marginY = 0.12f;

// Caption and accent come first and have no defaults here, so a look can be written as two values
// in braces and then changed field by field.
struct FrameLook
{
    juce::String caption;
    juce::Colour accent;
    float time = 0.0f;
    bool lit = true, lamp = true, bezel = true, tint = true;
    float overlayA = 0.35f, overlayB = 0.0f, centreGlow = 1.0f, outerGlow = 1.0f;
    bool keepClear = false;
};

// A page's screen as the editor draws it: the frame, then whatever the page shows inside.
class FrameView : public juce::Component
{
public:
    explicit FrameView (FrameLook l) : look (std::move (l)) {}

    void paint (juce::Graphics& g) override
    {
        const auto bounds = getLocalBounds().toFloat();
        // The margin comes off both sides, so the screen is 76 % of the view each way. In a view
        // 400 wide it is 304, and a bezel of 10 % of that, about 30, fits in the margin of 48.
        const auto screen = bounds.reduced (bounds.getWidth() * marginX, bounds.getHeight() * marginY);
        // Cutting 30 % from each side leaves the middle 40 % of the screen in both directions.
        const auto clear = screen.reduced (screen.getWidth() * 0.3f, screen.getHeight() * 0.3f).toNearestInt();

        // The light runs once around in 12 s of animation time.
        const auto lightPhase = look.lit ? look.time * 2.0f : -1.0f;
        // The flag, images and hue go in by address and live in the view, so what is stored there
        // lasts from one paint to the next. A light phase of -1 stands for an unlit frame;
        // otherwise it is twice the time, so 2.5 s gives 5.
        drawPanelFrame (g, screen, look.accent, look.time, &loaded, &overlayA, &overlayB, &bezel, &tinted, &tintedHue,
                        look.bezel, look.tint, look.overlayB, look.keepClear ? &clear : nullptr, lightPhase,
                        look.centreGlow, look.outerGlow, look.lamp, look.overlayA);

        // The label is drawn after the frame so that it lies on top of it.
        if (look.keepClear)
        {
            g.setColour (Theme::iceText.withAlpha (0.5f));
            g.setFont (getThemeFont (9.0f, false));
            g.drawText ("KEEP-CLEAR AREA", clear, juce::Justification::centred, false);
        }
    }

    // Public because the animation callback writes the time straight into it.
    FrameLook look;

private:
    bool loaded = false;
    juce::Image overlayA, overlayB, bezel, tinted;
    // Colour hues in JUCE run from 0 to 1, so the starting -1 equals none of them.
    float tintedHue = -1.0f;
};

FrameView& addFrame (GallerySheet& sheet, juce::Rectangle<int> cell, const FrameLook& look)
{
    // The view takes a copy of the look, so the caller's local can change or go away afterwards.
    auto& view = sheet.own<FrameView> (look);
    view.setBounds (sheet.addCell (cell, look.caption));
    sheet.addAndMakeVisible (view);
    return view;
}

// Takes the look by value, so the variant starts from the same settings and the original stays as
// it was.
FrameLook withCaption (FrameLook look, const juce::String& caption)
{
    look.caption = caption;
    return look;
}
} // namespace

std::unique_ptr<GallerySheet> makePageFrameSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Engine-page frame: bezel, running light and status lamp");
    const auto columns = 4;
    // The large frames start below two rows of small ones: eight looks in four columns.
    const auto pageTop = top + 2 * smallCellHeight;
    sheet->setSize (left * 2 + columns * smallCellWidth, pageTop + pageHeight + 12);

    FrameLook delay { "delay, light at t = 0, lamp", Theme::engineAccents[0] };
    FrameLook delayLater = withCaption (delay, "delay, t = 2.5 s");
    delayLater.time = 2.5f;
    FrameLook delayLate = withCaption (delay, "delay, t = 7 s");
    delayLate.time = 7.0f;

    FrameLook texture { "texture, no light, overlay B", Theme::engineAccents[2] };
    // Sends a light phase of -1 to the frame, whatever the time is.
    texture.lit = false;
    texture.lamp = false;
    texture.overlayB = 0.3f;

    FrameLook diffusion { "diffusion, untinted bezel", Theme::engineAccents[1] };
    diffusion.tint = false;
    diffusion.time = 1.3f;

    FrameLook mood { "mood, keep-clear area, strong glows", Theme::engineAccents[4] };
    mood.keepClear = true;
    mood.centreGlow = 2.0f;
    mood.outerGlow = 1.6f;
    mood.time = 4.0f;

    FrameLook bare { "harmonic, no bezel, no overlays", Theme::engineAccents[3] };
    bare.bezel = false;
    bare.overlayA = 0.0f;
    bare.lamp = false;

    FrameLook dim { "harmonic, glows off, lamp dim phase", Theme::engineAccents[3] };
    dim.centreGlow = 0.0f;
    dim.outerGlow = 0.0f;
    dim.time = 2.36f;

    const FrameLook smalls[] { delay, delayLater, delayLate, texture, diffusion, mood, bare, dim };
    // The count must match the smalls array. Index 5, for example, lands in column 1 of the second
    // row.
    for (int i = 0; i < 8; ++i)
        addFrame (*sheet, { left + (i % columns) * smallCellWidth, top + (i / columns) * smallCellHeight, smallCellWidth,
                            smallCellHeight },
                  smalls[i]);

    FrameLook page { "harmonic page at full editor size, t = 5.2 s", Theme::engineAccents[3] };
    page.time = 5.2f;
    auto& pageView = addFrame (*sheet, { left, pageTop, pageWidth, pageHeight }, page);
    // The callback holds a reference to the view the sheet keeps, not to a local object, so it can
    // still be used after this function returns.
    registerAnimatedWidget (*sheet, "page frame, full size", pageView, [&pageView] (float t) {
        pageView.look.time = t;
        pageView.repaint();
    });

    FrameLook side { "texture page at full size", Theme::engineAccents[2] };
    side.time = 3.0f;
    side.overlayB = 0.25f;
    // Takes the width left beside the page: 4 * 420 - 900 = 780.
    addFrame (*sheet, { left + pageWidth, pageTop, columns * smallCellWidth - pageWidth, pageHeight }, side);
    return sheet;
}
