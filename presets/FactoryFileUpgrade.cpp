/*
 * Brings one installed factory preset up to a container entry. bringUpToDate picks the file to
 * work from, the one at target or else former, and compares its XML with the entry's through
 * holdsFactorySound. A match is replaced by the entry with the favourite mark carried over; a
 * changed file is rewritten only when it has to move. The old file goes last, after the new one is
 * written.
 */
#include "presets/FactoryFileUpgrade.h"

#include "presets/FactoryRenames.h"
#include "presets/PresetFileFormat.h"
#include "processor/StateAttributes.h"
#include "processor/UntrustedXml.h"

namespace FactoryFileUpgrade
{
namespace
{
constexpr const char* favouriteAttribute = "presetFavorite";
constexpr const char* descriptionAttribute = "presetDescription";

bool holdsEntryBytes (const juce::File& file, const FactoryContainer::Entry& entry)
{
    // The cheap size test spares loading a file that cannot match.
    if (file.getSize() != (juce::int64) entry.size)
        return false;
    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) && bytes.matches (entry.data, entry.size);
}

// Name, date and favourite mark are what a rename, a re-sort or the user's star change; the engine
// preset names are read as they are called now. Everything else, the sound first, must match.
bool holdsFactorySound (const juce::XmlElement& installed, const juce::XmlElement& factory)
{
    // Works on copies, since the caller still needs the favourite mark and name removed below.
    juce::XmlElement a (installed), b (factory);
    for (auto* e : { &a, &b })
        for (const auto* attribute : { "presetName", "presetDate", favouriteAttribute })
            e->removeAttribute (attribute);

    a.setAttribute (StateAttr::texPresetName, FactoryRenames::textureName (a.getStringAttribute (StateAttr::texPresetName)));
    a.setAttribute (descriptionAttribute, FactoryRenames::factoryDescription (a.getStringAttribute (descriptionAttribute)));
    return a.isEquivalentTo (&b, true);
}
} // namespace

bool bringUpToDate (const FactoryContainer::Entry& entry, const juce::File& target, const juce::File& former)
{
    const bool moving = ! target.existsAsFile();
    const auto installed = moving ? former : target;
    // With neither file there, or the bytes already equal, nothing is left to do, and that counts
    // as success.
    if (! installed.existsAsFile() || (! moving && holdsEntryBytes (target, entry)))
        return true;

    const auto mine = PresetFile::read (installed);
    const auto factory = UntrustedXml::parse (juce::String::fromUTF8 (entry.data, (int) entry.size));
    // Returning true here keeps an unreadable or foreign file from holding back the installer's
    // version marker.
    if (mine == nullptr || factory == nullptr || ! PresetFile::hasStateRoot (*mine))
        return true;

    const bool factorySound = holdsFactorySound (*mine, *factory);
    if (! factorySound && ! moving)
        return true;

    bool written = false;
    if (factorySound)
    {
        const auto favourite = mine->getStringAttribute (favouriteAttribute, "0");
        juce::XmlElement updated (*factory);
        updated.setAttribute (favouriteAttribute, favourite);
        // A starred file can differ from the entry's bytes for good, so this comparison spares
        // rewriting it on each pass.
        if (! moving && updated.isEquivalentTo (mine.get(), true))
            return true;
        // With an unchanged mark the entry's exact bytes are written, so holdsEntryBytes matches
        // next time. Otherwise, say "1" against the entry's "0", the XML is written out with the
        // user's mark.
        written = target.getParentDirectory().createDirectory()
                  && (favourite == factory->getStringAttribute (favouriteAttribute)
                          ? target.replaceWithData (entry.data, entry.size)
                          : PresetFile::write (updated, target));
    }
    else
    {
        mine->setAttribute ("presetName", target.getFileNameWithoutExtension());
        written = target.getParentDirectory().createDirectory() && PresetFile::write (*mine, target);
    }

    if (! written)
        return false;
    // A file that will not go stays beside the new one rather than holding up the rest.
    if (moving)
        former.deleteFile();
    return true;
}
} // namespace FactoryFileUpgrade
