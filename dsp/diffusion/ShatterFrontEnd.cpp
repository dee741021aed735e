#include "dsp/diffusion/ShatterFrontEnd.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/OnePole.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = 3.14159265359f;
constexpr int maxSpan = 475904;
// The tapered window's flat middle, as the taper computes it at its top.
const float flatWindow = 0.5f - 0.5f * cos2Pi (0.5f);
} // namespace

void ShatterFrontEnd::prepare (double newSampleRate)
{
    sampleRate = (float) std::max (1.0, newSampleRate);
    dcCoefficient = std::exp (-2.0f * pi * 30.0f / sampleRate);
    crushCoefficient = onePoleCoefficient (sampleRate, 0.18f);
    swellIncrement = 0.06 / sampleRate;
    captureL.assign ((size_t) captureSize, 0.0f);
    captureR.assign ((size_t) captureSize, 0.0f);
    reset();
}

void ShatterFrontEnd::reset()
{
    std::fill (captureL.begin(), captureL.end(), 0.0f);
    std::fill (captureR.begin(), captureR.end(), 0.0f);
    writeIndex = 0;
    clearDcBlocker();
    restart();
    swellPhase = 0.0;
    swellRow = swellRows;
    crushCountdown = 0;
    holdReload = 1;
    holdCounter = 0;
    crushLevel = crushTarget = 0.0f;
    crushBits = 8.0f;
    crushStep = std::exp2 (1.0f - crushBits);
    latchedL = latchedR = 0.0f;
    quantise();
    shatteredL = shatteredR = 0.0f;
    random.state = 0x2468ACEu;
}

void ShatterFrontEnd::restart() noexcept
{
    fill = 0;
    for (auto& v : voices)
        v.active = false;
    grainCountdown = 0;
}

void ShatterFrontEnd::clearDcBlocker() noexcept
{
    dcX[0] = dcX[1] = dcY[0] = dcY[1] = 0.0f;
}

float ShatterFrontEnd::readCapture (const std::vector<float>& ring, double position) const noexcept
{
    const int i = (int) position;
    const float frac = (float) (position - i);
    const float a = ring[(size_t) i];
    const float b = ring[(size_t) (i + 1 < captureSize ? i + 1 : 0)];
    return a + (b - a) * frac;
}

void ShatterFrontEnd::startVoice (Voice& v, float hold) noexcept
{
    const int base = (int) (sampleRate * 4.5f);
    const bool octave = random.next01() < hold * 0.16f;
    if (octave)
        v.rate = 4.0f;
    else
    {
        const float r = random.next01();
        v.rate = r < 0.34f ? 0.5f : (r < 0.67f ? 1.0f : 2.0f);
    }
    v.reverse = random.next01() < 0.5f;

    int length = std::min ((int) ((random.next01() * 0.65f + 0.5f) * (float) base), (int) (352800.0f / v.rate));
    length = std::clamp (length, 44100, 264600);
    // While the capture holds little audio the grains shrink to what is there.
    const int avail = std::max (8192, fill - 1024);
    length = std::min (length, std::max (4096, (int) ((float) std::max (4096, avail - 2048) / v.rate)));

    const int span = std::min (maxSpan, (int) ((float) length * v.rate));
    const int reach = std::min (std::max (1, maxSpan - span), (int) (2.0f * sampleRate));
    const int back = std::min (span + (int) (random.next01() * (float) reach) + 2048, std::max (span + 512, avail));
    v.start = (double) ((writeIndex - back + captureSize) % captureSize);

    const float angle = ((2.0f * random.next01() - 1.0f) * 0.96f * 0.5f + 0.5f) * pi * 0.5f;
    v.panL = std::cos (angle);
    v.panR = std::sin (angle);
    v.rightOffset = (int) ((2.0f * random.next01() - 1.0f) * 1400.0f);
    v.gain = (random.next01() * 0.65f + 0.55f) * (octave ? 0.6f : 1.0f);
    v.window = random.next01() < 0.6f;
    v.length = length;
    v.progress = 0;
    v.active = true;
}

void ShatterFrontEnd::startCrushSpell (float hold) noexcept
{
    crushCountdown = (int) ((random.next01() * 3.5f + 0.8f) * (1.6f - hold) * sampleRate);
    if (random.next01() < hold * 0.45f + 0.25f)
        crushTarget = random.next01() * 0.6f + 0.4f;
    else
        crushTarget = 0.0f;
    crushBits = random.next01() * 8.0f + 3.0f;
    crushStep = std::exp2 (1.0f - crushBits);
    quantise();
    const float r1 = random.next01();
    holdReload = 1 + (int) (36.0f * r1 * random.next01());
}

// Inline in process, so that the pair stays in registers.
inline void ShatterFrontEnd::crush (float& l, float& r, float hold) noexcept
{
    if (--crushCountdown <= 0)
        startCrushSpell (hold);
    crushLevel += (crushTarget - crushLevel) * crushCoefficient;

    const float amount = hold * crushLevel * 0.7f;
    if (amount <= 0.01f)
        return;

    if (--holdCounter <= 0)
    {
        holdCounter = holdReload;
        latchedL = l;
        latchedR = r;
        quantise();
    }
    const float step = crushStep;
    l = amount * quantisedL * step + l * (1.0f - amount);
    r = amount * quantisedR * step + r * (1.0f - amount);
}

void ShatterFrontEnd::quantise() noexcept
{
    quantisedL = std::floor (latchedL / crushStep + 0.5f);
    quantisedR = std::floor (latchedR / crushStep + 0.5f);
}

void ShatterFrontEnd::refillSwell() noexcept
{
    alignas (16) float phase[swellRows];
    for (auto& p : phase)
    {
        swellPhase += swellIncrement;
        if (swellPhase >= 1.0)
            swellPhase -= 1.0;
        p = (float) swellPhase;
    }
    for (int i = 0; i < swellRows; i += 4)
    {
        const Float4 sw = 0.5f * sin2Pi (Float4::load (phase + i)) + 0.5f;
        const Float4 s = sw * sw * sw;
        alignas (16) float drive[4], makeup[4], dry[4];
        (3.5f * s + 1.0f).store (drive);
        (s / (1.6f * s + 1.0f)).store (makeup);
        (1.0f - s).store (dry);
        for (int k = 0; k < 4; ++k)
            swellAhead[(size_t) (i + k)] = { drive[k], makeup[k], dry[k] };
    }
    swellRow = 0;
}

void ShatterFrontEnd::process (float& l, float& r, float hold, float release) noexcept
{
    const float in[2] { l, r };
    float y[2];
    for (int ch = 0; ch < 2; ++ch)
    {
        y[ch] = (in[ch] + dcY[ch] - dcX[ch]) * dcCoefficient;
        dcX[ch] = in[ch];
        dcY[ch] = y[ch];
    }

    const float fb = std::clamp (release * 0.85f, 0.0f, 0.85f);
    captureL[(size_t) writeIndex] = tanhApprox (fb * shatteredL + y[0]);
    captureR[(size_t) writeIndex] = tanhApprox (fb * shatteredR + y[1]);
    writeIndex = writeIndex + 1 < captureSize ? writeIndex + 1 : 0;
    fill = std::min (fill + 1, captureSize);

    if (--grainCountdown <= 0)
    {
        const int base = (int) (sampleRate * 4.5f);
        grainCountdown = std::max (1024, (int) ((random.next01() * 0.2f + 0.9f) * (float) std::max (2048, (int) (base * 0.38f))));
        for (auto& v : voices)
            if (! v.active)
            {
                startVoice (v, hold);
                break;
            }
    }

    float sumL = 0.0f, sumR = 0.0f;
    for (auto& v : voices)
    {
        if (! v.active)
            continue;
        const double travelled = (double) v.progress * v.rate;
        double p = v.reverse ? v.start + (double) v.length * v.rate - travelled : v.start + travelled;
        while (p >= captureSize)
            p -= captureSize;
        while (p < 0.0)
            p += captureSize;
        double pr = p + v.rightOffset;
        pr = pr < 0.0 ? pr + captureSize : (pr >= captureSize ? pr - captureSize : pr);

        const float t = (float) v.progress / (float) v.length;
        float win;
        if (! v.window)
            win = 0.5f - 0.5f * cos2Pi (t);
        else if (t < 0.14f || t > 0.86f)
        {
            const float e = std::clamp (t < 0.14f ? t / 0.14f : (1.0f - t) / 0.14f, 0.0f, 1.0f);
            win = 0.5f - 0.5f * cos2Pi (0.5f * e);
        }
        else
            win = flatWindow;

        const float g = win * v.gain;
        sumL += readCapture (captureL, p) * v.panL * g;
        sumR += readCapture (captureR, pr) * v.panR * g;
        if (++v.progress >= v.length)
            v.active = false;
    }

    // The swell does not depend on the audio, so it runs a few samples ahead: its sine and division
    // then pipeline instead of lengthening each sample's chain.
    if (swellRow == swellRows)
        refillSwell();
    const Swell& swell = swellAhead[(size_t) swellRow++];
    float out[2] { tanhApprox (sumL * swell.drive) * swell.makeup + sumL * swell.dry,
                   tanhApprox (sumR * swell.drive) * swell.makeup + sumR * swell.dry };

    crush (out[0], out[1], hold);

    shatteredL = out[0] * 0.8f;
    shatteredR = out[1] * 0.8f;
    l = shatteredL;
    r = shatteredR;
}
