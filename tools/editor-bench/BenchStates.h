#pragma once

#include "helpers/EditorHarness.h"

#include <functional>
#include <optional>
#include <vector>

// What the editor is doing while a frame is measured: the same states run in the harness (milliseconds
// per frame at scale 1) and in a window as a host shows it (the message thread's CPU at a size).
struct BenchState
{
    const char* name;
    std::function<void (editor_harness::EditorHarness&)> arrange;
    // Runs before every frame (a pointer moving, say).
    std::function<void (editor_harness::EditorHarness&, int frame)> perFrame;
    // What a frame of the state shows, for the list of slow frames.
    std::function<juce::String (int frame)> frameName = {};
    // In a window, where the pointer rests, in design units (the window's hover follows it); a host's
    // user has clicked into the window there.
    juce::Point<float> pointer { 450.0f, 200.0f };

    // A hand on the mouse meanwhile, in design units: the pointer goes back and forth between two points
    // (a pass a second, a move every 16 ms), the left button held from the first with `drag`, as the
    // outside host's sweep moves it. In a window it moves the X pointer; in the harness the window's peer
    // hears the same moves.
    struct Hand
    {
        juce::Point<float> from, to;
        bool drag = false;
    };
    std::optional<Hand> hand = {};
};

std::vector<BenchState> benchStates();
