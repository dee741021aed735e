/*
 * Drives a real editor through the X server's pointer and keyboard input and checks where the
 * typed text ends up. libraryRows(), browserRows() and valueRows() build named steps, and the test
 * at the end runs them all in an own window and then in a host's window. The steps read the
 * editor's internals to find where to press and what a field holds, but what they test goes in as
 * X input. The fixture keeps one editor from row to row, and expect() notes each row's first
 * failure for the table printed last. A row must wait for a paint before it presses, since the hit
 * areas come from painting.
 */
#include "helpers/EditorHarness.h"
#include "helpers/MessagePump.h"
#include "helpers/PresetFolders.h"
#include "helpers/XServerProbe.h"
#include "presets/DiffusionPresetFile.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"
#include "ui/editor/EditorControlTables.h"

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <map>

// Every place of the editor that takes typed keys, opened as a user opens it, typed into with the
// X server's own input while openbox manages the windows, the editor in a window of its own and in
// a host's window. Each row says what a user would have seen go wrong.
namespace
{
using Editor = QuarnelleAudioProcessorEditor;

enum class WindowKind
{
    own,
    embedded
};

const char* kindName (WindowKind kind)
{
    return kind == WindowKind::own ? "own window" : "in a host's window";
}

// Gives a readable class name for failure reports, or the mangled one if demangling fails. The
// demangled text is allocated with malloc, hence the free, which also takes null. The null test
// covers the object only: a caller writing typeid (*p) must check p first, because that expression
// throws on a null pointer before this function is entered.
juce::String className (const void* object, const std::type_info& type)
{
    if (object == nullptr)
        return "nothing";
    int status = 0;
    char* name = abi::__cxa_demangle (type.name(), nullptr, nullptr, &status);
    const juce::String text (status == 0 && name != nullptr ? name : type.name());
    std::free (name);
    return text;
}

// Works on its own copy of the areas, so the page's hit areas stay as painted. Empty rectangles
// are not moved, and remain the sign that a part has not been painted.
LibraryHitAreas shifted (LibraryHitAreas areas, float dy)
{
    const auto move = [dy] (juce::Rectangle<float>& r)
    {
        if (! r.isEmpty())
            r.translate (0.0f, dy);
    };
    for (auto* r : { &areas.overlay, &areas.list, &areas.save, &areas.remove, &areas.rename, &areas.import, &areas.folder })
        move (*r);
    for (auto& tab : areas.tabs)
        move (tab);
    for (auto& row : areas.rows)
    {
        move (row.bounds);
        move (row.star);
    }
    return areas;
}

// One engine page's library as the test reaches it: where its parts are on the page, what its name
// box holds and which presets it lists.
struct LibraryView
{
    // The component in whose coordinates the rest is.
    juce::Component& component;
    // This and the next three are references into the live page, so they show its present state at
    // each read. A view must therefore not outlive its editor, and the rows make a new one each
    // time they run.
    bool& open;
    float& openness;
    int& hoveredRow;
    int& tab;
    // Where a press opens the library; nothing until the page has painted.
    std::function<juce::Point<int>()> presetName;
    std::function<LibraryHitAreas()> areas;
    std::function<bool()> nameBoxOpen;
    std::function<juce::String()> typed;
    std::function<juce::StringArray()> userNames;
    // The number by which the painted rows identify a preset, or -1 when the library has no user
    // preset of that name.
    std::function<int (const juce::String&)> entryOf;
    // Stores a preset without going through the page's controls and makes the page read its list
    // again, for rows that need one to exist beforehand.
    std::function<void (const juce::String&)> addUserPreset;
    // Whether the page's guard against the press that focuses its window is up (that press edits nothing).
    std::function<bool()> guarded;
    // Drops the hit areas the overlay last painted, so that only a paint after this counts.
    std::function<void()> forgetAreas;

    // Open, its slide done and painted so.
    bool shown() { return open && openness > 0.999f && ! areas().save.isEmpty(); }
    // Ends the overlay's opening slide at once: under the sanitizers on a busy machine it takes seconds.
    void finishSlide()
    {
        // A paint from part-way through the slide left areas where the open overlay is not.
        forgetAreas();
        // The areas are dropped before this is set. shown() wants a save area as well as full
        // openness, so it stays false until the repaint asked for here has filled the areas in
        // anew.
        openness = 1.0f;
        component.repaint();
    }
};

// An empty area gives the point (0, 0), which the callers read as "not painted yet" and go on
// waiting.
juce::Point<int> centreOf (juce::Rectangle<float> r)
{
    return r.isEmpty() ? juce::Point<int>() : r.getCentre().toInt();
}

// The delay, harmonic and texture pages share one library and name box; the delay page's hit areas
// are in its design coordinates, 32 units below its own.
template <typename Page>
LibraryView engineLibrary (Page& page, std::function<juce::Rectangle<int>()> nameArea, std::function<bool()> guarded, bool delayDesign)
{
    // The lambdas below outlive this call. Capturing library and box by reference is still sound,
    // because both are themselves references and so lead to the page's members, not to locals. For
    // the delay page the 32 design units are scaled first: on a page 1340 pixels wide the scale is
    // 2, and the areas move up by 64 pixels.
    auto& library = page.library;
    auto& box = page.nameBox;
    return { page,
             library.libraryOpen,
             library.libraryOpenness,
             library.hoveredLibraryRow,
             library.selectedLibraryTab,
             [nameArea] { return centreOf (nameArea().toFloat()); },
             [&page, &library, delayDesign]
             { return shifted (library.painted.areas, delayDesign ? -32.0f * (float) page.getWidth() / 670.0f : 0.0f); },
             [&box] { return box.open; },
             [&box] { return box.currentText(); },
             [&library] { return library.userPresetNames; },
             [&library] (const juce::String& name) { return library.userEntryOf (name); },
             [&box, &library] (const juce::String& name)
             {
                 EXPECT_TRUE (box.backend.save && box.backend.save (name)) << "could not store " << name;
                 library.reloadUserPresets();
             },
             std::move (guarded),
             [&library] { library.painted.areas = {}; } };
}

LibraryView diffusionLibrary (DiffusionFieldUI& page)
{
    // Finds the lowest filled slot that bears the name, or -1. An empty name would match the first
    // filled slot whatever it is called.
    const auto slotOf = [&page] (const juce::String& name)
    {
        for (int s = 0; s < DiffusionFieldUI::numUserSlots; ++s)
            if (page.userSlots[(size_t) s].filled && (name.isEmpty() || page.getUserSlotName (s) == name))
                return s;
        return -1;
    };
    return { page,
             page.libraryOpen,
             page.libraryFade,
             page.hoverRow,
             page.presetLibrary.selectedTab,
             [&page] { return centreOf (page.barName); },
             [&page] { return page.libraryAreas; },
             [&page] { return page.isNameBoxOpen(); },
             [&page] { return page.nameEditor != nullptr ? page.nameEditor->getText() : juce::String(); },
             [&page]
             {
                 // Names come in slot order with empty slots left out, so a position in this list
                 // is not a slot number. With slots 0 and 3 filled, the second name belongs to
                 // slot 3.
                 juce::StringArray names;
                 for (int s = 0; s < DiffusionFieldUI::numUserSlots; ++s)
                     if (page.userSlots[(size_t) s].filled)
                         names.add (page.getUserSlotName (s));
                 return names;
             },
             [slotOf] (const juce::String& name)
             {
                 const auto slot = slotOf (name);
                 // User entries start at firstUserEntry, so slot 2 is entry firstUserEntry + 2. A
                 // missing preset stays -1 and is not shifted into the range of real entries.
                 return slot < 0 ? -1 : DiffusionSlots::firstUserEntry + slot;
             },
             [&page] (const juce::String& name)
             {
                 // Writes the preset's file straight into the folder; the page learns of it from
                 // the reload that follows, which fills its slots.
                 PresetFile::write (*DiffusionPresetFile::toXml ({}, name), DiffusionPresetFile::fileFor (getDiffusionPresetFolder(), name));
                 page.reloadUserPresets();
             },
             [&page] { return page.focusGuard.isRaised(); },
             [&page] { page.libraryAreas = {}; } };
}

LibraryView moodLibrary (MoodPresetBar& bar)
{
    return { bar,
             bar.libraryOpen,
             bar.libraryProgress,
             bar.hoverRow,
             bar.library.selectedTab,
             [&bar] { return centreOf (bar.nameArea); },
             [&bar] { return bar.areas; },
             [&bar] { return bar.nameBox.open; },
             [&bar] { return bar.nameBox.editor != nullptr ? bar.nameBox.editor->getText() : juce::String(); },
             [&bar] { return bar.userNames; },
             [&bar] (const juce::String& name)
             {
                 const auto i = bar.userNames.indexOf (name);
                 // User presets are numbered after the factory ones: with 12 factory names, the
                 // user name at index 2 is entry 14. A name not found gives -1 before the sum,
                 // which would otherwise point at the last factory entry.
                 return i < 0 ? -1 : bar.library.factoryNames().size() + i;
             },
             [&bar] (const juce::String& name)
             {
                 // Saves through the library's own commit step with a callback that does nothing,
                 // then reloads so that userNames holds the new name.
                 bar.library.commitName (PresetNameBoxLogic::Mode::save, {}, name, false, [] (const char*, const juce::String&, const juce::String&) {});
                 bar.reloadUserPresets();
             },
             [] { return false; },
             [&bar] { bar.areas = {}; } };
}

// What a library row needs to know of a page. The view is a plain function pointer, which the
// lambdas below convert to because they capture nothing; it is called with the editor of the
// moment, so this table can be built before an editor exists.
struct LibraryPage
{
    const char* title;
    // The number openPage() takes, which is also the index of the engine's bypass parameter.
    int engine;
    LibraryView (*view) (Editor&);
};

// The order matters: libraryRows() picks its preset names by position in this table, so a page
// added here needs a further word in each of its three lists.
const LibraryPage libraryPages[] {
    { "delay", 0,
      [] (Editor& e)
      {
          auto& page = e.delayTerminal;
          // The preset box: 57..355 x 76..106 design units.
          return engineLibrary (
              page,
              [&page]
              {
                  // The box's top is given as 44 because this page's own coordinates start 32
                  // design units lower: 76 - 32 = 44. At a width of 1005 pixels the scale is 1.5,
                  // which puts the box at x 85.5 and y 66, 447 wide and 45 high, before rounding.
                  const auto s = (float) page.getWidth() / 670.0f;
                  return juce::Rectangle<float> (57.0f * s, 44.0f * s, 298.0f * s, 30.0f * s).toNearestInt();
              },
              [&page] { return page.isFocusGuarded(); }, true);
      } },
    { "diffusion", 1, [] (Editor& e) { return diffusionLibrary (e.diffusionField); } },
    { "texture", 2,
      [] (Editor& e)
      {
          auto& page = e.textureTerminal;
          return engineLibrary (page, [&page] { return page.presetNameArea; }, [&page] { return page.focusGuard.isRaised(); }, false);
      } },
    { "harmonic", 3,
      [] (Editor& e)
      {
          auto& page = e.harmonicPanel;
          return engineLibrary (page, [&page] { return page.presetNameArea; }, [&page] { return page.focusGuard.isRaised(); }, false);
      } },
    { "MOOD/CHOP", 4, [] (Editor& e) { return moodLibrary (e.moodPresetBar); } },
};

// Listens to the whole desktop, so it also counts presses that land on the wrong component or in a
// popup menu. pressAt() compares the counts before and after to learn whether JUCE took the press;
// the two texts serve failure messages.
struct PressCounter : juce::MouseListener
{
    int downs = 0, ups = 0;
    // Where JUCE saw the last press: the component it went to and the point on the screen.
    juce::String lastDown;
    void mouseDown (const juce::MouseEvent& e) override
    {
        ++downs;
        lastDown = className (e.eventComponent, typeid (*e.eventComponent)) + " at " + e.getScreenPosition().toString();
    }
    // How JUCE took the last release: held for how long (as the X server timed it), and whether a drag.
    juce::String lastUp;
    void mouseUp (const juce::MouseEvent& e) override
    {
        ++ups;
        lastUp = "held " + juce::String ((e.eventTime - e.mouseDownTime).inMilliseconds()) + " ms"
                 + (e.mouseWasDraggedSinceMouseDown() ? ", taken for a drag" : "");
    }
};

// Holds the running editor and the results of the rows. start() makes an editor, reset() readies a
// used one for the next row and stop() ends it; the input helpers between them need one running.
// Checks go through expect(), which ties a failure to the current rowName and kind.
struct KeysUnderAWindowManagerTable : ::testing::Test
{
    std::unique_ptr<x_server::HostWindow> hostWindow;
    // Null while no editor runs, which is how the row loop decides between start() and reset().
    std::unique_ptr<editor_harness::EditorHarness> harness;
    PressCounter presses;
    WindowKind kind = WindowKind::own;
    juce::String rowName;
    // By row name and window kind, the first failure's message. An empty text is a pass, so the
    // loop must touch an entry only for a row it really runs.
    std::map<juce::String, std::map<WindowKind, juce::String>> outcomes;
    // Row names as they were first run, because the map above sorts by name and would print the
    // table in another order.
    std::vector<juce::String> order;

    // All three are needed: a JUCE connection to watch the editor's side, faked input to press and
    // type, and a window manager to hand out focus.
    static bool machineryRuns()
    {
        return x_server::juceConnected() && x_server::canFakeInput() && x_server::windowManagerRuns();
    }

    void SetUp() override { juce::Desktop::getInstance().addGlobalMouseListener (&presses); }
    void TearDown() override
    {
        stop();
        // The desktop keeps a plain pointer to presses, a member of this fixture, so it must be
        // taken back before the fixture is destroyed.
        juce::Desktop::getInstance().removeGlobalMouseListener (&presses);
    }

    // A fresh editor in a window of the kind, shown, with the window's focus given by a press on an
    // empty spot (a first press into an unfocused plug-in window edits nothing, by design).
    bool start (WindowKind windowKind)
    {
        // Returns false if the window does not become viewable within 5 seconds or does not take
        // the focus afterwards. The kind is set first, since a failure on the way is already
        // reported under it.
        kind = windowKind;
        editor_harness::EditorHarness::Options options;
        options.inWindow = true;
        if (kind == WindowKind::embedded)
        {
            // Made before the harness, which needs its handle to put the editor inside it.
            hostWindow = std::make_unique<x_server::HostWindow> (900, 750);
            options.hostWindow = hostWindow->handle();
        }
        harness = std::make_unique<editor_harness::EditorHarness> (options);
        auto* peer = harness->host().getPeer();
        if (peer == nullptr || ! waitFor ([peer] { return x_server::isViewable (peer->getNativeHandle()); }, 5000))
            return false;
        pump (150);
        // Coordinates are the editor's own. The focus is then waited for, because the window gets
        // it some time after the press.
        press (editor(), juce::Point<int> (450, 200));
        return waitFor ([this] { return x_server::focusIsIn (window()); });
    }

    // Puts a used editor back on its main page with nothing open, its window focused by a press.
    void reset()
    {
        // Works from the top down: menus, then a question, then the forms and the browser, and the
        // engine page last. The messages are pumped before the press so that it lands on the main
        // page and not on something still closing. Stored presets and parameter values stay as the
        // earlier rows left them.
        juce::PopupMenu::dismissAllActiveMenus();
        auto& e = editor();
        if (e.dialog.open)
            e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        e.presetNamePanel.setVisible (false);
        e.presetBrowser.setVisible (false);
        e.textureTerminal.closeValueEditor();
        e.textureTerminal.library.closeAtOnce();
        e.closeEnginePageNow();
        pump (60);
        press (e, juce::Point<int> (450, 200));
    }

    void stop()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pump (30);
        // The editor goes before the host's window that contains it. Both resets do nothing on
        // null, so stop() may be called again when nothing runs, as TearDown() does after the last
        // row's stop.
        harness.reset();
        hostWindow.reset();
        pump (30);
    }

    // Usable from a start() that made the harness until stop(). A reference taken from it must not
    // be kept for a later row, which may run on another editor.
    Editor& editor() { return harness->editor(); }
    void* window() { return harness->host().getPeer()->getNativeHandle(); }

    // Waits are long: under the sanitizers on a busy machine a page's first paint can take seconds.
    bool waitFor (const std::function<bool()>& done, int timeoutMs = 10000)
    {
        // Nothing stirs JUCE's connection here: the editor itself handles events read ahead of their time.
        return testing_messages::pumpMessagesUntil ([&] { return done != nullptr && done(); }, timeoutMs);
    }
    // An empty condition is not called and counts as not met, so the wait runs its full time while
    // JUCE handles its messages.
    void pump (int ms) { waitFor (nullptr, ms); }

    //==============================================================================
    // Input as a user gives it, at screen points. A press as a hand makes it: the pointer there, a
    // moment's rest, the button held a tenth of a second. JUCE times a press by the X server's clock
    // and takes one held over 300 ms for a drag (a value text then opens no editor), so the hold is
    // timed here in the same clock, not by how soon a busy JUCE gets to the events.
    bool pressAt (juce::Point<int> p, int button = 1)
    {
        // The counts are noted before any input goes out, so that this press alone can raise them.
        // Between the button events the thread sleeps and handles no messages: the hold is then
        // about 90 ms on the X server's clock, well below the 300 that make a drag, however long
        // JUCE takes afterwards.
        const auto downs = presses.downs, ups = presses.ups;
        x_server::movePointer (p.x, p.y);
        juce::Thread::sleep (30);
        x_server::buttonEvent (button, true);
        juce::Thread::sleep (90);
        x_server::buttonEvent (button, false);
        const bool down = waitFor ([&] { return presses.downs > downs; });
        // A press that was seen gets 5 seconds for its release. If it was not seen within 10
        // seconds, waiting long for its release would only delay the failure, so 300 ms are
        // allowed.
        const bool up = waitFor ([&] { return presses.ups > ups; }, down ? 5000 : 300);
        pump (40);
        // With the press seen but not the release, the message reads "JUCE never saw the press's
        // release at 450, 200"; with neither, "JUCE never saw the press at 450, 200".
        return expect (down && up, juce::String ("JUCE never saw the press") + (down ? "'s release" : "") + " at " + p.toString());
    }
    // Takes a point in the component's own coordinates and finds it on the screen at the time of
    // the press, so a window moved meanwhile is still hit. Callers may drop the result: a missed
    // press has been recorded already.
    bool press (juce::Component& c, juce::Point<int> local, int button = 1) { return pressAt (c.localPointToGlobal (local), button); }
    bool press (juce::Component& c, juce::Rectangle<int> area, int button = 1) { return press (c, area.getCentre(), button); }
    void moveTo (juce::Component& c, juce::Point<int> local)
    {
        const auto p = c.localPointToGlobal (local);
        x_server::movePointer (p.x, p.y);
    }
    // Sends the key to whatever holds the X focus, not to a chosen component; that is what makes a
    // key gone astray show up.
    void key (const char* name, bool shift = false)
    {
        x_server::pressKey (name, shift);
        pump (60);
    }
    // Escape, and what it is to close closes.
    void escapeCloses (const std::function<bool()>& stillOpen, const juce::String& what)
    {
        // The closing is waited for, up to the default 10 seconds, so a slow close passes and a
        // window that stays open is reported.
        key ("Escape");
        expect (waitFor ([&] { return ! stillOpen(); }), "Escape left " + what + " open");
    }
    // A user reads what opened before typing into it.
    void humanPause() { pump (250); }
    // Callers ask for a few more than the text has characters. The surplus does nothing in an
    // empty field, and the field is cleared even if it holds a character more than expected.
    void backspaces (int count)
    {
        humanPause();
        for (int i = 0; i < count; ++i)
            x_server::pressKey ("BackSpace");
    }
    // Without a host's window this is 0 at every call, so the comparison in typeInto() holds by
    // itself for an own window.
    int hostKeys() { return hostWindow != nullptr ? hostWindow->keysReceived() : 0; }

    //==============================================================================
    // What a user would be told was wrong.
    juce::String focusReport()
    {
        // JUCE's focus and the X server's are separate, and either can be wrong alone: JUCE may
        // have the right field while the X server sends the keys to another window. Both are
        // reported for that reason.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        juce::String s = "JUCE focus on " + (focused == nullptr ? juce::String ("nothing") : className (focused, typeid (*focused)));
        if (focused != nullptr && focused->getParentComponent() != nullptr)
            s << " in " << className (focused->getParentComponent(), typeid (*focused->getParentComponent()));
        s << ", X focus on " << x_server::describeFocus (window(), hostWindow.get());
        if (hostWindow != nullptr)
            s << ", keys that reached the host's window: " << hostKeys();
        return s;
    }

    // Hands ok back, so a row can check and leave in one statement. A failure does not end the
    // test by itself: the row decides whether to go on, and the loop goes on to the next row.
    bool expect (bool ok, const juce::String& what)
    {
        if (! ok)
        {
            const auto message = what + " (" + focusReport() + ")";
            ADD_FAILURE() << rowName << " [" << kindName (kind) << "]: " << message;
            // The first failure of a row is kept for the table, as later ones often follow from
            // it; the test's own output still has them all.
            auto& outcome = outcomes[rowName][kind];
            if (outcome.isEmpty())
                outcome = message;
        }
        return ok;
    }

    // Types as a user does into a field that shows what it holds, and checks that it arrived whole,
    // in the plug-in's window and nowhere else.
    bool typeInto (const juce::String& field, const std::function<juce::String()>& shows, const juce::String& text,
                   const juce::String& before = {})
    {
        humanPause();
        // The key count and both focus states are taken after the pause and right before typing.
        // If the text does not arrive, the report can then tell a wrong focus at the start from
        // one lost on the way.
        const auto hostBefore = hostKeys();
        const bool xFocusBefore = x_server::focusIsIn (window());
        const auto focusBefore = focusReport();
        x_server::typeText (text.toRawUTF8());
        // The whole content is compared, so lost, doubled or reordered letters fail as well. With
        // before "Bob" and text "Ann" the field must show "BobAnn"; with no before, whatever was
        // in it must have been replaced.
        const bool arrived = waitFor ([&] { return shows() == before + text; }, 2500);
        bool ok = expect (xFocusBefore, "the X focus was not in the plug-in's window as typing began: " + focusBefore);
        // expect() stands left of the && so that it runs and reports even when the check before it
        // failed. The other order would skip it.
        ok = expect (arrived, field + " shows \"" + shows() + "\" after \"" + text + "\" was typed; as typing began: " + focusBefore) && ok;
        return expect (hostKeys() == hostBefore, "typed keys reached the host's window") && ok;
    }

    //==============================================================================
    // Popup menus: the item by its title in the menu's own window, pressed where it shows.
    static juce::Component* menuWindow()
    {
        // A popup menu is a desktop window of its own and no child of the editor, so it is looked
        // for among the desktop's components. The first showing one named "menu" is taken; null
        // means no menu is up.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isShowing())
                return c;
        return nullptr;
    }
    // Looks the item up by the title it gives to accessibility, depth first through the menu's
    // components. The pointer is good only while the menu stays open, so callers use it before
    // they handle further messages or look it up again.
    static juce::Component* menuItem (const juce::String& title)
    {
        auto* menu = menuWindow();
        if (menu == nullptr)
            return nullptr;
        // A std::function and not a plain auto lambda, because the search calls itself by name.
        std::function<juce::Component* (juce::Component&)> find = [&] (juce::Component& c) -> juce::Component*
        {
            for (auto* child : c.getChildren())
            {
                if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == title)
                    return child;
                if (auto* found = find (*child))
                    return found;
            }
            return nullptr;
        };
        return find (*menu);
    }
    bool pickMenuItem (const juce::String& title)
    {
        if (! expect (waitFor ([&] { return menuItem (title) != nullptr; }), "no popup menu with \"" + title + "\" showed"))
            return false;
        // Kept as a point, since the pumping below may close the menu and delete the item; that is
        // also why the item is looked up again before the press.
        const auto at = menuItem (title)->getScreenBounds().getCentre();
        x_server::movePointer (at.x, at.y);
        // A menu takes no release in its first 250 ms; it highlights the item under the pointer on its timer.
        pump (320);
        if (! expect (menuItem (title) != nullptr, "the popup menu closed before \"" + title + "\" could be picked"))
            return false;
        // The press alone proves little: the menu has to close as well. What the item did is left
        // for the row to check.
        return pressAt (at)
               && expect (waitFor ([] { return menuWindow() == nullptr; }), "the popup menu stayed open after a press on \"" + title + "\"");
    }

    //==============================================================================
    // The engine switched on (a switched-off engine's page lies under a "CLICK TO TURN ON" cover), its page shown.
    bool openPage (int engine, const std::function<bool()>& painted)
    {
        // Zero switches the bypass off and so the engine on. It goes through the parameter, as a
        // host's change would, before the page is shown.
        if (auto* bypass = harness->processor().apvts.getParameter (EditorControlTables::engineBypassIds[(size_t) engine]))
            bypass->setValueNotifyingHost (0.0f);
        editor().showEnginePageNow (engine);
        if (! expect (waitFor (painted), "the page did not show"))
            return false;
        // A user looks at the page a moment before pressing on it.
        pump (400);
        // Engine 3 is the harmonic page, whose key question lies in the way of its other controls.
        return engine != 3 || confirmKey();
    }

    // The harmonic page first asks for the track's key; the user takes the one it offers.
    bool confirmKey()
    {
        auto& panel = editor().harmonicPanel;
        // It asks until a key is confirmed once; on a slow machine it may take seconds to come.
        if (panel.keySetupDismissed || harness->processor().harmKeyConfirmed.load())
            return true;
        // Both are needed: the question nearly faded in, and its button painted, since the press
        // goes to the painted area.
        if (! expect (waitFor ([&] { return panel.keySetupAmount > 0.95f && ! panel.keySetupConfirmArea.isEmpty(); }),
                      "the harmonic page never asked for the key"))
            return false;
        pump (100);
        // Read before the press, as the state that matters is the one the press met. The same is
        // done in openLibrary().
        const bool guarded = panel.focusGuard.isRaised();
        press (panel, panel.keySetupConfirmArea);
        if (! expect (waitFor ([&] { return panel.keySetupDismissed; }),
                      juce::String ("a press on the key question's confirm button confirmed nothing")
                          + (guarded ? " (the page's refocus guard was up)" : "")))
            return false;
        // The question fades on the page's ticks, which a loaded machine spaces out; the page takes
        // presses once it is half gone.
        return expect (waitFor ([&] { return panel.keySetupAmount < 0.5f; }, 60000), "the confirmed key question never faded");
    }

    bool openLibrary (LibraryView& view)
    {
        // The view must have painted its name already; openPage() waits for that when it is given
        // presetName() as its condition.
        const auto at = view.presetName();
        if (! expect (at != juce::Point<int>(), "the page never painted its preset name"))
            return false;
        const bool guarded = view.guarded();
        press (view.component, at);
        if (! expect (waitFor ([&] { return view.open; }),
                      "a press on the preset name at " + at.toString() + " opened no library (the press went to "
                          + componentAt (view.component, at) + (guarded ? ", the page's refocus guard was up" : "") + ")"))
            return false;
        // Comes after the page itself has set open, so that the press and not this shortcut is
        // what opens the library.
        view.finishSlide();
        return expect (waitFor ([&] { return view.shown(); }), "the library never painted open");
    }

    // What a press at a point of a component reaches.
    static juce::String componentAt (juce::Component& c, juce::Point<int> local)
    {
        auto* peer = c.getPeer();
        if (peer == nullptr)
            return "no window";
        // The point is carried over to the window's top component and looked up from there, so
        // something lying over c is named instead of c. It is asked for a failure message and
        // changes nothing.
        auto& top = peer->getComponent();
        auto* under = top.getComponentAt (top.getLocalPoint (&c, local));
        return under == nullptr ? juce::String ("nothing") : className (under, typeid (*under));
    }

    // The row of a user preset, on the library's user tab.
    int userRow (LibraryView& view, const juce::String& name)
    {
        // Returns a position in areas().rows, which is not the entry number: the row says where to
        // press, the entry which preset it is. The tab count is checked first because userTab is
        // used as an index into the tabs. On failure the result is -1, already reported, and the
        // caller has to stop.
        const auto tabs = view.areas().tabs;
        if (! expect ((int) tabs.size() > EngineLibraryTabs::userTab, "the library shows no user tab"))
            return -1;
        press (view.component, tabs[(size_t) EngineLibraryTabs::userTab].toNearestInt());
        const auto entry = view.entryOf (name);
        int row = -1;
        // Right after the press the areas may still be those of the tab before, so they are read
        // again at each turn. It ends when the entry has been found and the page says the user tab
        // is chosen.
        waitFor ([&]
                 {
                     const auto rows = view.areas().rows;
                     for (size_t i = 0; i < rows.size(); ++i)
                         if (rows[i].entry == entry && entry >= 0)
                             row = (int) i;
                     return row >= 0 && view.tab == EngineLibraryTabs::userTab;
                 });
        expect (row >= 0, "the user tab does not list \"" + name + "\" (tab " + juce::String (view.tab) + ")");
        return row;
    }
};

// A name unique to the row and the window kind (the presets stay in HOME for the process).
juce::String nameFor (const char* word, WindowKind kind)
{
    // "Sierra" becomes "Sierra1" in an own window and "Sierra2" in a host's.
    return juce::String (word) + (kind == WindowKind::own ? "1" : "2");
}

using Row = std::pair<juce::String, std::function<void (KeysUnderAWindowManagerTable&)>>;

// Makes four rows for each of the five pages, 20 in all. The rows run long after this loop has
// ended, so each lambda takes its own copy of the page's record and of the word pointers, which
// lead to string literals.
std::vector<Row> libraryRows()
{
    // No word is used twice, here or in browserRows(), so a preset left by one row cannot make
    // another row pass.
    static const char* const saveWords[] { "Sierra", "Tango", "Uniform", "Victor", "Whiskey" };
    static const char* const renameWords[] { "Alpha", "Bravo", "Charlie", "Delta", "Echo" };
    static const char* const renamedWords[] { "Foxtrot", "Golf", "Hotel", "India", "Juliet" };
    std::vector<Row> rows;
    for (size_t i = 0; i < std::size (libraryPages); ++i)
    {
        const auto& page = libraryPages[i];
        const juce::String title (page.title);
        const auto saveWord = saveWords[i], renameWord = renameWords[i], renamedWord = renamedWords[i];

        rows.push_back ({ title + " library: SAVE's name, typed and Returned", [page, saveWord] (KeysUnderAWindowManagerTable& t)
                          {
                              // Taken from the editor of this run, since the editor may have been
                              // replaced after a failed row. openPage() comes before
                              // openLibrary(): the || stops at the first failure, which has been
                              // reported by then.
                              auto view = page.view (t.editor());
                              if (! t.openPage (page.engine, [&] { return view.presetName() != juce::Point<int>(); }) || ! t.openLibrary (view))
                                  return;
                              t.press (view.component, view.areas().save.toNearestInt());
                              if (! t.expect (t.waitFor ([&] { return view.nameBoxOpen(); }), "a press on SAVE opened no name box"))
                                  return;
                              const auto name = nameFor (saveWord, t.kind);
                              if (! t.typeInto ("the name box", [&] { return view.typed(); }, name))
                                  return;
                              t.key ("Return");
                              // Both halves count: a box that closed without storing, or stored
                              // and stayed open, fails.
                              t.expect (t.waitFor ([&] { return ! view.nameBoxOpen() && view.userNames().contains (name); }),
                                        "Return stored no preset \"" + name + "\" (name box " + (view.nameBoxOpen() ? "open" : "closed") + ")");
                          } });

        rows.push_back ({ title + " library: SAVE's name box, Escape", [page] (KeysUnderAWindowManagerTable& t)
                          {
                              auto view = page.view (t.editor());
                              if (! t.openPage (page.engine, [&] { return view.presetName() != juce::Point<int>(); }) || ! t.openLibrary (view))
                                  return;
                              t.press (view.component, view.areas().save.toNearestInt());
                              if (! t.expect (t.waitFor ([&] { return view.nameBoxOpen(); }), "a press on SAVE opened no name box"))
                                  return;
                              // Noted before Escape, so the check asks for no change and not for a
                              // given state: the library must be as it was, whether it stayed
                              // visible under the name box or not.
                              const bool libraryBehind = view.shown();
                              t.escapeCloses ([&] { return view.nameBoxOpen(); }, "the name box");
                              t.expect (view.component.isShowing(), "Escape closed the page behind the name box");
                              t.expect (view.shown() == libraryBehind, "Escape closed the library behind the name box");
                          } });

        rows.push_back ({ title + " library: a row menu's \"Rename...\", typed and Returned",
                          [page, renameWord, renamedWord] (KeysUnderAWindowManagerTable& t)
                          {
                              auto view = page.view (t.editor());
                              if (! t.openPage (page.engine, [&] { return view.presetName() != juce::Point<int>(); }))
                                  return;
                              const auto oldName = nameFor (renameWord, t.kind), newName = nameFor (renamedWord, t.kind);
                              // Stored before the library is opened, so that the row tests the
                              // renaming and does not depend on SAVE working.
                              view.addUserPreset (oldName);
                              if (! t.openLibrary (view))
                                  return;
                              const auto row = t.userRow (view, oldName);
                              if (row < 0)
                                  return;
                              // Button 3 is the right one, which opens the row's menu; a left
                              // press would pick the preset.
                              t.press (view.component, view.areas().rows[(size_t) row].bounds.toNearestInt(), 3);
                              if (! t.pickMenuItem ("Rename..."))
                                  return;
                              if (! t.expect (t.waitFor ([&] { return view.nameBoxOpen(); }), "\"Rename...\" opened no name box"))
                                  return;
                              // The box opens with the old name in it. "Alpha1" has 6 characters,
                              // so 8 Backspaces go out, which empties it whether or not the text
                              // is selected.
                              t.backspaces (oldName.length() + 2);
                              if (! t.typeInto ("the name box", [&] { return view.typed(); }, newName))
                                  return;
                              t.key ("Return");
                              // The old name must be gone too, otherwise a copy under the new name
                              // would pass for a rename.
                              t.expect (t.waitFor ([&] { return ! view.nameBoxOpen() && view.userNames().contains (newName) && ! view.userNames().contains (oldName); }),
                                        "Return renamed nothing: user presets " + view.userNames().joinIntoString (", "));
                          } });

        rows.push_back ({ title + " library: after a row menu's item, the next press acts and hover follows",
                          [page] (KeysUnderAWindowManagerTable& t)
                          {
                              auto view = page.view (t.editor());
                              if (! t.openPage (page.engine, [&] { return view.presetName() != juce::Point<int>(); }) || ! t.openLibrary (view))
                                  return;
                              if (! t.expect (! view.areas().tabs.empty(), "the library shows no tabs"))
                                  return;
                              t.press (view.component, view.areas().tabs[0].toNearestInt());
                              // Three rows because the third is hovered below, and three tabs
                              // because the press goes to tab 1 or 2; fewer would put those
                              // indices past the end.
                              if (! t.expect (t.waitFor ([&] { return view.tab == 0 && view.areas().rows.size() >= 3 && view.areas().tabs.size() >= 3; }),
                                              "the library's first tab lists fewer than three rows"))
                                  return;
                              auto areas = view.areas();
                              t.press (view.component, areas.rows[0].bounds.toNearestInt(), 3);
                              t.waitFor ([] { return KeysUnderAWindowManagerTable::menuWindow() != nullptr; });
                              t.pump (60);
                              // The first row may already be a favourite, for one after this step
                              // has run in the other window kind, so whichever title the menu
                              // offers is taken.
                              const auto* item = KeysUnderAWindowManagerTable::menuItem ("Add to Favorites") != nullptr ? "Add to Favorites"
                                                                                                                  : "Remove from Favorites";
                              if (! t.pickMenuItem (item))
                                  return;
                              t.pump (100);
                              // Read again, because the item picked may have made the library
                              // paint its rows anew.
                              areas = view.areas();
                              t.moveTo (view.component, areas.rows[2].bounds.getCentre().toInt());
                              // Index 2 is the third row. The pointer is just moved, with no
                              // press, so this shows that the page receives plain movement again
                              // once the menu is gone.
                              t.expect (t.waitFor ([&] { return view.hoveredRow == 2; }),
                                        "the pointer over the third row hovers row " + juce::String (view.hoveredRow));
                              // Picks a tab that is not the current one, as a press on that would
                              // change nothing and prove nothing. From tab 0 or 2 it is tab 1,
                              // from tab 1 it is tab 2.
                              const auto otherTab = view.tab == 1 ? 2 : 1;
                              t.press (view.component, areas.tabs[(size_t) otherTab].toNearestInt());
                              const auto tabAt = view.component.localPointToGlobal (areas.tabs[(size_t) otherTab].toNearestInt().getCentre());
                              t.expect (t.waitFor ([&] { return view.tab == otherTab; }),
                                        "a press on tab " + juce::String (otherTab) + " at " + tabAt.toString() + " left tab "
                                            + juce::String (view.tab) + " (JUCE saw the press on " + t.presses.lastDown + ")");
                          } });
    }
    return rows;
}

// The whole-plug-in preset browser, opened by a press on the preset name.
bool openBrowser (KeysUnderAWindowManagerTable& t)
{
    // Returns true with the browser showing and given a moment to settle. The bar's name area is
    // empty until its first paint, so that is waited for before pressing.
    auto& bar = t.editor().presetBar;
    if (! t.expect (t.waitFor ([&] { return ! bar.nameArea.isEmpty(); }), "the preset bar never painted"))
        return false;
    t.press (bar, bar.nameArea);
    auto& browser = t.editor().presetBrowser;
    if (! t.expect (t.waitFor ([&] { return browser.isShowing(); }), "a press on the preset name opened no browser"))
        return false;
    t.pump (150);
    return true;
}

PresetManager& presets (KeysUnderAWindowManagerTable& t)
{
    return t.harness->processor().presetManager;
}

bool hasUserPreset (KeysUnderAWindowManagerTable& t, const juce::String& name)
{
    // Asks the preset manager and not the list on screen, so a row passes when the preset is
    // really stored.
    return presets (t).getPresetNamesInFolder (PresetStoreNames::userFolder).contains (name);
}

void storeUserPreset (KeysUnderAWindowManagerTable& t, const juce::String& name)
{
    auto& manager = presets (t);
    t.expect (manager.savePreset (PresetStoreNames::userFolder, name, {}, {}), "could not store " + name);
    // Reads the folders again, so that the lists built from the manager include the new preset.
    manager.rescan();
}

// A user preset the browser opens on.
void makeCurrentUserPreset (KeysUnderAWindowManagerTable& t, const juce::String& name)
{
    storeUserPreset (t, name);
    // Loading comes after storing, and makes it the current preset; the browser opened next starts
    // from it.
    presets (t).loadPreset (PresetStoreNames::userFolder, name);
}


// Opens the browser on a user preset and picks an item of its row's menu.
bool pickRowMenuItem (KeysUnderAWindowManagerTable& t, const juce::String& name, const juce::String& item)
{
    // Returns true once the item was pressed and the menu has closed; what the item leads to is
    // for the caller to wait for.
    makeCurrentUserPreset (t, name);
    if (! openBrowser (t))
        return false;
    auto& browser = t.editor().presetBrowser;
    const PresetListRow* row = nullptr;
    // Waits for the row to be laid out. isUserOwned is asked as well as the name, so a preset of
    // the same name that is not the user's is passed over.
    t.waitFor ([&]
               {
                   for (const auto& r : browser.presetRows)
                       if (r.name == name && r.isUserOwned)
                           row = &r;
                   return row != nullptr;
               });
    if (! t.expect (row != nullptr, "the browser does not list \"" + name + "\""))
        return false;
    // row points into the browser's own list and holds until that is rebuilt. The bounds are
    // copied into the call before any further message is handled, and row is not used after it.
    t.press (browser, row->menuBounds);
    return t.pickMenuItem (item);
}

bool formShows (KeysUnderAWindowManagerTable& t)
{
    // The comma runs the pause and then yields true, and the && keeps it from running if the panel
    // did not show. Typing without the pause could start before the name field has the keys.
    auto& panel = t.editor().presetNamePanel;
    // The panel gives its name field the keys from a posted message.
    return t.waitFor ([&] { return panel.isShowing(); }) && (t.pump (150), true);
}

// The browser's SAVE form, opened by a press on SAVE in the browser opened by a press on the name.
bool openSaveForm (KeysUnderAWindowManagerTable& t)
{
    if (! openBrowser (t))
        return false;
    auto& browser = t.editor().presetBrowser;
    t.press (browser, browser.saveButtonArea);
    return t.expect (formShows (t), "a press on SAVE opened no form");
}

// Escape closes what is over the browser, and only that.
void escapeClosesOverBrowser (KeysUnderAWindowManagerTable& t, const std::function<bool()>& stillOpen, const juce::String& what)
{
    // The order matters: the Escape is followed until the upper layer is gone, and then the
    // browser is asked for. An Escape that went through both layers fails here.
    t.escapeCloses (stillOpen, what);
    t.expect (t.editor().presetBrowser.isVisible(), "Escape closed the browser behind " + what);
}

// Nine rows on the plug-in's own browser and the form it shares for saving and renaming. They
// capture nothing and fetch the editor from t when run.
std::vector<Row> browserRows()
{
    std::vector<Row> rows;
    rows.push_back ({ "preset browser: opened by a press on the preset name, Escape", [] (KeysUnderAWindowManagerTable& t)
                      {
                          if (! openBrowser (t))
                              return;
                          t.escapeCloses ([&] { return t.editor().presetBrowser.isVisible(); }, "the browser");
                      } });

    rows.push_back ({ "preset browser: search field, pressed and typed", [] (KeysUnderAWindowManagerTable& t)
                      {
                          // Two presets are stored so that the list holds more than one before the
                          // search; with a single preset, a search that filters nothing would look
                          // right.
                          const auto name = nameFor ("Quebec", t.kind);
                          storeUserPreset (t, name);
                          storeUserPreset (t, nameFor ("Papa", t.kind));
                          if (! openBrowser (t))
                              return;
                          auto& browser = t.editor().presetBrowser;
                          const auto listed = browser.presets.size();
                          if (! t.expect (listed > 1, "the browser lists " + juce::String (listed) + " presets before the search"))
                              return;
                          // Where a user presses: the middle of the search frame.
                          t.press (browser, browser.searchFrameArea);
                          if (! t.typeInto ("the search field", [&] { return browser.searchBox.getText(); }, name))
                              return;
                          juce::StringArray shown;
                          t.waitFor ([&]
                                     {
                                         // Filled anew at each turn, since the list changes while
                                         // letters are still being handled. It must end as exactly
                                         // the one name, so a search that leaves others in the
                                         // list fails.
                                         shown.clear();
                                         for (const auto& preset : browser.presets)
                                             shown.add (preset.name);
                                         return shown == juce::StringArray (name);
                                     });
                          t.expect (shown == juce::StringArray (name), "the list shows " + juce::String (shown.size()) + " presets for \"" + name
                                                                            + "\": " + shown.joinIntoString (", ").substring (0, 80));
                      } });

    rows.push_back ({ "preset browser: SAVE's form, name typed, Tab, author typed, Return", [] (KeysUnderAWindowManagerTable& t)
                      {
                          if (! openSaveForm (t))
                              return;
                          auto& panel = t.editor().presetNamePanel;
                          const auto name = nameFor ("Romeo", t.kind);
                          if (! t.typeInto ("the form's name field", [&] { return panel.nameEditor.getText(); }, name))
                              return;
                          t.key ("Tab");
                          // The field may already hold an author, and what is typed goes after it:
                          // "Bob" must become "BobAnn". It is read after Tab and before typing,
                          // and the stored preset is checked against the same sum.
                          const auto authorBefore = panel.authorEditor.getText();
                          if (! t.typeInto ("the form's author field", [&] { return panel.authorEditor.getText(); }, "Ann", authorBefore))
                              return;
                          t.key ("Return");
                          t.expect (t.waitFor ([&] { return ! panel.isVisible() && hasUserPreset (t, name); }),
                                    "Return stored no preset \"" + name + "\"");
                          t.expect (presets (t).getPresetInfo (PresetStoreNames::userFolder, name).author == authorBefore + "Ann",
                                    "the preset's author is \"" + presets (t).getPresetInfo (PresetStoreNames::userFolder, name).author + "\"");
                      } });

    rows.push_back ({ "preset browser: SAVE's form, AUTHOR and DESCRIPTION pressed and typed", [] (KeysUnderAWindowManagerTable& t)
                      {
                          if (! openSaveForm (t))
                              return;
                          auto& panel = t.editor().presetNamePanel;
                          // The name is kept to show at the end that no letter meant for the other
                          // two fields went into it.
                          const auto name = panel.nameEditor.getText(), author = panel.authorEditor.getText();
                          // Right of the centred text, so that the caret lands after what the field holds.
                          const auto endOf = [] (juce::Component& c) { return juce::Point<int> (c.getWidth() - 6, c.getHeight() / 2); };
                          t.press (panel.authorEditor, endOf (panel.authorEditor));
                          if (! t.typeInto ("the form's author field", [&] { return panel.authorEditor.getText(); }, "Ann", author))
                              return;
                          t.press (panel.descriptionEditor, endOf (panel.descriptionEditor));
                          if (! t.typeInto ("the form's description field", [&] { return panel.descriptionEditor.getText(); }, "Calm"))
                              return;
                          t.expect (panel.nameEditor.getText() == name, "the form's name field shows \"" + panel.nameEditor.getText() + "\"");
                          escapeClosesOverBrowser (t, [&] { return panel.isVisible(); }, "the form");
                      } });

    rows.push_back ({ "preset browser: SAVE's form, Escape", [] (KeysUnderAWindowManagerTable& t)
                      {
                          if (openSaveForm (t))
                              escapeClosesOverBrowser (t, [&] { return t.editor().presetNamePanel.isVisible(); }, "the form");
                      } });

    rows.push_back ({ "preset browser: a row's menu \"Rename...\", typed and Returned", [] (KeysUnderAWindowManagerTable& t)
                      {
                          const auto oldName = nameFor ("Kilo", t.kind), newName = nameFor ("Lima", t.kind);
                          // Presses "Rename..." in the row's own menu; the form it opens is the
                          // one SAVE uses.
                          if (! pickRowMenuItem (t, oldName, "Rename..."))
                              return;
                          auto& panel = t.editor().presetNamePanel;
                          if (! t.expect (formShows (t), "\"Rename...\" opened no form"))
                              return;
                          // No Backspaces are sent and no earlier text is allowed for, so the form
                          // has to open with the old name selected: the first letter typed must
                          // replace it.
                          if (! t.typeInto ("the form's name field", [&] { return panel.nameEditor.getText(); }, newName))
                              return;
                          t.key ("Return");
                          t.expect (t.waitFor ([&] { return hasUserPreset (t, newName) && ! hasUserPreset (t, oldName); }),
                                    "Return renamed nothing");
                      } });

    rows.push_back ({ "preset browser: a row's menu \"Rename...\", Escape", [] (KeysUnderAWindowManagerTable& t)
                      {
                          if (! pickRowMenuItem (t, nameFor ("Mike", t.kind), "Rename..."))
                              return;
                          if (! t.expect (formShows (t), "\"Rename...\" opened no form"))
                              return;
                          escapeClosesOverBrowser (t, [&] { return t.editor().presetNamePanel.isVisible(); }, "the form");
                      } });

    rows.push_back ({ "preset browser: a row's menu \"Delete\", then Escape", [] (KeysUnderAWindowManagerTable& t)
                      {
                          const auto name = nameFor ("November", t.kind);
                          if (! pickRowMenuItem (t, name, "Delete"))
                              return;
                          // Nothing is pressed after "Delete", so the item by itself must remove
                          // the preset.
                          if (! t.expect (t.waitFor ([&] { return ! hasUserPreset (t, name); }), "\"Delete\" left the preset"))
                              return;
                          t.pump (150);
                          // The menu had the keys last. Escape must now reach the browser, which
                          // shows that the focus came back after the menu closed and the list
                          // changed.
                          t.escapeCloses ([&] { return t.editor().presetBrowser.isVisible(); }, "the browser");
                      } });

    rows.push_back ({ "preset browser: SAVE over an existing name, the question, Escape", [] (KeysUnderAWindowManagerTable& t)
                      {
                          const auto name = nameFor ("Oscar", t.kind);
                          // Has to exist before the form is used, so that Return meets a name
                          // already taken.
                          storeUserPreset (t, name);
                          if (! openSaveForm (t))
                              return;
                          auto& panel = t.editor().presetNamePanel;
                          if (! t.typeInto ("the form's name field", [&] { return panel.nameEditor.getText(); }, name))
                              return;
                          t.key ("Return");
                          // The question is the editor's own dialog and not a popup window, so its
                          // open flag is watched. It gets a short pause before Escape so that it
                          // has the keys.
                          if (! t.expect (t.waitFor ([&] { return t.editor().dialog.open; }), "Return over an existing name asked nothing"))
                              return;
                          t.pump (150);
                          escapeClosesOverBrowser (t, [&] { return t.editor().dialog.open; }, "the question");
                      } });
    return rows;
}

// A number the control can take, away from where it is.
int numberToType (double minimum, double maximum, double now)
{
    // The result differs from the present value, so a Return that does nothing is noticed. From 0
    // to 100 with the value at 50 it is 37; with the value at 37 the difference is 0, so it is 63.
    // It is a whole number, which means the range must be wide compared with 1 for the two choices
    // to differ.
    const auto a = juce::roundToInt (minimum + 0.37 * (maximum - minimum));
    return std::abs (a - now) > 1.0 ? a : juce::roundToInt (minimum + 0.63 * (maximum - minimum));
}

std::vector<Row> valueRows()
{
    // The value texts a user can type into: the MOOD/CHOP page's knobs and the texture page's value
    // fields. The delay, diffusion and harmonic pages draw their controls themselves, and no layout
    // shows the texture pedalboard with its value field.
    std::vector<Row> rows;
    rows.push_back ({ "MOOD/CHOP page: the DAMP knob's value text, pressed, typed and Returned", [] (KeysUnderAWindowManagerTable& t)
                      {
                          auto& slider = t.editor().moodTailKnobs[0];
                          if (! t.openPage (4, [&] { return slider.isShowing() && ! slider.getBounds().isEmpty(); }))
                              return;
                          juce::Label* label = nullptr;
                          // JUCE's slider keeps its value text as a child Label, which it does not
                          // hand out, so it is searched for. The label also tells whether an
                          // editor is open.
                          for (auto* child : slider.getChildren())
                              if (auto* l = dynamic_cast<juce::Label*> (child))
                                  label = l;
                          if (! t.expect (label != nullptr && slider.getTextBoxHeight() > 0, "the knob has no value text"))
                              return;
                          // The text box lies along the bottom of the knob, so its middle is half
                          // its height up from there: in a knob 80 high with a text box of 16, y
                          // is 80 - 8 = 72.
                          t.press (slider, juce::Point<int> (slider.getWidth() / 2, slider.getHeight() - slider.getTextBoxHeight() / 2));
                          if (! t.expect (t.waitFor ([&] { return label->isBeingEdited(); }), "a press on the value text opened no editor (JUCE saw the press on " + t.presses.lastDown + ", " + t.presses.lastUp + ")"))
                              return;
                          const auto number = numberToType (slider.getMinimum(), slider.getMaximum(), slider.getValue());
                          // The label has a text editor only while it is being edited; at other
                          // times this gives an empty text in place of a null access.
                          const auto shows = [&] { return label->getCurrentTextEditor() != nullptr ? label->getCurrentTextEditor()->getText() : juce::String(); };
                          if (! t.typeInto ("the value editor", shows, juce::String (number)))
                              return;
                          t.key ("Return");
                          // The editor must be closed and the value taken. The margin lets the
                          // knob snap to a step of its own up to about half a unit away: for a
                          // typed 37, 36.5 passes and 36 does not.
                          t.expect (t.waitFor ([&] { return ! label->isBeingEdited() && std::abs (slider.getValue() - number) < 0.51; }),
                                    "Return left the knob at " + juce::String (slider.getValue()) + " (typed " + juce::String (number) + ")");
                      } });

    rows.push_back ({ "texture page: a value field, pressed, typed and Returned", [] (KeysUnderAWindowManagerTable& t)
                      {
                          auto& page = t.editor().textureTerminal;
                          int field = -1;
                          if (! t.openPage (2, [&]
                                            {
                                                // Takes the first field that has a parameter and has
                                                // been painted, leaving out the three indices named.
                                                // Once field is set the loop does not enter again,
                                                // so later turns of the wait keep the same choice.
                                                for (int i = 0; i < texture_layout::numElements && field < 0; ++i)
                                                    if (page.valueFields[(size_t) i].parameterId != nullptr && i != 4 && i != 10 && i != 11
                                                        && ! page.valueFields[(size_t) i].bounds.isEmpty())
                                                        field = i;
                                                return field >= 0;
                                            }))
                              return;
                          const char* id = page.valueFields[(size_t) field].parameterId;
                          t.press (page, page.valueFields[(size_t) field].bounds);
                          if (! t.expect (t.waitFor ([&] { return page.valueEditor != nullptr; }), "a press on the value opened no editor"))
                              return;
                          // The range is given as 0 to 100 because rawValue() is compared with the
                          // typed number as it stands. The check after Return allows 0.6 either
                          // way.
                          const auto number = numberToType (0.0, 100.0, page.rawValue (id));
                          if (! t.typeInto ("the value editor", [&] { return page.valueEditor != nullptr ? page.valueEditor->getText() : juce::String(); },
                                            juce::String (number)))
                              return;
                          t.key ("Return");
                          t.expect (t.waitFor ([&] { return page.valueEditor == nullptr && std::abs (page.rawValue (id) - (float) number) < 0.6f; }),
                                    "Return left " + juce::String (id) + " at " + juce::String (page.rawValue (id)) + " (typed " + juce::String (number) + ")");
                      } });
    return rows;
}
} // namespace

TEST_F (KeysUnderAWindowManagerTable, EveryPlaceThatTakesKeys)
{
    // Asked before anything is opened, as the rows cannot run without real input and focus.
    if (! machineryRuns())
    {
        // Where the test command started a window manager, a missing one is a failure, not a skip.
        ASSERT_EQ (std::getenv ("QUARNELLE_EXPECT_WINDOW_MANAGER"), nullptr) << "no window manager or XTest on the X server";
        GTEST_SKIP() << "no X server with a window manager and XTest";
    }
    // Done once, ahead of the first editor. The folders are not emptied between the two window
    // kinds, so the digit nameFor() adds is what keeps their presets apart.
    PresetFolders::resetRoot();

    auto rows = libraryRows();
    // The two functions have the same type, so a braced list of them can be looped over. Their
    // rows are moved to the end, which keeps the library rows first.
    for (auto* more : { browserRows, valueRows })
        for (auto& r : more())
            rows.push_back (std::move (r));
    // QUARNELLE_KEY_ROWS=text runs only the rows whose names hold it.
    const char* only = std::getenv ("QUARNELLE_KEY_ROWS");
    // The window kind is the outer loop, so one editor can serve all the rows of a kind; the other
    // way round, each row would need a new window.
    for (auto windowKind : { WindowKind::own, WindowKind::embedded })
    {
        for (auto& [name, run] : rows)
        {
            if (only != nullptr && ! name.containsIgnoreCase (only))
                continue;
            rowName = name;
            // Noted in the first round; the second finds the name already there and does not list
            // it twice.
            if (std::find (order.begin(), order.end(), name) == order.end())
                order.push_back (name);
            // Looking the entry up creates it empty, which stands for a pass until expect() writes
            // into it.
            outcomes[rowName][windowKind];
            const auto begun = juce::Time::getMillisecondCounter();
            // An editor is used on from row to row, as a user uses one; after a failure the next
            // row starts on a fresh one, so that one fault does not show as many.
            const bool ready = harness != nullptr ? (reset(), true) : start (windowKind);
            // If the editor did not come up, the row is marked as failed and not run, since its
            // steps would have no window to press in.
            if (expect (ready, "the editor's window never showed or never took the focus"))
                run (*this);
            // Leaves harness null, so the next row goes through start() and not reset().
            if (outcomes[rowName][windowKind].isNotEmpty())
                stop();
            std::cout << "  " << (juce::Time::getMillisecondCounter() - begun) << " ms  " << rowName << " [" << kindName (windowKind) << "]"
                      << std::endl;
        }
        // The kind of window is fixed when the editor is made, so the other kind needs a new one.
        stop();
    }

    std::cout << "\n| row | own window | in a host's window |\n|---|---|---|\n";
    // Lists just the rows that were run: one left out by the filter is not in order and does not
    // appear as a pass.
    for (const auto& name : order)
    {
        std::cout << "| " << name;
        for (auto windowKind : { WindowKind::own, WindowKind::embedded })
        {
            const auto& outcome = outcomes[name][windowKind];
            std::cout << " | " << (outcome.isEmpty() ? juce::String ("pass") : "FAIL: " + outcome);
        }
        std::cout << " |\n";
    }
    std::cout << std::endl;
}
