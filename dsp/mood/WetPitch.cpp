/*
 * Shifts the pitch of the recent wet signal by reading a ring at another speed than it is written.
 * Each process call records one sample, moves an offset through a window ending at the write
 * position and mixes in the interpolated tap. recordAtCloudLevel fills the same ring through the
 * same writeIndex, at the gain followLevels derives, and ownCloud fades between the two sources.
 * prepare must come first, as it sizes the rings.
 */
#include "dsp/mood/WetPitch.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/OnePole.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/mood/MoodChopBlock.h"

#include <algorithm>
#include <cmath>

void WetPitch::prepare (double sampleRate)
{
    sr = sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    ringSize = std::max (4, referenceRate::samples (48000, sr));
    shortestWindow = std::max (2, referenceRate::samples (64, sr));
    longestWindow = std::max (shortestWindow, referenceRate::samples (24000, sr));
    edgeFade = 64.0f * referenceRate::scale (sr);
    ringL.assign ((size_t) ringSize, 0.0f);
    ringR.assign ((size_t) ringSize, 0.0f);
    writeIndex = 0;
    offset = 0.0;
    cloudPower = inputPower = cloudSum = inputSum = 0.0f;
    gain = 1.0f;
    runCount = 0;
    ownCloud.prepare (sr, FadeTime::stageSwitch);
    ownCloud.snap (true);
    powerStep = onePoleCoefficient (sr / (float) levelRun, 0.5f);
}

void WetPitch::followLevels() noexcept
{
    const float toMean = 0.5f / (float) levelRun;
    cloudPower += (cloudSum * toMean - cloudPower) * powerStep;
    inputPower += (inputSum * toMean - inputPower) * powerStep;
    cloudSum = inputSum = 0.0f;
    runCount = 0;
    // A NaN from the cloud starts its follower again rather than staying in it.
    if (! (cloudPower < 1.0e30f))
        cloudPower = 0.0f;
    if (! (inputPower < 1.0e30f))
        inputPower = 0.0f;
    // Powers are squares, so a cloud at a quarter of the input's power gives 0.5. The gain never
    // exceeds 1, and the comparison also rules out a division by zero.
    gain = inputPower > cloudPower ? std::sqrt (cloudPower / inputPower) : 1.0f;
}

// The window itself advances one sample per sample, so the read runs at 1 + speed: 1 doubles the
// pitch, -2 plays backwards at normal pitch.
float WetPitch::speedFor (float amount) noexcept
{
    if (amount < 0.1f) return -3.0f;
    if (amount < 0.25f) return -2.5f;
    if (amount < 0.4f) return -2.0f;
    if (amount < 0.6f) return 0.0f; // held at the window's middle
    if (amount < 0.75f) return 0.5f;
    if (amount < 0.9f) return 1.0f;
    return 1.5f;
}

void WetPitch::process (float& wetL, float& wetR, float inL, float inR, float time, float amount, float width) noexcept
{
    if (ownCloud.isFull())
    {
        ringL[(size_t) writeIndex] = wetL;
        ringR[(size_t) writeIndex] = wetR;
    }
    else
    {
        ownCloud.advance (true);
        ringL[(size_t) writeIndex] = ownCloud.blend (inL * gain, wetL);
        ringR[(size_t) writeIndex] = ownCloud.blend (inR * gain, wetR);
    }

    // At 48 kHz time 0.5 gives 265 ms, 12720 samples; above about 0.7 the window stays at its
    // 24000-sample limit.
    const int n = std::clamp ((int) ((time * time * 980.0f + 20.0f) * 0.001f * sr), shortestWindow, longestWindow);
    const float speed = speedFor (amount);
    if (speed == 0.0f)
        offset = n / 2;
    else
        offset += speed;
    // Also brings the offset back inside a window that has just shrunk. fmod keeps the sign, so a
    // backward read at -1 continues at n - 1.
    offset = std::fmod (offset, (double) n);
    if (offset < 0.0)
        offset += n;

    const double position = std::fmod ((double) ((writeIndex - n + ringSize) % ringSize) + offset, (double) ringSize);
    const int i = (int) position;
    const int j = i + 1 < ringSize ? i + 1 : 0;
    const float f = (float) (position - i);
    float tapL = ringL[(size_t) i] + (ringL[(size_t) j] - ringL[(size_t) i]) * f;
    float tapR = ringR[(size_t) i] + (ringR[(size_t) j] - ringR[(size_t) i]) * f;

    // Fade at the window's edges, where the read jumps.
    const float edge = (float) std::min (offset, n - offset - 1.0);
    if (edge < edgeFade)
    {
        const float fade = std::max (0.0f, edge) / edgeFade;
        tapL *= fade;
        tapR *= fade;
    }
    if (++writeIndex >= ringSize)
        writeIndex = 0;

    MoodChopBlock::applyWidth (tapL, tapR, width);
    wetL = 0.7f * tapL + 0.3f * wetL;
    wetR = 0.7f * tapR + 0.3f * wetR;
}
