#pragma once

// Stands in for an engine that is not built yet: leaves the pair as it is and measures nothing.
// It has the shape every engine has, so the frame calls it like the delay.
class PassThroughEngine
{
public:
    void prepare (double) {}
    void beginBlock() noexcept {}
    void processSample (float&, float&) noexcept {}
    float getBlockPeak() const noexcept { return 0.0f; }
};
