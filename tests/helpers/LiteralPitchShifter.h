#pragma once

#include <cmath>
#include <utility>

// A deliberately plain, double-precision phase vocoder that follows the pitch shifter's algorithm
// step by step (complex radix-2 FFT, phase wrapping by whole turns, per-bin frequencies). Slow, but
// free of the shortcuts the real one takes, so the tests can hold the fast one against it.
class LiteralPitchShifter
{
public:
    static constexpr int size = 1024, hop = 256, bins = 513;

    LiteralPitchShifter()
    {
        for (int i = 0; i < size; ++i)
        {
            window[i] = 0.5 - 0.5 * std::cos (2.0 * pi * i / size);
            int r = 0;
            for (int b = 0; b < 10; ++b)
                r |= ((i >> b) & 1) << (9 - b);
            bitReverse[i] = r;
        }
        for (int k = 0; k < size / 2; ++k)
        {
            twiddleRe[k] = std::cos (-2.0 * pi * k / size);
            twiddleIm[k] = std::sin (-2.0 * pi * k / size);
        }
    }

    double processSample (double x, float ratio, double& dry)
    {
        dry = inputRing[inputIndex];
        inputRing[inputIndex] = x;
        inputIndex = (inputIndex + 1) % size;

        double out = 0.0;
        if (fifoCount > 0)
        {
            out = outputFifo[fifoRead];
            fifoRead = (fifoRead + 1) % size;
            --fifoCount;
        }

        if (++hopCounter == hop)
        {
            hopCounter = 0;
            frame (ratio);
        }
        return out;
    }

private:
    static constexpr double pi = 3.14159265358979323846;

    void frame (float ratio)
    {
        const double hopAdvance = pi / 2.0;

        for (int i = 0; i < size; ++i)
        {
            re[i] = inputRing[(inputIndex + i) % size] * window[i];
            im[i] = 0.0;
        }
        fft (false);
        // A real frame has real end bins. Left with the FFT's rounding, their phase would pick pi or
        // -pi at random whenever they are negative, and so would their shifted phase.
        im[0] = 0.0;
        im[size / 2] = 0.0;

        for (int k = 0; k < bins; ++k)
        {
            magnitude[k] = std::sqrt (re[k] * re[k] + im[k] * im[k]);
            const double phase = std::atan2 (im[k], re[k]);
            // k quarter turns taken modulo a turn (the same angle) so that the end bins, whose
            // phase is exactly 0 or pi, land on the side of the wrap that exact arithmetic gives.
            double d = phase - lastPhase[k] - (k % 4) * hopAdvance;
            lastPhase[k] = phase;
            while (d > pi)
                d -= 2.0 * pi;
            while (d < -pi)
                d += 2.0 * pi;
            trueFrequency[k] = d / hopAdvance + k;
        }

        for (int k = 0; k < bins; ++k)
        {
            synthMagnitude[k] = 0.0;
            synthFrequency[k] = k;
        }
        for (int k = 0; k < bins; ++k)
        {
            const int target = (int) ((float) k * ratio + 0.5f);
            if (target >= 0 && target < bins)
            {
                synthMagnitude[target] += magnitude[k];
                synthFrequency[target] = (double) ratio * trueFrequency[k];
            }
        }

        for (int k = 0; k < bins; ++k)
        {
            phaseAccumulator[k] += synthFrequency[k] * hopAdvance;
            while (phaseAccumulator[k] > pi)
                phaseAccumulator[k] -= 2.0 * pi;
            while (phaseAccumulator[k] < -pi)
                phaseAccumulator[k] += 2.0 * pi;
            re[k] = std::cos (phaseAccumulator[k]) * synthMagnitude[k];
            im[k] = std::sin (phaseAccumulator[k]) * synthMagnitude[k];
        }
        for (int k = bins; k < size; ++k)
        {
            re[k] = re[size - k];
            im[k] = -im[size - k];
        }
        fft (true);

        for (int i = 0; i < size; ++i)
            overlapAdd[i] += re[i] * window[i] * 0.6666667;

        for (int i = 0; i < hop; ++i)
        {
            outputFifo[fifoWrite] = overlapAdd[i];
            fifoWrite = (fifoWrite + 1) % size;
            ++fifoCount;
        }
        for (int i = 0; i < size; ++i)
            overlapAdd[i] = i + hop < size ? overlapAdd[i + hop] : 0.0;
    }

    void fft (bool inverse)
    {
        for (int i = 0; i < size; ++i)
            if (bitReverse[i] > i)
            {
                std::swap (re[i], re[bitReverse[i]]);
                std::swap (im[i], im[bitReverse[i]]);
            }

        for (int len = 2; len <= size; len *= 2)
        {
            const int step = size / len;
            for (int start = 0; start < size; start += len)
                for (int j = 0; j < len / 2; ++j)
                {
                    const double wr = twiddleRe[j * step];
                    const double wi = inverse ? -twiddleIm[j * step] : twiddleIm[j * step];
                    const int a = start + j, b = a + len / 2;
                    const double tr = re[b] * wr - im[b] * wi;
                    const double ti = re[b] * wi + im[b] * wr;
                    re[b] = re[a] - tr;
                    im[b] = im[a] - ti;
                    re[a] += tr;
                    im[a] += ti;
                }
        }

        if (inverse)
            for (int i = 0; i < size; ++i)
            {
                re[i] /= size;
                im[i] /= size;
            }
    }

    double window[size] {}, twiddleRe[size / 2] {}, twiddleIm[size / 2] {};
    int bitReverse[size] {};
    double inputRing[size] {}, re[size] {}, im[size] {}, overlapAdd[size] {}, outputFifo[size] {};
    double lastPhase[bins] {}, phaseAccumulator[bins] {}, magnitude[bins] {}, trueFrequency[bins] {};
    double synthMagnitude[bins] {}, synthFrequency[bins] {};
    int inputIndex = 0, hopCounter = 0, fifoRead = 0, fifoWrite = 0, fifoCount = 0;
};
