#include "ui/render/ShadeBytes.h"

#include <gtest/gtest.h>

// A layer's table, laid over bytes kept in either channel order (as the platform's pixel or its mirror),
// puts each of the layer's channels over the same channel of the target, blended as the renderer blends.
TEST (ShadeBytes, LaysEachChannelOverItsOwnByteInEitherOrder)
{
    juce::Image layer (juce::Image::ARGB, 7, 3, true);
    juce::Random random (5);
    for (int y = 0; y < layer.getHeight(); ++y)
        for (int x = 0; x < layer.getWidth(); ++x)
            layer.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256)));
    const juce::Colour under (0xff30a0e8);

    struct Order
    {
        const char* name;
        shade_bytes::ByteOrder order;
    };
    const Order orders[] { { "this platform's", shade_bytes::ByteOrder::ofRGB() }, { "red first", { 0, 1, 2, -1 } }, { "blue first", { 2, 1, 0, -1 } } };
    for (const auto& [name, order] : orders)
    {
        const auto table = shade_bytes::tableOf (layer, order);
        ASSERT_EQ (table.width, layer.getWidth());
        ASSERT_EQ (table.height, layer.getHeight());

        std::vector<juce::uint8> bytes (table.add.size());
        for (size_t i = 0; i < bytes.size(); i += 3)
        {
            bytes[i + (size_t) order.r] = under.getRed();
            bytes[i + (size_t) order.g] = under.getGreen();
            bytes[i + (size_t) order.b] = under.getBlue();
        }
        // Odd lengths: the vector loop and the byte loop both run.
        shade_bytes::over (bytes.data(), table.keep.data(), table.add.data(), (int) bytes.size());

        for (int y = 0; y < layer.getHeight(); ++y)
            for (int x = 0; x < layer.getWidth(); ++x)
            {
                juce::PixelRGB expected;
                expected.set (juce::PixelARGB (255, under.getRed(), under.getGreen(), under.getBlue()));
                const juce::Image::BitmapData data (layer, juce::Image::BitmapData::readOnly);
                expected.blend (*reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y)));
                const auto* p = bytes.data() + table.at (x, y);
                EXPECT_EQ (p[order.r], expected.getRed()) << name << " " << x << "," << y;
                EXPECT_EQ (p[order.g], expected.getGreen()) << name << " " << x << "," << y;
                EXPECT_EQ (p[order.b], expected.getBlue()) << name << " " << x << "," << y;
            }
    }

    EXPECT_EQ (shade_bytes::tableOf (juce::Image (juce::Image::RGB, 4, 4, true)).width, 0);
}

// A factor kept in a byte as keep - 1 gives the very bytes of the wide table, for every factor, target
// byte and addend near saturation, through the vector loops and the byte loop alike.
TEST (ShadeBytes, ByteKeptFactorsGiveTheWideTablesBytes)
{
    juce::Random random (11);
    for (int length : { 7, 8, 16, 29, 256 * 3 + 5 })
        for (int round = 0; round < 256; ++round)
        {
            std::vector<juce::uint8> wide ((size_t) length), narrow, add ((size_t) length), keepLessOne ((size_t) length);
            std::vector<juce::uint16> keep ((size_t) length);
            for (size_t i = 0; i < (size_t) length; ++i)
            {
                wide[i] = (juce::uint8) ((round + (int) i * 37) & 255);
                keep[i] = (juce::uint16) (1 + ((round * 7 + (int) i) & 255));
                keepLessOne[i] = (juce::uint8) (keep[i] - 1);
                add[i] = (juce::uint8) (random.nextBool() ? random.nextInt (256) : 0);
            }
            narrow = wide;
            shade_bytes::over (wide.data(), keep.data(), add.data(), length);
            shade_bytes::overByteKept (narrow.data(), keepLessOne.data(), add.data(), length);
            ASSERT_EQ (wide, narrow) << "length " << length << ", round " << round;
        }
}
