#pragma once

// Turns the animation time of each paint of the field display into the step since the last one. The
// first paint counts as one 30 Hz frame; the step is held to 0..0.1 s, so a pause, a clock running
// backwards or a frozen clock never makes the field jump.
class FieldFrameClock
{
public:
    static constexpr float firstStep = 0.033f;
    static constexpr float maxStep = 0.1f;

    float advance (double nowSeconds) noexcept;

private:
    double lastSeconds = 0.0;
    bool started = false;
};
