/*
 * Turns the texture engine's stored 0..100 values into the short texts its pages print, and typed
 * text back into 0..100. The printing side clamps its input first, so a value out of range still
 * gives a text within range. The typing side goes through leadingNumber, which tells text without
 * a number from a typed 0. PITCH uses the same seven-step scale in both directions, so a printed
 * step typed back gives that step again. Nothing here keeps state between calls.
 */
#include "ui/pages/texture/TextureTexts.h"

#include "ui/kit/Juce7Compat.h"

#include <cmath>

namespace texture_texts
{
float rateHz (float rate) noexcept
{
    // 80 is the ratio of the two ends, 8 Hz over 0.1 Hz, so equal moves multiply the rate equally:
    // 0 gives 0.1 Hz, 50 about 0.89 Hz and 100 gives 8 Hz.
    return 0.1f * std::pow (80.0f, juce::jlimit (0.0f, 100.0f, rate) / 100.0f);
}

juce::String rateText (float rate)
{
    const float hz = rateHz (rate);
    return juce::String (hz, hz < 1.0f ? 2 : 1) + "HZ";
}

int pitchSteps (float pitch) noexcept
{
    // 100/7, about 14.3, separates the steps, and halves round up: 50 makes 3.5 and so step 4.
    return juce::jlimit (0, 7, (int) std::round (juce::jlimit (0.0f, 100.0f, pitch) / 100.0f * 7.0f));
}

juce::String pitchText (float pitch)
{
    // The minus is applied to an integer, so step 0 prints "0 ST" and not "-0 ST".
    return juce::String (-pitchSteps (pitch)) + " ST";
}

juce::String formatPercent (float value)
{
    return juce::String ((int) std::round (juce::jlimit (0.0f, 100.0f, value))) + "%";
}

juce::String outText (float peak)
{
    // Written as a negated comparison so that NaN also ends here rather than in the logarithm.
    if (! (peak > 0.0005f))
        return "-INF";
    // A peak of 0.5 prints "-6.0". Peaks above 1 stay at "0.0", and those between 0.0005 and 0.001
    // stay at "-60.0".
    return juce::String (juce::jlimit (-60.0f, 0.0f, 20.0f * std::log10 (peak)), 1);
}

juce::String fitName (const juce::String& name, const juce::Font& font, float maxWidth)
{
    if (compat::stringWidth (font, name) <= maxWidth)
        return name;
    auto shortened = name;
    // The width is measured with the dots attached, since they are part of what is drawn. At one
    // character the loop stops even if the result is still too wide.
    while (shortened.length() > 1 && compat::stringWidth (font, shortened + "...") > maxWidth)
        shortened = shortened.dropLastCharacters (1);
    return shortened + "...";
}

std::optional<double> leadingNumber (const juce::String& text)
{
    // Spaces go from inside the text too, so "- 3 %" reads as -3 and "1 2" as 12.
    const auto s = text.trim().removeCharacters (" %").toStdString();
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t digitsStart = i;
    while (i < s.size() && std::isdigit ((unsigned char) s[i]))
        ++i;
    if (i < s.size() && s[i] == '.')
        ++i;
    while (i < s.size() && std::isdigit ((unsigned char) s[i]))
        ++i;
    // Taken without the sign, so "-", "." and an empty text have no digit and give none, while
    // ".5" and "5." pass.
    const auto mantissa = s.substr (digitsStart, i - digitsStart);
    if (mantissa.find_first_of ("0123456789") == std::string::npos)
        return std::nullopt;
    // The exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && std::isdigit ((unsigned char) s[j]))
        {
            while (j < s.size() && std::isdigit ((unsigned char) s[j]))
                ++j;
            i = j;
        }
    }
    const double value = std::strtod (s.substr (0, i).c_str(), nullptr);
    // An overflow such as "1e999" becomes a huge finite number of the same sign, which the
    // callers' clamps then bring to the end of their range.
    if (! std::isfinite (value))
        return value > 0 ? 1.0e300 : -1.0e300;
    return value;
}

float parsePercentText (const juce::String& text)
{
    return (float) juce::jlimit (0.0, 100.0, leadingNumber (text).value_or (0.0));
}

std::optional<float> pitchPercentFromText (const juce::String& text)
{
    const auto number = leadingNumber (text);
    if (! number)
        return std::nullopt;
    // Typing -3 gives 3/7 of 100, about 42.9, which pitchSteps rounds back to 3; 12 is held at 7
    // and gives 100.
    return (float) (juce::jlimit (0.0, 7.0, std::abs (*number)) / 7.0 * 100.0);
}

std::pair<juce::String, juce::String> elementTip (int element)
{
    switch (element)
    {
        case 0: return { "SWELL", "Slow-attack volume swell on every note. At 0 the signal stays punchy and immediate; higher values fade each hit in like reversed tape." };
        case 1: return { "CRUNCH", "Cassette preamp drive. This is the core lo-fi grit of the engine, from a gentle warmth up to a saturated crunch." };
        case 2: return { "DARKNESS", "Warm high-shelf cut. Rolls the top end off so the texture sits behind the mix instead of on top of it." };
        case 3: return { "WARP", "Vintage chorus. Detunes and widens the signal for tape-style wobble and movement." };
        case 4: return { "PITCH", "Drops the pitch, stepped from 0 to -7 semitones. It snaps to each notch so the drop stays in key." };
        case 5: return { "MANUAL", "Flanger sweep centre: where in the spectrum the comb sits. Drag for the classic manual jet sweep." };
        case 6: return { "DEPTH", "Flanger sweep width. How far the comb travels either side of MANUAL; at 0 it holds still." };
        case 7: return { "RATE", "Flanger LFO speed, 0.1 Hz to 8 Hz. Slow for long swells, fast for a warbling metallic shimmer." };
        case 8: return { "MIX", "Dry/wet balance for the texture engine." };
        case 10: return { "BLOOM AMOUNT", "Amount of the bowed pad layer. At 0 the bloom is silent; higher values swell a lush sustained pad under the signal." };
        case 11: return { "BLOOM DRIFT", "Character of the bow. Low is tight and focused; high loosens it into organic drift and detune." };
        case 12: return { "RES", "Flanger resonance. Low is a subtle sweep; high feeds the comb back on itself for a metallic jet." };
        default: return {};
    }
}
} // namespace texture_texts
