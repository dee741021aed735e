#pragma once

#include "helpers/EditorHarness.h"

#include <functional>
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
};

std::vector<BenchState> benchStates();
