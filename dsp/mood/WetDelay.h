#pragma once

#include <vector>

// The wet sub-mode "delay": a damped feedback delay whose repeats are limited softly.
class WetDelay
{
public:
    void prepare (double sampleRate);

    // time and amount are fractions; synced times follow the host tempo by note division.
    void process (float& wetL, float& wetR, float time, float amount, bool sync, double bpm, float damp,
                  float width) noexcept;

    // Samples the ring holds at the rate in use: the longest a repeat can come back after.
    int length() const noexcept { return ringSize; }

private:
    float sr = 44100.0f;
    // Two seconds at the rate in use (96000 samples at 48 kHz): the longest time, free or synced.
    int ringSize = 96000;
    std::vector<float> ringL, ringR;
    int writeIndex = 0;
    float dampedL = 0.0f, dampedR = 0.0f;
};
