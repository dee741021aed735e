#include "ui/kit/ShadeBytes.h"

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
