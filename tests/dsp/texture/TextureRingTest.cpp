/*
 * Writes the same stereo samples into the ring and into a pair of mono buffers, then demands
 * exactly equal floats from the single stereo read and from the read of four taps per side. Each
 * step goes write, read, advance, and both write positions have to move together or the delays no
 * longer line up. A second test fills a ring, clears it and expects zeros.
 */
#include "dsp/common/RingRead.h"
#include "dsp/texture/TextureRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The stereo ring must read exactly what two mono rings read through readRingLinear, also when a
// read's two samples straddle the end of the ring.
namespace
{
struct Reference
{
    std::vector<float> left, right;
    // The mask wraps an index only because the size is a power of two: 32 gives mask 31, and a
    // write index of 31 steps on to 32 & 31 = 0.
    int mask = 0, write = 0;

    explicit Reference (int size) : left ((size_t) size), right ((size_t) size), mask (size - 1) {}
    float readLeft (float delay) const { return readRingLinear (left.data(), mask, write, delay); }
    float readRight (float delay) const { return readRingLinear (right.data(), mask, write, delay); }
};

float lane (Float4 x, int i)
{
    float out[4];
    x.store (out);
    return out[i];
}
} // namespace

TEST (TextureRing, ReadsMatchMonoRingsAcrossTheWrap)
{
    constexpr int size = 32; // setSize rounds 20 up to 32
    TextureRing ring;
    ring.setSize (20);
    Reference reference (size);

    const float delays[] { 0.0f, 0.25f, 1.0f, 1.5f, 7.75f, 15.0f, 19.9f, 30.5f, 31.0f };
    for (int n = 0; n < 5 * size; ++n)
    {
        const float l = std::sin (0.37f * (float) n), r = std::cos (0.11f * (float) n) - 0.5f;
        ring.write (Float4::stereo (l, r));
        reference.left[(size_t) reference.write] = l;
        reference.right[(size_t) reference.write] = r;

        for (const float delay : delays)
        {
            const Float4 both = ring.read (delay);
            ASSERT_EQ (both.first(), reference.readLeft (delay)) << "n " << n << " delay " << delay;
            ASSERT_EQ (both.second(), reference.readRight (delay)) << "n " << n << " delay " << delay;
        }

        // The eight taps differ, so swapped lanes or sides would show: at n = 0 the left ones are
        // 0, 1, 7.75 and 30.5, the right ones 0.25, 1.5, 15 and 3.5.
        const Float4 tapsL = Float4::set (delays[n % 9], delays[(n + 2) % 9], delays[(n + 4) % 9], delays[(n + 7) % 9]);
        const Float4 tapsR = Float4::set (delays[(n + 1) % 9], delays[(n + 3) % 9], delays[(n + 5) % 9], 3.5f);
        Float4 outL, outR;
        ring.read (tapsL, tapsR, outL, outR);
        for (int k = 0; k < 4; ++k)
        {
            ASSERT_EQ (lane (outL, k), reference.readLeft (lane (tapsL, k))) << "n " << n << " tap " << k;
            ASSERT_EQ (lane (outR, k), reference.readRight (lane (tapsR, k))) << "n " << n << " tap " << k;
        }

        ring.advance();
        reference.write = (reference.write + 1) & reference.mask;
    }
}

TEST (TextureRing, ClearSilencesEveryRead)
{
    TextureRing ring;
    ring.setSize (8);
    // 20 writes reach further back than the longest delay read below, so a sample left by the
    // clear would show as 1 or -1.
    for (int n = 0; n < 20; ++n)
    {
        ring.write (Float4::stereo (1.0f, -1.0f));
        ring.advance();
    }
    ring.clear();
    for (const float delay : { 0.0f, 0.5f, 3.25f, 7.0f })
    {
        EXPECT_EQ (ring.read (delay).first(), 0.0f);
        EXPECT_EQ (ring.read (delay).second(), 0.0f);
    }
}
