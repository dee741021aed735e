#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/FadeTimes.h"
#include "dsp/harmonic/ResonatorBank.h"

#include <array>

// The bank a new key or scale leaves behind while the engine is heard. It rings on with the same
// input, its voices held where they stood, while its output fades out and the new bank, built into
// the other one, fills from empty: the wet sound holds through the change instead of dipping to
// the dry input.
class FadingBank
{
public:
    void prepare (double sampleRate) noexcept
    {
        fade.prepare (sampleRate, FadeTime::bankHandover, Crossfade::Shape::line);
        fill.prepare (sampleRate, FadeTime::bankFill, Crossfade::Shape::line);
    }

    // From the next sample `previous` fades out; its combs read where its voices stand now.
    void start (ResonatorBank& previous) noexcept;
    void stop() noexcept { bank = nullptr; }
    bool isActive() const noexcept { return bank != nullptr; }
    bool isFinite() const noexcept { return bank == nullptr || bank->isFinite(); }

    // The next sample's gain on what excites the new bank.
    float nextFill() noexcept
    {
        fill.advance (true);
        return fill.blend (0.0f, 1.0f);
    }

    // One sample of the fading bank, excited and fed back as the combs of ringBank are; adds its
    // output, scaled for its voice count and faded, to the sums. Ends itself once faded out.
    void ring (float exciteL, float exciteR, float feedback, float dampingStep, float& sumL, float& sumR) noexcept;

private:
    ResonatorBank* bank = nullptr;
    Crossfade fade, fill;
    float voiceScale = 1.0f;
    std::array<int, ResonatorBank::maxVoices> readBack {};
    std::array<float, ResonatorBank::maxVoices> readWeight {};
};
