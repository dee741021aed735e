/*
 * Decodes the embedded pictures, sound loops and fonts and measures the results, so a damaged or
 * swapped resource fails here. Pictures and loops are fetched by name through BinaryData, while
 * the page images come as Base64 text from QuarnelleAssets and are decoded first. The helpers turn
 * bytes into samples, header fields, images or coarse colour grids, which the tests compare with
 * fixed sizes and thresholds. Replacing a resource can therefore mean updating the tables, limits
 * or pixel positions below.
 */
#include "BinaryData.h"
#include "QuarnelleAssets.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
struct LoopCase
{
    // The lookup key, with an underscore where the file name has a dot or space.
    const char* name;
    int frames;
};

// Frame counts follow from the stored byte sizes: 44-byte header + 6 bytes per stereo 24-bit frame.
const LoopCase textureLoops[] {
    { "Artifact_wav", 348390 },  { "Broken_Signal_wav", 358155 }, { "Cavern_wav", 405720 },
    { "Dead_Signal_wav", 524514 }, { "Fallout_wav", 524514 },     { "Rain_wav", 358155 },
    { "Solar_Wind_wav", 403130 }, { "Thunder_wav", 509355 },
};

const char* const categoryArt[] {
    "Ambient_png", "Bass_png",   "Drive_png",  "Drums_png",    "Echo_png",   "Guitar_png",
    "Harmonizer_png", "Keys_png", "Modulation_png", "Pitch_png", "Reverb_png", "Rhythmic_png",
    "Synths_png", "Tape_Echo_png", "Vocals_png", "User_png",
};

// WAV fields are little-endian; these read them the same way on any host byte order.
juce::uint32 readU32 (const char* p) { return juce::ByteOrder::littleEndianInt (p); }
juce::uint16 readU16 (const char* p) { return juce::ByteOrder::littleEndianShort (p); }

struct Loop
{
    // Both channels hold one float per frame, from -1 up to just below 1.
    std::vector<float> left, right;
};

// Only the plain layout the loops are stored in: "fmt " of 16 bytes at 12, "data" at 36.
::testing::AssertionResult decodeLoop (const char* data, int size, int expectedFrames, Loop& loop)
{
    // Must come first: it rules out null and short data, so the fixed offsets read below stay in
    // bounds. Rain_wav, with 358155 frames, needs 44 + 2148930 = 2148974 bytes.
    if (data == nullptr || size != 44 + expectedFrames * 6)
        return ::testing::AssertionFailure() << "size " << size << ", expected " << 44 + expectedFrames * 6;
    // The RIFF size field leaves out its own four bytes and the four-byte tag before it, hence
    // size - 8.
    if (std::string (data, 4) != "RIFF" || std::string (data + 8, 4) != "WAVE" || readU32 (data + 4) != (juce::uint32) size - 8)
        return ::testing::AssertionFailure() << "not a RIFF/WAVE file";
    if (std::string (data + 12, 4) != "fmt " || readU32 (data + 16) != 16)
        return ::testing::AssertionFailure() << "no 16-byte fmt chunk at offset 12";
    // In file order: PCM format, channels, sample rate, bytes per second (264600), bytes per frame
    // and bits per sample.
    if (readU16 (data + 20) != 1 || readU16 (data + 22) != 2 || readU32 (data + 24) != 44100
        || readU32 (data + 28) != 44100 * 6 || readU16 (data + 32) != 6 || readU16 (data + 34) != 24)
        return ::testing::AssertionFailure() << "not 44.1 kHz stereo 24-bit PCM";
    if (std::string (data + 36, 4) != "data" || readU32 (data + 40) != (juce::uint32) expectedFrames * 6)
        return ::testing::AssertionFailure() << "data chunk does not follow the fmt chunk";

    auto sample = [] (const char* p) {
        const auto b = reinterpret_cast<const juce::uint8*> (p);
        // The three bytes are joined as unsigned, then the sign is restored by hand because bit 23
        // is the sign bit. Bytes ff ff ff give 16777215, and subtracting 16777216 makes that -1.
        auto v = (juce::int32) ((juce::uint32) b[0] | ((juce::uint32) b[1] << 8) | ((juce::uint32) b[2] << 16));
        if (v & 0x800000)
            v -= 0x1000000;
        // Dividing by 2^23 maps the lowest value to exactly -1. A float holds every 24-bit integer
        // exactly, so nothing is rounded.
        return (float) v / 8388608.0f;
    };

    loop.left.resize ((size_t) expectedFrames);
    loop.right.resize ((size_t) expectedFrames);
    for (int i = 0; i < expectedFrames; ++i)
    {
        loop.left[(size_t) i] = sample (data + 44 + i * 6);
        // Left and right are interleaved, so the right sample starts three bytes after the left
        // one.
        loop.right[(size_t) i] = sample (data + 44 + i * 6 + 3);
    }
    return ::testing::AssertionSuccess();
}

// Colour type byte of a PNG's IHDR chunk: 2 = RGB, 6 = RGBA.
int pngColourType (const void* data, size_t size)
{
    static const juce::uint8 signature[] { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    const auto* bytes = static_cast<const juce::uint8*> (data);
    // 33 bytes cover the signature (8) and the complete IHDR chunk (25). Size is tested first, so
    // an empty block is never read. Byte 24 is the bit depth; anything but 8 gives -1, which no
    // caller expects as a colour type.
    if (size < 33 || std::memcmp (bytes, signature, 8) != 0 || bytes[24] != 8)
        return -1;
    return bytes[25];
}

// Keeps the PNG bytes beside the decoded image, because the stored colour type is read from the
// file header.
struct DecodedPage
{
    juce::MemoryBlock png;
    juce::Image image;
};

DecodedPage decodeBase64Page (const char* text)
{
    DecodedPage page;
    // The stream writes straight into page.png; false makes it replace the contents rather than
    // append.
    juce::MemoryOutputStream out (page.png, false);
    if (juce::Base64::convertFromBase64 (out, juce::String::fromUTF8 (text)))
    {
        // The stream may reserve more than it has written. Flushing trims the block to the real
        // length, so getSize() is right while the stream is still open.
        out.flush();
        page.image = juce::ImageFileFormat::loadFrom (page.png.getData(), page.png.getSize());
    }
    // If the Base64 text is rejected, the image stays invalid, and callers check for that.
    return page;
}

// Mean colour of a coarse grid of cells: enough to tell pictures apart.
std::vector<float> thumbnail (const juce::Image& image)
{
    // Gives 144 cells of three colour values, 432 numbers in all. The image must be at least 16 by
    // 9 pixels so that no cell is empty and n is above zero.
    constexpr int cols = 16, rows = 9;
    std::vector<float> cells;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx)
        {
            float r = 0, g = 0, b = 0;
            int n = 0;
            // Cell edges come from integer division of the full size, so neighbours meet without
            // gaps: at height 678, row 0 covers 0 to 74 and row 1 starts at 75. Every fourth pixel
            // each way is enough for a mean.
            for (int y = cy * image.getHeight() / rows; y < (cy + 1) * image.getHeight() / rows; y += 4)
                for (int x = cx * image.getWidth() / cols; x < (cx + 1) * image.getWidth() / cols; x += 4)
                {
                    const auto c = image.getPixelAt (x, y);
                    r += c.getFloatRed();
                    g += c.getFloatGreen();
                    b += c.getFloatBlue();
                    ++n;
                }
            cells.insert (cells.end(), { r / (float) n, g / (float) n, b / (float) n });
        }
    return cells;
}
} // namespace

TEST (StoredResources, LookupMatchesExactResourceNamesOnly)
{
    for (const char* name : { "Rain.wav", "rain_wav", "RAIN_WAV", "Rain_wa", "Tape Echo.png", "Tape_Echo.png", "" })
    {
        // Starts non-zero to prove that a failed lookup resets the size itself.
        int size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << name;
        EXPECT_EQ (size, 0) << name;
    }

    int size = 123;
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);

    const auto* rain = BinaryData::getNamedResource ("Rain_wav", size);
    ASSERT_NE (rain, nullptr);
    EXPECT_EQ (std::string (rain, 4), "RIFF");
    // The pointers must be equal: the lookup hands out the embedded array itself, not a copy.
    EXPECT_EQ (rain, BinaryData::Rain_wav);
    EXPECT_EQ (size, BinaryData::Rain_wavSize);

    const auto* container = BinaryData::getNamedResource ("FactoryPresets_gz", size);
    ASSERT_NE (container, nullptr);
    ASSERT_GT (size, 2);
    // These two bytes open every gzip stream. The cast matters because 0x8b is negative where char
    // is signed.
    EXPECT_EQ ((juce::uint8) container[0], 0x1f);
    EXPECT_EQ ((juce::uint8) container[1], 0x8b);
}

TEST (StoredResources, TableHoldsEveryArtworkAndLoop)
{
    for (const char* name : categoryArt)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        ASSERT_NE (data, nullptr) << name;
        EXPECT_EQ (pngColourType (data, (size_t) size), 2) << name << " is not an 8-bit RGB PNG";

        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        EXPECT_EQ (image.getWidth(), 1200) << name;
        EXPECT_EQ (image.getHeight(), 678) << name;
    }

    for (const auto& loop : textureLoops)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (loop.name, size);
        ASSERT_NE (data, nullptr) << loop.name;
        EXPECT_EQ (size, 44 + loop.frames * 6) << loop.name;
    }
}

TEST (StoredResources, CategoryPicturesDifferFromEachOther)
{
    // Filled in the order of categoryArt, so an index here also names the picture in the failure
    // message.
    std::vector<std::vector<float>> thumbs;
    for (const char* name : categoryArt)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        ASSERT_NE (data, nullptr) << name;
        thumbs.push_back (thumbnail (juce::ImageFileFormat::loadFrom (data, (size_t) size)));
    }

    // Starting b after a compares each pair once and no picture with itself: 16 pictures make 120
    // pairs.
    for (size_t a = 0; a < thumbs.size(); ++a)
        for (size_t b = a + 1; b < thumbs.size(); ++b)
        {
            float difference = 0.0f;
            for (size_t i = 0; i < thumbs[a].size(); ++i)
                difference += std::fabs (thumbs[a][i] - thumbs[b][i]);
            // The mean difference per colour value must exceed 0.02, about five steps on a 0 to
            // 255 scale.
            EXPECT_GT (difference / (float) thumbs[a].size(), 0.02f) << categoryArt[a] << " looks like " << categoryArt[b];
        }
}

TEST (StoredResources, TextureLoopsAreSeamlessAudibleAndUnclipped)
{
    for (const auto& c : textureLoops)
    {
        SCOPED_TRACE (c.name);
        int size = 0;
        const auto* data = BinaryData::getNamedResource (c.name, size);
        Loop loop;
        ASSERT_TRUE (decodeLoop (data, size, c.frames, loop));

        for (const auto* channel : { &loop.left, &loop.right })
        {
            const auto& x = *channel;
            // product sums each sample times the one before it. Divided by energy it is near 0 for
            // white noise and near 1 for slowly changing sound.
            double energy = 0.0, product = 0.0;
            float peak = 0.0f;
            std::vector<float> steps;
            steps.reserve (x.size());
            for (size_t i = 0; i < x.size(); ++i)
            {
                energy += (double) x[i] * x[i];
                peak = std::max (peak, std::fabs (x[i]));
                if (i > 0)
                {
                    steps.push_back (std::fabs (x[i] - x[i - 1]));
                    product += (double) x[i] * x[i - 1];
                }
            }

            const auto rms = std::sqrt (energy / (double) x.size());
            EXPECT_GT (rms, 0.03) << "too quiet";
            EXPECT_LT (peak, 0.98f) << "clipped";

            // Shaped sound, not white noise: neighbouring samples are strongly alike.
            EXPECT_GT (product / energy, 0.5);

            // Playing on from the last frame to the first is an ordinary step.
            std::nth_element (steps.begin(), steps.begin() + (long) (steps.size() * 99 / 100), steps.end());
            // nth_element has put the value that sorting would place here, so 99 % of the steps
            // are no larger. The jump from last frame to first may not exceed it, or the loop
            // could click.
            const auto typicalLargeStep = steps[steps.size() * 99 / 100];
            EXPECT_LE (std::fabs (x.front() - x.back()), typicalLargeStep);
        }
    }
}

TEST (StoredResources, FontsLoadAndCoverTheInterfaceCharacters)
{
    struct Face
    {
        const char* name;
        const char* data;
        int size;
        bool bold;
    };
    const Face faces[] {
        { "regular", QuarnelleAssets::InterRegular_otf, QuarnelleAssets::InterRegular_otfSize, false },
        { "bold", QuarnelleAssets::InterBold_otf, QuarnelleAssets::InterBold_otfSize, true },
    };

    // Printable ASCII starts at 0x21 here: a space has no outline and would fail the checks below,
    // so its width is tested separately.
    std::vector<juce::juce_wchar> needed;
    for (juce::juce_wchar c = 0x21; c <= 0x7e; ++c)
        needed.push_back (c);
    // Units, separators and arrows the painters write, and the symbols some pages write as text.
    for (juce::juce_wchar c : { 0xb0, 0xd7, 0x2013, 0x2014, 0x2022, 0x2191, 0x2192, 0x2193, 0x25c4, 0x25ba, 0x25cf, 0x25cb, 0x2605 })
        needed.push_back (c);

    for (const auto& face : faces)
    {
        SCOPED_TRACE (face.name);
        auto typeface = juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Inter");
        EXPECT_EQ (typeface->getStyle(), face.bold ? "Bold" : "Regular");

        // A character the face lacks comes back as its "missing" box; a CJK ideograph has none in Inter.
        juce::Path missing;
        typeface->getOutlineForGlyph (0x4e00, missing);

        for (auto c : needed)
        {
            juce::Path outline;
            EXPECT_TRUE (typeface->getOutlineForGlyph ((int) c, outline)) << std::hex << "U+" << (int) c;
            EXPECT_FALSE (outline.isEmpty()) << std::hex << "U+" << (int) c;
            // Bounds stand in for the shape: a character drawn as the "missing" box would have
            // exactly the same ones.
            EXPECT_NE (outline.getBounds(), missing.getBounds()) << std::hex << "U+" << (int) c;
        }

        EXPECT_GT (juce::Font (typeface).withHeight (20.0f).getStringWidthFloat (" "), 1.0f);
    }
}

TEST (StoredResources, PageImagesDecodeAtTheirSizesAndFormats)
{
    struct Case
    {
        const char* name;
        const char* text;
        int width, height, colourType;
    };
    const Case cases[] {
        { "PanelOverlayA", QuarnelleAssets::PanelOverlayA_b64, 820, 820, 6 },
        { "PanelOverlayB", QuarnelleAssets::PanelOverlayB_b64, 1000, 1000, 6 },
        { "PanelBezel", QuarnelleAssets::PanelBezel_b64, 966, 966, 6 },
        { "DiffusionField", QuarnelleAssets::DiffusionField_b64, 1600, 904, 2 },
        { "EqBackdrop", QuarnelleAssets::EqBackdrop_b64, 1000, 586, 6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto page = decodeBase64Page (c.text);
        // Read from the stored header, since the decoded image need not keep the file's pixel
        // format.
        EXPECT_EQ (pngColourType (page.png.getData(), page.png.getSize()), c.colourType);
        ASSERT_TRUE (page.image.isValid());
        EXPECT_EQ (page.image.getWidth(), c.width);
        EXPECT_EQ (page.image.getHeight(), c.height);
    }
}

TEST (StoredResources, OverlaysAreMostlyTransparent)
{
    for (const char* text : { QuarnelleAssets::PanelOverlayA_b64, QuarnelleAssets::PanelOverlayB_b64 })
    {
        const auto image = decodeBase64Page (text).image;
        ASSERT_TRUE (image.isValid());
        double alpha = 0.0;
        int n = 0;
        // n counts the sampled pixels in the inner loop's step, so it always matches the number of
        // alpha values added.
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3, ++n)
                alpha += image.getPixelAt (x, y).getFloatAlpha();
        // The lower limit matters too: a completely empty overlay would pass the first check
        // alone.
        EXPECT_LT (alpha / n, 0.3);
        EXPECT_GT (alpha / n, 0.005);
    }
}

TEST (StoredResources, BezelHasClearCentreAndBothRetintedAndGreyBorder)
{
    const auto bezel = decodeBase64Page (QuarnelleAssets::PanelBezel_b64).image;
    ASSERT_TRUE (bezel.isValid());
    // The width serves for both axes, which relies on the bezel being square.
    const int size = bezel.getWidth();

    // The transparent window spans about 80 % of the picture across its middle.
    int clearRun = 0;
    for (int x = 0; x < size; ++x)
        clearRun += bezel.getPixelAt (x, size / 2).getAlpha() == 0 ? 1 : 0;
    // At 966 pixels the clear count must lie between 725 and 829.
    EXPECT_GT (clearRun, size * 75 / 100);
    EXPECT_LT (clearRun, size * 86 / 100);
    // The margin keeps clear of the window's edge: at 966 pixels the scan covers 150 to 814 on
    // both axes.
    for (int y = size / 8 + 30; y < size * 7 / 8 - 30; y += 7)
        for (int x = size / 8 + 30; x < size * 7 / 8 - 30; x += 7)
            ASSERT_EQ (bezel.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    int tinted = 0, grey = 0;
    for (int y = 0; y < size; y += 2)
        for (int x = 0; x < size; x += 2)
        {
            const auto c = bezel.getPixelAt (x, y);
            // Faint pixels are left out, so only clearly visible border counts as tinted or grey.
            if (c.getAlpha() < 64)
                continue;
            // Saturation from 0.06 to 0.2 counts as neither, which keeps borderline pixels out of
            // both totals.
            const auto saturation = c.getSaturation();
            tinted += saturation > 0.2f ? 1 : 0;
            grey += saturation < 0.06f ? 1 : 0;
        }
    EXPECT_GT (tinted, 2000);
    EXPECT_GT (grey, 10000);
}

TEST (StoredResources, EqBackdropFramesATransparentWindow)
{
    const auto backdrop = decodeBase64Page (QuarnelleAssets::EqBackdrop_b64).image;
    ASSERT_TRUE (backdrop.isValid());
    for (int y = 82; y <= 484; y += 3)
        for (int x = 80; x <= 919; x += 3)
            ASSERT_EQ (backdrop.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
    // One point on each side of the frame, left, right, top and bottom, each centred along its
    // side.
    for (auto p : { juce::Point<int> (40, 293), juce::Point<int> (960, 293), juce::Point<int> (500, 40), juce::Point<int> (500, 540) })
        EXPECT_GT (backdrop.getPixelAt (p.x, p.y).getAlpha(), 200) << p.toString();
}
