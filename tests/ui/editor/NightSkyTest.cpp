#include "ui/editor/NightSky.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
juce::Image nightSkyTestPattern (juce::Image::PixelFormat format, int w, int h, juce::uint32 seed)
{
    juce::Image image (format, w, h, true, juce::SoftwareImageType());
    juce::Random random ((juce::int64) seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256)));
    return image;
}

bool nightSkyTestSame (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}
} // namespace

// Drawn part by part, an image lands exactly as drawn whole under the same clip, whether the parts
// cover the clip, a piece of it, reach past it and the image, or are missing.
TEST (NightSky, AnImageDrawnInPartsLandsAsDrawnWhole)
{
    juce::RectangleList<int> clip;
    for (auto r : { juce::Rectangle<int> (10, 10, 60, 30), juce::Rectangle<int> (40, 50, 100, 40), juce::Rectangle<int> (150, 5, 30, 120),
                    juce::Rectangle<int> (2, 100, 20, 20) })
        clip.add (r);

    juce::RectangleList<int> some, beyond;
    some.add ({ 12, 12, 20, 20 });
    some.add ({ 60, 55, 30, 10 });
    beyond = clip;
    beyond.add ({ 0, 0, 200, 8 });
    beyond.add ({ 120, 30, 80, 100 });

    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& parts : { juce::RectangleList<int>(), some, clip, beyond })
            for (const auto origin : { juce::Point<int>(), juce::Point<int> (30, 20) })
            {
                const auto image = nightSkyTestPattern (format, 140, 90, 7);
                auto expected = nightSkyTestPattern (juce::Image::RGB, 200, 150, 3), actual = expected.createCopy();
                {
                    juce::Graphics g (expected);
                    g.reduceClipRegion (clip);
                    g.drawImageAt (image, origin.x, origin.y);
                }
                {
                    juce::Graphics g (actual);
                    g.reduceClipRegion (clip);
                    night_sky::drawBakedInParts (g, image, parts, origin);
                }
                EXPECT_TRUE (nightSkyTestSame (expected, actual)) << (int) format << " " << parts.getNumRectangles() << " " << origin.toString();
            }
}

// The horizon band baked into the resting sky keeps its height for many ticks at a time (the sky is
// baked again only when it changes), lies within half a pixel of the drifting band, steps a whole
// pixel at a time and never flickers back and forth.
TEST (NightSky, TheBakedHorizonBandStepsAWholePixelNowAndThen)
{
    const float step = MainPagePaintState::animClockStep;
    float last = night_sky::bakedHorizonBandY (0.0f);
    int sinceChange = 1000, changes = 0;
    for (int tick = 1; tick < 3000; ++tick)
    {
        const float t = (float) tick * step, baked = night_sky::bakedHorizonBandY (t);
        EXPECT_LE (std::abs (baked - night_sky::horizonBandY (t)), 0.5f) << tick;
        EXPECT_EQ (baked - 0.5f, std::floor (baked)) << tick;
        ++sinceChange;
        if (baked != last)
        {
            EXPECT_EQ (std::abs (baked - last), 1.0f) << tick;
            EXPECT_GE (sinceChange, 40) << tick;
            sinceChange = 0;
            ++changes;
        }
        last = baked;
    }
    EXPECT_GT (changes, 10);
}

// A resting sky made again only in the rows the band leaves and reaches is the one made whole for its
// new height: a step up or down, a jump, at scale 1 and 1.5.
TEST (NightSky, ARestingSkyMadeAgainByRowsIsTheWholeOne)
{
    struct Move
    {
        float from, to, scale;
    };
    const Move moves[] { { 337.5f, 338.5f, 1.0f }, { 352.5f, 351.5f, 1.0f }, { 322.5f, 350.5f, 1.0f }, { 340.5f, 341.5f, 1.5f } };
    std::array<BackdropNebula, 6> nebulae {};
    for (size_t i = 0; i < nebulae.size(); ++i)
        nebulae[i] = { 150.0f * (float) i, 300.0f + 20.0f * (float) i, 120.0f, (int) i };
    for (const auto& m : moves)
    {
        const auto sky = night_sky::renderBackdropImage (nebulae, m.scale);
        const auto glow = night_sky::renderFloorGlow (m.scale);
        juce::Image whole, byRows;
        night_sky::layRestingSky (whole, sky, glow, m.scale, m.to);
        night_sky::layRestingSky (byRows, sky, glow, m.scale, m.from);
        night_sky::layRestingSky (byRows, sky, glow, m.scale, m.to, m.from);
        EXPECT_TRUE (nightSkyTestSame (whole, byRows)) << m.from << " to " << m.to << " at " << m.scale;
        EXPECT_FALSE (byRows == sky);
    }
}
