// The diffusion page's preset library: its files, loads, clicks and name box. The decisions live in
// ui/library (DiffusionPresetLibrary and its parts); this file is the page's mouse and keyboard side.
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/library/AppSettings.h"
#include "ui/library/EnginePresetImport.h"
#include "ui/library/EnginePresetList.h"
#include "ui/library/EnginePresetMenu.h"
#include "ui/library/Favourites.h"
#include "ui/library/FolderIcon.h"
#include "ui/library/LibraryScrolling.h"
#include "ui/library/PresetNameBoxLogic.h"
#include "ui/pages/diffusion/DiffusionFonts.h"

namespace
{
// Handed to tabList as its test for favourites, which ties the shared favourites to this page's
// tag.
bool isDiffusionFavourite (const juce::String& name)
{
    return isFavourite (DiffusionLibrary::favouriteTag, name);
}
} // namespace

void DiffusionFieldUI::reloadUserPresets()
{
    presetLibrary.reloadUserPresets (getAppSettings());
    showLibraryProblem();
    repaint();
}

void DiffusionFieldUI::saveUserPresets()
{
    presetLibrary.saveUserPresets();
    showLibraryProblem();
}

void DiffusionFieldUI::showLibraryProblem()
{
    // The constructor reloads before the editor has wired the tip: the tick passes it on then.
    pendingProblemTip = presetLibrary.problemTip();
    // An empty title means there is nothing to tell. The pair is cleared only once onTip has taken
    // it; until then it stays pending.
    if (pendingProblemTip.first.isNotEmpty() && onTip)
    {
        onTip (pendingProblemTip.first, pendingProblemTip.second);
        pendingProblemTip = {};
    }
}

void DiffusionFieldUI::loadPresetAtIndex (int entry)
{
    presetLibrary.loadPresetAtIndex (entry);
    // The mode cards follow at once, not at the next refresh.
    if (bindings.mode != nullptr)
        pageValues.mode = juce::jlimit (0, 2, juce::roundToInt (bindings.mode->convertFrom0to1 (bindings.mode->getValue())));
    repaint();
}

// Goes through loadPresetAtIndex, so the bar's arrows bring the mode cards along just as a click
// on a row does.
void DiffusionFieldUI::stepPreset (int delta)
{
    loadPresetAtIndex (DiffusionLibrary::stepTarget (userSlots, presetLibrary.current, delta));
}

void DiffusionFieldUI::deleteUserSlot (int slot)
{
    presetLibrary.deleteUserSlot (slot, false);
    showLibraryProblem();
    repaint();
}

juce::String DiffusionFieldUI::getPresetDisplayName (int entry) const
{
    return DiffusionLibrary::displayName (userSlots, entry);
}

juce::String DiffusionFieldUI::barPresetName() const
{
    const auto entry = presetLibrary.current.entry();
    // A negative entry means no preset is current, and the bar then shows a fixed text.
    return entry >= 0 ? getPresetDisplayName (entry) : juce::String (EnginePresetList::noPresetShown);
}

// Worked out anew from the selected tab on each call, so the list follows a changed slot or
// favourite without a cache to clear.
std::vector<int> DiffusionFieldUI::buildPresetLibraryList() const
{
    return DiffusionLibrary::tabList (userSlots, presetLibrary.selectedTab, isDiffusionFavourite);
}

void DiffusionFieldUI::revealCurrentPresetInLibrary()
{
    // When reveal finds nothing to show, the tab and scroll position stay as the user left them.
    if (const auto shown = DiffusionLibrary::reveal (userSlots, presetLibrary.current, visibleRowCount))
    {
        presetLibrary.selectedTab = shown->tab;
        presetLibrary.scrollOffset = shown->scrollOffset;
    }
}

void DiffusionFieldUI::resolvePresetName()
{
    if (presetNameResolved)
        return;
    // Set before the processor is looked at, so the search runs once and is not repeated until the
    // flag is cleared.
    presetNameResolved = true;
    if (processor == nullptr)
        return;

    // After a whole-plug-in load the stored name points the library at its entry; no match, no change.
    const auto name = processor->diffPresetName.get();
    // A stored name that stands for no preset clears the current one, while an empty name further
    // down leaves it as it is.
    if (EnginePresetList::namesNoPreset (name))
    {
        presetLibrary.current = { -1, -1, false };
        return;
    }
    if (name.isEmpty())
        return;
    // Factory names are searched first, so a user preset of the same name is not picked. User
    // slots count only when filled.
    for (int i = 0; i < DiffusionSlots::firstUserEntry; ++i)
        if (getPresetDisplayName (i) == name)
        {
            currentFactoryPreset = i;
            currentUserSlot = -1;
            return;
        }
    for (int s = 0; s < numUserSlots; ++s)
        if (userSlots[(size_t) s].filled && getUserSlotName (s) == name)
        {
            presetLibrary.current = { -1, s, true };
            return;
        }
}

//==============================================================================
bool DiffusionFieldUI::handlePresetLibraryClick (juce::Point<float> p, bool rightButton, bool closeAfterLoad)
{
    // The result tells the caller whether the press is used up. With the list open, only a press
    // on the preset bar is passed on; others end here, even those that change nothing.
    if (! libraryOpen)
        return false;

    if (! libraryAreas.overlay.contains (p))
    {
        // Left for libraryMouseDown with the list still open. Were it closed here, the press on
        // the name would toggle it open again.
        if (barName.contains (p) || barPrevious.contains (p) || barNext.contains (p))
            return false;
        // Closing the list must not also press the control under it.
        libraryOpen = false;
        hoverRow = -1;
        repaint();
        return true;
    }

    // The menu and the file chooser may answer after the page is gone; the pointer is then null
    // and the callbacks do nothing.
    juce::Component::SafePointer<DiffusionFieldUI> safe (this);
    if (rightButton)
    {
        const auto row = libraryRowAt (libraryAreas, p);
        if (row < 0)
            return true;
        const auto entry = libraryAreas.rows[(size_t) row].entry;
        // Factory entries come out negative, so slot >= 0 marks a user preset. The callbacks hold
        // the number by value and keep to the row clicked, however the list scrolls meanwhile.
        const auto slot = entry - DiffusionSlots::firstUserEntry;
        showEnginePresetMenu (
            DiffusionLibrary::favouriteTag, getPresetDisplayName (entry), slot >= 0,
            localAreaToGlobal (libraryAreas.rows[(size_t) row].bounds.getSmallestIntegerContainer()),
            [safe] { if (safe != nullptr) safe->repaint(); },
            [safe, slot] { if (safe != nullptr) safe->showNameDialog (slot); },
            [safe, slot] { if (safe != nullptr) safe->deleteUserSlot (slot); });
        return true;
    }

    using Kind = LibraryClick::Kind;
    const auto click = classifyLibraryClick (libraryAreas, p);
    switch (click.kind)
    {
        case Kind::tab:
            presetLibrary.selectedTab = click.index;
            // Tabs differ in length, so an offset from the last one could lie past the end of this
            // one.
            presetLibrary.scrollOffset = 0;
            repaint();
            break;
        case Kind::save:
            // -1 stands for no existing slot: the box opens to save the page's values, where a
            // slot number opens it for that slot.
            showNameDialog (-1);
            break;
        case Kind::folder:
            revealEnginePresetFolder (presetLibrary.folder);
            break;
        case Kind::import:
            chooseEnginePresetFiles (
                presetLibrary.folder, DiffusionPresetFile::rootTag,
                [safe] {
                    // The imported files appear in the list only after the folder has been read
                    // again.
                    if (safe != nullptr)
                        safe->reloadUserPresets();
                },
                [safe] (const juce::String& title, const juce::String& body) {
                    if (safe != nullptr && safe->onTip)
                        safe->onTip (title, body);
                });
            break;
        case Kind::remove:
            // Deletes the current user preset, not the row under the pointer, and does nothing
            // while a factory preset is current.
            if (currentIsUser && currentUserSlot >= 0)
            {
                presetLibrary.deleteUserSlot (currentUserSlot, true);
                showLibraryProblem();
            }
            repaint();
            break;
        case Kind::star:
            // Favourites are kept by name, not by entry number, which is why a rename has to carry
            // the star over in commitNameDialog.
            toggleFavourite (DiffusionLibrary::favouriteTag, getPresetDisplayName (libraryAreas.rows[(size_t) click.index].entry));
            repaint();
            break;
        case Kind::row:
            loadPresetAtIndex (libraryAreas.rows[(size_t) click.index].entry);
            if (closeAfterLoad)
                libraryOpen = false;
            repaint();
            break;
        case Kind::rename:
            // The footer's name of the current user preset, as in the other engines' libraries.
            if (currentIsUser && juce::isPositiveAndBelow (currentUserSlot, numUserSlots) && userSlots[(size_t) currentUserSlot].filled)
                showNameDialog (currentUserSlot);
            break;
        case Kind::none:
            break;
    }
    return true;
}

// Gets each press before the page's other controls and returns true when it is used up. The scroll
// track comes first, then an open name box, the list and last the preset bar.
bool DiffusionFieldUI::libraryMouseDown (const juce::MouseEvent& e)
{
    const auto p = e.position;
    if (libraryOpen && libraryScroll.contains (p))
    {
        // The list jumps to the pressed place at once, and mouseDrag goes on from there while
        // libraryScrollDragging is set.
        presetLibrary.scrollOffset = libraryScroll.offsetForY (p.y);
        libraryScrollDragging = true;
        repaint();
        return true;
    }

    // An open box takes the press wherever it lands: outside it cancels, on the box but off its
    // buttons it does nothing.
    if (isNameBoxOpen())
    {
        if (nameConfirmButton.contains (p))
            commitNameDialog();
        else if (nameCancelButton.contains (p) || ! nameBoxBounds.contains (p))
            closeNameDialog();
        return true;
    }

    if (handlePresetLibraryClick (p, e.mods.isPopupMenu(), false))
        return true;

    // Also reached with the list open, since handlePresetLibraryClick lets the bar's presses
    // through, so presets can be stepped while it shows.
    if (barPrevious.contains (p) || barNext.contains (p))
    {
        stepPreset (barPrevious.contains (p) ? -1 : 1);
        return true;
    }
    if (barName.contains (p))
    {
        libraryOpen = ! libraryOpen;
        // The row last hovered may not be the one under the pointer after the list opens or
        // closes, so none is lit until the next move.
        hoverRow = -1;
        if (libraryOpen)
            revealCurrentPresetInLibrary();
        repaint();
        return true;
    }
    return false;
}

bool DiffusionFieldUI::libraryMouseWheel (juce::Point<float> p, const juce::MouseWheelDetails& wheel)
{
    // False lets mouseWheelMove go on to the knobs, faders and strips. Over the open list the
    // wheel is used up, so the controls beneath do not turn.
    if (! libraryOpen || ! libraryAreas.overlay.contains (p))
        return false;
    const auto rows = (int) buildPresetLibraryList().size();
    presetLibrary.scrollOffset = LibraryScrolling::wheel (presetLibrary.scrollOffset, wheelRemainder, wheel.deltaY,
                                                          wheel.isSmooth, rows, listHeight);
    repaint();
    return true;
}

void DiffusionFieldUI::updateLibraryHover (juce::Point<float> p)
{
    // A closed list counts as no row. Painting is asked for only when the row changes, not on each
    // move.
    const auto row = libraryOpen ? libraryRowAt (libraryAreas, p) : -1;
    if (row != hoverRow)
    {
        hoverRow = row;
        repaint();
    }
}

//==============================================================================
DiffusionUserSlot DiffusionFieldUI::capturePageValues()
{
    // Each field is copied by hand, so one added to DiffusionUserSlot has to be added here too or
    // it is saved at its default.
    const auto& v = pageValues;
    DiffusionUserSlot slot;
    slot.shape = v.shape;
    slot.size = v.size;
    slot.pre = v.pre;
    slot.decay = v.decay;
    slot.damp = v.damp;
    slot.mix = v.mix;
    slot.density = v.density;
    slot.drift = v.drift;
    slot.mode = v.mode;
    slot.hold = v.hold;
    slot.release = v.release;
    slot.drive = v.drive;
    slot.surge = v.surge;
    slot.sense = v.sense;
    slot.dark = v.dark;
    // These three come from their parameters, not from pageValues like the rest.
    slot.field = getDisplayValue (bindings.fieldMix);
    slot.rain = getDisplayValue (bindings.rain);
    slot.lofi = getDisplayValue (bindings.lofi);
    return slot;
}

void DiffusionFieldUI::showNameDialog (int slot)
{
    DiffusionNameBox::open (presetLibrary.nameBox, slot);
    // Made on first use and then kept, as closing only hides it; the listener is therefore added
    // just once.
    if (nameEditor == nullptr)
    {
        nameEditor = std::make_unique<TextValueEditor>();
        nameEditor->setMultiLine (false);
        nameEditor->setInputRestrictions (DiffusionNameBox::maxNameLength);
        nameEditor->setFont (makeDiffusionFont (11.0f));
        nameEditor->addListener (this);
        // The editor does not own the look and feel, so menuLookAndFeel has to outlive it.
        nameEditor->setLookAndFeel (&menuLookAndFeel);
        // Added hidden, so it is not seen before its text and colours are set below.
        addChildComponent (*nameEditor);
    }

    auto& editor = *nameEditor;
    editor.setJustification (juce::Justification::centredLeft);
    editor.setFont (makeDiffusionSpacedFont (13.0f, true));
    // setFont alone affects only text put in afterwards; this restyles what a former use left.
    editor.applyFontToAllText (editor.getFont());
    editor.setBorder ({});
    editor.setIndents (2, 0);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    // Text takes its colour as it is inserted, so this has to be set before setText.
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffedeef6));
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x59cc44ff));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffcc44ff));

    // The false keeps the listeners from being told, as this is not the user typing.
    editor.setText (DiffusionNameBox::initialText (userSlots, presetLibrary.current, slot), false);
    editor.setVisible (true);
    editor.selectAll();
    // A component that is not on screen cannot take the keyboard focus. The text is selected
    // already, so the first key typed replaces it.
    if (isShowing())
        editor.grabKeyboardFocus();
    repaint();
}

// The confirm button and Return both end here. commitName decides the outcome: a question or an
// unusable name keeps the box up, and the rest close it.
void DiffusionFieldUI::commitNameDialog()
{
    if (nameEditor == nullptr)
    {
        closeNameDialog();
        return;
    }
    const auto outcome = presetLibrary.commitName (nameEditor->getText(), capturePageValues(),
                                                   [] (const char* tag, const juce::String& from, const juce::String& to) {
                                                       // Carries the star to the new name, since favourites
                                                       // are looked up by name.
                                                       renameFavourite (tag, from, to);
                                                   });
    if (outcome == DiffusionNameBox::Outcome::askOverwrite)
    {
        // Only the field is hidden, making room for the question. It keeps its text, so confirming
        // again commits the same name.
        nameEditor->setVisible (false);
        repaint();
        return;
    }
    if (outcome == DiffusionNameBox::Outcome::unusable || outcome == DiffusionNameBox::Outcome::failed)
    {
        // The box stays on the typed name, the field back from a question; the tip says why.
        nameEditor->setVisible (true);
        // A name that cannot be used gets a tip about the name itself; a failed save shows the
        // library's own problem.
        if (outcome == DiffusionNameBox::Outcome::unusable && onTip)
        {
            const auto [title, text] = PresetNameBoxLogic::unusableNameTip (nameEditor->getText());
            onTip (title, text);
        }
        else
            showLibraryProblem();
        repaint();
        return;
    }
    closeNameDialog();
    // Checked after closing too, so a problem the library met on the way is still told.
    showLibraryProblem();
}

void DiffusionFieldUI::closeNameDialog()
{
    // The box is marked closed before the field is hidden: hiding a focused field can bring
    // textEditorFocusLost, which asks isNameBoxOpen.
    DiffusionNameBox::close (presetLibrary.nameBox);
    if (nameEditor != nullptr)
        nameEditor->setVisible (false);
    repaint();
}

void DiffusionFieldUI::textEditorReturnKeyPressed (juce::TextEditor&)
{
    if (isNameBoxOpen())
        commitNameDialog();
}

void DiffusionFieldUI::textEditorEscapeKeyPressed (juce::TextEditor& editor)
{
    if (isNameBoxOpen())
    {
        closeNameDialog();
        return;
    }
    // With no name box open, only the editor that sent the key is put away.
    editor.setVisible (false);
    repaint();
}

void DiffusionFieldUI::textEditorFocusLost (juce::TextEditor& editor)
{
    // An open name box outlasts the loss of focus, so its typed name is not lost when the field is
    // hidden for the overwrite question or the user clicks elsewhere in the host.
    if (isNameBoxOpen())
        return;
    editor.setVisible (false);
    repaint();
}
