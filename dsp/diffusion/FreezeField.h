#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The diffusion engine's frozen "field": records one bar-locked stretch of the wet signal while
// freeze is on, then loops it with rain drops (short re-pitched grains) and lo-fi ageing.
class FreezeField
{
public:
    enum State { off = 0, armed = 1, recording = 2, frozen = 3 };
    static constexpr int overviewSize = 220;
    static constexpr int numDrops = 16;

    // What the diffusion page reads, refreshed once per block by updateOverview.
    struct Overview
    {
        int state = off;
        float fill = 0.0f, position = 0.0f, lengthSeconds = 0.0f;
        std::array<float, overviewSize> bins {};
    };

    // Sizes the capture (30 s) and the lo-fi rings for the rate.
    void prepare (double sampleRate);
    void reset();

    // Capture length for a bar length and a length index 0..3 (1, 2, 4 or 8 bars).
    int lengthFor (int samplesPerBar, int lengthIndex) const noexcept;

    // Empties the capture and stops playback (the editor's clear request).
    void clear() noexcept;

    // One sample: inL/inR is the signal to record; rain and lofi are the smoothed 0..1 amounts.
    // Gives the field pair (silent while nothing plays).
    void process (float inL, float inR, bool freezeOn, int length, float frozenLevel, float rain, float lofi,
                  float& fieldL, float& fieldR) noexcept;

    // After each block: state, fill, play position and the 220-bin overview of the capture.
    void updateOverview() noexcept;

    const Overview& overview() const noexcept { return published; }
    int state() const noexcept { return freezeState; }
    int length() const noexcept { return freezeLength; }
    int recordedCount() const noexcept { return recordCount; }
    float playPosition() const noexcept { return playPos; }
    int captureCapacity() const noexcept { return (int) captureL.size(); }
    int rainEventCount() const noexcept { return eventCount; }
    float captureSampleL (int i) const noexcept { return captureL[(size_t) i]; }

private:
    struct Drop
    {
        bool active = false;
        float position = 0.0f, rate = 1.0f;
        int progress = 0, length = 0;
        float panCos = 0.0f, panSin = 0.0f;
    };

    void finishRecording() noexcept;
    float readCapture (const std::vector<float>& v, float position) const noexcept;
    void rainDrops (float& fieldL, float& fieldR, float rain) noexcept;
    void ageLoFi (float& l, float& r, float lofi) noexcept;
    float binPeak (int from, int to) const noexcept;

    float sampleRate = 44100.0f;
    int freezeState = off, recordCount = 0, freezeLength = 1024, dirtyExtent = 0;
    float playPos = 0.0f;
    std::vector<float> captureL, captureR;
    juce::Random random;

    std::array<Drop, numDrops> drops {};
    int rainCountdown = 0;
    int eventCount = 0;

    std::vector<float> loFiL, loFiR;
    int loFiWrite = 0;
    std::array<double, 4> wowPhase {};
    double flutterPhase = 0.0, flutterPhase2 = 0.0, holdPhase = 0.0;
    float heldL = 0.0f, heldR = 0.0f;
    float lowPassL = 0.0f, lowPassR = 0.0f, highPassL = 0.0f, highPassR = 0.0f;

    Overview published;
    int previousState = -1, lastEnd = 0, lastLength = 0;
};
