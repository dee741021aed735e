#pragma once

// The GATE display's numbers: the grit gate's threshold in dB set by SENSE, and the two smoothed
// meter positions (0..1 over -60..0 dB) of the signal going into and out of the gate.
namespace DiffusionGate
{
// "diffSense" 0..1 (normalised); whole dB, halves away from zero.
int thresholdDb (float sense) noexcept;
// A linear level on the -60..0 dB meter scale.
float meterPosition (float linearLevel) noexcept;

struct Levels
{
    float in = 0.0f, out = 0.0f;

    // One paint's step toward the two meters (linear levels).
    void step (float meterIn, float meterOut) noexcept;
    float floor() const noexcept { return in < out ? in : out; }
    float reduction() const noexcept;
    // Signal is there and the output trails the input by less than 0.1.
    bool isOpen() const noexcept;
};
} // namespace DiffusionGate
