#pragma once

#include <cstdint>

// The colour of the ANALOG and TAPE modes, applied to the repeats as they leave the delay line.
// ANALOG: a gentle low-pass into an asymmetric soft clip. TAPE: a wobbling low-pass, wow and
// flutter on the level, an asymmetric tape curve and now and then a short level dropout.
// The lanes are left, right, then (while the pitch bend reads ahead) the heard left and right; the
// wow, flutter and dropouts are shared by all.
class DelayCharacter
{
public:
    static constexpr int maxLanes = 4;

    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    void processAnalog (float* lanes, int count) noexcept;
    void processTape (float* lanes, int count) noexcept;
    void processAnalog (float& left, float& right) noexcept;
    void processTape (float& left, float& right) noexcept;

    // The tape curve is lopsided, so each pass adds a little DC; at full feedback the loop would
    // pile it up. A high-pass far below hearing takes it out of the repeats.
    void removeTapeDc (float* lanes, int count) noexcept;
    // Taken up afresh, the high-pass takes nothing off: a switch to TAPE then starts without a step.
    void clearTapeDc() noexcept;

    // The heard lanes take up the state of the left and right ones, so that they start without a step.
    void matchHeardLanes() noexcept;

    float getTapeLevel() const noexcept { return tapeLevel; }

private:
    static float tapeCurve (float w) noexcept;

    float sr = 44100.0f;
    double inverseRate = 1.0 / 44100.0;
    float analogCoefficient = 0.0f, tapeCoefficient = 0.0f, dcPole = 1.0f;
    float analogLp[maxLanes] {};
    float tapeLp[maxLanes] {};
    float dcIn[maxLanes] {}, dcOut[maxLanes] {};
    double tapePhase1 = 0.0, tapePhase2 = 0.0;
    uint32_t tapeSeed = 48271;
    float tapeLevel = 1.0f;
};
