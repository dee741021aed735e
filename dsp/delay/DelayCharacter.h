#pragma once

#include <cstdint>

// The colour of the ANALOG and TAPE modes, applied to the repeats as they leave the delay line.
// ANALOG: a gentle low-pass into an asymmetric soft clip. TAPE: a wobbling low-pass, wow and
// flutter on the level, an asymmetric tape curve and now and then a short level dropout.
class DelayCharacter
{
public:
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    void processAnalog (float& left, float& right) noexcept;
    void processTape (float& left, float& right) noexcept;

    float getTapeLevel() const noexcept { return tapeLevel; }

private:
    static float tapeCurve (float w) noexcept;

    float sr = 44100.0f;
    double inverseRate = 1.0 / 44100.0;
    float analogCoefficient = 0.0f, tapeCoefficient = 0.0f;
    float analogLp[2] {};
    float tapeLp[2] {};
    double tapePhase1 = 0.0, tapePhase2 = 0.0;
    uint32_t tapeSeed = 48271;
    float tapeLevel = 1.0f;
};
