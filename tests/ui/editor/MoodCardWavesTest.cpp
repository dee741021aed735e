#include "ui/editor/MoodCardWaves.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const juce::Colour moodWavesAccent (0xff8a5cff);

juce::Image moodWavesPicture (float scale, juce::Point<int> shift, juce::Rectangle<int> clip, const std::function<void (juce::Graphics&)>& what)
{
    juce::Image image (juce::Image::RGB, (int) (230 * scale), (int) (190 * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (shift);
    g.fillAll (juce::Colour (0xff10161e));
    if (clip.isEmpty() || g.reduceClipRegion (clip))
        what (g);
    return image;
}
} // namespace

// The waves worked out a column at a time match their fills and crests drawn as paths within a few levels: at 1 and 1.5,
// through a moved origin, at odd widths (the fill's last edge runs down to the corner), under a clip showing part of the
// screen, and where a wave dips under the screen's bottom (the fill then runs up to it). One scratch serves every case,
// larger and smaller, so that nothing of an earlier screen may show through.
TEST (MoodCardWaves, ColumnsMatchThePathsWithinAFewLevels)
{
    struct Case
    {
        float scale;
        juce::Point<int> shift;
        juce::Rectangle<int> area, clip;
        float animClock;
    };
    const Case cases[] {
        { 1.0f, {}, { 12, 9, 181, 160 }, {}, 3.7f },
        { 1.5f, {}, { 12, 9, 181, 160 }, {}, 3.7f },
        { 1.0f, { 5, -3 }, { 20, 30, 150, 90 }, {}, 41.2f },
        { 1.5f, { 1, 2 }, { 20, 30, 150, 90 }, { 30, 40, 100, 120 }, 41.2f },
        { 1.0f, {}, { 7, 7, 200, 170 }, { 0, 0, 120, 60 }, 120.05f },
    };
    juce::Image scratch;
    for (const auto& c : cases)
    {
        const auto waves = mood_screen::wavesOf (c.area, moodWavesAccent, c.animClock);
        bool reached = false;
        const auto columns = moodWavesPicture (c.scale, c.shift, c.clip, [&] (juce::Graphics& g)
                                               { reached = mood_screen::paintWavesByColumn (g, c.area, waves, scratch); });
        const auto paths = moodWavesPicture (c.scale, c.shift, c.clip, [&] (juce::Graphics& g) { mood_screen::paintWavesAsPaths (g, c.area, waves); });
        const auto d = levelsApart (columns, paths, 4);
        SCOPED_TRACE (c.scale);
        SCOPED_TRACE (c.area.toString());
        EXPECT_TRUE (reached);
        EXPECT_LE (d.maxLevels, 8);
        EXPECT_LT (d.over * 1000, d.pixels);
    }
}

// Where the device pixels cannot be reached (a turned transform) the column drawer leaves the drawing to the paths.
TEST (MoodCardWaves, TurnedGraphicsIsLeftToThePaths)
{
    juce::Image image (juce::Image::RGB, 120, 120, true), scratch;
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::rotation (0.2f));
    const juce::Rectangle<int> area (10, 10, 90, 80);
    EXPECT_FALSE (mood_screen::paintWavesByColumn (g, area, mood_screen::wavesOf (area, moodWavesAccent, 1.0f), scratch));
    EXPECT_TRUE (image.getPixelAt (50, 60) == juce::Colours::black);
}
