/*
 * Runs key detection from the page's side and words its state for the display. toggle clears the
 * detector's fields and raises the request, tick then polls those fields until a key, a failure or
 * the time limit ends the run, and viewOf copies both sides into a View. The caption and the hint
 * are built from that View alone. The detector works on another thread, so the order in which the
 * shared fields are written and read matters.
 */
#include "ui/pages/harmonic/KeyDetection.h"

#include "processor/EditorFields.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPaint.h"

#include <cmath>

namespace key_detection
{
// While listening this cancels; from idle, found or no result it starts a new run.
void toggle (Detection& run, EditorFields& fields)
{
    run.elapsed = 0.0f;
    if (run.state == listening)
    {
        run.state = idle;
        fields.keyDetectRequest = false;
        fields.keyDetectProgress = 0.0f;
        fields.keyDetectNoResult = false;
        return;
    }
    run.state = listening;
    // tick takes any key of 0 or more as a result, so a key left from the last run would end the
    // new one at its first tick.
    fields.detectedKey = -1;
    fields.detectedMode = -1;
    fields.detectedScore = 0.0f;
    fields.keyDetectProgress = 0.0f;
    fields.keyDetectNoResult = false;
    // Last: the audio thread starts on it and must find the results already cleared.
    fields.keyDetectRequest = true;
}

void cancelIfListening (Detection& run, EditorFields& fields)
{
    // The check is needed because toggle would start a detection in any other state.
    if (run.state == listening)
        toggle (run, fields);
}

std::optional<Result> tick (Detection& run, EditorFields& fields)
{
    if (run.state != listening)
        return std::nullopt;
    run.elapsed += tickSeconds;
    // The detector stores mode and score before the key: a key seen here comes with its mode.
    const int key = fields.detectedKey.load();
    // The key is tested before the failure and time checks, so one that arrives on the very last
    // tick still counts.
    if (key >= 0)
    {
        const int mode = fields.detectedMode.load();
        run.state = found;
        fields.keyDetectRequest = false;
        // Values above the range are cut to the last key or scale; a negative mode becomes -1,
        // which leaves the scale as it is.
        return Result { juce::jmin (key, 11), mode >= 0 ? juce::jmin (mode, 4) : -1 };
    }
    if (fields.keyDetectNoResult.load() || run.elapsed > giveUpSeconds)
    {
        run.state = noResult;
        fields.keyDetectRequest = false;
    }
    return std::nullopt;
}

View viewOf (const Detection& run, const EditorFields& fields, double pageTime)
{
    View v;
    v.state = run.state;
    v.elapsed = run.elapsed;
    v.progress = fields.keyDetectProgress.load();
    v.score = fields.detectedScore.load();
    v.detectedKey = fields.detectedKey.load();
    v.detectedMode = fields.detectedMode.load();
    v.pageTime = pageTime;
    return v;
}

juce::String caption (const View& v)
{
    using namespace harmonic_names;
    switch (v.state)
    {
        case listening:
            // Hardly any progress after 1.5 s of ticks is taken to mean that no sound is arriving.
            if (v.progress < 0.02f && v.elapsed > 1.5f)
                return "WAITING FOR AUDIO - HIT PLAY";
            // Cycles through one to three dots, a step per third of pageTime: at 0.5 the cast
            // gives 1, hence two dots.
            return "LISTENING" + juce::String::repeatedString (".", (int) (3.0 * v.pageTime) % 3 + 1);
        case found:
            return juce::String ("HEARD  ") + keyName (v.detectedKey) + " " + scaleName (v.detectedMode);
        case noResult:
            return "NO CLEAR KEY - PICK ONE BELOW";
        default:
            return "DETECT FROM MY AUDIO";
    }
}

juce::String hint (const View& v)
{
    using namespace harmonic_names;
    switch (v.state)
    {
        case listening:
            return "click again to cancel";
        case found:
        {
            const int key = juce::jlimit (0, 11, v.detectedKey);
            const bool major = v.detectedMode <= 0;
            // The relative minor lies 9 semitones above a major key, and the relative major 3
            // above a minor one: C (0) gives A (9), and A gives (9 + 3) % 12 = 0, C again. Mode 0
            // or below counts as major, all others as minor.
            const int relative = (key + (major ? 9 : 3)) % 12;
            return juce::String ((int) std::round (v.score * 100.0f)) + "% match - or its relative, " + keyName (relative) + " "
                   + (major ? "MINOR" : "MAJOR");
        }
        case noResult:
            return "nothing tonal enough to read - drums and noise have no key";
        default:
            return "play a few bars first";
    }
}

juce::Font hintFont (const juce::String& text, float width)
{
    constexpr float size = 11.5f, smallest = 8.0f;
    const auto full = harmonic_paint::font (size, false);
    const float needed = full.getStringWidthFloat (text);
    if (needed <= width)
        return full;
    // The width grows with the size, kerning included; a pixel to spare keeps the ellipsis away.
    return harmonic_paint::font (juce::jmax (smallest, size * (width - 1.0f) / needed), false);
}

juce::Colour stateColour (int state)
{
    if (state == found)
        return juce::Colour (0xff46ff96);
    if (state == noResult)
        return juce::Colour (0xffff966e);
    return juce::Colour (0xff46ffff);
}
} // namespace key_detection
