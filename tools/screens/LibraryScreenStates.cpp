/*
 * Builds states of the engine preset libraries, their name boxes and the row menu. The delay
 * states use the real delay page, with its library callbacks replaced by fixed names in
 * delayWithLibrary. The harmonic and texture library states lay an EngineLibraryTestHost over the
 * real page and drive that, while the deleted-preset states work on the real pages' own libraries.
 * The hosts live in libraryScreenExtra, which holds one at a time until releaseLibraryScreenExtras
 * or the next host replaces it.
 */
#include "ScreenStates.h"

#include "helpers/EngineLibraryTestHost.h"
#include "helpers/SyntheticMouse.h"
#include "presets/EngineFactoryPresets.h"
#include "ui/library/EnginePresetMenu.h"
#include "ui/library/Favourites.h"
#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/library/SharedUiResources.h"

// The engine preset library and its name box: the delay page's own, and the harmonic and texture
// members in the test host that stands in for their pages.
namespace
{
// Owns the host after hostOver has returned. The host is a child of an engine page and was built
// with the processor's address, so it belongs to the life of one harness and should be released
// with it.
std::unique_ptr<juce::Component> libraryScreenExtra;

juce::StringArray delayScreenUserNames()
{
    return { "Bus Stop Dub", "Late Tape", "My Slapback", "Night Bus", "Ping Room" };
}

// The delay page with its library callbacks over fixed names; entry 22 ("My Slapback") is current.
DelayTerminalUI& delayWithLibrary (editor_harness::EditorHarness& h, const juce::StringArray& userNames = delayScreenUserNames())
{
    h.editor().showEnginePageNow (0);
    h.settle();
    auto& page = h.editor().delayTerminal;
    page.getFactoryPresetNames = [] { return getDelayFactoryPresetNames(); };
    // The capture copies the list. The callbacks stay on the page after this function returns,
    // when the argument, possibly a default temporary, is gone.
    page.getUserPresetNames = [userNames] { return userNames; };
    page.getCurrentPresetIndex = [] { return 22; };
    page.getCurrentPresetBank = [] { return juce::String ("USER"); };
    page.userPresetExists = [userNames] (const juce::String& n) { return userNames.contains (n); };
    // The library keeps its own current index, which has to agree with what the callback above
    // returns.
    page.library.currentPresetIndex = 22;
    h.focused = true;
    page.tick();
    page.openPresetLibrary();
    // The page is ticked directly while the harness counts as focused, so the list can finish
    // opening.
    for (int i = 0; i < 20; ++i)
        page.tick();
    h.focused = false;
    return page;
}

// Paints into an image that is thrown away, for what painting leaves behind: the library records
// where its rows landed, which delayContextMenu reads. The size is held to at least 1 by 1 because
// an image needs a positive size.
void paintOnce (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
}

void delayLibraryAll (editor_harness::EditorHarness& h)
{
    auto& page = delayWithLibrary (h);
    page.library.selectedLibraryTab = 0;
    page.library.libraryScrollOffset = 300;
    // Painted once at the new scroll position, so the recorded rows match it before one of them is
    // marked as hovered.
    paintOnce (page);
    page.library.hoveredLibraryRow = 2;
}

// The current user preset under a name longer than its row, as a user may type it.
void delayLibraryLongName (editor_harness::EditorHarness& h)
{
    auto& page = delayWithLibrary (h, { "Bus Stop Dub", "Late Tape", "My Slapback With The Long Spring Tail At Dusk", "Night Bus",
                                        "Ping Room" });
    page.library.selectedLibraryTab = 0;
    page.library.libraryScrollOffset = 300;
}

void delayLibraryFavourites (editor_harness::EditorHarness& h)
{
    // Mixes factory names with two of the user names, "Night Bus" and "My Slapback", so the
    // favourites tab draws on both kinds. toggleFavourite flips a mark, hence the check before it.
    for (const char* name : { "Slapback", "Halo", "Tape Head", "Warble", "Sub Chamber", "Night Bus", "My Slapback",
                              "Gate Throw", "Reverse Bloom", "Infinite Wash" })
        if (! isFavourite ("DELAY", name))
            toggleFavourite ("DELAY", name);
    auto& page = delayWithLibrary (h);
    page.library.selectedLibraryTab = 6;
    page.library.libraryScrollOffset = 0;
}

void delayNameBox (editor_harness::EditorHarness& h, bool rename, bool overwrite)
{
    auto& page = delayWithLibrary (h);
    page.showNameDialog (rename, {});
    // A new name is typed as single key presses, through the same handler that real keys reach. A
    // rename types nothing and leaves the box as it opened.
    if (! rename)
        for (auto c : juce::String (overwrite ? "Night Bus" : "Glass Stairs"))
            page.keyPressed (juce::KeyPress (0, {}, c));
    // "Night Bus" is among the fixed names, so Return finds it through userPresetExists and brings
    // up the question instead of saving.
    if (overwrite)
        page.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
}

void delayContextMenu (editor_harness::EditorHarness& h)
{
    auto& page = delayWithLibrary (h);
    paintOnce (page);
    // Filled by the paint above. With fewer than three rows there is nothing to open the menu on,
    // and the state ends with the plain list.
    const auto& rows = page.library.painted.areas.rows;
    if (rows.size() < 3)
        return;
    // The menu as the row's right-click shows it, inside the editor so the picture holds it.
    const auto row = rows[2];
    // Entries from the factory count upwards are user presets; the menu is told which kind it is
    // for.
    const auto name = page.library.getPresetDisplayName (row.entry);
    auto menu = EnginePresetMenu::build (EnginePresetMenu::describe (name, isFavourite ("DELAY", name),
                                                                     row.entry >= page.library.getFactoryCount()));
    menu.setLookAndFeel (&getGlassPopupLookAndFeel());
    // The 32 unit shift upwards scales with the page: at a width of 670 it is 32 pixels, at 1340
    // it is 64.
    const auto target = h.editor().getLocalArea (&page, row.bounds.translated (0.0f, -32.0f * (float) page.getWidth() / 670.0f).toNearestInt());
    // Asynchronous, so the call returns at once and leaves the menu open when the state ends.
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&h.editor()).withTargetScreenArea (target));
}

// Puts a test host over the page of the given engine and opens its library. The lane count is part
// of the host's type, so callers must pair it with the engine: 13 for harmonic, 16 for texture.
template <size_t lanes>
EngineLibraryTestHost<lanes>& hostOver (editor_harness::EditorHarness& h, EngineLibraryTabs::Engine engine)
{
    const auto page = engine == EngineLibraryTabs::Engine::texture ? 2 : 3;
    h.editor().showEnginePageNow (page);
    h.settle();
    auto host = std::make_unique<EngineLibraryTestHost<lanes>> (engine, &h.processor());
    auto& ref = *host;
    // The two pages are different types, and a conditional expression needs one common type, hence
    // the casts to the base class. The stores below need the same.
    juce::Component& pageComponent = engine == EngineLibraryTabs::Engine::texture
                                         ? static_cast<juce::Component&> (h.editor().textureTerminal)
                                         : static_cast<juce::Component&> (h.editor().harmonicPanel);
    pageComponent.addAndMakeVisible (ref);
    ref.setBounds (pageComponent.getLocalBounds());
    // Moving the pointer does not move the host, so ref stays valid. A host from an earlier state
    // is destroyed here.
    libraryScreenExtra = std::move (host);

    auto& store = engine == EngineLibraryTabs::Engine::texture ? static_cast<EnginePresetStore&> (h.processor().texturePresets)
                                                               : static_cast<EnginePresetStore&> (h.processor().harmonicPresets);
    for (const char* name : { "Amber Room", "Choir Loop", "Wide Sky" })
        store.savePreset (name);
    // The library has to read the three saved names before an entry is loaded by index.
    ref.library.reloadUserPresets();
    ref.library.loadEntry (21, false);
    ref.library.setOpen (true);
    for (int i = 0; i < 40; ++i)
        ref.tick();
    return ref;
}

template <size_t lanes, EngineLibraryTabs::Engine engine>
void hostLibrary (editor_harness::EditorHarness& h)
{
    auto& host = hostOver<lanes> (h, engine);
    host.library.selectedLibraryTab = 0;
    host.library.libraryScrollOffset = 260;
}

template <size_t lanes, EngineLibraryTabs::Engine engine>
void hostNameBox (editor_harness::EditorHarness& h)
{
    auto& host = hostOver<lanes> (h, engine);
    host.nameBox.show (false, {});
    // The box places its text editor when it paints.
    host.render (1.0f);
}
// The real harmonic or texture page after its playing user preset ("Choir Loop") was deleted from
// its row menu: nothing in the list is current, and the page names none ("--").
template <EngineLibraryTabs::Engine engine>
void pageAfterDeletingThePlayingPreset (editor_harness::EditorHarness& h)
{
    const bool texture = engine == EngineLibraryTabs::Engine::texture;
    auto& library = texture ? h.editor().textureTerminal.library : h.editor().harmonicPanel.library;
    auto& store = texture ? static_cast<EnginePresetStore&> (h.processor().texturePresets)
                          : static_cast<EnginePresetStore&> (h.processor().harmonicPresets);
    for (const char* name : { "Amber Room", "Choir Loop", "Wide Sky" })
        store.savePreset (name);
    library.reloadUserPresets();
    // User entries start at the factory count, so adding 1 gives the second saved name, "Choir
    // Loop". It must be the name deleted below, or the playing preset would survive.
    library.loadEntry (library.getFactoryCount() + 1, false);
    library.deleteFromMenu ("Choir Loop");
    // The page is shown after the deletion, so it settles with no current preset.
    h.editor().showEnginePageNow (texture ? 2 : 3);
    h.settle();
}
} // namespace

void releaseLibraryScreenExtras()
{
    // Does nothing when no host is held, so it may be called after any state.
    libraryScreenExtra.reset();
}

void addLibraryStates (std::vector<ScreenState>& states)
{
    using E = EngineLibraryTabs::Engine;
    const ScreenState libraryStates[] {
        { "delay-library-open", delayLibraryAll },
        { "delay-library-favourites", delayLibraryFavourites },
        { "delay-library-long-name", delayLibraryLongName },
        { "delay-namebox-save", [] (editor_harness::EditorHarness& h) { delayNameBox (h, false, false); } },
        { "delay-namebox-rename", [] (editor_harness::EditorHarness& h) { delayNameBox (h, true, false); } },
        { "delay-namebox-overwrite", [] (editor_harness::EditorHarness& h) { delayNameBox (h, false, true); } },
        { "delay-library-menu", delayContextMenu },
        { "harmonic-library-open", hostLibrary<13, E::harmonic> },
        { "harmonic-namebox-save", hostNameBox<13, E::harmonic> },
        { "texture-library-open", hostLibrary<16, E::texture> },
        { "texture-namebox-save", hostNameBox<16, E::texture> },
        { "harmonic-page-playing-preset-deleted", pageAfterDeletingThePlayingPreset<E::harmonic> },
        { "texture-page-playing-preset-deleted", pageAfterDeletingThePlayingPreset<E::texture> },
    };
    states.insert (states.end(), std::begin (libraryStates), std::end (libraryStates));
}
