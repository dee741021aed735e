#pragma once

#include "presets/PresetTrash.h"
#include "ui/library/EngineLibraryOverlayPainting.h"
#include "ui/library/EngineLibraryTabs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One engine page's preset library: factory presets first, then the user's files, one current entry,
// seven tabs, favourites in the settings file, and the overlay that shows them. The harmonic, texture
// and delay pages differ only in their table and in how they reach their store: through Backend.
class EnginePresetLibrary
{
public:
    struct Member
    {
        EngineLibraryTabs::Engine engine;
        const char* favouriteWord; // also the name box caption
        const char* importRootTag;
        const EngineLibraryOverlay::Style* style;
        bool askOwnerForCurrent; // delay: the current entry is a cache; -1 asks the owner
    };
    static const Member harmonic, texture, delay;

    // How the library reaches the engine. Every function is optional; an unset getter yields nothing.
    struct Backend
    {
        std::function<juce::StringArray()> factoryNames, userNames;
        std::function<int()> currentIndex; // the owner's current entry (delay)
        std::function<juce::String()> playingName; // the processor's name of the preset that plays
        std::function<void()> forgetPlaying;       // the processor then names none: what played was deleted
        std::function<void (int)> loadFactory;
        std::function<void (const juce::String&)> loadUser;
        std::function<PresetRemoval (const juce::String&)> deleteUser;
        std::function<juce::File()> presetFolder;
        std::function<void (bool rename, const juce::String& name)> openNameBox;
        std::function<void (const juce::String&, const juce::String&)> onTip;
        std::function<juce::Rectangle<int> (juce::Rectangle<int>)> toScreen;
        std::function<void()> repaint;
    };

    explicit EnginePresetLibrary (const Member&);

    const Member& member;
    Backend backend;

    juce::StringArray userPresetNames;
    int currentPresetIndex = 0; // delay: -1 asks the owner
    int selectedLibraryTab = 0;

    bool libraryOpen = false;
    float libraryOpenness = 0.0f;
    int libraryScrollOffset = 0;
    int hoveredLibraryRow = -1;
    bool scrollDragging = false;
    float wheelRemainder = 0.0f;
    EngineLibraryOverlay::Painted painted;

    //==============================================================================
    void reloadUserPresets();
    juce::StringArray factoryNames() const;
    int getFactoryCount() const { return factoryNames().size(); }
    int getTotalPresetCount() const { return getFactoryCount() + userPresetNames.size(); }
    // Outside the list: "Default" (harmonic, texture) or "" (delay).
    juce::String getPresetDisplayName (int entry) const;
    std::vector<int> buildPresetLibraryList() const;
    // The entry treated as current; for the delay the cache, else what the owner says.
    int currentEntry() const;
    // What the preset box names: the current entry, or with none the preset that plays; "--" once
    // none is current (what played was deleted).
    juce::String currentName() const;
    bool isUserEntry (int entry) const { return entry >= getFactoryCount() && entry < getTotalPresetCount(); }
    // The entry of the user preset of that name in the list, or -1 where it has none.
    int userEntryOf (const juce::String& name) const
    {
        const auto i = userPresetNames.indexOf (name);
        return i < 0 ? -1 : getFactoryCount() + i;
    }

    // Points the overlay at the current entry: its tab, and its row near the list's middle.
    void revealCurrentPresetInLibrary();

    //==============================================================================
    // Draws nothing while closed. origin is the overlay's top-left corner.
    void paint (juce::Graphics&, juce::Point<int> origin);

    // The open overlay's share of a press; false when it is closed or the press is not on it (the
    // page then closes the overlay). The scroll bar is tested first.
    bool press (juce::Point<int> p, bool rightButton, bool doubleClick);
    void drag (juce::Point<int> p);
    void release() { scrollDragging = false; }
    // Returns true when the hovered row changed.
    bool hover (juce::Point<int> p);
    // The pointer left the page: no move comes to put a lit row out.
    void pointerLeft();
    bool wheel (juce::Point<int> p, const juce::MouseWheelDetails&);

    void setOpen (bool shouldOpen);
    // Closed without the fold, for a page that is leaving: it must not reappear and fold on its return.
    void closeAtOnce();
    // One 33 ms step of the open animation; true while it still moves.
    bool tickOpenness();

    // The footer's and the menu's delete; neither loads anything. After the menu's, the preset that
    // plays stays current wherever the list moved it. Once the one that plays is deleted it goes on
    // sounding, but none is current, here and in the processor.
    void deleteCurrentUserPreset();
    void deleteFromMenu (const juce::String& name);
    // A row click or double click: loads the entry.
    void loadEntry (int entry, bool closeAfterLoad);

    // For menus and dialogs that answer later: the action runs only while this library still exists.
    std::function<void()> whileAlive (std::function<void (EnginePresetLibrary&)> action);

private:
    void handleClick (juce::Point<float> p, bool closeAfterLoad, bool rightButton);
    // Deletes through the backend, reloads the names and tells of a failure or of no trash; true when gone.
    bool removeUserPreset (const juce::String& name);
    void forgetIfPlaying (const juce::String& deletedName);
    void repaint() const
    {
        if (backend.repaint)
            backend.repaint();
    }

    JUCE_DECLARE_WEAK_REFERENCEABLE (EnginePresetLibrary)
};
