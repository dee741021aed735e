#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The hover help and status line along the bottom: a title, up to three lines of body and a hint.
class TipBar : public juce::Component
{
public:
    TipBar();

    float phase = 0.0f;
    std::function<void()> onTipChanged;
    juce::String title { "QUARNELLE" }, body { "Hover any control for info." }, hint;
    // Restarts at 0 when the tip changes; the editor tick eases it back to 1.
    float fade = 1.0f;

    void setTip (const juce::String& newTitle, const juce::String& newBody, const juce::String& newHint);
    // One tick of the fade-in; false once it has settled.
    bool stepFade();
    void paint (juce::Graphics&) override;

private:
    void changed();
    // The text at fade f with the title pulsing at pulse: steady draws all but the title, withTitle
    // the title.
    void paintText (juce::Graphics&, float f, float pulse, bool steady, bool withTitle) const;
    // While a new tip eases in (every tick, for most of a second as the pointer crosses controls), its
    // text is laid from pictures drawn once per tip rather than glyph by glyph; settled, it is drawn.
    bool layFading (juce::Graphics&, float f, float pulse);

    struct FadeLayers
    {
        juce::String title, body, hint;
        juce::Rectangle<int> bounds;
        // The device pixels they are made for: the window's scale and how far past a whole pixel the bar lies.
        float scale = 0.0f;
        juce::Point<float> fraction;
        juce::Image steady, pulsing;
        juce::Rectangle<int> steadyInk, pulsingInk;
    } fading;
};

// Keeps a status report in the bar against the hover help for a while. Only the time between
// hover-help runs counts, and those run on focused ticks: a report made while another window had the
// focus (a file manager after a drop) is still there to read when the user comes back.
struct TipBarHold
{
    static constexpr double holdMs = 4000.0;
    // A longer gap between two runs was time without focus.
    static constexpr double longestStepMs = 100.0;

    double remainingMs = 0.0, lastMs = 0.0;

    void start (double nowMs);
    // Counts the time since the last run; true while the report still holds.
    bool holds (double nowMs);
};

// A tooltip as a title and a body: split at " - ", else at a short label's ": ", else at the first line.
struct TooltipParts
{
    juce::String title, body;
};
TooltipParts splitTooltip (const juce::String& tooltip);
