#pragma once

#include <array>
#include <cstddef>

namespace choiceDeclaration
{
template <size_t N>
constexpr std::array<int, N> nothing() noexcept
{
    std::array<int, N> a {};
    for (auto& v : a)
        v = -1;
    return a;
}
} // namespace choiceDeclaration

// What an engine declares of its choices and switches (a mode, a note division, a key), which change
// its sound from one sample to the next: how many it has, which count only while another is on, whether
// it crossfades them itself (otherwise its dip fades it to its input while one lands), and which of
// the frame's smoothed values land with them, at once, instead of gliding in from the old choice's.
struct ChoiceDeclaration
{
    static constexpr int maxChoices = 8, maxLanding = 3;
    using Values = std::array<int, maxChoices>;

    int count = 0;
    bool crossfadedByEngine = false;
    std::array<int, maxChoices> countsOnlyWith = choiceDeclaration::nothing<maxChoices>(); // the switch it needs on
    std::array<int, maxLanding> landing = choiceDeclaration::nothing<maxLanding>();       // smoothers
    int landingCount = 0;

    static constexpr ChoiceDeclaration of (int choices) noexcept
    {
        ChoiceDeclaration d;
        d.count = choices;
        return d;
    }

    constexpr ChoiceDeclaration crossfadedByTheEngine() const noexcept
    {
        auto d = *this;
        d.crossfadedByEngine = true;
        return d;
    }

    constexpr ChoiceDeclaration countsOnlyWhenOn (int choice, int switchChoice) const noexcept
    {
        auto d = *this;
        d.countsOnlyWith[(size_t) choice] = switchChoice;
        return d;
    }

    constexpr ChoiceDeclaration landsWith (int smoother) const noexcept
    {
        auto d = *this;
        d.landing[(size_t) d.landingCount++] = smoother;
        return d;
    }

    // The choices as they count: one whose switch is off keeps what was applied, so that changing it
    // then neither dips nor crossfades.
    Values counted (const Values& wanted, const Values& applied) const noexcept
    {
        Values v = wanted;
        for (size_t i = 0; i < (size_t) count; ++i)
            if (countsOnlyWith[i] >= 0 && wanted[(size_t) countsOnlyWith[i]] == 0)
                v[i] = applied[i];
        return v;
    }
};
