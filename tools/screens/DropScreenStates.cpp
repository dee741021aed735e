/*
 * Registers four editor states around dropping preset files. Each state writes real preset files
 * to disk first, most of them under dropFolder(), then drives the editor through its drag
 * callbacks: fileDragEnter leaves the drag hovering, filesDropped completes it. What separates the
 * two completed drops is whether User Presets already holds a file of the same name, so each of
 * them arranges that itself before dropping.
 */
#include "ScreenStates.h"

#include "presets/PresetManager.h"

// Preset files dragged over the editor and what a drop leaves: the highlight, the question and the report.
namespace
{
juce::File dropFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("screens drops");
}

juce::File writeDropPreset (const juce::File& file)
{
    // The directory has to exist before the text can be written; on later runs the same files are
    // simply overwritten.
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<PARAMETERS><PARAM id=\"globalMix\" value=\"70\"/></PARAMETERS>");
    return file;
}

void hoverDrop (editor_harness::EditorHarness& h, const juce::StringArray& files)
{
    h.tick();
    h.editor().fileDragEnter (files, 450, 375);
}

juce::StringArray packOfTwenty()
{
    // The drag carries one path, the folder's own, while its twenty files, "Night 1" to "Night
    // 20", wait on disk.
    const auto pack = dropFolder().getChildFile ("Night Drive");
    for (int i = 1; i <= 20; ++i)
        writeDropPreset (pack.getChildFile ("Night " + juce::String (i) + ".qnpreset"));
    return { pack.getFullPathName() };
}

// The report as it stands once its fade-in is done.
void dropAndSettle (editor_harness::EditorHarness& h, const juce::File& file)
{
    h.tick();
    auto& e = h.editor();
    e.filesDropped ({ file.getFullPathName() }, 450, 375);
    for (int i = 0; i < 30; ++i)
        e.tipBar.stepFade();
}
} // namespace

void addDropStates (std::vector<ScreenState>& states)
{
    states.push_back ({ "drop-one", [] (editor_harness::EditorHarness& h)
                        { hoverDrop (h, { writeDropPreset (dropFolder().getChildFile ("Glass Rain.qnpreset")).getFullPathName() }); } });
    states.push_back ({ "drop-pack-20", [] (editor_harness::EditorHarness& h) { hoverDrop (h, packOfTwenty()); } });
    states.push_back ({ "drop-question", [] (editor_harness::EditorHarness& h)
                        {
                            // The same file name is put into User Presets before the drop, so the
                            // dropped preset meets an existing one.
                            const auto file = writeDropPreset (dropFolder().getChildFile ("Night Bus.qnpreset"));
                            writeDropPreset (getPresetRootFolder().getChildFile ("User Presets/Night Bus.qnpreset"));
                            h.tick();
                            h.editor().filesDropped ({ file.getFullPathName() }, 450, 375);
                        } });
    states.push_back ({ "drop-loaded", [] (editor_harness::EditorHarness& h)
                        {
                            const auto file = writeDropPreset (dropFolder().getChildFile ("Tide Pool.qnpreset"));
                            // A copy left by an earlier run would turn this drop into the name
                            // clash of the state above.
                            getPresetRootFolder().getChildFile ("User Presets/Tide Pool.qnpreset").deleteFile();
                            dropAndSettle (h, file);
                        } });
}
