#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// True while the editor being painted belongs to a bypassed plug-in. Painters read it directly, but it
// only means something inside a paint call: each editor sets it around its own painting (see
// BypassGreyPaintScope), so two plug-in instances never paint with each other's bypass state.
extern bool themeBypassGrey;

// Grey of the same perceived brightness, alpha kept.
juce::Colour toPerceivedGrey (juce::Colour);
// The colour itself, or its perceived grey while the editor being painted is bypassed.
juce::Colour greyWhenBypassed (juce::Colour);

// Sets themeBypassGrey for the life of the scope and then puts the old value back.
class ScopedBypassGrey
{
public:
    explicit ScopedBypassGrey (bool grey) : setter (themeBypassGrey, grey) {}

private:
    juce::ScopedValueSetter<bool> setter;
};

// Hooked into an editor with installBypassGreyScope: JUCE paints a component holding a cached-image
// object through that object whenever the component is painted by its parent, so the editor's whole
// tree is painted with the editor's own flag in themeBypassGrey. It caches nothing.
class BypassGreyPaintScope final : public juce::CachedComponentImage
{
public:
    BypassGreyPaintScope (juce::Component& ownerToPaint, const bool& greyFlag) : owner (ownerToPaint), grey (greyFlag) {}

    void paint (juce::Graphics& g) override
    {
        const ScopedBypassGrey scope (grey);
        owner.paintEntireComponent (g, false);
    }

    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    juce::Component& owner;
    const bool& grey;
};

// The flag must outlive the component's painting (a member of the component itself).
inline void installBypassGreyScope (juce::Component& editor, const bool& greyFlag)
{
    editor.setCachedComponentImage (new BypassGreyPaintScope (editor, greyFlag));
}
