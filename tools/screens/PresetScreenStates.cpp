#include "ScreenStates.h"

#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"
#include "presets/PresetTags.h"
#include "processor/ParameterIds.h"
#include "ui/kit/BypassGrey.h"

// The preset bar's looks (changed since its preset, an arrow under the pointer, dimmed by bypass) and
// the name panel's full card. The bar eases a step per paint, so each state paints it as frames would.
namespace
{
using editor_harness::EditorHarness;

void runPresetTicks (EditorHarness& h, int ticks)
{
    h.focused = true;
    h.tick (ticks);
    h.focused = false;
    h.tick();
}

// The frames a host would paint while the bar settles; then its kept picture is drawn anew.
void settleBar (EditorHarness& h, bool bypassed)
{
    auto& bar = h.editor().presetBar;
    juce::Image scratch (juce::Image::ARGB, juce::jmax (1, bar.getWidth()), juce::jmax (1, bar.getHeight()), true);
    const ScopedBypassGrey grey (bypassed);
    for (int i = 0; i < 40; ++i)
    {
        juce::Graphics g (scratch);
        bar.paint (g);
    }
    bar.repaint();
}

// A user preset of that name, current and clean, then the mix moved away from it.
void changedSince (EditorHarness& h, const juce::String& name)
{
    h.processor().presetManager.quickSavePreset ("User Presets", name);
    h.editor().presetBar.resetChangeTracking();
    setParameter (h, ParamID::globalMix, 0.42f);
}

// The user folder as a plain file: no preset can be written into it.
void blockUserFolder()
{
    const auto user = getPresetRootFolder().getChildFile (PresetStoreNames::userFolder);
    user.deleteRecursively();
    user.replaceWithText ("in the way");
}

// The browser's "+ SAVE CURRENT" form with a name typed and confirmed.
void saveFromBrowser (EditorHarness& h, const juce::String& typed)
{
    h.tick();
    auto& browser = h.editor().presetBrowser;
    browser.open();
    browser.requestSaveForm ("Save Preset", "Night Bus",
                             [&browser] (const juce::String& n, const juce::String& a, const juce::String& d) { browser.commitSave (n, a, d); });
    auto& panel = h.editor().presetNamePanel;
    panel.nameEditor.setText (typed, false);
    panel.authorEditor.setText ("M. Hale", false);
    panel.descriptionEditor.setText ("Slow tape wash for pads.", false);
    panel.confirm();
}

// The preset bar's name window for a rename of "Night Bus", with a name typed and confirmed.
void renameFromBar (EditorHarness& h, const juce::String& typed)
{
    h.tick();
    h.processor().presetManager.quickSavePreset (PresetStoreNames::userFolder, "Night Bus");
    const auto menu = preset_bar_menu::build (h.processor().presetManager, presetCategoryNames());
    h.editor().presetBar.handleMenuResult (preset_bar_menu::renameBase + menu.userNames.indexOf ("Night Bus"), menu);
    h.editor().presetNamePanel.nameEditor.setText (typed, false);
    h.editor().presetNamePanel.confirm();
}
} // namespace

void addPresetStates (std::vector<ScreenState>& states)
{
    states.push_back ({ "preset-bar-modified", [] (EditorHarness& h)
                        {
                            runPresetTicks (h, 160);
                            changedSince (h, "Night Bus");
                            settleBar (h, false);
                        } });
    states.push_back ({ "preset-bar-long-name", [] (EditorHarness& h)
                        {
                            runPresetTicks (h, 160);
                            changedSince (h, "Slow Tape Wash Under A Sodium Streetlight At Four");
                            settleBar (h, false);
                        } });
    states.push_back ({ "preset-bar-arrow-hover", [] (EditorHarness& h)
                        {
                            runPresetTicks (h, 160);
                            h.focused = true;
                            h.tick();
                            const auto bar = h.editor().presetBar.getBounds();
                            h.mouseMove ({ (float) bar.getX() + 183.0f, (float) bar.getY() + 36.0f });
                            settleBar (h, false);
                            runPresetTicks (h, 1);
                        } });
    states.push_back ({ "preset-bar-bypassed", [] (EditorHarness& h)
                        {
                            changedSince (h, "Night Bus");
                            setParameter (h, ParamID::bypass, 1.0f);
                            h.processor().globalBypassed = true;
                            runPresetTicks (h, 60);
                            settleBar (h, true);
                        } });
    states.push_back ({ "preset-name-full", [] (EditorHarness& h)
                        {
                            h.tick();
                            h.editor().presetNamePanel.openForm ("Save Preset", "Night Bus", "M. Hale",
                                                                 "Slow tape wash for pads.\nTry it under keys.", "SAVE");
                        } });
    states.push_back ({ "preset-name-rename", [] (EditorHarness& h)
                        {
                            h.tick();
                            h.editor().presetNamePanel.openNameOnly ("Rename Preset",
                                                                     "A name far too long for the field it has to fit in");
                        } });
    // Names the forms cannot use, and writes the folder refuses: the form stays, saying why.
    states.push_back ({ "preset-name-unusable", [] (EditorHarness& h) { saveFromBrowser (h, ".."); } });
    states.push_back ({ "preset-name-save-failed", [] (EditorHarness& h)
                        {
                            blockUserFolder();
                            saveFromBrowser (h, "Night Bus 2");
                        } });
    states.push_back ({ "preset-name-rename-unusable", [] (EditorHarness& h) { renameFromBar (h, "<>:|?*"); } });
    states.push_back ({ "preset-name-rename-failed", [] (EditorHarness& h)
                        {
                            const auto target = getPresetRootFolder().getChildFile (PresetStoreNames::userFolder).getChildFile ("Night Bus 2.qnpreset");
                            target.getChildFile ("inside").create();
                            renameFromBar (h, "Night Bus 2");
                        } });
}
