#pragma once

#include "presets/PresetTrash.h"
#include "ui/library/MoodPresetLibrary.h"
#include "ui/library/PresetNameBoxLogic.h"

class QuarnelleAudioProcessor;
class MoodChopPresetStore;

// The MOOD/CHOP bar's library state and what its clicks do to the processor and the stores, with
// no drawing or mouse: the bar owns one and calls these from its handlers, timer and paint.
// Message thread only.
class MoodChopLibrary
{
public:
    explicit MoodChopLibrary (QuarnelleAudioProcessor&);

    // The mode the last tick saw: names, index and store stay together when automation flips
    // "moodMode" between a tick and a click.
    bool isChop() const;
    const char* engineTag() const; // "CHOP" or "MOOD", also the favourites' word
    MoodChopPresetStore& store() const;
    juce::StringArray factoryNames() const;
    juce::String currentPresetName() const; // the processor's, of the mode in view

    // Every tick, first: true when the mode changed; the bar then closes its overlay and name box.
    bool followMode();
    // Before painting: the current entry follows the processor's preset name (set elsewhere too).
    void followProcessor();
    void reloadUserPresets();

    int totalCount() const;
    bool isUserEntry (int entry) const;
    juce::String displayName (int entry) const;
    juce::String counterText() const;
    std::vector<int> list (const std::function<bool (const juce::String&)>& isFavourite) const;

    // Makes the entry current and applies it; out of range only names it "Default".
    void loadPresetAtIndex (int entry);
    void stepPreset (int delta);
    // The footer's DELETE: only a current user preset; as the menu's, nothing loads.
    PresetRemoval deleteCurrent();
    // The context menu's delete: the selection only stays within the list; nothing loads. The
    // preset that plays, deleted, goes on sounding but is current no more: no entry is, and the
    // processor's name says none ("--" on the bar).
    PresetRemoval deleteNamed (const juce::String& name);
    // What the bar names: the current entry, or with none the preset that plays.
    juce::String barName() const;

    // A confirm press of the name box (while it asks, pass the pending name). Saves or renames
    // through the store, moves the favourite on a rename, re-reads the names and moves the
    // selection; askOverwrite, none and failed (nothing written, the selection as it was) leave
    // the box open.
    PresetNameBoxLogic::Action commitName (PresetNameBoxLogic::Mode, const juce::String& oldName, const juce::String& text,
                                           bool overwritePending,
                                           const std::function<void (const char*, const juce::String&, const juce::String&)>& renameFavourite);

    int currentIndex = 0;
    juce::StringArray userNames;
    bool userListLoaded = false;
    int selectedTab = 0;
    int scrollOffset = 0;
    MoodPresetLibrary::ModeMemory modes;

private:
    bool modeInParameters() const;

    QuarnelleAudioProcessor& processor;
};
