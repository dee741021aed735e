#pragma once

#include <array>

// The check after every engine slot: an output that is not finite or beyond +-8 is replaced by the
// engine's input for that sample, and sudden jumps (against a slow running average of the engine's
// own jumps) are reported so that the editor can show what blew up.
class EngineGuard
{
public:
    static constexpr int numEngines = 5;
    static constexpr float maxMagnitude = 8.0f;

    struct Verdict
    {
        bool event = false;   // invalid, or a jump that counts
        bool invalid = false; // the output was replaced by the input
        float outputL = 0.0f, outputR = 0.0f; // the engine's output as it came
        float jumpL = 0.0f, jumpR = 0.0f;
    };

    EngineGuard() { reset(); }

    // Previous outputs 0, running averages 0.1.
    void reset() noexcept;

    // engine must be 0..4. left/right hold the engine's output and are replaced when invalid.
    Verdict check (int engine, float inL, float inR, float& left, float& right) noexcept;

private:
    std::array<float, numEngines> previousL {}, previousR {}, averageL {}, averageR {};
};
