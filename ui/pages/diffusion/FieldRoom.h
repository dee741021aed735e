#pragma once

// The field display's room in room units: x across (±halfWidth), z in depth (±halfDepth), the floor at
// y = 1 and the ceiling at y = -ceiling (screen y grows downward). SHAPE narrows and raises it, SIZE
// deepens it.
struct FieldRoom
{
    float halfWidth = 1.3f, halfDepth = 0.65f, ceiling = 0.55f;

    static FieldRoom fromShapeAndSize (float shape, float size) noexcept;

    // Inside with the few hundredths of slack that keep outlines touching the walls.
    bool contains (float x, float y, float z) const noexcept;
    // No wavefront grows past this: twice the distance from the centre to a far floor corner.
    float maxRadius() const noexcept;
};
