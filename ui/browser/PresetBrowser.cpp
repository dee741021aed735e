// The browser's construction, opening, backdrop and layout.
#include "ui/browser/PresetBrowser.h"

#include "presets/PresetTags.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/OpaqueBackingImage.h"
#include "ui/kit/ThemeFonts.h"

namespace
{
// Must match the size of engineFilters, since a chip's index is also its filter's index.
constexpr int chipCount = 5;
constexpr int chipPitch = 58;
// Goes with the division by 4 in captureBackdrop; change both together, or the parent no longer
// fills the small picture.
constexpr float backdropScale = 0.25f;
constexpr float backdropBlurRadius = 2.2f;

void styleSearchBox (juce::TextEditor& box)
{
    box.setTextToShowWhenEmpty ("search...", juce::Colour (0x66ffffff));
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    box.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    box.setColour (juce::TextEditor::textColourId, juce::Colour (0xebffffff));
    box.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x38ffffff));
    box.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    box.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xccffffff));
    box.setFont (getThemeFontPlain (14.16f, false));
    box.setJustification (juce::Justification::centredLeft);
    box.setIndents (24, 4);
    box.setBorder ({ 0, 0, 0, 0 });
}
} // namespace

PresetBrowser::PresetBrowser (QuarnelleAudioProcessor* p)
    : processor (p), categoryNames (presetCategoryNames())
{
    // Everything under it is covered, and its pixels are kept at every size (it lies on the window's
    // whole pixels from its corner): a repaint from beneath it costs a copy, not a paint of the browser.
    setOpaque (true);
    // The component takes ownership of the cached image, so nothing here deletes it.
    setCachedComponentImage (new OpaqueBackingImage (*this, true));
    setWantsKeyboardFocus (true);
    styleSearchBox (searchBox);
    searchBox.onTextChange = [this]
    {
        // The flag goes up before resized, which ends by laying out the rows. The scroll returns
        // to the top because the narrowed list may be shorter than the old position.
        listDirty = true;
        listScroll = 0.0f;
        resized();
        repaint();
    };
    addAndMakeVisible (searchBox);
}

std::map<juce::String, juce::Image>& PresetBrowser::categoryArtCache()
{
    static std::map<juce::String, juce::Image> cache;
    return cache;
}

// Prepares the browser for showing. The order matters: the sidebar is rebuilt before the kept
// index is checked against it, and the current preset is selected before the layout, which would
// otherwise pick a row itself.
void PresetBrowser::open()
{
    setVisible (true);
    toFront (true);
    // Only a browser on screen can take the keys (not one painted off screen for a picture).
    if (isShowing())
        grabKeyboardFocus();

    // With the focus in the search box, Escape reaches the box rather than the browser's
    // keyPressed, so it closes from here as well.
    searchBox.onEscapeKey = [this] { setVisible (false); };
    searchBox.clear();
    searchBox.repaint();

    listScroll = 0.0f;
    rebuildFolderList();
    if (processor != nullptr)
    {
        selectedFolder = processor->presetManager.currentFolder.get();
        selectedPreset = processor->presetManager.currentName.get();
    }

    // The section stays what it was; one that is not a section any more falls back to ALL.
    const auto count = (int) sidebarEntries.size();
    // Of 8 entries, a kept index of 11 becomes 7; the check below then turns a heading or
    // placeholder into entry 0.
    selectedFolderIndex = count < 2 ? 0 : juce::jlimit (0, count - 1, selectedFolderIndex);
    if (const auto* entry = selectedEntry();
        entry != nullptr && (entry->kind == PresetFolderItem::heading || entry->kind == PresetFolderItem::placeholder))
        selectedFolderIndex = 0;

    resized();
    scrollToCurrentPreset();
    captureBackdrop();
    // Hidden for the snapshot, the browser gave the focus away: Escape must still reach it.
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

// Takes a small, blurred picture of what lies behind the browser. It is a still: changes in the
// parent show up only after another capture.
void PresetBrowser::captureBackdrop()
{
    backdrop = {};
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    const bool wasVisible = isVisible();
    // The parent paints its children too, so the browser must be hidden or it would be in its own
    // backdrop.
    setVisible (false);
    // A quarter of the size each way, so 800 by 600 becomes 200 by 150, and at least one pixel for
    // a browser that has no size yet.
    juce::Image small (juce::Image::ARGB, juce::jmax (1, juce::jmax (1, getWidth()) / 4),
                       juce::jmax (1, juce::jmax (1, getHeight()) / 4), true);
    {
        // The inner braces end this Graphics before the pixels are read for the blur.
        juce::Graphics g (small);
        g.addTransform (juce::AffineTransform::scale (backdropScale));
        parent->paintEntireComponent (g, false);
    }
    setVisible (wasVisible);

    juce::Image blurred (juce::Image::ARGB, small.getWidth(), small.getHeight(), true);
    juce::ImageConvolutionKernel kernel (5);
    kernel.createGaussianBlur (backdropBlurRadius);
    // Written to a second image, because each blurred pixel is worked out from unblurred
    // neighbours.
    kernel.applyToImage (blurred, small, small.getBounds());
    backdrop = blurred;
}

void PresetBrowser::resized()
{
    // A layout may come before the first open, when there are no sections to place yet.
    if (sidebarEntries.empty())
        rebuildFolderList();

    const auto w = getWidth(), h = getHeight();
    browserArea = { 0, 0, w, h };
    headerArea = { 26, 26, w - 52, 46 };
    searchFrameArea = { w - 326, 34, 250, 30 };
    folderButtonArea = { headerArea.getX() + 118, headerArea.getY() + 3, 28, 28 };
    closeButtonArea = { w - 60, 34, 30, 30 };
    saveButtonArea = { 26, h - 66, 150, 34 };

    // The three columns share this top and height. At 1000 by 700 they run from y = 90 to 618,
    // above the save button at 634; the sidebar ends at 236, the list spans 254 to 656 and the
    // detail pane starts at 674, leaving 18 px between them.
    const auto top = headerArea.getBottom() + 18;
    const auto columnHeight = h - 172;
    sidebarArea = { 26, top, 210, columnHeight };
    listArea = { 254, top, w - 598, columnHeight };
    detailArea = { w - 326, top, 300, columnHeight };
    listScrollbarArea = { listArea.getRight() - 5, top, 4, columnHeight };
    sidebarScrollbarArea = { sidebarArea.getRight() - 5, top, 4, columnHeight };
    searchBox.setBounds (searchFrameArea.reduced (2));

    layoutSidebar();
    // Emptied first, so repeated layouts do not pile up chips. Each is 52 wide on a pitch of 58,
    // which leaves 6 px between two.
    engineFilterChipBounds.clear();
    for (int k = 0; k < chipCount; ++k)
        engineFilterChipBounds.emplace_back (listArea.getX() + chipPitch * k, headerArea.getY() + 13, 52, 20);
    layoutPresetRows();
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    // Other keys are left unused, so JUCE can offer them further up.
    if (key != juce::KeyPress::escapeKey)
        return false;
    if (routeDialogKey && routeDialogKey (key))
        return true;
    setVisible (false);
    return true;
}
