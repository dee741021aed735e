#include "ui/render/GlyphRoom.h"

#include "ui/render/detail/SoftwareClip.h"

#include <vector>

void makeRoomForGlyphs (int glyphs)
{
    // The cache adds slots when every one it has is held: hold that many entries of a face with no glyphs
    // (made at once, matching no text, the first to be reused), then let them go.
    auto* face = new juce::CustomTypeface();
    face->setCharacteristics ("GlyphRoom", 1.0f, false, false, 0);
    const juce::Font font (juce::Typeface::Ptr { face });
    auto& cache = software_clip::GlyphCache::getInstance();
    std::vector<decltype (cache.findOrCreateGlyph (font, 0))> held;
    held.reserve ((size_t) juce::jmax (0, glyphs));
    for (int i = 0; i < glyphs; ++i)
        held.push_back (cache.findOrCreateGlyph (font, i));
}
