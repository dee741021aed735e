/*
 * Tests how field pictures are loaded from a folder, measured for their main hue, turned to
 * another hue and scaled down, and how a background job does this for three mode colours. The file
 * tests write their pictures into a temporary folder that lives as long as its ArtFolder object.
 * The job test repeats the work with the static FieldArtwork functions and compares pixels, so it
 * relies on the hue behaviour that the earlier test checks on its own.
 */
#include "ui/pages/diffusion/FieldArtwork.h"

#include <gtest/gtest.h>

namespace
{
struct ArtFolder
{
    // createTempFile only picks an unused path; the folder exists once the constructor has run,
    // and the destructor removes it with everything in it.
    juce::File folder = juce::File::createTempFile ("field-art");
    ArtFolder() { folder.createDirectory(); }
    ~ArtFolder() { folder.deleteRecursively(); }

    void writePicture (const char* name, int w, int h, juce::Colour c) const
    {
        // The pixels start uninitialised, which is fine because clear fills the whole image next.
        juce::Image image (juce::Image::ARGB, w, h, false);
        image.clear (image.getBounds(), c);
        // The stream closes when this function returns, so the picture is completely written
        // before a test loads it.
        juce::FileOutputStream out (folder.getChildFile (name));
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    void writeBytes (const char* name, const char* text) const { folder.getChildFile (name).replaceWithText (text); }
};

juce::Colour hsba (float h, float s, float b, float a) { return juce::Colour::fromHSV (h, s, b, a); }
} // namespace

TEST (FieldArtwork, UserBackgroundOnlyWhenValidForegroundOnlyWhenValid)
{
    enum Kind { none, broken, valid };
    for (auto kind : { none, broken, valid })
    {
        // A new folder for each kind keeps files of one case out of the next.
        ArtFolder art;
        if (kind == broken)
        {
            art.writeBytes (FieldArtwork::backgroundFileName, "not a picture");
            art.writeBytes (FieldArtwork::foregroundFileName, "not a picture");
        }
        else if (kind == valid)
        {
            art.writePicture (FieldArtwork::backgroundFileName, 64, 32, juce::Colours::orange);
            art.writePicture (FieldArtwork::foregroundFileName, 64, 8, juce::Colours::white);
        }
        const auto loaded = FieldArtwork::load (art.folder);
        ASSERT_TRUE (loaded.background.isValid()) << kind;
        EXPECT_EQ (loaded.backgroundFromUser, kind == valid);
        // Without a usable user file the background is still valid and 1600 wide; the 64 wide test
        // picture makes the two sources easy to tell apart.
        EXPECT_EQ (loaded.background.getWidth(), kind == valid ? 64 : 1600) << kind;
        EXPECT_EQ (loaded.foreground.isValid(), kind == valid);
    }

    // A folder in place of the file is no picture either.
    ArtFolder art;
    art.folder.getChildFile (FieldArtwork::backgroundFileName).createDirectory();
    EXPECT_FALSE (FieldArtwork::load (art.folder).backgroundFromUser);
}

TEST (FieldArtwork, DominantHueAndHueShiftKeepEverythingElse)
{
    // Saturated pixels at hue 0.6 among greys and a few weak ones elsewhere.
    juce::Image picture (juce::Image::ARGB, 70, 70, true);
    // The left half is 2450 pixels of hue 0.6; the right half holds 245 weak ones of hue 0.1 and
    // 2205 greys, which have no hue to count.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x)
            picture.setPixelAt (x, y, x < 35 ? hsba (0.6f, 1.0f, 1.0f, 1.0f) : (y < 7 ? hsba (0.1f, 0.1f, 0.1f, 1.0f) : juce::Colour (0xff808080)));
    EXPECT_NEAR (FieldArtwork::dominantHue (picture), 0.6f, 0.01f);

    // Hues either side of red average across the wrap, not to green.
    juce::Image wrap (juce::Image::ARGB, 14, 1, true);
    for (int x = 0; x < 14; ++x)
        wrap.setPixelAt (x, 0, hsba (x < 7 ? 0.95f : 0.05f, 1.0f, 1.0f, 1.0f));
    // A plain mean of 0.95 and 0.05 would be 0.5, on the opposite side of the wheel. The right
    // answer lies at the wrap, where rounding may land just above 0 or just below 1, so both ends
    // pass.
    const auto h = FieldArtwork::dominantHue (wrap);
    EXPECT_TRUE (h < 0.02f || h > 0.98f) << h;

    juce::Image one (juce::Image::ARGB, 2, 1, true);
    one.setPixelAt (0, 0, hsba (0.2f, 0.5f, 0.8f, 0.6f));
    one.setPixelAt (1, 0, hsba (0.9f, 0.7f, 0.6f, 1.0f));
    const auto turned = FieldArtwork::shiftHue (one, 0.3f);
    // 0.2 + 0.3 gives 0.5, while 0.9 + 0.3 gives 1.2, which wraps to 0.2.
    const float expectedHue[] = { 0.5f, 0.2f };
    for (int x = 0; x < 2; ++x)
    {
        const auto before = one.getPixelAt (x, 0), after = turned.getPixelAt (x, 0);
        // Channels are stored in 8 bits, so hue, saturation and brightness come back slightly
        // rounded and need a tolerance.
        EXPECT_NEAR (after.getHue(), expectedHue[x], 0.02f) << x;
        EXPECT_NEAR (after.getSaturation(), before.getSaturation(), 0.02f) << x;
        EXPECT_NEAR (after.getBrightness(), before.getBrightness(), 0.02f) << x;
        EXPECT_NEAR (after.getFloatAlpha(), before.getFloatAlpha(), 0.01f) << x;
    }
}

TEST (FieldArtwork, WorkingCopyIsAtMost1600Wide)
{
    const juce::Image wide (juce::Image::RGB, 2000, 101, true), narrow (juce::Image::RGB, 1000, 50, true);
    const auto copy = FieldArtwork::workingCopy (wide);
    EXPECT_EQ (copy.getWidth(), 1600);
    EXPECT_EQ (copy.getHeight(), 81); // 101 x 0.8 = 80.8
    EXPECT_EQ (FieldArtwork::workingCopy (narrow).getWidth(), 1000);
}

TEST (FieldArtwork, JobTintsEveryModeAwayFromTheMessageThreadSameAsInPlace)
{
    ArtFolder art;
    art.writePicture (FieldArtwork::backgroundFileName, 21, 14, hsba (0.3f, 0.8f, 0.7f, 1.0f));
    const std::array<juce::Colour, 3> colours { juce::Colour (0xff7c6efa), juce::Colour (0xffb860ec), juce::Colour (0xffe660bc) };
    FieldArtJob job;
    job.start (art.folder, colours, 2);
    // The job's results are read only after this wait.
    job.waitUntilDone();
    EXPECT_TRUE (job.backgroundIsUsers());
    EXPECT_FALSE (job.hasNoBackground());
    EXPECT_FALSE (job.getForeground().isValid());

    const auto source = FieldArtwork::loadPicture (art.folder.getChildFile (FieldArtwork::backgroundFileName));
    const auto dominant = FieldArtwork::dominantHue (source);
    for (int mode = 0; mode < 3; ++mode)
    {
        const auto tinted = job.getTinted (mode);
        ASSERT_TRUE (tinted.isValid()) << mode;
        // The shift is the mode's hue minus the picture's own: for the first colour about 0.68 -
        // 0.30 = 0.38, which brings the picture onto the mode's hue.
        const auto expected = FieldArtwork::shiftHue (source, colours[(size_t) mode].getHue() - dominant);
        // First, last and middle pixel of the 21 x 14 picture, compared exactly since both sides
        // should do the same arithmetic.
        for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (20, 13), juce::Point<int> (10, 7) })
            EXPECT_EQ (tinted.getPixelAt (p.x, p.y).getARGB(), expected.getPixelAt (p.x, p.y).getARGB()) << mode;
        EXPECT_NEAR (tinted.getPixelAt (3, 3).getHue(), colours[(size_t) mode].getHue(), 0.01f) << mode;
    }
}
