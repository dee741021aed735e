/*
 * Builds the sheet of audio displays: piano, waveform scope and helix, in quiet, playing and
 * bypassed states. No audio runs; the helpers write meter levels and scope samples into processors
 * held by the sheet, and the displays read them from there. Pianos and scopes are stepped through
 * their own timer callbacks to reach a state, while a helix has its animation fields set directly.
 * Several displays share a processor, so each one is run right after its data is written and
 * before the next display overwrites it.
 */
#include "GallerySheet.h"
#include "GalleryTiming.h"
#include "GalleryWidgets.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/DNAHelixVisualizer.h"
#include "ui/kit/HoloPianoVisualizer.h"
#include "ui/kit/WaveformDisplay.h"

#include <cmath>

namespace
{
using sheet_margin::left, sheet_margin::top;
constexpr int pianoCellWidth = 460, pianoCellHeight = 110, pianoWidth = 432, pianoHeight = 72;
constexpr int scopeCellWidth = 306, scopeCellHeight = 160, scopeWidth = 286, scopeHeight = 120;
constexpr int helixCellWidth = 150, helixCellHeight = 300, helixWidth = 116, helixHeight = 260;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// The processor as these displays see it while audio plays: a chord in the voices, a sine-ish scope,
// the delay at its output level, and a mix.
QuarnelleAudioProcessor& addProcessor (GallerySheet& sheet, float mix, float delayLevel, bool bypassed)
{
    auto& processor = sheet.own<QuarnelleAudioProcessor>();
    // The mix is passed on as it is, already normalised, while the feedback below is given in the
    // parameter's own units and has to be converted.
    processor.apvts.getParameter (ParamID::mix)->setValueNotifyingHost (mix);
    auto* feedback = processor.apvts.getParameter (ParamID::feedback);
    feedback->setValueNotifyingHost (feedback->convertTo0to1 (55.0f));
    // Stored as a bare level; the helix gets its own level separately in addHelix.
    processor.engineMeters[0] = delayLevel;
    processor.globalBypassed = bypassed;
    processor.hostBpm = 127.9f;
    return processor;
}

void setChord (QuarnelleAudioProcessor& processor, float t)
{
    // Clears every voice first, so the ones outside the chord are silent whatever was there
    // before.
    for (int k = 0; k < EditorFields::numHarmonicVoices; ++k)
        processor.harmonicVoiceMeters[(size_t) k] = 0.0f;
    // A minor ninth spread over three octaves, each voice breathing at its own rate.
    const int voices[] { 9, 12, 16, 19, 23, 28, 31 };
    // The sine is moved into 0 to 1 and then scaled, so a level stays between 0.35 and 0.95. Voice
    // 0 starts at 0.65. Both the rate and the starting phase grow with i, which keeps the voices
    // from moving together. The highest index, 31, needs at least 32 voices.
    for (size_t i = 0; i < std::size (voices); ++i)
        processor.harmonicVoiceMeters[(size_t) voices[i]] =
            0.35f + 0.6f * (0.5f + 0.5f * std::sin (t * (1.3f + 0.4f * (float) i) + (float) i));
}

void setScope (QuarnelleAudioProcessor& processor, float t, float amplitude)
{
    for (int i = 0; i < EditorFields::scopeRingSize; ++i)
    {
        // Position in the ring from 0 up to just under 1. Whole numbers of waves, 3 and 11, fit in
        // it, so the end joins the start without a jump.
        const auto x = (float) i / (float) EditorFields::scopeRingSize;
        // The two waves drift in opposite directions as t grows. Their weights add up to 0.95, so
        // no sample goes beyond 0.95 times the amplitude.
        const auto wave = 0.7f * std::sin (twoPi * (3.0f * x + t)) + 0.25f * std::sin (twoPi * (11.0f * x - 2.0f * t));
        processor.scopeRing[(size_t) i] = amplitude * wave;
    }
    // Sets the output levels along with the samples, so a display that reads both sees one
    // consistent signal; the right channel is a little lower.
    processor.outputLevelL = amplitude;
    processor.outputLevelR = amplitude * 0.9f;
}

HoloPianoVisualizer& addPiano (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area,
                               QuarnelleAudioProcessor& processor, int playingTicks, int releasedTicks)
{
    auto& piano = sheet.own<HoloPianoVisualizer> (&processor);
    // A fixed seed makes the random parts come out the same on every run, so two snapshots can be
    // compared.
    piano.random.setSeed (7);
    for (int tick = 0; tick < playingTicks; ++tick)
    {
        // Time moves 1/30 s for each tick, and the levels are written before the callback that
        // reads them. With 42 ticks the last chord is taken at 41 / 30, about 1.37 s.
        setChord (processor, (float) tick / 30.0f);
        piano.timerCallback();
    }
    // Runs even when no released ticks follow, so the shared processor is left silent and the next
    // piano does not start from this chord.
    for (auto& meter : processor.harmonicVoiceMeters)
        meter = 0.0f;
    // At 30 ticks a second, twelve of them show the keys 0.4 s after release.
    for (int tick = 0; tick < releasedTicks; ++tick)
        piano.timerCallback();

    piano.setBounds (area.withSizeKeepingCentre (pianoWidth, pianoHeight));
    parent.addAndMakeVisible (piano);
    return piano;
}

WaveformDisplay& addScope (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area,
                           QuarnelleAudioProcessor& processor, int ticks, float amplitude)
{
    auto& scope = sheet.own<WaveformDisplay> (&processor, processor.apvts.getParameter (ParamID::feedback));
    // The bounds are set before the loop because the paints inside it should already run at the
    // final size.
    scope.setBounds (area.withSizeKeepingCentre (scopeWidth, scopeHeight));
    // Fixes the sequence of std::rand for anything in the display that draws on it, so the picture
    // repeats from run to run.
    std::srand (11);

    // Quiet, then a hit: the rings and the burst follow the jump; paints age them as the editor would.
    juce::Image scratch (juce::Image::ARGB, scopeWidth, scopeHeight, true);
    for (int tick = 0; tick < ticks; ++tick)
    {
        // The last eight ticks are loud and the earlier ones play at a tenth of the amplitude.
        // With 11 ticks, 0 to 2 are quiet and 3 to 10 are loud; with eight or fewer there would be
        // no quiet lead-in.
        const auto hit = tick >= ticks - 8;
        setScope (processor, (float) tick / 30.0f, hit ? amplitude : amplitude * 0.1f);
        scope.timerCallback();
        // The scratch image is thrown away afterwards; only the effect of painting on the
        // display's own state is wanted.
        juce::Graphics g (scratch);
        scope.paint (g);
    }
    parent.addAndMakeVisible (scope);
    return scope;
}

DNAHelixVisualizer& addHelix (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area,
                              QuarnelleAudioProcessor& processor, float mix, float level, float time)
{
    auto& helix = sheet.own<DNAHelixVisualizer> (&processor, processor.apvts.getParameter (ParamID::mix));
    // Settled followers at the given animation time; each snapshot paint moves it on by one frame.
    helix.mix = mix;
    helix.level = level;
    // From 1.8 at no mix to 2.3 at full mix. It is set before the phase, which is worked out from
    // it.
    helix.speed = mix * 0.5f + 1.8f;
    // The phase that 30 frames a second would have built up: mix 0.5 at 0.6 s gives 2.05 * 0.016 *
    // 30 * 0.6, about 0.59.
    helix.phase = helix.speed * 0.016f * 30.0f * time;
    // Advances a fixed share of the height for each frame and wraps at 1. Full mix moves 0.01 a
    // frame, so 2.3 s gives 0.69.
    helix.scanPosition = std::fmod ((mix * 0.004f + 0.006f) * 30.0f * time, 1.0f);
    helix.setBounds (area.withSizeKeepingCentre (helixWidth, helixHeight));
    parent.addAndMakeVisible (helix);
    return helix;
}
} // namespace

std::unique_ptr<GallerySheet> makeVisualiserSheet()
{
    auto sheet = std::make_unique<GallerySheet> ("Visualisers: piano, waveform scope and helix");

    const auto greyX = left + 2 * pianoCellWidth;
    const auto scopeTop = top + 2 * pianoCellHeight;
    const auto helixTop = scopeTop + scopeCellHeight;
    // The bypassed column starts after the two pianos, 920 wide, which is more than the five
    // helices at 750. The three scopes take 918 and just fit, so a wider scope cell would run into
    // that column.
    const auto width = juce::jmax (greyX, left + 5 * helixCellWidth) + pianoCellWidth + left;
    sheet->setSize (width, helixTop + helixCellHeight + 12);

    // One processor per mix, since the helix follows the parameter.
    auto& silent = addProcessor (*sheet, 0.0f, 0.0f, false);
    // Shared by the four pianos, one scope and two helices. They use different fields, or rewrite
    // them before use, so they do not disturb each other.
    auto& half = addProcessor (*sheet, 0.5f, 0.3f, false);
    auto& full = addProcessor (*sheet, 1.0f, 0.45f, false);
    auto& grey = addProcessor (*sheet, 0.7f, 0.3f, true);
    auto& bypassed = addBypassedArea (*sheet, { greyX, top, width - left - greyX, helixTop + helixCellHeight - top });
    // Adds the cell and its caption to the sheet itself, then converts the area for a child of the
    // bypassed component. The caption therefore stays outside the part that is painted as
    // bypassed.
    auto inGrey = [&] (juce::Rectangle<int> cell, const juce::String& caption) {
        return bypassed.getLocalArea (sheet.get(), sheet->addCell (cell, caption + ", bypassed"));
    };

    struct PianoCell
    {
        const char* caption;
        int playingTicks, releasedTicks;
    };
    const PianoCell pianos[] { { "piano, silent", 0, 3 },
                               { "piano, chord, t = 0.5 s", 15, 0 },
                               { "piano, chord, t = 1.4 s", 42, 0 },
                               { "piano, chord released 0.4 s ago", 42, 12 } };
    for (int i = 0; i < 4; ++i)
    {
        const juce::Rectangle<int> cell (left + (i % 2) * pianoCellWidth, top + (i / 2) * pianoCellHeight, pianoCellWidth,
                                         pianoCellHeight);
        auto& piano = addPiano (*sheet, *sheet, sheet->addCell (cell, pianos[i].caption), half, pianos[i].playingTicks,
                                pianos[i].releasedTicks);
        // The animated piano must be run on half, the processor it was built with. The chord is
        // written first, so the tick that follows reads the new levels.
        if (i == 2)
            registerAnimatedWidget (*sheet, "piano visualiser", piano, [&piano, &half] (float t) {
                setChord (half, t);
                piano.timerCallback();
            });
    }
    addPiano (*sheet, bypassed, inGrey ({ greyX, top, pianoCellWidth, pianoCellHeight }, "piano, chord"), grey, 30, 0);

    struct ScopeCell
    {
        const char* caption;
        // Must be the processor whose state the cell is meant to show; it is a pointer so that the
        // table can hold a plain list of entries.
        QuarnelleAudioProcessor* processor;
        int ticks;
        float amplitude;
    };
    const ScopeCell scopes[] { { "scope, silent", &silent, 10, 0.0f },
                               { "scope, hit 3 frames ago", &half, 11, 0.8f },
                               { "scope, hit 8 frames ago", &full, 16, 0.9f } };
    for (int i = 0; i < 3; ++i)
    {
        const juce::Rectangle<int> cell (left + i * scopeCellWidth, scopeTop, scopeCellWidth, scopeCellHeight);
        auto& scope = addScope (*sheet, *sheet, sheet->addCell (cell, scopes[i].caption), *scopes[i].processor,
                                scopes[i].ticks, scopes[i].amplitude);
        // Drives the scope with an amplitude that swings between 0.1 and 0.9, so the display keeps
        // meeting new rises. It writes to full, the processor this scope reads.
        if (i == 2)
            registerAnimatedWidget (*sheet, "waveform display", scope, [&scope, &full] (float t) {
                setScope (full, t, 0.5f + 0.4f * std::sin (7.0f * t));
                scope.timerCallback();
            });
    }
    addScope (*sheet, bypassed, inGrey ({ greyX, scopeTop, pianoCellWidth, scopeCellHeight }, "scope, hit"), grey, 14, 0.8f);

    struct HelixCell
    {
        const char* caption;
        QuarnelleAudioProcessor* processor;
        // The mix has to equal the one given to the processor in the same entry, because the helix
        // follows that parameter and would otherwise drift away from the state set here.
        float mix, level, time;
    };
    const HelixCell helices[] { { "helix, mix 0", &silent, 0.0f, 0.0f, 0.0f },
                                { "mix 0.5, t = 0", &half, 0.5f, 0.15f, 0.0f },
                                { "mix 0.5, t = 0.6 s", &half, 0.5f, 0.15f, 0.6f },
                                { "mix 1, t = 1.1 s", &full, 1.0f, 0.45f, 1.1f },
                                { "mix 1, t = 2.3 s", &full, 1.0f, 0.45f, 2.3f } };
    for (int i = 0; i < 5; ++i)
    {
        const juce::Rectangle<int> cell (left + i * helixCellWidth, helixTop, helixCellWidth, helixCellHeight);
        auto& helix = addHelix (*sheet, *sheet, sheet->addCell (cell, helices[i].caption), *helices[i].processor,
                                helices[i].mix, helices[i].level, helices[i].time);
        // The callback is empty because each paint already moves the helix on by one frame.
        if (i == 3)
            registerAnimatedWidget (*sheet, "helix visualiser", helix, [] (float) {});
    }
    const auto greyHelix = inGrey ({ greyX, helixTop, pianoCellWidth, helixCellHeight }, "helix, mix 0.7 (keeps its colours)");
    // The 0.7 repeats the mix the grey processor was made with, for the same reason as in the
    // table above.
    addHelix (*sheet, bypassed, greyHelix, grey, 0.7f, 0.15f, 0.8f);

    return sheet;
}
