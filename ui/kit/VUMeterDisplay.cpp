/*
 * Draws a stereo level meter whose movement is computed in the timer and only read by the painter.
 * Each tick takes the two output levels, updates the level, smoothed display, peak and clip values
 * in that order, and asks for a repaint. Painting turns those values into segments, a peak line, a
 * clip flash and a dB figure per channel, in grey while the plug-in is bypassed.
 */
#include "ui/kit/VUMeterDisplay.h"

#include "processor/EditorFields.h"
#include "ui/kit/BypassGrey.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace
{
const juce::Colour vuGreen { 0xff22cc55 }, vuAmber { 0xffdd8822 }, vuRed { 0xffee2233 };
const juce::Colour unlit { 0xff122e55 }, frameColour { 0xff1e5b8f };
// "CLIP" has a row of its own above the bars, so it never covers the red dB readouts below them.
constexpr float barWidth = 16.0f, clipRowTop = 3.0f, barTop = 14.0f, channelPitch = 24.0f;
// Below the bars: the channel labels, then the dB readouts.
constexpr float belowBars = 24.0f, labelOffset = 3.0f, readoutOffset = 14.0f;

// The limits are exclusive: of 20 segments, 1 to 14 are green, 15 to 18 amber, 19 and 20 red.
juce::Colour byLevel (float f)
{
    return f > 0.9f ? vuRed : (f > 0.7f ? vuAmber : vuGreen);
}
} // namespace

VUMeterDisplay::VUMeterDisplay (const EditorFields* f) : fields (f) {}

void VUMeterDisplay::timerCallback()
{
    // Returning before the repaint freezes the meter as last drawn; it resumes from the stored
    // values.
    if (fields == nullptr || windowLacksFocus())
        return;

    const float inputs[2] { fields->outputLevelL.load (std::memory_order_relaxed),
                            fields->outputLevelR.load (std::memory_order_relaxed) };

    for (int c = 0; c < 2; ++c)
    {
        const auto n = inputs[c];
        // Rises at once but falls by a quarter of the gap per tick: after 1.0 and then silence it
        // reads 0.75, then 0.5625. The next line smooths this again for the bars.
        level[c] = n > level[c] ? n : level[c] + (n - level[c]) * 0.25f;
        display[c] += (level[c] - display[c]) * 0.18f;

        if (level[c] > peak[c])
        {
            peak[c] = level[c];
            holdTicks[c] = holdTicksAtPeak;
        }
        else
        {
            // A new peak sets 20 ticks. It stands still for 19 and shrinks by 4% per tick from the
            // twentieth, until the level exceeds it again.
            holdTicks[c] -= 1.0f;
            if (holdTicks[c] <= 0.0f)
                peak[c] *= 0.96f;
        }

        // Full while the level is above 0.95, then a tenth less each tick. The CLIP text needs
        // more than 0.1, so it lasts 21 ticks into the decay (0.9^21 is about 0.109).
        clip[c] = level[c] > 0.95f ? 1.0f : clip[c] * 0.9f;
    }

    phase += 0.1f;
    repaint();
}

void VUMeterDisplay::paintChannel (juce::Graphics& g, int c, float x0, float barHeight, bool bypassed) const
{
    auto tone = [bypassed] (juce::Colour colour) { return bypassed ? toPerceivedGrey (colour) : colour; };
    const auto fade = bypassed ? 0.0f : 1.0f;
    const auto xc = x0 + channelPitch * (float) c;
    const auto d = juce::jlimit (0.0f, 1.0f, display[c]);
    const auto k = juce::jlimit (0.0f, 1.0f, peak[c]);
    const auto bottom = barHeight + barTop;
    const auto s = barHeight / (float) numSegments;

    g.setColour (tone (Theme::panelNavy).withAlpha ((juce::uint8) 217));
    g.fillRect (xc, barTop, barWidth, barHeight);

    for (int i = 1; i <= numSegments; ++i)
    {
        const auto f = (float) i / (float) numSegments;
        const auto y = bottom - (float) i * s + 0.75f;
        // The margin is half a segment, so the bar rounds to the nearest one: segment 10 (0.5)
        // lights from about 0.475, and at zero none is lit.
        if (d >= f - 0.025f)
        {
            const auto colour = tone (byLevel (f));
            g.setColour (colour.withAlpha ((juce::uint8) 217));
            g.fillRect (xc + 1.0f, y, 14.0f, s - 1.5f);
            g.setColour (colour.brighter (0.3f).withAlpha (0.4f * fade));
            g.fillRect (xc + 1.0f, y, 1.0f, s - 1.5f);
        }
        else
        {
            g.setColour (tone (unlit).withAlpha ((juce::uint8) 20));
            g.fillRect (xc + 1.0f, y, 14.0f, s - 1.5f);
        }
    }

    if (k > 0.02f)
    {
        g.setColour (tone (byLevel (k)).withAlpha ((juce::uint8) 230));
        // Two pixels high, centred on the peak's height.
        g.fillRect (xc, bottom - k * barHeight - 1.0f, barWidth, 2.0f);
    }

    if (clip[c] > 0.05f)
    {
        g.setColour (tone (vuRed).withAlpha (clip[c] * 0.15f));
        g.fillRect (xc, barTop, barWidth, barHeight);
        g.setColour (tone (vuRed).withAlpha (clip[c] * 0.9f));
        g.fillRect (xc, barTop, barWidth, 3.0f);
    }

    g.setColour (tone (frameColour).withAlpha ((juce::uint8) 38));
    g.drawRect (xc, barTop, barWidth, barHeight, 0.5f);

    g.setFont (getThemeFont (9.0f / 1.3f, true));
    g.setColour (tone (Theme::steelBlue).withAlpha ((juce::uint8) 153));
    g.drawText (c == 0 ? "L" : "R", (int) xc, (int) (bottom + labelOffset), 16, 12, juce::Justification::centred, false);

    // Takes the unclamped value, unlike the bars: 0.5 reads -6.0 and 2.0 reads 6.0.
    const auto db = display[c] > 0.0001f ? 20.0f * std::log10 (display[c]) : -60.0f;
    g.setFont (getThemeFont (7.0f / 1.3f, false));
    g.setColour (tone (clip[c] > 0.1f ? vuRed : Theme::steelBlue).withAlpha ((juce::uint8) 153));
    g.drawText (juce::String (db, 1), (int) xc - 4, (int) (bottom + readoutOffset), 24, 10,
                juce::Justification::centred, false);
}

void VUMeterDisplay::paint (juce::Graphics& g)
{
    // Read once, so both channels and the CLIP text agree within a frame.
    const auto bypassed = fields != nullptr && fields->globalBypassed.load (std::memory_order_relaxed);
    const auto w = (float) getWidth(), h = (float) getHeight();
    // 40 is one channelPitch plus one barWidth (24 + 16), which centres the pair.
    const auto x0 = (w - 40.0f) * 0.5f;
    // A 120-pixel-high component leaves 82 for the bars, or 4.1 per segment; a very short one gets
    // zero, not a negative height.
    const auto barHeight = juce::jmax (0.0f, h - barTop - belowBars);

    for (int c = 0; c < 2; ++c)
        paintChannel (g, c, x0, barHeight, bypassed);

    if (clipTextShowing())
    {
        const auto colour = bypassed ? toPerceivedGrey (vuRed) : vuRed;
        g.setFont (getThemeFont (8.0f / 1.3f, true));
        // The alpha swings between 0.6 and 0.9. phase grows 0.1 per tick, so one pulse takes about
        // 10.5 ticks.
        g.setColour (colour.withAlpha ((std::sin (6.0f * phase) * 0.5f + 0.5f) * 0.3f + 0.6f));
        g.drawText ("CLIP", (int) x0 - 10, (int) clipRowTop, 60, 10, juce::Justification::centred, false);
    }
}
