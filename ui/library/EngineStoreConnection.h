#pragma once

#include "ui/library/PresetNameBox.h"

class QuarnelleAudioProcessor;

// The harmonic and texture libraries reach their engine's store and the processor directly; this
// connects a library and its name box to them. What a preset load does to the page's gestures is the
// page's, through the hooks.
struct EngineStoreHooks
{
    std::function<QuarnelleAudioProcessor*()> processor; // may return null (the texture page, early)
    std::function<void()> clearGestures, loadGestureState;
    std::function<void (const juce::String&, const juce::String&)> onTip;
    std::function<void()> repaint;
    // The page's area in screen coordinates, where the row menus open.
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> toScreen;
};

// engine: harmonic or texture.
void connectEngineStore (EngineLibraryTabs::Engine engine, EnginePresetLibrary&, PresetNameBox&, EngineStoreHooks);

// The entry the processor's current engine preset name names; 0 when none does, -1 when the name
// says that none is current.
int findCurrentEntry (const EnginePresetLibrary&, const juce::String& processorPresetName);
