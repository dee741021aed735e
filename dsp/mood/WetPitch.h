#pragma once

#include "dsp/common/Crossfade.h"

#include <vector>

// The wet sub-mode "pitch": a window that runs through the recent wet signal faster, slower or
// backwards, so chunks of it come back shifted in pitch.
class WetPitch
{
public:
    void prepare (double sampleRate);

    // time sets the window (20..1000 ms), amount picks the read speed. in: the engine's input, which
    // the ring goes on taking in as it hands over to the cloud.
    void process (float& wetL, float& wetR, float inL, float inR, float time, float amount, float width) noexcept;

    static float speedFor (float amount) noexcept;

    // While another sub-mode plays, the window's ring goes on recording, so that switched in it
    // plays the recent past rather than sound from long ago. It records the engine's input, which
    // has no gaps where a sparse cloud has, at the level the cloud (or the slices) had of late: a
    // cloud sums its grains below the input's level (a dense one 5 dB below), and the window played
    // the input back that much louder than what it records once it plays.
    void recordAtCloudLevel (float inL, float inR, float cloudL, float cloudR) noexcept
    {
        // The powers are summed here and followed once a run: a square root and a division on
        // every sample cost the engine more than the rest of this recording.
        cloudSum += cloudL * cloudL + cloudR * cloudR;
        inputSum += inL * inL + inR * inR;
        if (++runCount >= levelRun)
            followLevels();
        if (ownCloud.isSilent())
            record (inL * gain, inR * gain);
        else
        {
            ownCloud.advance (false);
            record (ownCloud.blend (inL * gain, cloudL), ownCloud.blend (inR * gain, cloudR));
        }
    }

private:
    void record (float left, float right) noexcept
    {
        ringL[(size_t) writeIndex] = left;
        ringR[(size_t) writeIndex] = right;
        if (++writeIndex >= ringSize)
            writeIndex = 0;
    }

    float sr = 44100.0f;
    // What the ring records moves between the input at the cloud's level and the window's own cloud
    // over a crossfade: cut over at once, the two meet in a step (they are the same sound, not the
    // same waveform), which the window plays when its read crosses it up to a window later.
    Crossfade ownCloud;
    // Voiced at 48 kHz as a 48000-sample ring, windows of 64 to 24000 samples and 64-sample edge fades.
    int ringSize = 48000, shortestWindow = 64, longestWindow = 24000;
    float edgeFade = 64.0f;
    std::vector<float> ringL, ringR;
    int writeIndex = 0;
    double offset = 0.0;
    void followLevels() noexcept;

    // Mean powers over about the longest window, followed once every levelRun samples, for the
    // level the ring records at.
    static constexpr int levelRun = 32;
    float cloudPower = 0.0f, inputPower = 0.0f, powerStep = 1.0f;
    float cloudSum = 0.0f, inputSum = 0.0f, gain = 1.0f;
    int runCount = 0;
};
