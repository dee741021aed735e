/*
 * Builds named screen states, each a function that prepares an editor harness when it is called.
 * Every state goes through openOverTree, which empties the art cache, writes the shared presets to
 * disk, rescans and opens the browser. So files a state adds must be written before that call,
 * while art cache entries must be set after it. The states then write the browser's fields
 * directly and ask for layout and repaint themselves.
 */
#include "ScreenStates.h"

#include "presets/DocumentsFolder.h"
#include "presets/PresetManager.h"
#include "ui/browser/PresetBrowserPaintData.h"

// The open preset browser over a small tree of its own: sections, rows with the current and the
// selected preset, the detail pane with stored art, a user picture and each procedural emblem, the
// folder tip, chips on and a long description.
namespace browser_screens
{
using editor_harness::EditorHarness;

// Writes one preset as XML, with its details as root attributes and the delay bypass as a PARAM
// child. The folder may be nested, as in "Quarnelle Presets/Echo". The preset manager sees the
// file only after a rescan.
void writePreset (const juce::String& folder, const juce::String& name, const juce::String& author,
                  const juce::String& description, bool favourite = false, const char* order = "0,1,2,3,4",
                  bool delayBypassed = false)
{
    juce::XmlElement xml ("PARAMETERS");
    xml.setAttribute ("presetAuthor", author);
    xml.setAttribute ("presetDescription", description);
    // A fixed date keeps the detail pane the same from run to run. Months count from zero here, so
    // this is noon on 7 March 2025, local time.
    xml.setAttribute ("presetDate", juce::String (juce::Time (2025, 2, 7, 12, 0).toMilliseconds()));
    xml.setAttribute ("presetFavorite", favourite ? "1" : "0");
    xml.setAttribute ("engineOrder", order);
    auto* param = xml.createNewChildElement ("PARAM");
    param->setAttribute ("id", "bypassDelay");
    param->setAttribute ("value", delayBypassed ? 1.0 : 0.0);
    const auto file = getPresetRootFolder().getChildFile (folder).getChildFile (name + ".qnpreset");
    // Missing parent folders are made first, since writing the XML does not create them.
    file.getParentDirectory().createDirectory();
    xml.writeTo (file);
}

// The first pack name of the list whose emblem has this style.
juce::String packForStyle (int style)
{
    // Candidates run from "Pack A0" to "Pack Z0", then "Pack A1" and on; i = 27 gives "Pack B1".
    // The loop has no upper bound, so the style must be one that emblemStyle can return, or it
    // never ends.
    for (int i = 0;; ++i)
    {
        const auto name = "Pack " + juce::String::charToString ((juce::juce_wchar) ('A' + i % 26)) + juce::String (i / 26);
        if (browser_paint::emblemStyle (name.toUpperCase()) == style)
            return name;
    }
}

// Gives each state the same starting point: six presets in four folders, "Dub Spring" as the
// current one, and the browser open. The returned browser belongs to the harness's editor.
PresetBrowser& openOverTree (EditorHarness& h)
{
    // The cache is reached through the class, not through one browser, so entries left by an
    // earlier state, such as the blank one from emblem(), could otherwise carry over.
    PresetBrowser::categoryArtCache().clear();
    writePreset ("Quarnelle Presets/Tape Echo", "Worn Cassette", "SORBRIDGE", "Wow and flutter over a dark repeat.", true, "0,2,1,3,4");
    writePreset ("Quarnelle Presets/Tape Echo", "Dub Spring", "SORBRIDGE", "Springy dub throws.");
    writePreset ("Quarnelle Presets/Echo", "Glass Taps", "SORBRIDGE", "Bright multi-taps.", false, "4,3,2,1,0", true);
    writePreset ("User Presets", "Night Bus", "Ann", "My own.", true);
    writePreset ("User Presets", "Sodium Lights", "Ann", "");
    writePreset ("Night Drive", "Headlights", "Bo", "From a pack.");
    auto& manager = h.processor().presetManager;
    manager.rescan();
    manager.currentFolder = "Quarnelle Presets/Tape Echo";
    manager.currentName = "Dub Spring";
    h.tick();
    auto& browser = h.editor().presetBrowser;
    browser.open();
    return browser;
}

// Selects a sidebar section by folder path or by label, and optionally a preset in it. Without a
// preset the selected folder is cleared too.
void selectSection (PresetBrowser& browser, const juce::String& folderOrLabel, const juce::String& preset = {})
{
    // There is no early exit: if several entries match, the last wins, and if none does, the
    // section stays as it was.
    for (size_t i = 0; i < browser.sidebarEntries.size(); ++i)
        if (browser.sidebarEntries[i].folderPath == folderOrLabel || browser.sidebarEntries[i].label == folderOrLabel)
            browser.selectedFolderIndex = (int) i;
    // The new section needs a fresh list, scrolled to the top, so both are set before the layout
    // and the scrolling that follow.
    browser.listDirty = true;
    browser.listScroll = 0.0f;
    browser.selectedFolder = preset.isEmpty() ? juce::String() : folderOrLabel;
    browser.selectedPreset = preset;
    browser.resized();
    browser.scrollSelectedFolderIntoView();
    browser.repaint();
}

// Moves only the selection; the sidebar section and the list stay as they are.
void selectPreset (PresetBrowser& browser, const juce::String& folder, const juce::String& name)
{
    browser.selectedFolder = folder;
    browser.selectedPreset = name;
    browser.repaint();
}

// The style is a template argument so that each instance is a plain function of the harness and
// can go straight into the state list.
template <int style>
void emblem (EditorHarness& h)
{
    const auto pack = packForStyle (style);
    writePreset (pack, "Emblem " + juce::String (style), "Cy", "Drawn when no picture is there.");
    // The pack is already on disk for the rescan in here; the blank cache entry has to come after,
    // because this call clears the cache.
    auto& browser = openOverTree (h);
    // No picture for the label: the procedural one is drawn.
    PresetBrowser::categoryArtCache()["USER PRESET"] = {};
    selectSection (browser, pack, "Emblem " + juce::String (style));
}
} // namespace browser_screens

// Only appends to the list; the files are written and the browser opened when a state's function
// is called.
void addBrowserStates (std::vector<ScreenState>& states)
{
    using namespace browser_screens;
    states.push_back ({ "browser-all", [] (EditorHarness& h)
                        {
                            auto& browser = openOverTree (h);
                            // The selected preset differs from the current "Dub Spring", so the
                            // two row markings show on separate rows.
                            selectPreset (browser, "Quarnelle Presets/Tape Echo", "Worn Cassette");
                        } });
    states.push_back ({ "browser-user", [] (EditorHarness& h) { selectSection (openOverTree (h), "User Presets", "Night Bus"); } });
    states.push_back ({ "browser-pack", [] (EditorHarness& h) { selectSection (openOverTree (h), "Night Drive", "Headlights"); } });
    states.push_back ({ "browser-empty-search", [] (EditorHarness& h)
                        {
                            auto& browser = openOverTree (h);
                            browser.searchBox.setText ("no such preset", true);
                            // The box tells the browser through a posted message.
                            editor_harness::dispatchPendingMessages();
                        } });
    states.push_back ({ "browser-user-picture", [] (EditorHarness& h)
                        {
                            const auto file = getUserDocumentsFolder().getChildFile ("Quarnelle/CategoryArt/Echo.png");
                            file.getParentDirectory().createDirectory();
                            juce::Image picture (juce::Image::RGB, 320, 180, true);
                            {
                                // The inner block ends the Graphics before the picture is encoded,
                                // so all drawing has reached the pixels.
                                juce::Graphics g (picture);
                                g.setGradientFill (juce::ColourGradient (juce::Colour (0xff203a70), 0, 0, juce::Colour (0xffe08040), 320, 180, false));
                                g.fillAll();
                            }
                            juce::FileOutputStream out (file);
                            juce::PNGImageFormat().writeImageToStream (picture, out);
                            // The stream stays open until the lambda ends, so without this flush
                            // the browser could read a file whose last bytes are still buffered.
                            out.flush();
                            selectSection (openOverTree (h), "Quarnelle Presets/Echo", "Glass Taps");
                        } });
    states.push_back ({ "browser-emblem-0", emblem<0> });
    states.push_back ({ "browser-emblem-1", emblem<1> });
    states.push_back ({ "browser-emblem-2", emblem<2> });
    states.push_back ({ "browser-emblem-3", emblem<3> });
    states.push_back ({ "browser-emblem-4", emblem<4> });
    states.push_back ({ "browser-folder-tip", [] (EditorHarness& h)
                        {
                            auto& browser = openOverTree (h);
                            // The button's area is read after openOverTree, once the browser is
                            // open.
                            h.mouseMove (browser.folderButtonArea.getCentre().toFloat());
                            browser.repaint();
                        } });
    states.push_back ({ "browser-chips-on", [] (EditorHarness& h)
                        {
                            auto& browser = openOverTree (h);
                            // Setting the filters directly skips any click handling, so the list
                            // is marked stale by hand before the layout.
                            browser.engineFilters[0] = browser.engineFilters[3] = true;
                            browser.listDirty = true;
                            browser.resized();
                            browser.repaint();
                        } });
    states.push_back ({ "browser-long-description", [] (EditorHarness& h)
                        {
                            // Written ahead of openOverTree, whose rescan then picks it up along
                            // with the shared presets.
                            writePreset ("User Presets", "Wordy", "Ann",
                                         "A long description that runs on and on: it tells of the tape, the room, the spring, "
                                         "the shimmer above and the chop below, and it does not stop at its band but runs "
                                         "over the signal chain's title, as the painter lets it.");
                            selectSection (openOverTree (h), "User Presets", "Wordy");
                        } });
}
