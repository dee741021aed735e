/*
 * Drives the editor's tick through the harness and checks what separate steps leave behind: probe
 * files on disk, hover values on the processor, dirty areas in the host, and preset entries on the
 * pages. The arithmetic behind some steps is also called directly with plain numbers. Tests that
 * look at repaints first tick the editor to rest and clear the host's dirty area, since it gathers
 * across ticks.
 */
#include "helpers/EditorHarness.h"
#include "ui/editor/DeveloperProbes.h"
#include "ui/editor/EditorTickMath.h"

#include <gtest/gtest.h>

namespace
{
// A folder of its own for each test, at a path JUCE picks as unused. folderName must stay declared
// before folder, which is initialised from it.
struct ProbeFolderFixture
{
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();
    ProbeFolderFixture() { folder.createDirectory(); }
    ~ProbeFolderFixture() { folder.deleteRecursively(); }
    void touch (const char* name) { folder.getChildFile (name).create(); }
};
} // namespace

TEST (EditorTickSteps, GainProbeWithoutAudioReportsNoSignalInCrLfText)
{
    // Declared before the harness so that the folder is deleted only after the editor that polls
    // it is gone.
    ProbeFolderFixture probe;
    editor_harness::EditorHarness h;
    auto& p = h.processor();
    h.editor().getSeams().probeFolder = probe.folder;
    // The markers are looked for once a second.
    const int secondOfTicks = 31;

    // A leftover energy, planted so that the zero below proves the start marker clears the sums.
    p.gainProbeInputEnergy[2] = 5.0;
    probe.touch ("qn_gain_probe");
    h.tick (secondOfTicks);
    EXPECT_TRUE (p.gainProbeActive.load());
    EXPECT_EQ (p.gainProbeInputEnergy[2].load(), 0.0);
    EXPECT_FALSE (probe.folder.getChildFile ("qn_gain_probe").exists());

    // The report marker ends the measurement as well as writing the text; both markers are deleted
    // once acted on, so neither fires twice.
    probe.touch ("qn_gain_report");
    h.tick (secondOfTicks);
    EXPECT_FALSE (p.gainProbeActive.load());
    EXPECT_FALSE (probe.folder.getChildFile ("qn_gain_report").exists());
    EXPECT_EQ (probe.folder.getChildFile ("qn_gain.txt").loadFileAsString(),
               "samples measured: 0\r\n"
               "DELAY       (no signal)\r\n"
               "DIFFUSION   (no signal)\r\n"
               "TEXTURE     (no signal)\r\n"
               "HARMONIC    (no signal)\r\n"
               "MOOD        (no signal)\r\n");

    // A folder of the marker's name is not a marker.
    probe.folder.getChildFile ("qn_dump_defaults").createDirectory();
    h.tick (secondOfTicks);
    EXPECT_FALSE (probe.folder.getChildFile ("qn_defaults.txt").exists());
    probe.folder.getChildFile ("qn_dump_defaults").deleteRecursively();

    probe.touch ("qn_dump_defaults");
    h.tick (secondOfTicks);
    const auto dump = probe.folder.getChildFile ("qn_defaults.txt").loadFileAsString();
    EXPECT_TRUE (dump.contains ("\r\nbypass = 0.0000\r\n") || dump.startsWith ("bypass = 0.0000\r\n"));
    // With each CR LF pair taken out, a newline still left would be a bare one.
    EXPECT_FALSE (dump.replace ("\r\n", "").containsChar ('\n'));
    // The dump has one line per ranged parameter; parameters of other kinds are left out of the
    // expected count.
    int ranged = 0;
    for (auto* parameter : p.getParameters())
        ranged += dynamic_cast<juce::RangedAudioParameter*> (parameter) != nullptr ? 1 : 0;
    EXPECT_EQ (juce::StringArray::fromLines (dump.trimEnd()).size(), ranged);
}

TEST (EditorTickSteps, GainReportFormatsCountsAndGains)
{
    // The first list is the energy going in, the second the energy coming out: 10 log10 (4 / 1) is
    // 6.02 dB and 0.01 / 1 is -20 dB. An input of 0 or as small as 1e-13 counts as no signal,
    // whatever came out.
    const auto text = developer_probes::makeGainReport (4.41e6, { 1, 1, 0, 1, 1e-13 }, { 4, 0.01, 1, 1, 1 });
    EXPECT_EQ (text, "samples measured: 4.41e+06\n"
                     "DELAY         6.02 dB\n"
                     "DIFFUSION   -20.00 dB\n"
                     "TEXTURE     (no signal)\n"
                     "HARMONIC      0.00 dB\n"
                     "MOOD        (no signal)\n");
    // Six digits still print in full; the seven of 4.41e6 above go to exponent form.
    EXPECT_TRUE (developer_probes::makeGainReport (441000, {}, {}).startsWith ("samples measured: 441000\n"));
}

TEST (EditorTickSteps, StalledAudioAdvanceAndSmallRules)
{
    // 33 ms at 48000 is 1584 samples. A 500 ms gap is capped at 100 ms, 4800 samples; a rate of
    // zero or less falls back to 44100 (33 ms gives 1455), and time running backwards advances
    // nothing.
    struct Stall { double now, last, rate; int samples; };
    for (const auto& s : { Stall { 1033, 1000, 48000, 1584 }, Stall { 1500, 1000, 48000, 4800 },
                           Stall { 1033, 1000, 0, 1455 }, Stall { 1033, 1000, -1, 1455 }, Stall { 900, 1000, 48000, 0 } })
        EXPECT_EQ (editor_tick::stalledAdvanceSamples (s.now, s.last, s.rate), s.samples) << s.now - s.last << " ms at " << s.rate;

    // The seed wraps to 0..15 and is shown from one, negatives included: -17 wraps to 15 and reads
    // 16/16, where a bare % would give -1.
    struct Seed { int seed; const char* text; };
    for (const auto& s : { Seed { 0, "1/16" }, Seed { 15, "16/16" }, Seed { 16, "1/16" }, Seed { -1, "16/16" }, Seed { -16, "1/16" },
                           Seed { -17, "16/16" } })
        EXPECT_EQ (editor_tick::seedBarText (s.seed), s.text) << s.seed;

    // Flag i sets bit i, so the first and last give 1 + 16. With no solo (-1) nothing is added; a
    // solo on index 1 adds 64.
    EXPECT_EQ (editor_tick::backdropMaskFor ({ true, false, false, false, true }, -1), 17);
    EXPECT_EQ (editor_tick::backdropMaskFor ({ true, false, true, true, true }, 1), 29 + 64);
    // A solo holds while its own flag is the only clear one; below, index 2 is clear too and ends
    // it.
    EXPECT_TRUE (editor_tick::soloStillHolds ({ true, false, true, true, true }, 1));
    EXPECT_FALSE (editor_tick::soloStillHolds ({ true, false, false, true, true }, 1));

    editor_harness::EditorHarness h;
    h.tick (7);
    EXPECT_EQ (h.editor().probes.stalledTicks, 7);
    // A block processed between two ticks puts the count of stalled ticks back to zero.
    h.playNoise (0.02);
    h.tick();
    EXPECT_EQ (h.editor().probes.stalledTicks, 0);
}

TEST (EditorTickSteps, HoveredEngineStaysOffForTheFirstPartOfASwitch)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    // Fixes the order so that one step on from engine 1 is engine 2.
    p.engineOrder.store ({ 0, 1, 2, 3, 4 });
    h.tick();
    e.showEnginePageNow (1);
    h.tick();
    EXPECT_EQ (p.hoveredEngine.load(), 1);
    EXPECT_DOUBLE_EQ (p.hoverChangedMs.load(), h.nowMs);

    e.switchEnginePage (1);
    int ticksOff = 0;
    // The first tick runs before the count starts, so ten means the eleventh tick is the first to
    // report an engine. The limit of 30 keeps a switch that never ends from hanging the test.
    for (h.tick(); p.hoveredEngine.load() == -1 && ticksOff < 30; h.tick())
        ++ticksOff;
    // The page-in-front step reads the progress the previous tick left: 0.63 after nine, 0.70 after ten.
    EXPECT_EQ (ticksOff, 10);
    EXPECT_EQ (p.hoveredEngine.load(), 2);
}

TEST (EditorTickSteps, AnOpenPageAtRestSkipsTheWholeRepaint)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    e.showEnginePageNow (3);
    // Long enough for the page's arrival to finish, so that what gets dirty afterwards comes from
    // a page at rest.
    h.tick (80);
    h.host().dirty.clear();
    h.tick (3);
    // Smaller repaints are allowed here; only one covering the whole editor fails.
    EXPECT_FALSE (h.host().dirty.containsRectangle (e.getBounds()));

    // The arrival flash changes nothing the editor draws round this page; a backdrop to render again does.
    e.page.flashAmount = 0.5f;
    h.tick();
    EXPECT_FALSE (h.host().dirty.containsRectangle (e.getBounds()));
    e.mainPaint.backdropValid = false;
    h.tick();
    EXPECT_TRUE (h.host().dirty.containsRectangle (e.getBounds()));

    // Unfocused: nothing is repainted and the next press counts as bringing the window forward.
    h.tick (30);
    h.host().dirty.clear();
    h.focused = false;
    h.tick (3);
    EXPECT_TRUE (h.host().dirty.isEmpty());
    EXPECT_TRUE (e.page.focusLostSinceClick);
    EXPECT_FALSE (e.page.windowFocused);
}

TEST (EditorTickSteps, RefreshAfterAPresetLoadFindsEachPagesEntry)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& harmonic = e.harmonicPanel;
    ASSERT_GT (harmonic.getNumPresetEntries(), 2);

    // The refresh finds the entry by its displayed name. The two flags set next start opposite to
    // what is expected, so the checks show that the refresh changed them.
    h.processor().harmPresetName = harmonic.getPresetDisplayName (2);
    e.diffusionField.presetNameResolved = true;
    e.mainPaint.backdropValid = true;
    e.refreshEngineLibraries();
    EXPECT_EQ (harmonic.currentEntry, 2);
    EXPECT_TRUE (harmonic.userListChanged);
    EXPECT_TRUE (e.moodPresetBar.userListChanged);
    EXPECT_FALSE (e.diffusionField.presetNameResolved);
    EXPECT_FALSE (e.mainPaint.backdropValid);

    // An unknown name falls back to entry 0 and does not keep the 2 found before.
    h.processor().harmPresetName = "No Such Preset";
    e.refreshEngineLibraries();
    EXPECT_EQ (harmonic.currentEntry, 0);
}
