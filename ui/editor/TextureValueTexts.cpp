/*
 * Turns a knob position into display text, with a separate curve and unit for each knob that is
 * not a plain percentage.
 */
#include "ui/editor/TextureValueTexts.h"

#include <cmath>

namespace texture_value_text
{
namespace
{
juce::String whole (double v, const char* unit)
{
    return juce::String ((juce::int64) v) + unit;
}

juce::String percent (double v)
{
    return whole (v, "%");
}
} // namespace

juce::String format (int knob, double v)
{
    switch (knob)
    {
        case 0:
        {
            // Runs linearly from 50 ms at 0 to "2.00 s" at 100.
            const double t = v * 19.5 + 50.0;
            return t < 1000.0 ? whole (t, " ms") : juce::String (t / 1000.0, 2) + " s";
        }
        case 2:
        {
            // Falls exponentially from "8.00 kHz" at 0 to 800 Hz at 100, passing below 1 kHz near
            // 90.3.
            const double f = 800.0 * std::pow (10.0, 1.0 - v / 100.0);
            return f < 1000.0 ? whole (f, " Hz") : juce::String (f / 1000.0, 2) + " kHz";
        }
        case 4:
            // Halves away from zero; v = 0 reads "-0 ST".
            return "-" + juce::String ((juce::int64) std::round (v / 100.0 * 12.0)) + " ST";
        case 6:
            return whole (v * 4.5 + 100.0, " ms");
        case 9:
        {
            const double d = (v - 50.0) * 0.48;
            // Spans -24 to +24 dB around 50. Without this check, 49.95 would give -0.024 and could
            // read "-0.0 dB".
            if (std::abs (d) < 0.05)
                return "0.0 dB";
            return (d >= 0.0 ? "+" : "") + juce::String (d, 1) + " dB";
        }
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
            return percent (v);
        default:
            return {};
    }
}
} // namespace texture_value_text
