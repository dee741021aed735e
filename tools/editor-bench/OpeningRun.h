#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// A card double-clicked soon after the editor's window opens, as a user who opens a page at once does:
// a fresh editor on a processor playing music, opened at an interface size as a host opens a project
// saved at it, and a real double-click on the card after a delay. What matters is how long the message
// thread is away at a stretch (the window frozen meanwhile) while the page opens and lands.
struct OpeningCard
{
    const char* name;
    int engine;
    bool chop = false;   // the mood card with the engine in its chop mode
};

std::vector<OpeningCard> openingCards();

struct OpeningRun
{
    float uiScale = 1.0f;
    double delaySeconds = 0.5;   // from the window's opening to the double-click
    double seconds = 3.0;        // watched after it
};

struct OpeningFigures
{
    double longestMs = 0, longestCpuMs = 0;   // the longest single message after the click, and its CPU
    double longestAfterClickMs = 0;           // when it started
    double longestAtSeconds = 0;              // and on the monotonic clock (for a profile's timestamps)
    double landedAfterMs = -1;                // the page landed, or -1 if it had not by the end
    bool clicked = false;                     // the X server took the double-click
};

OpeningFigures measureOpening (const OpeningCard&, const OpeningRun&);
