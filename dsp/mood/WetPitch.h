#pragma once

#include <vector>

// The wet sub-mode "pitch": a window that runs through the recent wet signal faster, slower or
// backwards, so chunks of it come back shifted in pitch.
class WetPitch
{
public:
    void prepare (double sampleRate);

    // time sets the window (20..1000 ms), amount picks the read speed.
    void process (float& wetL, float& wetR, float time, float amount, float width) noexcept;

    static float speedFor (float amount) noexcept;

    // While another sub-mode plays, the window's ring goes on recording (the engine's input), so
    // that switched in it plays the recent past rather than silence or sound from long ago.
    void record (float left, float right) noexcept
    {
        ringL[(size_t) writeIndex] = left;
        ringR[(size_t) writeIndex] = right;
        if (++writeIndex >= ringSize)
            writeIndex = 0;
    }

private:
    float sr = 44100.0f;
    // Voiced at 48 kHz as a 48000-sample ring, windows of 64 to 24000 samples and 64-sample edge fades.
    int ringSize = 48000, shortestWindow = 64, longestWindow = 24000;
    float edgeFade = 64.0f;
    std::vector<float> ringL, ringR;
    int writeIndex = 0;
    double offset = 0.0;
};
