/*
 * Pins down the output of the chop collage and the corner weights for its texture and spray
 * settings. The first test feeds seeded noise through a capture ring and a slicer and reduces the
 * output to one hash per setting, which must equal a stored value. The second checks the four
 * weights themselves and which corner counts as the largest. A hash only tells that some output
 * bit moved, while the weight table names the corner that differs.
 */
#include "dsp/mood/ChopSlicer.h"
#include "dsp/mood/XYCornerWeights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Three bars of seeded noise through the slicer with the collage fully in, as FNV-1a of the output
// bits once the slices have taken over from the first bar's input.
std::uint64_t collageRenderBits (float texture, float spray)
{
    std::vector<Relaxed<float>> left ((size_t) CaptureRing::samplesAt48k), right ((size_t) CaptureRing::samplesAt48k);
    CaptureRing ring;
    ring.attach (left.data(), right.data(), (int) left.size());

    ChopBlockParameters p;
    p.active = true;
    p.grid = 3;
    p.seed = 5;
    p.size = 80.0f;
    p.density = 90.0f;
    p.shuffle = 40.0f;
    p.grain = 30.0f;
    p.blend = 1.0f;
    p.texture = texture;
    p.spray = spray;
    p.sweeps.fill (-1);
    p.grains.fill (-1);
    p.samplesPerBar = samplesPerBar (48000.0, 120.0);
    p.captureLength = p.samplesPerBar;

    auto slicer = std::make_unique<ChopSlicer>();
    slicer->prepare (48000.0);
    slicer->prepareBlock (p);

    std::uint32_t noise = 12345u;
    std::uint64_t hash = 1469598103934665603ull;
    // Each float goes in as one 32-bit word, not byte by byte, and left before right. Even 0.0 and
    // -0.0 hash differently, and the stored values hold only for this order and these constants.
    const auto mix = [&hash] (float v)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int n = 0; n < 3 * p.samplesPerBar; ++n)
    {
        if (n % 512 == 0)
            slicer->prepareBlock (p);
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, which gives -0.5 up to just below 0.5.
        const auto in = (float) (noise >> 8) / 16777216.0f - 0.5f;
        ring.write (in, -in);
        float l, r;
        slicer->process (in, -in, ring, l, r);
        // The slicer has already run for this sample; only the hash leaves out the first 97024 of
        // the 288000.
        if (n < p.samplesPerBar + 1024)
            continue;
        mix (l);
        mix (r);
    }
    return hash;
}
} // namespace

// The collage's corner weights, moved into a function of their own, play the same bits as before.
TEST (ChopCollage, CornerSettingsRenderTheSameBits)
{
    struct Case
    {
        float texture, spray;
        std::uint64_t bits;
    };
    const Case cases[] { { 15.0f, 0.0f, 6725232814097886560ull },    { 80.0f, 0.0f, 17786206764330939940ull },
                         { 15.0f, 100.0f, 941698149753961490ull },  { 80.0f, 100.0f, 1567614628346835268ull },
                         { 47.5f, 50.0f, 9005022719530855718ull }, { 33.0f, 71.0f, 531589940494949763ull } };
    for (const auto& c : cases)
        EXPECT_EQ (collageRenderBits (c.texture, c.spray), c.bits) << c.texture << " " << c.spray;
}

TEST (ChopCollage, CornerWeightsAndTheLargestWithTiesToTheLowerIndex)
{
    struct Case
    {
        float texture, spray;
        std::array<float, 4> weights;
        int largest;
    };
    // Texture runs from 15 to 80 and spray from 0 to 100. At 47.5, (47.5 - 15) / 65 is 0.5, and
    // with spray at 50 each corner gets 0.5 x 0.5 = 0.25. Texture -40 and spray 250 act as 15 and
    // 100, which is corner 2.
    const Case cases[] {
        { 15.0f, 0.0f, { 1.0f, 0.0f, 0.0f, 0.0f }, 0 },     { 80.0f, 0.0f, { 0.0f, 1.0f, 0.0f, 0.0f }, 1 },
        { 15.0f, 100.0f, { 0.0f, 0.0f, 1.0f, 0.0f }, 2 },   { 80.0f, 100.0f, { 0.0f, 0.0f, 0.0f, 1.0f }, 3 },
        { 47.5f, 50.0f, { 0.25f, 0.25f, 0.25f, 0.25f }, 0 }, // a four-way tie
        { 80.0f, 50.0f, { 0.0f, 0.5f, 0.0f, 0.5f }, 1 },     // RATCHET ties WAH
        { 47.5f, 100.0f, { 0.0f, 0.0f, 0.5f, 0.5f }, 2 },    // GHOST ties WAH
        { -40.0f, 250.0f, { 0.0f, 0.0f, 1.0f, 0.0f }, 2 },   // clamped
    };
    for (const auto& c : cases)
    {
        const auto w = xyCornerWeights (c.texture, c.spray);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ (w.weights[k], c.weights[k]) << c.texture << " " << c.spray << " corner " << k;
        EXPECT_EQ (w.largestIndex, c.largest) << c.texture << " " << c.spray;
        EXPECT_FLOAT_EQ (w.largest, c.weights[(size_t) c.largest]);
    }
}
