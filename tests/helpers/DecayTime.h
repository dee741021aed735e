#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// A tail's decay time from its T20: three times the time the energy still to come (both channels,
// counted from sample `from`) takes to fall from -5 to -25 dB, in seconds.
inline double decayTimeT20 (const std::vector<float>& l, const std::vector<float>& r, size_t from, double rate)
{
    std::vector<double> toCome (l.size() - from + 1, 0.0);
    for (size_t n = l.size(); n-- > from;)
        toCome[n - from] = toCome[n - from + 1] + (double) l[n] * l[n] + (double) r[n] * r[n];
    const auto when = [&toCome] (double dB)
    {
        size_t n = 0;
        while (n + 1 < toCome.size() && toCome[n] > toCome[0] * std::pow (10.0, -dB / 10.0))
            ++n;
        return (double) n;
    };
    return 3.0 * (when (25.0) - when (5.0)) / rate;
}
