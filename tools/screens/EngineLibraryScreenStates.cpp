/*
 * Builds editor states that show the mood, chop and diffusion preset libraries open, and the name
 * boxes that save into them. openMoodLibrary and openDiffusionLibrary do the shared work: they put
 * user presets on disk, reload the list, mark favourites, load an entry and leave the list open,
 * then return the bar or page. A state adds its own last step to that reference, such as a typed
 * name, a commit or a hovered row. Presets have to be saved before the reload, and the reload has
 * to come before entries are looked up by index.
 */
#include "ScreenStates.h"

#include "presets/EnginePresetStores.h"
#include "presets/PresetFileFormat.h"
#include "processor/ParameterIds.h"
#include "ui/library/Favourites.h"

// The MOOD/CHOP and diffusion preset libraries open, and their name boxes, with a few user presets
// and favourites so that the list scrolls and shows its stars and current marker.
namespace
{
// The tip bar as a pointer resting on the component shows it, faded in.
void pointerRestsOn (editor_harness::EditorHarness& h, juce::Component& component)
{
    // getBounds is in the parent's coordinates, so the conversion to editor space starts from the
    // parent and not from the component itself.
    const auto centre = h.editor().getLocalArea (component.getParentComponent(), component.getBounds()).getCentre().toFloat();
    for (int i = 0; i < 30; ++i)
    {
        // The tip is asked for again before each fade step, as it would be while a pointer stays
        // in place.
        h.editor().updateHoverTipAt (centre);
        h.editor().tipBar.stepFade();
    }
    h.editor().tipBar.repaint();
}

// Every state shares one settings file: marks are set, never flipped.
void markFavourite (const char* tag, const juce::String& name)
{
    if (! isFavourite (tag, name))
        toggleFavourite (tag, name);
}

MoodPresetBar& openMoodLibrary (editor_harness::EditorHarness& h, bool chop, int tab, int scroll, int current)
{
    // The parameter and the bar's selected index are set as a pair: 1 is chop and 0 is mood in
    // both.
    h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f);
    h.editor().moodModeBar.setSelectedIndex (chop ? 1 : 0);
    h.editor().showEnginePageNow (4);
    h.settle();

    auto& bar = h.editor().moodPresetBar;
    bar.tick(); // follows the mode
    // Fetched after the tick above, because which store is active depends on the mode the bar has
    // taken over.
    auto& store = bar.getActivePresetStore();
    for (auto* name : { "Night Drive", "Paper Moon", "Velvet Static" })
        store.savePreset (name);
    // The three presets went straight into the store, so the bar has to read its list again before
    // entries are named or loaded by index.
    bar.reloadUserPresets();
    // Kept in a local because toRawUTF8 points into the string, which must outlive the calls
    // below.
    const auto tag = bar.getEngineTag();
    const auto favourites = chop ? std::vector<int> { 14, 17, 20 } : std::vector<int> { 2, 5, 21 };
    for (auto entry : favourites)
        markFavourite (tag.toRawUTF8(), bar.getPresetDisplayName (entry));

    bar.loadPresetAtIndex (current);
    // The list state is written directly after the load, so tab, scroll and current marker are
    // exactly what the caller asked for. Progress goes straight to 1, which shows the list fully
    // open without running any ticks.
    bar.library.currentIndex = current;
    bar.library.selectedTab = tab;
    bar.library.scrollOffset = scroll;
    bar.libraryOpen = true;
    bar.libraryProgress = 1.0f;
    bar.hoverRow = 2;
    return bar;
}

DiffusionFieldUI& openDiffusionLibrary (editor_harness::EditorHarness& h)
{
    auto& page = h.editor().diffusionField;
    for (auto* name : { "Hall", "Glass Cave", "Long Night" })
    {
        // A default slot is enough, since the list needs the names and not particular sounds. The
        // files are written directly into the library's folder, which is why the page has to
        // reload afterwards.
        DiffusionUserSlot slot;
        PresetFile::write (*DiffusionPresetFile::toXml (slot, name), DiffusionPresetFile::fileFor (page.presetLibrary.folder, name));
    }
    page.reloadUserPresets();
    markFavourite (DiffusionLibrary::favouriteTag, "Broken Glass");
    markFavourite (DiffusionLibrary::favouriteTag, "Tin Foil");

    h.editor().showEnginePageNow (1);
    h.settle();
    // Makes the page take its window as focused for the ticks below and for those a state adds
    // later. The lambda captures nothing, so it can stay in place after this function returns.
    page.windowFocused = [] { return true; };
    page.loadPresetAtIndex (10); // "Tin Foil"
    page.libraryOpen = true;
    page.revealCurrentPresetInLibrary();
    // Unlike the mood bar, whose progress is set by hand, this list gets to its open state through
    // the page's own ticks.
    for (int i = 0; i < 40; ++i)
        page.tick();
    return page;
}
} // namespace

void addMoodAndDiffusionLibraryStates (std::vector<ScreenState>& states)
{
    states.push_back ({ "mood-library", [] (editor_harness::EditorHarness& h) { openMoodLibrary (h, false, 0, 40, 21); } });
    states.push_back ({ "chop-library", [] (editor_harness::EditorHarness& h) { openMoodLibrary (h, true, 0, 240, 20); } });
    states.push_back ({ "mood-name-box", [] (editor_harness::EditorHarness& h)
                        {
                            auto& bar = openMoodLibrary (h, false, 5, 0, 21);
                            bar.showSaveDialog();
                            bar.nameBox.editor->setText ("Paper Moon II");
                        } });
    states.push_back ({ "mood-name-overwrite", [] (editor_harness::EditorHarness& h)
                        {
                            auto& bar = openMoodLibrary (h, false, 5, 0, 21);
                            bar.showSaveDialog();
                            // Nothing is typed, so the commit takes the name the box opened with.
                            bar.commitNameDialog();
                        } });
    // A save the folder refuses: the box stays on the name and the tip says so.
    states.push_back ({ "mood-name-save-failed", [] (editor_harness::EditorHarness& h)
                        {
                            auto& bar = openMoodLibrary (h, false, 5, 0, 21);
                            bar.showSaveDialog();
                            bar.nameBox.editor->setText ("Paper Moon II");
                            const auto folder = bar.getActivePresetStore().getPresetFolder();
                            // The directory has to go before a plain file can take its path. With
                            // a file there, no preset can be created below it, and the commit runs
                            // into a real write failure.
                            folder.deleteRecursively();
                            folder.replaceWithText ("in the way");
                            bar.commitNameDialog();
                            pointerRestsOn (h, bar);
                        } });
    states.push_back ({ "diffusion-library", [] (editor_harness::EditorHarness& h) { openDiffusionLibrary (h); } });
    states.push_back ({ "diffusion-library-user", [] (editor_harness::EditorHarness& h)
                        {
                            auto& page = openDiffusionLibrary (h);
                            // Replaces the entry 10 that openDiffusionLibrary loaded, so the list
                            // has to be scrolled to the new current row again.
                            page.loadPresetAtIndex (21);
                            page.revealCurrentPresetInLibrary();
                            page.hoverRow = 0;
                        } });
    // Frames that redraw only what moves (the field display under the list among it) with the mouse
    // away from the list, each laid into the page's kept pixels as a window's paint would.
    states.push_back ({ "diffusion-library-mouse-away", [] (editor_harness::EditorHarness& h)
                        {
                            auto& page = openDiffusionLibrary (h);
                            page.mouse = { 4.0f, 4.0f };
                            // The first paint fills the page's pixels in full, giving the partial
                            // frames in the loop something to be laid over.
                            h.paint();
                            for (int i = 0; i < 30; ++i)
                            {
                                // Each turn is one frame of 1000 / 30, about 33.3 ms, with two
                                // page ticks in it: 30 turns make 60 ticks, 30 paints and one
                                // second on the clock.
                                h.nowMs += 1000.0 / 30.0;
                                page.tick();
                                page.tick();
                                h.paint();
                            }
                        } });
    states.push_back ({ "diffusion-name-box", [] (editor_harness::EditorHarness& h)
                        {
                            auto& page = openDiffusionLibrary (h);
                            page.showNameDialog (-1);
                        } });
    states.push_back ({ "diffusion-name-unusable", [] (editor_harness::EditorHarness& h)
                        {
                            auto& page = openDiffusionLibrary (h);
                            page.showNameDialog (-1);
                            // Two dots mean the parent directory in a path, so they cannot serve
                            // as a preset's file name.
                            page.nameEditor->setText ("..");
                            page.commitNameDialog();
                            pointerRestsOn (h, page);
                        } });
    states.push_back ({ "diffusion-name-overwrite", [] (editor_harness::EditorHarness& h)
                        {
                            auto& page = openDiffusionLibrary (h);
                            page.showNameDialog (-1);
                            // Differs from the saved "Hall" in case alone, a clash that an exact
                            // string comparison would miss.
                            page.nameEditor->setText ("hall");
                            page.commitNameDialog();
                        } });
}
