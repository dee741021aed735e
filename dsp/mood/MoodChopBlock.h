#pragma once

#include "dsp/common/BarLength.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/mood/CaptureRing.h"

#include <algorithm>
#include <cmath>

// The mood/chop engine's per-block values that are derived from its controls and the host tempo.
struct MoodChopBlock
{
    // Controls as read for one block: percentages 0..100 as the parameters hold them.
    struct Controls
    {
        bool chopMode = false;
        int wetMode = 0;          // raw moodWetMode or chopWetMode
        float damp = 0.0f;        // chopDamp or moodDamp
        float width = 50.0f;      // chopWidth or moodWidth
        float shape = 50.0f, spread = 0.0f, direction = 0.0f;
    };

    int wetSubMode = 0;           // 0 reverb, 1 delay, 2 pitch
    float dampCoefficient = 1.0f; // one-pole coefficient of the wet path's damping
    float width = 1.0f;           // side gain 0..2
    float shape = 0.5f, spread = 0.0f, direction = 0.0f;
    int samplesPerBar = 96000;
    int captureLength = 96000;    // one bar, within the capture rings (four seconds)

    static MoodChopBlock make (const Controls& c, double sampleRate, double bpm) noexcept
    {
        MoodChopBlock b;
        b.wetSubMode = std::clamp (c.wetMode, 0, 2);
        const float damp = std::clamp (c.damp / 100.0f, 0.0f, 1.0f);
        const float corner = 20000.0f - 19400.0f * damp * damp;
        b.dampCoefficient = referenceRate::lowPassStep (1.0f - std::exp (-6.28318530718f * corner / (float) referenceRate::hz),
                                                        corner, sampleRate);
        b.width = std::clamp (c.width / 50.0f, 0.0f, 2.0f);
        b.shape = std::clamp (c.shape / 100.0f, 0.06f, 0.94f);
        b.spread = std::clamp (c.spread / 100.0f, 0.0f, 1.0f);
        b.direction = std::clamp (c.direction / 100.0f, 0.0f, 1.0f);
        b.samplesPerBar = ::samplesPerBar (sampleRate, bpm);
        b.captureLength = std::clamp (b.samplesPerBar, 4096, CaptureRing::sizeFor (sampleRate));
        return b;
    }

    // Mid/side width as the engine applies it per sample.
    static void applyWidth (float& l, float& r, float width) noexcept
    {
        const float m = (l + r) * 0.5f, s = (l - r) * 0.5f * width;
        l = m + s;
        r = m - s;
    }
};
