/*
 * Checks that storage prepared before a flight matches what direct calls would make. One test
 * sends an order through start, waitUntilIdle and take, then inspects each piece handed over. The
 * other gives used storage to UnpackedSpares and checks that unpacking reuses it without letting
 * old contents show.
 */
#include "ui/render/FlightStorageAhead.h"

#include <gtest/gtest.h>

namespace
{
// Clear, part-covered and opaque pixels: the unpacked table and its opaque runs all have something to show.
juce::Image storageTestVignette()
{
    // The gradient peaks at alpha 0xf0, so only the black band over the top three rows is fully
    // opaque.
    juce::Image vignette (juce::Image::ARGB, 31, 17, true);
    juce::Graphics g (vignette);
    g.setGradientFill ({ juce::Colours::transparentBlack, 15.5f, 8.5f, juce::Colour (0xf0000010), 0.0f, 0.0f, true });
    g.fillAll();
    g.setColour (juce::Colours::black);
    g.fillRect (0, 0, 31, 3);
    return vignette;
}

// Compares contents and sizes but not the addresses of the keep and add bytes, so a table in
// reused storage can equal a fresh one.
void expectSameTable (const flight_compositing::Unpacked& a, const flight_compositing::Unpacked& b)
{
    EXPECT_EQ (a.area, b.area);
    EXPECT_EQ (a.bytes.width, b.bytes.width);
    EXPECT_EQ (a.bytes.height, b.bytes.height);
    EXPECT_TRUE (a.bytes.keep == b.bytes.keep);
    EXPECT_TRUE (a.bytes.add == b.bytes.add);
    EXPECT_TRUE (a.solid == b.solid);
}
} // namespace

TEST (FlightStorageAhead, MakesTheOrderOnceAsTheFlightWouldMakeIt)
{
    const auto vignette = storageTestVignette();
    FlightStorageAhead ahead;
    // With nothing started there is nothing to take.
    EXPECT_FALSE (ahead.take());

    FlightStorageAhead::Order order;
    order.vignette = vignette;
    order.window = { 0, 0, 31, 17 };
    order.skyFormat = juce::Image::RGB;
    order.gridArea = { 4, 9, 20, 6 };
    ahead.start (order);
    ahead.waitUntilIdle();

    auto made = ahead.take();
    ASSERT_TRUE (made);
    ASSERT_NE (made->vignette, nullptr);
    // Image equality means sharing the same pixel data, so a copy that merely looks alike would
    // fail.
    EXPECT_EQ (made->vignette->source, vignette);
    expectSameTable (*made->vignette, flight_compositing::unpack (vignette, {}));

    ASSERT_NE (made->backdropRoom, nullptr);
    ASSERT_NE (made->gridRoom, nullptr);
    // Room is three bytes per pixel: 31 * 17 * 3 = 1581 here, and 20 * 6 * 3 = 360 for the grid.
    EXPECT_EQ (made->backdropRoom->bytes.keep.size(), (size_t) (31 * 17 * 3));
    EXPECT_EQ (made->gridRoom->bytes.add.size(), (size_t) (20 * 6 * 3));
    EXPECT_EQ (made->sky.getBounds(), order.window);
    EXPECT_EQ (made->sky.getFormat(), juce::Image::RGB);
    EXPECT_EQ (made->grid.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (made->grid.getBounds(), juce::Rectangle<int> (20, 6));
    // This is the last pixel of the 20 by 6 grid, which must start out clear.
    EXPECT_EQ (made->grid.getPixelAt (19, 5), juce::Colours::transparentBlack);
    EXPECT_EQ (made->gridArea, order.gridArea);

    // Once only.
    EXPECT_FALSE (ahead.take());
}

TEST (FlightStorageAhead, StorageGivenToSparesIsUnpackedIntoAsFreshStorageWouldBe)
{
    const auto vignette = storageTestVignette();
    // The non-zero fill makes leftover bytes detectable, and the size already fits the vignette's
    // table.
    auto room = [] (juce::uint8 fill)
    {
        auto r = std::make_unique<flight_compositing::Unpacked>();
        r->bytes.keep.assign ((size_t) (31 * 17 * 3), fill);
        r->bytes.add.assign (r->bytes.keep.size(), fill);
        return r;
    };
    flight_compositing::UnpackedSpares spares;
    auto first = room (7);
    // Noted before the move, since the unique_ptr is empty afterwards while the bytes stay where
    // they are.
    const auto* storage = first->bytes.keep.data();
    spares.give (std::move (first));
    // A spare already kept stays: what is given then goes.
    spares.give (room (9));

    const auto unpacked = spares.unpack (vignette, { 2, 3 });
    // The same address shows that the first spare was used, not the second, and that its bytes
    // were not reallocated.
    EXPECT_EQ (unpacked->bytes.keep.data(), storage);
    expectSameTable (*unpacked, flight_compositing::unpack (vignette, { 2, 3 }));
}
