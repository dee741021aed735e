#pragma once

#include "ui/library/LibraryHitAreas.h"
#include "ui/library/LibraryScrollBar.h"
#include "ui/library/MoodChopLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class QuarnelleAudioProcessor;
class MoodChopPresetStore;
class GuardedString;

// The bar's save and rename box, drawn over the mood page with a text field of its own.
struct MoodPresetNameBox
{
    bool open = false;
    PresetNameBoxLogic::Mode mode = PresetNameBoxLogic::Mode::save;
    juce::String oldName;
    bool overwritePending = false;
    juce::String pendingName;
    std::unique_ptr<juce::TextEditor> editor; // none while closed
    // A closed box's field, deleted on the next tick: Return and Escape close the box from inside
    // the field's own key callbacks.
    std::unique_ptr<juce::TextEditor> retiredEditor;
    juce::Rectangle<float> confirmButton, cancelButton, box;
    juce::Rectangle<int> savedBounds; // the owner's bounds before the box grew it; empty when none
};

// The MOOD/CHOP page's preset bar: two libraries (one per mode, each with its own current entry, user
// presets and favourites), the PRESET LIBRARY overlay hanging below the bar and the name box. The
// decisions are MoodChopLibrary's; this is its mouse, timer and drawing. Message thread only.
class MoodPresetBar : public juce::Component,
                      public juce::SettableTooltipClient,
                      private juce::Timer
{
public:
    // The processor is never null: the bar's two libraries live on its stores.
    explicit MoodPresetBar (QuarnelleAudioProcessor*);
    ~MoodPresetBar() override;

    std::function<void (const juce::String&, const juce::String&)> onHoverTip;
    // Whether the editor shows one of its own dialogs; the list then highlights nothing under the mouse.
    std::function<bool()> isEditorDialogShowing;

    QuarnelleAudioProcessor* processor = nullptr;
    MoodChopLibrary library;
    juce::Colour accentColour { 0xffaef0ff };
    float clock = 0.0f;
    float wheelRemainder = 0.0f;
    float previousFlash = -10.0f, nextFlash = -10.0f;
    int hoverRow = -1;
    juce::StringArray& userNames = library.userNames;
    bool userListChanged = false;
    // The name box has grown the bar over the page: the mood layout leaves its bounds alone.
    bool expanded = false;
    bool libraryOpen = false;
    float libraryProgress = 0.0f;
    int listHeight = 152;
    int visibleRowCount = 0;
    // The strip that takes the mouse while nothing of the library shows; every paint makes it 330.
    int barWidth = 300;
    bool scrollDragging = false;
    LibraryScrollBar scrollBar;
    LibraryHitAreas areas;
    juce::Rectangle<float> nameArea, previousButton, nextButton;
    MoodPresetNameBox nameBox;

    void closePopups();
    MoodChopPresetStore& getActivePresetStore() const;
    juce::String getEngineTag() const;
    GuardedString& getCurrentPresetName() const;
    juce::StringArray getFactoryPresetNames() const;

    // The library family's operations.
    void handlePresetLibraryClick (juce::Point<float>, bool loadAndClose, bool rightButton);
    std::vector<int> buildPresetLibraryList() const;
    void loadPresetAtIndex (int entry);
    juce::String getPresetDisplayName (int entry) const { return library.displayName (entry); }
    int getTotalPresetCount() const { return library.totalCount(); }
    void reloadUserPresets();
    void stepPreset (int delta);

    // The name box.
    void showSaveDialog();
    void showRenameDialog (const juce::String& name);
    void styleNameEditor (juce::TextEditor&);
    void commitNameDialog();
    void closeNameDialog();
    // Why the box stayed open, on the page's tip.
    void tellNameProblem (const std::pair<juce::String, juce::String>& tip);

    // The mode follow and the opening animation; the timer calls it, tests may too.
    void tick();

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    // Says so when a delete found no trash and erased the preset.
    void tellOfRemoval (PresetRemoval, const juce::String& name);
    void openNameBox (PresetNameBoxLogic::Mode, const juce::String& oldName, const juce::String& text);
    void paintBar (juce::Graphics&);
    void paintPresetLibrary (juce::Graphics&);
    void paintNameDialog (juce::Graphics&);
    void timerCallback() override { tick(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MoodPresetBar)
};
