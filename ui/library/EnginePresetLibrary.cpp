/*
 * Runs the preset library overlay of an engine page: its tab, scroll offset, hovered row and
 * openness, and what a press on it does. paint gathers this state for the painter and keeps the
 * answer in painted; press, drag, hover and wheel test against that last painting. Loading,
 * deleting and naming go through callbacks in backend, which may be unset. Entries form one index
 * range, factory presets first and userPresetNames after them, so reloading the names can change
 * what a user index means. setOpen only sets the goal, and repeated calls of tickOpenness move the
 * frame there.
 */
#include "ui/library/EnginePresetLibrary.h"

#include "ui/library/EnginePresetImport.h"
#include "ui/library/EnginePresetList.h"
#include "ui/library/EnginePresetMenu.h"
#include "ui/library/ErasedPresetTip.h"
#include "ui/library/Favourites.h"
#include "ui/library/FolderIcon.h"
#include "ui/library/LibraryScrolling.h"

using Engine = EngineLibraryTabs::Engine;

const EnginePresetLibrary::Member EnginePresetLibrary::harmonic { Engine::harmonic, "HARMONIC", "HarmonicPreset",
                                                                  &EngineLibraryOverlay::harmonicStyle(), false };
const EnginePresetLibrary::Member EnginePresetLibrary::texture { Engine::texture, "TEXTURE", "TexturePreset",
                                                                 &EngineLibraryOverlay::textureStyle(), false };
// The delay alone sets askOwnerForCurrent: while its own index is negative, currentEntry takes the
// backend's answer instead.
const EnginePresetLibrary::Member EnginePresetLibrary::delay { Engine::delay, "DELAY", "DelayPreset",
                                                               &EngineLibraryOverlay::delayStyle(), true };

EnginePresetLibrary::EnginePresetLibrary (const Member& m) : member (m)
{
    // -1 stands for "not known here", which makes currentEntry ask the backend from the start.
    if (member.askOwnerForCurrent)
        currentPresetIndex = -1;
}

void EnginePresetLibrary::reloadUserPresets()
{
    userPresetNames = backend.userNames ? backend.userNames() : juce::StringArray();
}

juce::StringArray EnginePresetLibrary::factoryNames() const
{
    return backend.factoryNames ? backend.factoryNames() : juce::StringArray();
}

juce::String EnginePresetLibrary::getPresetDisplayName (int entry) const
{
    const auto factory = factoryNames();
    // Outside the combined range the delay answers with an empty name and the other two with
    // "Default".
    if (entry >= 0 && entry < factory.size() + userPresetNames.size())
        return EnginePresetList::displayName (factory, userPresetNames, entry);
    return member.askOwnerForCurrent ? juce::String() : juce::String ("Default");
}

std::vector<int> EnginePresetLibrary::buildPresetLibraryList() const
{
    // The word is copied out of member so that the lambda needs no access to this object. An
    // unnamed entry never counts as a favourite.
    const auto word = member.favouriteWord;
    return EngineLibraryTabs::build (member.engine, factoryNames(), userPresetNames, selectedLibraryTab,
                                     [word] (const juce::String& name) { return name.isNotEmpty() && isFavourite (word, name); });
}

int EnginePresetLibrary::currentEntry() const
{
    // An index set by loadEntry goes first; the backend is asked only while there is none.
    if (member.askOwnerForCurrent && currentPresetIndex < 0)
        return backend.currentIndex ? backend.currentIndex() : -1;
    return currentPresetIndex;
}

juce::String EnginePresetLibrary::currentName() const
{
    // A listed entry gives the name. Otherwise the backend's playing name is used, which covers a
    // preset that is no longer in the list, and the placeholder comes last.
    const auto entry = currentEntry();
    if (entry >= 0 && entry < getTotalPresetCount())
        return getPresetDisplayName (entry);
    const auto playing = backend.playingName ? backend.playingName() : juce::String();
    if (playing.isNotEmpty())
        return EnginePresetList::shownName (playing);
    return entry < 0 ? juce::String (EnginePresetList::noPresetShown) : getPresetDisplayName (entry);
}

void EnginePresetLibrary::revealCurrentPresetInLibrary()
{
    if (currentPresetIndex < 0)
    {
        const auto asked = backend.currentIndex ? backend.currentIndex() : -1;
        // With no answer from the backend either, tab and scroll offset stay as they are.
        if (asked < 0)
            return;
        currentPresetIndex = asked;
    }

    const auto n = getFactoryCount();
    // The delay opens on the tab of the entry's category, the other two on "All" for a factory
    // entry and "User" for a user entry. The tab has to be set before the list is built, because
    // the list is filtered by it.
    selectedLibraryTab = member.engine == Engine::delay ? EngineLibraryTabs::delayRevealTab (currentPresetIndex, n)
                                                        : (currentPresetIndex < n ? 0 : EngineLibraryTabs::userTab);
    // Before the first painting visibleRows is 0, which makes the offset 0.
    libraryScrollOffset = EngineLibraryTabs::revealScrollOffset (buildPresetLibraryList(), currentPresetIndex,
                                                                 painted.visibleRows);
}

//==============================================================================
void EnginePresetLibrary::paint (juce::Graphics& g, juce::Point<int> origin)
{
    EngineLibraryOverlay::Input in;
    in.origin = origin;
    in.openness = libraryOpenness;
    const auto engine = member.engine;
    in.tabCaption = [engine] (int tab) { return EngineLibraryTabs::caption (engine, tab); };
    in.selectedTab = selectedLibraryTab;
    in.list = buildPresetLibraryList();
    in.displayName = [this] (int entry) { return getPresetDisplayName (entry); };
    const auto word = member.favouriteWord;
    in.isFavourite = [word] (const juce::String& name) { return name.isNotEmpty() && isFavourite (word, name); };
    in.currentEntry = currentEntry();
    in.nameWithoutEntry = currentName();
    in.factoryCount = getFactoryCount();
    in.total = getTotalPresetCount();
    in.scrollOffset = libraryScrollOffset;
    in.hoveredRow = hoveredLibraryRow;

    painted = paintEngineLibraryOverlay (g, *member.style, in, libraryOpen);
    // The painter clamps the offset to the list. Taking it back means that the next wheel step
    // starts from what is on screen, even after the list has become shorter.
    libraryScrollOffset = painted.scrollOffset;
}

bool EnginePresetLibrary::press (juce::Point<int> p, bool rightButton, bool doubleClick)
{
    // Without a painting there are no areas to test against, so the press is left to the caller.
    if (! libraryOpen || ! painted.drawn)
        return false;

    const auto point = p.toFloat();
    // Tested before the overlay as a whole, so a press on the bar scrolls at once and starts a
    // drag instead of reaching handleClick.
    if (! rightButton && painted.scrollBar.contains (point))
    {
        libraryScrollOffset = painted.scrollBar.offsetForY (point.y);
        scrollDragging = true;
        repaint();
        return true;
    }
    if (! painted.areas.overlay.contains (point))
        return false;

    // A double click closes the library after loading. A right press that is also a double click
    // is handled like a left one.
    handleClick (point, doubleClick, rightButton && ! doubleClick);
    repaint();
    return true;
}

void EnginePresetLibrary::drag (juce::Point<int> p)
{
    if (! scrollDragging)
        return;
    // Only the height counts, so the drag goes on when the pointer slips sideways off the bar.
    libraryScrollOffset = painted.scrollBar.offsetForY ((float) p.y);
    repaint();
}

bool EnginePresetLibrary::hover (juce::Point<int> p)
{
    // A closed library has no row under the pointer, so moving the mouse after closing clears the
    // old highlight.
    const auto row = libraryOpen ? libraryRowAt (painted.areas, p.toFloat()) : -1;
    if (row == hoveredLibraryRow)
        return false;
    hoveredLibraryRow = row;
    repaint();
    return true;
}

void EnginePresetLibrary::pointerLeft()
{
    if (hoveredLibraryRow < 0)
        return;
    hoveredLibraryRow = -1;
    repaint();
}

bool EnginePresetLibrary::wheel (juce::Point<int> p, const juce::MouseWheelDetails& w)
{
    if (! libraryOpen || ! painted.areas.overlay.contains (p.toFloat()))
        return false;
    // The count is that of the selected tab, not of all presets, as only those rows can be
    // scrolled through.
    libraryScrollOffset = LibraryScrolling::wheel (libraryScrollOffset, wheelRemainder, w.deltaY, w.isSmooth,
                                                   (int) buildPresetLibraryList().size(), painted.listHeight);
    repaint();
    return true;
}

void EnginePresetLibrary::closeAtOnce()
{
    setOpen (false);
    // With the goal and the openness both at 0, tickOpenness finds nothing to do and no closing
    // animation runs.
    libraryOpenness = 0.0f;
}

void EnginePresetLibrary::setOpen (bool shouldOpen)
{
    libraryOpen = shouldOpen;
    // Cleared on opening as well as closing, so a drag cannot carry over into the next time the
    // library is shown.
    scrollDragging = false;
    if (! shouldOpen)
        return;

    // Comes before the reveal below, which looks the current entry up among these names. Harmonic
    // and texture stop after this and keep the tab and scroll offset they had.
    reloadUserPresets();
    if (member.askOwnerForCurrent)
    {
        // The owner knows what plays; a cache from before may name what no longer does.
        libraryScrollOffset = 0;
        // Dropping the index makes revealCurrentPresetInLibrary ask the backend.
        currentPresetIndex = -1;
        revealCurrentPresetInLibrary();
    }
}

bool EnginePresetLibrary::tickOpenness()
{
    const auto target = libraryOpen ? 1.0f : 0.0f;
    // The exact comparison works because each case below ends by landing on the target itself, by
    // snapping to it or by a limit.
    if (libraryOpenness == target)
        return false;

    switch (member.engine)
    {
        case Engine::harmonic:
            // Covers 28 % of the remaining way per tick, so opening from 0 goes 0.28, 0.48, 0.63
            // and so on. Such steps would approach the target ever more slowly, hence the snap
            // once less than 0.001 is left.
            libraryOpenness += (target - libraryOpenness) * 0.28f;
            if (std::abs (target - libraryOpenness) < 0.001f)
                libraryOpenness = target;
            break;
        case Engine::texture:
            // Even steps: opening from 0 reaches 0.9 after five ticks, and the sixth is held at 1.
            libraryOpenness = target > libraryOpenness ? juce::jmin (1.0f, libraryOpenness + 0.18f)
                                                       : juce::jmax (0.0f, libraryOpenness - 0.18f);
            break;
        case Engine::delay:
            // The same easing as the harmonic's, but with larger steps and an earlier snap, at
            // less than 0.01.
            libraryOpenness += (target - libraryOpenness) * 0.33f;
            if (std::abs (target - libraryOpenness) < 0.01f)
                libraryOpenness = target;
            break;
    }
    // Also true on the tick that reaches the target, so the caller learns of that last change too.
    return true;
}

//==============================================================================
void EnginePresetLibrary::deleteCurrentUserPreset()
{
    const auto c = currentEntry();
    if (! isUserEntry (c))
        return;

    // Read before the removal, which reloads the names and may put another preset at this index.
    const auto name = getPresetDisplayName (c);
    if (! removeUserPreset (name))
        return;

    // Loading another one would change the sound under the user's hands.
    currentPresetIndex = -1;
    forgetIfPlaying (name);
}

void EnginePresetLibrary::deleteFromMenu (const juce::String& name)
{
    // The menu can delete a preset other than the current one, which shifts the entries behind it.
    // With 20 factory presets and user presets A, B and C, C is entry 22; once A is gone it is
    // entry 21. Both name lists are therefore needed to find the current one again.
    const auto namesBefore = userPresetNames;
    if (removeUserPreset (name))
        forgetIfPlaying (name);

    if (member.askOwnerForCurrent)
        currentPresetIndex = -1;
    else
        currentPresetIndex = EnginePresetList::findAgain (currentPresetIndex, getFactoryCount(), namesBefore, userPresetNames);
    repaint();
}

bool EnginePresetLibrary::removeUserPreset (const juce::String& name)
{
    const auto removal = backend.deleteUser ? backend.deleteUser (name) : PresetRemoval {};
    // Reloaded after a failure too, so the list shows what the backend reports now.
    reloadUserPresets();
    // An ordinary removal stays silent; only a failure or a file erased for good gets a tip.
    if (backend.onTip)
    {
        if (! removal)
            backend.onTip ("DELETE FAILED", "\"" + name + "\" could not be deleted.");
        else if (removal.erasedForGood())
        {
            const auto [title, text] = erasedPresetTip ({ name });
            backend.onTip (title, text);
        }
    }
    return (bool) removal;
}

void EnginePresetLibrary::forgetIfPlaying (const juce::String& deletedName)
{
    // A saved session must not name the file: a later preset of that name would be taken for it.
    if (backend.playingName && backend.forgetPlaying && backend.playingName() == deletedName)
        backend.forgetPlaying();
}

void EnginePresetLibrary::loadEntry (int entry, bool closeAfterLoad)
{
    const auto n = getFactoryCount();
    if (entry < 0 || entry >= getTotalPresetCount())
        return;

    currentPresetIndex = entry;
    // Factory presets are loaded by index, user presets by name, as the backend's user callback
    // knows nothing of the combined numbering.
    if (entry < n)
    {
        if (backend.loadFactory)
            backend.loadFactory (entry);
    }
    else if (backend.loadUser)
        backend.loadUser (getPresetDisplayName (entry));

    // Openness is left alone, so the frame closes over the following ticks.
    if (closeAfterLoad)
        libraryOpen = false;
}

void EnginePresetLibrary::handleClick (juce::Point<float> p, bool closeAfterLoad, bool rightButton)
{
    const auto& areas = painted.areas;
    if (rightButton)
    {
        // The row is a visible slot, not a preset index; the slot's entry field leads to the
        // preset. A right click beside the rows does nothing.
        const auto row = libraryRowAt (areas, p);
        if (row < 0)
            return;

        const auto entry = areas.rows[(size_t) row].entry;
        // The menu's actions carry this name instead of the index, because the list may have been
        // reloaded by the time one is chosen.
        const auto name = getPresetDisplayName (entry);
        const auto target = areas.rows[(size_t) row].bounds.toNearestInt();
        // The menu answers after it closed; the page may be gone by then.
        showEnginePresetMenu (member.favouriteWord, name, entry >= getFactoryCount(),
                              backend.toScreen ? backend.toScreen (target) : target,
                              whileAlive ([] (EnginePresetLibrary& library) { library.repaint(); }),
                              whileAlive ([name] (EnginePresetLibrary& library)
                                          {
                                              if (library.backend.openNameBox)
                                                  library.backend.openNameBox (true, name);
                                          }),
                              whileAlive ([name] (EnginePresetLibrary& library) { library.deleteFromMenu (name); }));
        return;
    }

    const auto click = classifyLibraryClick (areas, p);
    using Kind = LibraryClick::Kind;
    switch (click.kind)
    {
        case Kind::tab:
            selectedLibraryTab = click.index;
            // An offset from the previous tab has no meaning in the new list.
            libraryScrollOffset = 0;
            break;
        case Kind::save:
            if (backend.openNameBox)
                backend.openNameBox (false, {});
            break;
        case Kind::folder:
            if (backend.presetFolder)
                revealEnginePresetFolder (backend.presetFolder());
            break;
        case Kind::import:
            if (backend.presetFolder)
            {
                // The message callback takes two arguments, while whileAlive makes callbacks
                // without any, so it checks its own weak reference.
                const juce::WeakReference<EnginePresetLibrary> weak (this);
                chooseEnginePresetFiles (backend.presetFolder(), member.importRootTag,
                                         whileAlive ([] (EnginePresetLibrary& library)
                                                     {
                                                         library.reloadUserPresets();
                                                         library.repaint();
                                                     }),
                                         [weak] (const juce::String& title, const juce::String& body)
                                         {
                                             if (auto* library = weak.get(); library != nullptr && library->backend.onTip)
                                                 library->backend.onTip (title, body);
                                         });
            }
            break;
        case Kind::rename:
            // Factory presets cannot be renamed, so the press does nothing for them or when there
            // is no current entry.
            if (isUserEntry (currentEntry()) && backend.openNameBox)
                backend.openNameBox (true, getPresetDisplayName (currentEntry()));
            break;
        case Kind::remove:
            deleteCurrentUserPreset();
            break;
        case Kind::star:
            // Acts on the preset of the starred row and leaves the current preset as it is.
            toggleFavourite (member.favouriteWord, getPresetDisplayName (areas.rows[(size_t) click.index].entry));
            break;
        case Kind::row:
            loadEntry (areas.rows[(size_t) click.index].entry, closeAfterLoad);
            break;
        case Kind::none:
            break;
    }
}

// Wraps an action for callbacks that may run after the library is gone: the weak reference is then
// null and the call does nothing. The action receives the library as its argument, so it should
// use that and not capture this.
std::function<void()> EnginePresetLibrary::whileAlive (std::function<void (EnginePresetLibrary&)> action)
{
    return [weak = juce::WeakReference<EnginePresetLibrary> (this), action = std::move (action)]
    {
        if (auto* library = weak.get())
            action (*library);
    };
}
