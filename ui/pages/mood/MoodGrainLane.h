#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/kit/PictureAhead.h"
#include "ui/pages/mood/MoodKeptLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class QuarnelleAudioProcessor;

// The MOOD page's grain train: every grain the engine would start in the last 2.2 s, scrolling left.
// A sideways drag sets CLOCK, an upward one LENGTH (one host gesture each per drag); the SYNC box ties
// the clock to note divisions.
class MoodGrainLane : public juce::Component,
                      public juce::SettableTooltipClient,
                      private juce::Timer
{
public:
    explicit MoodGrainLane (QuarnelleAudioProcessor*);
    ~MoodGrainLane() override;

    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour accentColour { 0xffaef0ff };
    // Set by the first press on the lane (not its SYNC box); the captions stop inviting a drag.
    bool touched = false;

    bool isClockSynced() const;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent& e) override { mouseMove (e); }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // What the scrolling grains, all that moves at every frame, are drawn from: in a window they are
    // drawn ahead on a worker.
    struct GrainsLook
    {
        juce::Rectangle<int> lane;
        float laneW = 0, blockW = 0, blockH = 0, rowH = 0, intervalMs = 0;
        juce::uint32 accent = 0;
        bool operator== (const GrainsLook& o) const
        {
            return lane == o.lane && laneW == o.laneW && blockW == o.blockW && blockH == o.blockH && rowH == o.rowH
                   && intervalMs == o.intervalMs && accent == o.accent;
        }
    };
    PictureAhead<GrainsLook>& grainsAhead() noexcept { return grains; }
    // A look that moved since the last paint (a reading, the tint) is drawn on the worker before the
    // coming paint wants it.
    void prepareAhead();

private:
    static void drawGrains (juce::Graphics&, const GrainsLook&, double t);
    void timerCallback() override;
    // What a paint shows besides the grains: the readings it takes from the parameters.
    struct Readings
    {
        float clock = 0, intervalMs = 0, lengthMs = 0;
        bool synced = false, clockPlays = false, lengthPlays = false;
    };
    Readings takeReadings() const;
    GrainsLook grainsLook (const Readings&) const;
    void paintArrows (juce::Graphics&);
    // The axes' captions and readings, the SYNC box and the outline: kept while they stand.
    void paintAxes (juce::Graphics&, const Readings&, juce::Colour accent, bool text);
    void paintGestureDots (juce::Graphics&, const Readings&);

    MoodKeptLayer body, axes;
    PictureAhead<GrainsLook> grains { drawGrains };
    juce::String keptLook;
    // What the axes' texts are made from: while it stands, their strings are not formatted again.
    struct LookKey
    {
        float clock = 0, intervalMs = 0, lengthMs = 0;
        double bpm = 0;
        bool synced = false, active = false, lengthPlays = false;
        bool operator== (const LookKey& o) const
        {
            return clock == o.clock && intervalMs == o.intervalMs && lengthMs == o.lengthMs && bpm == o.bpm && synced == o.synced
                   && active == o.active && lengthPlays == o.lengthPlays;
        }
    };
    std::optional<LookKey> keptKey;

    ParameterGesture clockGesture, lengthGesture;
    bool syncClick = false;
    float startClock = 0.0f, startLength = 0.0f;
    std::optional<juce::Point<float>> pointer; // while the mouse is over the lane
};
