/*
 * Builds the gallery sheet that shows IO meters and output VU meters frozen in chosen states, with
 * a bypassed group to their right. Tables of states drive it: for each entry a cell is added, and
 * a helper makes a widget held by the sheet, sets its state and adds it to its parent. An IO meter
 * gets a peak and a clip flag of its own, but the VU meters read the levels of a shared processor.
 * Each VU meter must therefore be brought to its state before the next one overwrites those
 * levels.
 */
#include "GallerySheet.h"
#include "GalleryTiming.h"
#include "GalleryWidgets.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/IOMeter.h"
#include "ui/kit/VUMeterDisplay.h"

#include <cmath>

namespace
{
using sheet_margin::left, sheet_margin::top;
constexpr int ioCellWidth = 300, ioCellHeight = 64, ioWidth = 270, ioHeight = 30;
constexpr int vuCellWidth = 130, vuCellHeight = 250, vuWidth = 70, vuHeight = 200;

// Decibels to linear amplitude, 20 dB for each factor of ten: 0 dB gives 1.0 and -12 dB gives
// about 0.251.
float fromDb (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

QuarnelleAudioProcessor& addProcessor (GallerySheet& sheet, float outputGainDb, bool bypassed)
{
    auto& processor = sheet.own<QuarnelleAudioProcessor>();
    auto* gain = processor.apvts.getParameter (ParamID::outputGain);
    // setValueNotifyingHost takes a normalised 0 to 1 value, so the decibels have to go through
    // the parameter's own range first.
    gain->setValueNotifyingHost (gain->convertTo0to1 (outputGainDb));
    processor.globalBypassed = bypassed;
    return processor;
}

struct IOState
{
    const char* caption;
    bool output;
    // The first three are in decibels. A holdDb of -100 or lower means no held peak, and a
    // clipGlow above zero also sets the clip flag.
    float peakDb, holdDb, shownDb, clipGlow;
};

void addIOMeter (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area,
                 QuarnelleAudioProcessor& processor, const IOState& state)
{
    // Each meter shows its own peak field, so one processor serves every level.
    auto& peak = sheet.own<std::atomic<float>> (fromDb (state.peakDb));
    // The meter is given the addresses of peak and clip, so both belong to the sheet; locals would
    // be gone once this function returns.
    auto& clip = sheet.own<std::atomic<bool>> (state.clipGlow > 0.0f);
    // An output meter is tied to the gain parameter, while an input meter gets null in its place.
    auto& meter = sheet.own<IOMeter> (state.output ? processor.apvts.getParameter (ParamID::outputGain) : nullptr,
                                      state.output ? "OUT" : "IN", &peak, &clip);
    // peakHold is a linear amplitude, unlike displayDb below. The tables' -200 falls under the
    // limit and gives exactly 0, where the formula would leave a tiny positive value; -4 dB gives
    // about 0.631.
    meter.peakHold = state.holdDb > -100.0f ? fromDb (state.holdDb) : 0.0f;
    meter.displayDb = state.shownDb;
    meter.clipGlow = state.clipGlow;
    meter.setBounds (area.withSizeKeepingCentre (ioWidth, ioHeight));
    parent.addAndMakeVisible (meter);
}

struct VUState
{
    const char* caption;
    // Linear amplitudes, not decibels, for the first run of ticks.
    float left, right;
    int ticks;
    // A factor on both levels for the second run, so 1.0 leaves them unchanged.
    float fallTo;
    int fallTicks;
};

VUMeterDisplay& addVU (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area,
                       QuarnelleAudioProcessor& processor, const VUState& state)
{
    auto& vu = sheet.own<VUMeterDisplay> (&processor);
    // Run the meter's own ballistics up to the state shown, as its timer would.
    processor.outputLevelL = state.left;
    processor.outputLevelR = state.right;
    for (int i = 0; i < state.ticks; ++i)
        vu.timerCallback();
    // The same meter now sees lower levels, so it shows a fall and not a fresh start: 0.9 with
    // fallTo 0.15 becomes 0.135 for eight more ticks.
    processor.outputLevelL = state.left * state.fallTo;
    processor.outputLevelR = state.right * state.fallTo;
    for (int i = 0; i < state.fallTicks; ++i)
        vu.timerCallback();

    vu.setBounds (area.withSizeKeepingCentre (vuWidth, vuHeight));
    parent.addAndMakeVisible (vu);
    return vu;
}
} // namespace

std::unique_ptr<GallerySheet> makeMetersSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Level meters: IO meters and the output VU meter");

    const IOState ioStates[] {
        { "IN, silent", false, -120.0f, -200.0f, -60.0f, 0.0f },
        { "IN, -18 dBFS", false, -18.0f, -200.0f, -60.0f, 0.0f },
        { "OUT at -3.5 dB gain, -6 dBFS", true, -6.0f, -200.0f, -60.0f, 0.0f },
        { "OUT, 0 dBFS, peak held, clip lamp lit", true, 0.0f, 0.0f, -0.4f, 1.0f },
        { "OUT, -12 dBFS, peak held at -4, readout", true, -12.0f, -4.0f, -11.8f, 0.0f },
        { "OUT, clip lamp fading", true, -24.0f, -200.0f, -23.6f, 0.35f },
    };
    const VUState vuStates[] {
        { "silent", 0.0f, 0.0f, 0, 1.0f, 0 },
        { "-12 / -9 dBFS", fromDb (-12.0f), fromDb (-9.0f), 40, 1.0f, 0 },
        { "-3 dBFS, rising", fromDb (-3.0f), fromDb (-4.5f), 6, 1.0f, 0 },
        { "clipping", 1.0f, 0.98f, 30, 1.0f, 0 },
        { "falling, peak held", 0.9f, 0.7f, 30, 0.15f, 8 },
        { "peak mark falling", 0.6f, 0.8f, 30, 0.05f, 30 },
    };

    const auto ioColumns = 3, vuColumns = (int) std::size (vuStates);
    // Rounds up, so a part-filled last row still gets its height: six states in three columns give
    // (6 + 2) / 3 = 2 rows.
    const auto ioRows = ((int) std::size (ioStates) + ioColumns - 1) / ioColumns;
    // The bypassed column starts to the right of the wider grid: 3 * 300 = 900 for the IO meters
    // against 6 * 130 = 780 for the VU meters.
    const auto greyX = left + juce::jmax (ioColumns * ioCellWidth, vuColumns * vuCellWidth);
    const auto width = greyX + ioCellWidth + left;
    const auto vuTop = top + ioRows * ioCellHeight;
    sheet->setSize (width, vuTop + vuCellHeight + 12);

    auto& active = addProcessor (*sheet, -3.5f, false);
    // Bypass and output gain belong to the processor, so the grey meters need a second one.
    auto& bypassedProcessor = addProcessor (*sheet, -60.0f, true);
    auto& bypassed = addBypassedArea (*sheet, { greyX, top, ioCellWidth, vuTop + vuCellHeight - top });

    for (int i = 0; i < (int) std::size (ioStates); ++i)
    {
        const juce::Rectangle<int> cell (left + (i % ioColumns) * ioCellWidth, top + (i / ioColumns) * ioCellHeight,
                                         ioCellWidth, ioCellHeight);
        addIOMeter (*sheet, *sheet, sheet->addCell (cell, ioStates[i].caption), active, ioStates[i]);
    }

    // The bypassed editor paints its meters grey; the output gain at its floor reads -inf.
    const IOState greyOut { "OUT at -inf gain", true, -9.0f, -3.0f, -8.7f, 0.0f };
    const juce::Rectangle<int> greyCell (greyX, top, ioCellWidth, ioCellHeight);
    const auto greyCellArea = sheet->addCell (greyCell, "OUT at -inf gain, bypassed (keeps its colours)");
    // addCell works in the sheet's coordinates, but this meter is a child of the bypassed area, so
    // its rectangle must be converted.
    addIOMeter (*sheet, bypassed, bypassed.getLocalArea (sheet.get(), greyCellArea),
                bypassedProcessor, greyOut);
    const juce::Rectangle<int> greyIn (greyX, top + ioCellHeight, ioCellWidth, ioCellHeight);
    addIOMeter (*sheet, bypassed, bypassed.getLocalArea (sheet.get(), sheet->addCell (greyIn, "IN, -18 dBFS, bypassed")),
                bypassedProcessor, ioStates[1]);

    for (int i = 0; i < vuColumns; ++i)
    {
        const juce::Rectangle<int> cell (left + i * vuCellWidth, vuTop, vuCellWidth, vuCellHeight);
        const auto area = sheet->addCell (cell, juce::String ("VU ") + vuStates[i].caption);
        auto& vu = addVU (*sheet, *sheet, area, active, vuStates[i]);
        // Index 3 is the clipping entry of vuStates; reordering that table would put a different
        // meter under the timer. The callback ignores the time and advances the meter by one tick.
        if (i == 3)
            registerAnimatedWidget (*sheet, "VU meter", vu, [&vu] (float) { vu.timerCallback(); });
    }

    const juce::Rectangle<int> greyVu (greyX, vuTop, ioCellWidth, vuCellHeight);
    addVU (*sheet, bypassed, bypassed.getLocalArea (sheet.get(), sheet->addCell (greyVu, "VU clipping, bypassed")),
           bypassedProcessor, vuStates[3]);

    // The timing mode drives the clipping meter on from these levels.
    active.outputLevelL = 1.0f;
    // The last VU cell leaves its fallen levels in this processor, 0.6 * 0.05 = 0.03 and 0.8 *
    // 0.05 = 0.04, so both channels are set back to those of vuStates[3].
    active.outputLevelR = 0.98f;
    return sheet;
}
