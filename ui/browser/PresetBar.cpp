// The preset bar's actions: the arrows, its own menu and what each item does, the save and rename
// names, and the clean point the modified mark is measured from.
#include "ui/browser/PresetBar.h"

#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"
#include "presets/PresetTags.h"
#include "presets/UserPresetWrites.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/browser/PresetNameProblems.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/library/ErasedPresetTip.h"
#include "ui/library/SharedUiResources.h"

namespace
{
constexpr std::uint64_t fingerprintStart = 1469598103934665603ull;
constexpr std::uint64_t fingerprintPrime = 1099511628211ull;
// Holds each engine index from 0 to 4 once; initialise stores it as the order.
const std::array<int, 5> defaultEngineOrder { 3, 2, 4, 0, 1 };

juce::String quoted (const juce::String& name)
{
    return "\"" + name + "\"";
}
} // namespace

// The processor is kept as a plain pointer, not owned, and may be null: the entry points for
// clicks, the menu and saving check it before use.
PresetBar::PresetBar (QuarnelleAudioProcessor* p) : processor (p)
{
    repaint();
}

// Folds the parameters into one number by XOR and multiply, so the order of the parameters counts
// as well as their values. Equal sounds give equal numbers, which lets the bar compare against the
// clean point without keeping a copy of every value. Returns 0 without a processor.
std::uint64_t PresetBar::computeParameterHash() const
{
    if (processor == nullptr)
        return 0;

    // Values to a thousandth: what a listener could hear change, not float noise.
    auto hash = fingerprintStart;
    for (auto* parameter : processor->getParameters())
    {
        // Parameters that are not ranged are left out, so a change in one of them does not affect
        // the fingerprint.
        if (dynamic_cast<juce::RangedAudioParameter*> (parameter) == nullptr)
            continue;
        // Normalised values become whole steps from 0 to 1000: 0.5004 and 0.5 both give 500, while
        // 0.5006 gives 501.
        const auto v = (std::uint32_t) juce::roundToInt (parameter->getValue() * 1000.0f);
        hash = (hash ^ v) * fingerprintPrime;
    }
    return hash;
}

// Takes the present sound as the clean point. It must run after the parameters have their new
// values, or the fingerprint would describe the old sound. It does not repaint; markClean does
// both.
void PresetBar::resetChangeTracking()
{
    cleanFingerprint = computeParameterHash();
    modified = false;
}

void PresetBar::markClean()
{
    resetChangeTracking();
    repaint();
}

// Common end of every load started from the bar. A failed load leaves the clean point and the
// modified flag alone and does not call onPresetLoaded; a successful one moves the clean point
// before the owner hears of it, so the callback finds the bar already clean.
void PresetBar::loaded (bool ok)
{
    if (! ok)
    {
        repaint();
        return;
    }
    markClean();
    if (onPresetLoaded)
        onPresetLoaded();
}

// Shows a message with a single button and ignores the answer. Without a connected
// requestChoiceDialog nothing is shown.
void PresetBar::tellUser (const juce::String& title, const juce::String& body)
{
    if (requestChoiceDialog)
        requestChoiceDialog (title, body, { "OK" }, [] (int) {});
}

// The name form receives only the reason; the title is used just for the message shown when no
// form callback is connected.
void PresetBar::refuseName (const juce::String& title, const juce::String& why)
{
    if (showNameProblem)
        showNameProblem (why);
    else
        tellUser (title, why);
}

//==============================================================================
void PresetBar::mouseMove (const juce::MouseEvent& e)
{
    // With the editor's clock frozen the pointer does not change the hovered item, so a real mouse
    // cannot alter a fixed picture.
    if (isEditorClockFrozen (this))
        return;
    const auto p = e.getPosition();
    const int item = previousArea.contains (p) ? 0 : nextArea.contains (p) ? 1 : nameArea.contains (p) ? 2 : -1;
    if (item != hoveredItem)
    {
        hoveredItem = item;
        repaint();
    }
}

void PresetBar::mouseExit (const juce::MouseEvent&)
{
    if (hoveredItem == -1)
        return;
    hoveredItem = -1;
    repaint();
}

// The arrows come first; a click anywhere else on the bar, not just on the name, opens the
// browser, or the menu when no browser callback is connected. Without a processor the arrows fall
// through to that same path.
void PresetBar::mouseDown (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (processor != nullptr && previousArea.contains (p))
        loaded (processor->presetManager.loadPrevious());
    else if (processor != nullptr && nextArea.contains (p))
        loaded (processor->presetManager.loadNext());
    else if (onOpenBrowser)
        onOpenBrowser();
    else
        showPresetMenu();
}

//==============================================================================
void PresetBar::showPresetMenu()
{
    if (processor == nullptr)
        return;
    auto listed = preset_bar_menu::build (processor->presetManager, presetCategoryNames());
    auto menu = preset_bar_menu::toPopupMenu (listed.items);
    menu.setLookAndFeel (&popupLookAndFeel);
    // The menu answers later, so the listing it was built from is copied into the callback: ids
    // are positions in that listing, and a list rebuilt meanwhile could give them other meanings.
    // The bar itself may be gone by then, hence the safe pointer.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safe = juce::Component::SafePointer<PresetBar> (this), listed] (int id)
                        {
                            if (safe != nullptr)
                                safe->handleMenuResult (id, listed);
                        });
}

// Turns a menu id back into an action. Single items are compared directly; the rest fall into
// ranges that start at a base and span listRange, where the offset is a position in the listing.
// Offsets past the end of a list do nothing.
void PresetBar::handleMenuResult (int id, const preset_bar_menu::Menu& listed)
{
    using namespace preset_bar_menu;
    if (processor == nullptr)
        return;
    auto& manager = processor->presetManager;
    const juce::String userFolder (PresetStoreNames::userFolder);

    if (id == initId)
        return initialise();
    if (id == saveAsId)
        return showSaveDialog();
    if (id == overwriteId)
    {
        // Overwriting applies only while the current preset is a named one from the user folder;
        // otherwise the item does nothing.
        if (manager.currentFolder.get() == userFolder && manager.currentName.get().isNotEmpty()
            && ! overwriteUserPreset (manager.currentName.get()))
            tellUser ("Preset not saved", quoted (manager.currentName.get())
                                              + " could not be written to USER.\nCheck that the preset folder can be written to.");
        return;
    }

    if (id >= factoryBase && id < factoryBase + listRange)
    {
        // A factory id packs two numbers: factoryBase + 2 * perCategory + 3 splits into category 2
        // and name 3. Both are checked against the listing before use.
        const auto c = (id - factoryBase) / perCategory, k = (id - factoryBase) % perCategory;
        if (c < listed.categories.size() && (size_t) c < listed.factoryNames.size()
            && k < listed.factoryNames[(size_t) c].size())
            loaded (manager.loadPreset (juce::String (PresetStoreNames::factoryFolder) + "/" + listed.categories[c],
                                        listed.factoryNames[(size_t) c][k]));
        return;
    }
    if (id >= favouriteBase && id < favouriteBase + listRange)
    {
        if (juce::isPositiveAndBelow (id - favouriteBase, listed.favourites.size()))
        {
            const auto entry = listed.favourites[id - favouriteBase];
            loaded (manager.loadPreset (entry.folder, entry.name));
        }
        return;
    }

    // The user preset an id stands for, as the menu listed it; nothing once it has gone.
    if (id < userLoadBase || id >= deleteBase + listRange)
        return;
    // Integer division rounds the id down to the start of its range: userLoadBase + 2 * listRange
    // + 5 gives a base two ranges up and i = 5. This relies on the user ranges lying exactly
    // listRange apart from userLoadBase on, with the delete range last.
    const int base = (id - userLoadBase) / listRange * listRange + userLoadBase;
    const int i = id - base;
    if (i >= listed.userNames.size())
        return;
    const auto name = listed.userNames[i];
    if (! user_preset_writes::exists (manager, name))
        return;

    if (base == userLoadBase)
        loaded (manager.loadPreset (userFolder, name));
    else if (base == favouriteToggleBase)
    {
        // Only the favourite mark changes, not the sound, so the clean point stays where it is.
        manager.toggleFavourite (userFolder, name);
        repaint();
    }
    else if (base == renameBase && requestName)
        requestName ("Rename Preset", name, [safe = juce::Component::SafePointer<PresetBar> (this), name] (const juce::String& typed)
                     {
                         if (safe != nullptr)
                             safe->renameUserPreset (name, typed);
                     });
    else if (base == deleteBase)
    {
        // One click, no question: the trash keeps it. Where there is none, say it is gone.
        if (manager.deletePreset (userFolder, name).erasedForGood())
        {
            const auto [title, text] = erasedPresetTip ({ name });
            tellUser (title, text);
        }
        repaint();
    }
}

// Reached from the menu handler, which has already checked the processor. The parameters are reset
// first and markClean comes last, so that the new clean point is taken from the reset values.
void PresetBar::initialise()
{
    if (resetAllParameters)
        resetAllParameters();
    processor->engineOrder.store (defaultEngineOrder);
    // The order is no parameter: without this a host would not know the project changed.
    processor->notifyHostOfStateChange();
    processor->presetManager.currentName = "Default";
    processor->presetManager.currentFolder = juce::String();
    markClean();
}

//==============================================================================
void PresetBar::showSaveDialog()
{
    if (processor == nullptr)
        return;
    const auto current = processor->presetManager.currentName.get();
    // The owner's name form is preferred, and its answer goes through saveAsUserPreset with the
    // checks there. The window below is used only when no form is connected.
    if (requestName)
    {
        requestName ("Save Preset", current, [safe = juce::Component::SafePointer<PresetBar> (this)] (const juce::String& typed)
                     {
                         if (safe != nullptr)
                             safe->saveAsUserPreset (typed);
                     });
        return;
    }

    auto* window = new juce::AlertWindow ("Save Preset", "Enter a name:", juce::MessageBoxIconType::NoIcon);
    auto& glass = getGlassPopupLookAndFeel();
    if (&window->getLookAndFeel() != &glass)
        window->setLookAndFeel (&glass);
    window->addTextEditor ("name", current, "Name:");
    window->addButton ("Save", 1);
    window->addButton ("Cancel", 0);
    // The last argument has JUCE delete the window once it is dismissed, after the callback has
    // run, so the callback can still read the text through the plain pointer. The bar has no such
    // guarantee and is held by a safe pointer. A cancelled window, or a name with nothing left
    // after cleaning, saves nothing.
    window->enterModalState (true, juce::ModalCallbackFunction::create (
                                       [safe = juce::Component::SafePointer<PresetBar> (this), window] (int result)
                                       {
                                           if (result == 1 && safe != nullptr
                                               && user_preset_writes::cleanName (window->getTextEditorContents ("name")).isNotEmpty()
                                               && ! safe->overwriteUserPreset (window->getTextEditorContents ("name")))
                                               safe->tellUser ("Preset not saved", preset_name_problems::notSaved);
                                       }),
                             true);
}

// Cleans the typed name, then either writes at once or asks first. A new name needs no question;
// an existing one is asked about only when a choice dialog is connected. Failures go back through
// refuseName, so the form can show the reason.
void PresetBar::saveAsUserPreset (const juce::String& typedName)
{
    if (processor == nullptr)
        return;
    const auto name = user_preset_writes::cleanName (typedName);
    if (name.isEmpty())
    {
        // A blank name never comes from the form; one that names no file is said there.
        if (typedName.trim().isNotEmpty())
            refuseName ("Preset not saved", preset_name_problems::unusableName);
        return;
    }
    if (! user_preset_writes::exists (processor->presetManager, name) || ! requestChoiceDialog)
    {
        if (! overwriteUserPreset (name))
            refuseName ("Preset not saved", preset_name_problems::notSaved);
        return;
    }

    requestChoiceDialog ("Preset already exists", quoted (name) + " is already in USER.\nReplace it?", { "Replace", "Cancel" },
                         [safe = juce::Component::SafePointer<PresetBar> (this), name] (int choice)
                         {
                             // The choice is the button's position in the list above, so 0 is
                             // Replace; any other result leaves the existing preset as it was.
                             if (choice == 0 && safe != nullptr && ! safe->overwriteUserPreset (name))
                                 safe->refuseName ("Preset not saved", preset_name_problems::notSaved);
                         });
}

// Needs a processor. The clean point moves only after the write has succeeded, so after a failed
// save the bar still counts the sound as modified.
bool PresetBar::overwriteUserPreset (const juce::String& name)
{
    if (user_preset_writes::saveAs (processor->presetManager, name).outcome != user_preset_writes::Outcome::written)
        return false;
    markClean();
    return true;
}

// Leaves the clean point alone, since a rename does not change the sound. Each refusal gets its
// own reason, except that a blank name is dropped silently: typing only spaces gives no message,
// while text that cleans down to nothing does.
void PresetBar::renameUserPreset (const juce::String& oldName, const juce::String& typedName)
{
    using user_preset_writes::Outcome;
    const auto result = user_preset_writes::rename (processor->presetManager, oldName, typedName);
    if (result.outcome == Outcome::emptyName && typedName.trim().isNotEmpty())
        refuseName ("Preset not renamed", preset_name_problems::unusableName);
    else if (result.outcome == Outcome::nameTaken)
        refuseName ("Preset already exists", preset_name_problems::nameTaken);
    else if (result.outcome == Outcome::failed)
        refuseName ("Preset not renamed", preset_name_problems::notRenamed);
    // Repaints whatever the outcome, so the bar draws the current name again.
    repaint();
}
