#include "ui/render/GlyphRoom.h"
#include "ui/render/detail/SoftwareClip.h"

#include <gtest/gtest.h>

namespace
{
// A face of many distinct glyphs that counts the edge tables the renderer asks it for.
struct CountingTypeface : juce::CustomTypeface
{
    explicit CountingTypeface (int count)
    {
        setCharacteristics ("Counting", 0.8f, false, false, ' ');
        for (int i = 0; i < count; ++i)
        {
            juce::Path bar;
            bar.addRectangle (0.1f, 0.2f + 0.5f * (float) (i % 7) / 7.0f, 0.5f, 0.3f);
            addGlyph ((juce::juce_wchar) (firstCharacter + i), bar, 0.6f);
        }
    }

    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& t, float height) override
    {
        ++tablesMade;
        return juce::CustomTypeface::getEdgeTableForGlyph (glyphNumber, t, height);
    }

    static constexpr int firstCharacter = 0x400;
    int tablesMade = 0;
};

int tablesMadeOnSecondPaint (int room)
{
    software_clip::GlyphCache::getInstance().reset();
    makeRoomForGlyphs (room);
    constexpr int glyphs = 250;
    auto* face = new CountingTypeface (glyphs);
    const juce::Typeface::Ptr held (face);
    juce::String text;
    for (int i = 0; i < glyphs; ++i)
        text += juce::String::charToString ((juce::juce_wchar) (CountingTypeface::firstCharacter + i));

    juce::Image image (juce::Image::RGB, 400, 40, true);
    const auto paint = [&]
    {
        juce::Graphics g (image);
        g.setFont (juce::Font (held).withHeight (12.0f));
        g.setColour (juce::Colours::white);
        for (int i = 0; i < glyphs; i += 50)
            g.drawSingleLineText (text.substring (i, i + 50), 2, 12 + 5 * (i / 50));
    };
    paint();
    face->tablesMade = 0;
    paint();
    return face->tablesMade;
}
} // namespace

// More distinct glyphs in a paint than the renderer's cache holds come round evicted, each table made
// again; with room for them, a second paint makes none.
TEST (GlyphRoom, APaintOfMoreGlyphsThanTheDefaultRoomMakesNoneAgainOnceThereIsRoom)
{
    EXPECT_GT (tablesMadeOnSecondPaint (0), 100);
    EXPECT_EQ (tablesMadeOnSecondPaint (300), 0);
}
