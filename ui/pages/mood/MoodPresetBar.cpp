/*
 * Runs the preset bar's mouse handling, animation tick and name box, handing preset work to the
 * library object. A press is matched against the hit areas, changes the library or the popup state
 * and asks for a repaint. The tick follows mode changes, eases the overlay open or shut and
 * disposes of closed text fields. Opening the name box enlarges the component and closing it
 * restores the saved bounds, so the two calls must stay paired.
 */
#include "ui/pages/mood/MoodPresetBar.h"

#include "presets/EngineFactoryPresets.h"
#include "presets/EnginePresetStores.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/library/EnginePresetImport.h"
#include "ui/library/EnginePresetMenu.h"
#include "ui/library/ErasedPresetTip.h"
#include "ui/library/Favourites.h"
#include "ui/library/FolderIcon.h"
#include "ui/library/LibraryScrolling.h"
#include "ui/library/NameFieldTheme.h"

#include <cmath>

MoodPresetBar::MoodPresetBar (QuarnelleAudioProcessor* p) : processor (p), library (*p)
{
    startTimer (VisibilityTimer::intervalMs);
    // Goes to the library directly rather than through the bar's own reloadUserPresets, so
    // userListChanged stays false for this first load.
    library.reloadUserPresets();
}

MoodPresetBar::~MoodPresetBar()
{
    stopTimer();
}

void MoodPresetBar::closePopups()
{
    if (nameBox.open)
        closeNameDialog();
    if (libraryOpen)
    {
        libraryOpen = false;
        repaint();
    }
    // A fading overlay would go on taking clicks until the next focused tick.
    libraryProgress = 0.0f;
}

MoodChopPresetStore& MoodPresetBar::getActivePresetStore() const
{
    return library.store();
}

juce::String MoodPresetBar::getEngineTag() const
{
    return library.engineTag();
}

GuardedString& MoodPresetBar::getCurrentPresetName() const
{
    // The reference is to the processor's own string for the library's mode, so a change made
    // through it lands in the processor.
    return library.isChop() ? processor->chopPresetName : processor->moodPresetName;
}

juce::StringArray MoodPresetBar::getFactoryPresetNames() const
{
    return library.factoryNames();
}

bool MoodPresetBar::hitTest (int x, int y)
{
    // At rest only the strip 30 pixels high and barWidth wide takes the mouse, and clicks
    // elsewhere fall through to what lies beneath. An open or still fading overlay, or the name
    // box, claims the whole bounds.
    return (y <= 30 && x <= barWidth) || libraryOpen || libraryProgress > 0.01f || nameBox.open;
}

//==============================================================================
std::vector<int> MoodPresetBar::buildPresetLibraryList() const
{
    const juce::String tag = library.engineTag();
    return library.list ([&tag] (const juce::String& name) { return isFavourite (tag.toRawUTF8(), name); });
}

void MoodPresetBar::loadPresetAtIndex (int entry)
{
    library.loadPresetAtIndex (entry);
}

void MoodPresetBar::reloadUserPresets()
{
    library.reloadUserPresets();
    userListChanged = true;
}

void MoodPresetBar::stepPreset (int delta)
{
    library.stepPreset (delta);
    repaint();
}

// Serves single, double and right clicks on the overlay. The menu and file chooser callbacks may
// run after the bar has gone, so they hold a SafePointer and test it before touching anything.
void MoodPresetBar::handlePresetLibraryClick (juce::Point<float> p, bool loadAndClose, bool rightButton)
{
    juce::Component::SafePointer<MoodPresetBar> safe (this);
    const auto factory = library.factoryNames().size();
    if (rightButton)
    {
        const auto row = libraryRowAt (areas, p);
        if (row < 0)
            return;
        // A row's position on screen is not its preset number: the row carries the library entry.
        // Factory presets come first, so with 40 of them entry 39 is a factory preset and entry 40
        // the first user one, which is what entry >= factory tells the menu.
        const auto entry = areas.rows[(size_t) row].entry;
        const auto name = library.displayName (entry);
        // The callbacks keep the preset's name, not its entry number, because the list may have
        // been reloaded by the time the user picks an item.
        showEnginePresetMenu (
            library.engineTag(), name, entry >= factory, localAreaToGlobal (areas.rows[(size_t) row].bounds.getSmallestIntegerContainer()),
            [safe] { if (safe != nullptr) safe->repaint(); },
            [safe, name] { if (safe != nullptr) safe->showRenameDialog (name); },
            [safe, name] {
                if (safe == nullptr)
                    return;
                safe->tellOfRemoval (safe->library.deleteNamed (name), name);
                safe->repaint();
            });
        return;
    }

    using Kind = LibraryClick::Kind;
    const auto click = classifyLibraryClick (areas, p);
    switch (click.kind)
    {
        case Kind::tab:
            library.selectedTab = click.index;
            // The new tab may list fewer rows, so an offset from the old one could point past its
            // end.
            library.scrollOffset = 0;
            break;
        case Kind::save:
            showSaveDialog();
            break;
        case Kind::folder:
            revealEnginePresetFolder (library.store().getPresetFolder());
            break;
        case Kind::import:
            chooseEnginePresetFiles (
                library.store().getPresetFolder(), library.isChop() ? "ChopPreset" : "MoodPreset",
                [safe] {
                    if (safe == nullptr)
                        return;
                    safe->reloadUserPresets();
                    safe->repaint();
                },
                [safe] (const juce::String& title, const juce::String& body) {
                    if (safe != nullptr && safe->onHoverTip)
                        safe->onHoverTip (title, body);
                });
            break;
        case Kind::rename:
            // An empty name leaves the choice to renameTarget, which is also given the current
            // index.
            showRenameDialog ({});
            break;
        case Kind::remove:
        {
            // Read before the delete, after which the same index could stand for another preset or
            // none.
            const auto name = library.displayName (library.currentIndex);
            tellOfRemoval (library.deleteCurrent(), name);
            break;
        }
        case Kind::star:
            toggleFavourite (library.engineTag(), library.displayName (areas.rows[(size_t) click.index].entry));
            break;
        case Kind::row:
            library.currentIndex = areas.rows[(size_t) click.index].entry;
            library.loadPresetAtIndex (library.currentIndex);
            // A single click loads the preset and leaves the overlay up for trying others; a
            // double-click passes true and closes it.
            if (loadAndClose)
                libraryOpen = false;
            break;
        case Kind::none:
            return;
    }
    repaint();
}

void MoodPresetBar::tellOfRemoval (PresetRemoval removal, const juce::String& name)
{
    if (removal.erasedForGood() && onHoverTip)
    {
        const auto [title, text] = erasedPresetTip ({ name });
        onHoverTip (title, text);
    }
}

//==============================================================================
void MoodPresetBar::tick()
{
    nameBox.retiredEditor.reset();
    // Comes before the window check, so a tick that finds the bar out of view still closes popups
    // belonging to the previous mode.
    if (library.followMode())
    {
        libraryOpen = false;
        closeNameDialog();
        userListChanged = true;
        repaint();
    }
    if (! VisibilityTimer::shownInWindow (*this))
        return;

    clock += 1.0f / 30.0f;
    if (clock > 100000.0f)
        clock = 0.0f;

    const auto target = libraryOpen ? 1.0f : 0.0f;
    const bool moving = std::abs (libraryProgress - target) > 0.001f;
    if (moving)
    {
        // Each tick covers 28% of the distance left: opening runs 0, 0.28, 0.48, 0.63 and so on.
        // Such a curve never quite arrives, so within 0.001 the value is set to the target, which
        // ends the movement.
        libraryProgress += (target - libraryProgress) * 0.28f;
        if (std::abs (libraryProgress - target) <= 0.001f)
            libraryProgress = target;
        repaint();
    }
    else
    {
        libraryProgress = target;
        // An arrow press stores the clock, and the flash lasts while less than 0.25 has passed,
        // about seven ticks of 1/30. The initial -10 keeps a new bar from flashing at clock 0.
        const bool flashing = clock - previousFlash < 0.25f || clock - nextFlash < 0.25f;
        if (flashing || libraryOpen || nameBox.open)
            repaint();
        else
            repaint (0, 0, getWidth(), 30);
    }
}

// The order of the tests settles who gets a press. After the scroll bar, an open name box takes
// everything, and a press outside it cancels. Then come the overlay and the arrows, which
// therefore still step presets while the library is open.
void MoodPresetBar::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    if (scrollBar.contains (p))
    {
        library.scrollOffset = scrollBar.offsetForY (p.y);
        scrollDragging = true;
        repaint();
        return;
    }

    if (nameBox.open)
    {
        if (nameBox.confirmButton.contains (p))
            commitNameDialog();
        else if (nameBox.cancelButton.contains (p) || ! nameBox.box.contains (p))
            closeNameDialog();
        return;
    }

    if (libraryOpen && areas.overlay.contains (p))
    {
        handlePresetLibraryClick (p, false, e.mods.isPopupMenu());
        return;
    }
    if (previousButton.contains (p) || nextButton.contains (p))
    {
        const auto delta = previousButton.contains (p) ? -1 : 1;
        (delta < 0 ? previousFlash : nextFlash) = clock;
        stepPreset (delta);
        return;
    }
    // Returns after closing; falling through to the name area below would open the library again
    // on the same press.
    if (libraryOpen)
    {
        libraryOpen = false;
        repaint();
        return;
    }
    if (nameArea.contains (p))
    {
        libraryOpen = true;
        reloadUserPresets();
        repaint();
    }
}

void MoodPresetBar::mouseDrag (const juce::MouseEvent& e)
{
    // Only a press that began on the scroll bar sets this flag, and it holds until the button is
    // released, so the drag goes on when the pointer slides off the bar.
    if (! scrollDragging)
        return;
    library.scrollOffset = scrollBar.offsetForY (e.position.y);
    repaint();
}

void MoodPresetBar::mouseUp (const juce::MouseEvent&)
{
    scrollDragging = false;
}

void MoodPresetBar::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The presses of a double-click have already gone through mouseDown, so a row's preset is
    // loaded by now; this pass loads it again and closes the overlay.
    if (libraryOpen && ! nameBox.open && areas.overlay.contains (e.position))
        handlePresetLibraryClick (e.position, true, false);
}

void MoodPresetBar::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! libraryOpen || nameBox.open || ! areas.overlay.contains (e.position))
        return;
    const auto rows = (int) buildPresetLibraryList().size();
    library.scrollOffset = LibraryScrolling::wheel (library.scrollOffset, wheelRemainder, wheel.deltaY, wheel.isSmooth, rows, listHeight);
    repaint();
}

void MoodPresetBar::mouseMove (const juce::MouseEvent& e)
{
    if (isEditorDialogShowing && isEditorDialogShowing())
        return;
    const auto row = libraryOpen ? libraryRowAt (areas, e.position) : -1;
    // Repaints only when the pointer reaches another row, not at every mouse move; -1 stands for
    // no row.
    if (row != hoverRow)
    {
        hoverRow = row;
        repaint();
    }
}

void MoodPresetBar::mouseExit (const juce::MouseEvent&)
{
    if (hoverRow != -1)
    {
        hoverRow = -1;
        repaint();
    }
}

//==============================================================================
void MoodPresetBar::showSaveDialog()
{
    openNameBox (PresetNameBoxLogic::Mode::save, {},
                 PresetNameBoxLogic::saveInitialText (library.factoryNames().size(), userNames, library.currentIndex));
}

void MoodPresetBar::showRenameDialog (const juce::String& name)
{
    const auto target = PresetNameBoxLogic::renameTarget (name, library.factoryNames().size(), userNames, library.currentIndex);
    // An empty target means there is nothing to rename, and the box stays shut. Otherwise the name
    // serves both as the old name and as the text to edit.
    if (target.isNotEmpty())
        openNameBox (PresetNameBoxLogic::Mode::rename, target, target);
}

// Opens the box in either mode with a fresh text field. The bounds are saved only if none are
// held, so a second opening without a close keeps the original size rather than the grown one.
void MoodPresetBar::openNameBox (PresetNameBoxLogic::Mode mode, const juce::String& oldName, const juce::String& text)
{
    nameBox.open = true;
    nameBox.mode = mode;
    nameBox.oldName = oldName;
    nameBox.overwritePending = false;
    nameBox.pendingName.clear();

    // The veil covers the rest of the page: the bar grows over it while the box is open.
    if (nameBox.savedBounds.isEmpty())
        nameBox.savedBounds = getBounds();
    if (auto* parent = getParentComponent())
    {
        // The bar grows to the parent's right and bottom edges and never shrinks: at x = 20 in a
        // parent 900 wide, a 330 wide bar becomes 880. The flag is set first, so a layout run
        // during the resize already sees it.
        expanded = true;
        setBounds (getX(), getY(), juce::jmax (getWidth(), parent->getWidth() - getX()), juce::jmax (getHeight(), parent->getHeight() - getY()));
    }

    nameBox.retiredEditor.reset();
    nameBox.editor = std::make_unique<juce::TextEditor>();
    auto& editor = *nameBox.editor;
    styleNameEditor (editor);
    editor.setText (text, juce::dontSendNotification);
    editor.selectAll();
    addAndMakeVisible (editor);
    // JUCE expects a component to be on screen before it takes the keyboard focus.
    if (isShowing())
        editor.grabKeyboardFocus();
    editor.onReturnKey = [this] { commitNameDialog(); };
    editor.onEscapeKey = [this] { closeNameDialog(); };
    repaint();
}

void MoodPresetBar::styleNameEditor (juce::TextEditor& editor)
{
    editor.setMultiLine (false, false);
    editor.setReturnKeyStartsNewLine (false);
    editor.setJustification (juce::Justification::centredLeft);
    editor.setFont (getThemeFont (12.5f, false));
    editor.applyFontToAllText (editor.getFont());
    // The cast selects withAlpha's 0 to 255 overload: 76 is about 30% opaque, and the 89 used for
    // the highlight about 35%.
    editor.setTextToShowWhenEmpty ("preset name...", juce::Colours::white.withAlpha ((juce::uint8) 76));
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffedeef6));
    editor.setColour (juce::TextEditor::highlightColourId, Theme::moodAccent.withAlpha ((juce::uint8) 89));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    editor.setColour (juce::CaretComponent::caretColourId, Theme::moodAccent);
    const auto field = nameFieldThemeColours();
    editor.setColour (juce::TextEditor::backgroundColourId, field.background);
    editor.setColour (juce::TextEditor::outlineColourId, field.outline);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, field.focusedOutline);
}

// Handles Return and the confirm button alike. An existing name takes two passes: the first gets
// askOverwrite and stores the cleaned name, the second sends that name with the overwrite flag
// set. The box closes only once the library reports neither a problem nor a question.
void MoodPresetBar::commitNameDialog()
{
    if (nameBox.editor == nullptr)
    {
        closeNameDialog();
        return;
    }
    using PresetNameBoxLogic::Action;
    const auto typed = nameBox.overwritePending ? nameBox.pendingName : nameBox.editor->getText();
    const auto action = library.commitName (nameBox.mode, nameBox.oldName, typed, nameBox.overwritePending,
                                            [] (const char* tag, const juce::String& from, const juce::String& to) {
                                                renameFavourite (tag, from, to);
                                            });
    if (action == Action::none)
    {
        // Blank input is ignored silently; a tip appears only when something was typed but
        // cleaning left nothing of it.
        if (typed.trim().isNotEmpty() && PresetNameBoxLogic::cleanName (typed).isEmpty())
            tellNameProblem (PresetNameBoxLogic::unusableNameTip (typed));
        return;
    }
    if (action == Action::failed)
    {
        const auto name = PresetNameBoxLogic::cleanName (typed);
        const bool renaming = nameBox.mode == PresetNameBoxLogic::Mode::rename;
        // Dropping the pending overwrite makes the next confirm read the text field again instead
        // of repeating the failed name.
        nameBox.overwritePending = false;
        nameBox.pendingName.clear();
        tellNameProblem (renaming ? PresetNameBoxLogic::renameFailedTip (nameBox.oldName, name)
                                  : PresetNameBoxLogic::saveFailedTip (name));
        repaint();
        return;
    }
    if (action == Action::askOverwrite)
    {
        nameBox.overwritePending = true;
        nameBox.pendingName = PresetNameBoxLogic::cleanName (typed);
        repaint();
        return;
    }
    userListChanged = true;
    closeNameDialog();
}

void MoodPresetBar::tellNameProblem (const std::pair<juce::String, juce::String>& tip)
{
    // Calling an empty std::function throws, so without a handler the tip is skipped.
    if (onHoverTip)
        onHoverTip (tip.first, tip.second);
}

// May be called when no box is open, as tick does on a mode change: with no field and no saved
// bounds, it just resets the flags and repaints.
void MoodPresetBar::closeNameDialog()
{
    if (nameBox.editor != nullptr)
    {
        nameBox.editor->setVisible (false);
        removeChildComponent (nameBox.editor.get());
        nameBox.retiredEditor = std::move (nameBox.editor);
    }
    nameBox.open = false;
    nameBox.overwritePending = false;
    nameBox.pendingName.clear();
    nameBox.oldName.clear();
    if (! nameBox.savedBounds.isEmpty())
    {
        // Done while expanded is still true, so the bar's own size is back before the page's
        // layout may place it again.
        setBounds (nameBox.savedBounds);
        nameBox.savedBounds = {};
    }
    expanded = false;
    repaint();
}

void MoodPresetBar::visibilityChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

void MoodPresetBar::parentHierarchyChanged()
{
    // JUCE's visibilityChanged reports only the component's own flag; being added to or removed
    // from a window arrives here, so both callbacks are needed.
    VisibilityTimer::followShowing (*this, *this);
}
