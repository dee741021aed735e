#pragma once

#include <juce_graphics/juce_graphics.h>

// The field display's camera: the room turned by the yaw, tilted by a fixed pitch, seen from 3.6
// units away and scaled to the display area. Built once per frame.
struct FieldCamera
{
    static constexpr float pitch = 0.3f;
    static constexpr int minimumSide = 8;

    float cosYaw = 1.0f, sinYaw = 0.0f, cosPitch = 0.0f, sinPitch = 0.0f;
    float scale = 0.0f, aspect = 1.0f;
    juce::Point<float> centre;

    // The area's size is truncated to whole pixels, at least minimumSide each way.
    static FieldCamera make (float yaw, float areaWidth, float areaHeight) noexcept;
};

// A room point on the display, in pixels from the area's top-left corner. Points behind the eye are
// held at a near depth, so they land far out rather than flipping over.
juce::Point<float> projectFieldPoint (const FieldCamera&, float x, float y, float z) noexcept;
