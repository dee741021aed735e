/*
 * Fills the callback tables of a preset library and its name box, so that both work on one
 * engine's store and on the processor's name for the preset that plays. The callbacks that need
 * the processor fetch it through the hook on each call, and a null one gives an empty result or no
 * action. Both kinds of load set the name first, then clear the gestures, then load. The box is
 * held by reference inside the library's callbacks, so it must still exist whenever the library
 * opens it.
 */
#include "ui/library/EngineStoreConnection.h"

#include "presets/EngineFactoryPresets.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"
#include "ui/library/EnginePresetList.h"

namespace
{
// References into the processor, made afresh for each call and not kept, since the processor may
// be gone by the next one.
struct EngineParts
{
    EnginePresetStore& store;
    GuardedString& presetName;
};

// Any engine other than texture gets the harmonic parts, so a caller must not pass the delay.
EngineParts partsOf (EngineLibraryTabs::Engine engine, QuarnelleAudioProcessor& p)
{
    if (engine == EngineLibraryTabs::Engine::texture)
        return { p.texturePresets, p.texPresetName };
    return { p.harmonicPresets, p.harmPresetName };
}
} // namespace

int findCurrentEntry (const EnginePresetLibrary& library, const juce::String& name)
{
    if (EnginePresetList::namesNoPreset (name))
        return -1;
    // Factory entries come first, so a name that both lists hold gives the factory entry.
    for (int i = 0; i < library.getTotalPresetCount(); ++i)
        if (library.getPresetDisplayName (i) == name)
            return i;
    return 0;
}

void connectEngineStore (EngineLibraryTabs::Engine engine, EnginePresetLibrary& library, PresetNameBox& box,
                         EngineStoreHooks hooks)
{
    const bool texture = engine == EngineLibraryTabs::Engine::texture;
    const auto word = library.member.favouriteWord;
    auto& b = library.backend;
    auto processor = hooks.processor;

    b.factoryNames = [texture] { return texture ? getTextureFactoryPresetNames() : getHarmonicFactoryPresetNames(); };
    b.userNames = [processor, engine]
    {
        auto* p = processor();
        return p != nullptr ? partsOf (engine, *p).store.getPresetNames() : juce::StringArray();
    };
    b.loadFactory = [processor, engine, texture, hooks, &library] (int i)
    {
        auto* p = processor();
        if (p == nullptr)
            return;
        // The entry serves both as list position and as factory index, which agree because factory
        // presets start the list at 0.
        partsOf (engine, *p).presetName = library.getPresetDisplayName (i);
        if (hooks.clearGestures)
            hooks.clearGestures();
        texture ? p->applyTextureFactoryPreset (i) : p->applyHarmonicFactoryPreset (i);
    };
    b.loadUser = [processor, engine, hooks] (const juce::String& name)
    {
        auto* p = processor();
        if (p == nullptr)
            return;
        partsOf (engine, *p).presetName = name;
        if (hooks.clearGestures)
            hooks.clearGestures();
        // The gesture state is read only after the store reports a successful load; the hook
        // itself may be unset.
        if (partsOf (engine, *p).store.loadPreset (name) && hooks.loadGestureState)
            hooks.loadGestureState();
    };
    b.deleteUser = [processor, engine] (const juce::String& name)
    {
        auto* p = processor();
        // Without a processor the caller gets a default-constructed PresetRemoval.
        return p != nullptr ? partsOf (engine, *p).store.deletePreset (name) : PresetRemoval {};
    };
    b.presetFolder = [processor, engine]
    {
        auto* p = processor();
        return p != nullptr ? partsOf (engine, *p).store.getPresetFolder() : juce::File();
    };
    b.playingName = [processor, engine]
    {
        auto* p = processor();
        return p != nullptr ? partsOf (engine, *p).presetName.get() : juce::String();
    };
    b.forgetPlaying = [processor, engine]
    {
        // This marker is what namesNoPreset recognises, so findCurrentEntry then answers -1
        // instead of falling back to entry 0.
        if (auto* p = processor())
            partsOf (engine, *p).presetName = StateAttr::noCurrentPreset;
    };
    // Only a rename passes the name on; otherwise the box opens with an empty one.
    b.openNameBox = [&box] (bool rename, const juce::String& name) { rename ? box.show (true, name) : box.show (false, {}); };
    b.onTip = hooks.onTip;
    b.repaint = hooks.repaint;
    b.toScreen = hooks.toScreen;

    auto& n = box.backend;
    // Looks for the file itself, at the path made from folder, name and engine word, so the answer
    // doesn't depend on the library's list having been reloaded.
    n.exists = [processor, engine, word] (const juce::String& name)
    {
        auto* p = processor();
        return p != nullptr
               && getEnginePresetFile (partsOf (engine, *p).store.getPresetFolder(), name, word).existsAsFile();
    };
    n.save = [processor, engine] (const juce::String& name)
    {
        auto* p = processor();
        return p != nullptr && partsOf (engine, *p).store.savePreset (name);
    };
    n.rename = [processor, engine] (const juce::String& from, const juce::String& to)
    {
        auto* p = processor();
        return p != nullptr && partsOf (engine, *p).store.renamePreset (from, to);
    };
    n.setProcessorName = [processor, engine] (const juce::String& name)
    {
        if (auto* p = processor())
            partsOf (engine, *p).presetName = name;
    };
    // Copies the getter set above, so this line must stay after that assignment or the box would
    // get an empty function.
    n.processorName = b.playingName;
    n.onTip = hooks.onTip;
    n.repaint = hooks.repaint;
}
