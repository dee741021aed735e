#include "GalleryTiming.h"
#include "GalleryWidgets.h"

namespace
{
// The editor's count of standard knobs.
constexpr int bankKnobs = 73, bankColumns = 13, knobWidth = 100, knobHeight = 86;
using sheet_margin::left, sheet_margin::top;
} // namespace

std::unique_ptr<GallerySheet> makeKnobBankSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("73 standard knobs, timed as the editor ticks them");
    auto& lnf = sheet->own<HoloLookAndFeel>();
    lnf.animationPhase = 0.6f;

    const auto rows = (bankKnobs + bankColumns - 1) / bankColumns;
    sheet->setSize (left * 2 + bankColumns * knobWidth, top + rows * knobHeight + 12);

    auto& bank = sheet->own<juce::Component>();
    bank.setBounds (left, top, bankColumns * knobWidth, rows * knobHeight);
    sheet->addAndMakeVisible (bank);

    std::vector<HoloSlider*> knobs;
    for (int i = 0; i < bankKnobs; ++i)
    {
        const juce::Rectangle<int> area ((i % bankColumns) * knobWidth, (i / bankColumns) * knobHeight, knobWidth,
                                         knobHeight);
        auto& knob = addKnob (*sheet, bank, lnf, area, nullptr, (double) ((i * 37) % 101) / 100.0);
        knob.setColour (juce::Slider::rotarySliderFillColourId, i % 5 == 4 ? Theme::delayAccent : Theme::cyan);
        knobs.push_back (&knob);
    }

    // One editor tick: the phase moves 0.05 per 1/30 s and every knob is told. For comparison, first as an
    // editor that repaints every knob whole on every tick (they are not idle yet), then through their ticks.
    const auto tick = [&lnf, knobs] (bool wholeKnobs)
    {
        return [&lnf, knobs, wholeKnobs] (float time)
        {
            lnf.animationPhase = 0.6f + 1.5f * time;
            for (auto* knob : knobs)
                wholeKnobs ? knob->repaint() : knob->animationTick();
        };
    };
    registerAnimatedWidget (*sheet, "73 standard knobs, each repainted whole every tick", bank, tick (true),
                            RepaintModel::dirtyRegionOnly);
    registerAnimatedWidget (*sheet, "73 standard knobs, idle", bank, tick (false), RepaintModel::dirtyRegionOnly);
    return sheet;
}
