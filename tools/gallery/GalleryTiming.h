#pragma once

#include "GallerySheet.h"

#include <functional>
#include <ostream>

// The gallery's timing mode. The editor repaints its animated widgets 30 times a second, so each of them
// must paint well inside its share of a frame: sheets register their animated widgets as they build them,
// and the timing mode paints each one over many animation times at scales 1 and 2.
//
// wholeWidget: the owner repaints the whole widget on every tick, so every frame paints all of it.
// dirtyRegionOnly: `tick` does what the editor's timer does (it may ask for repaints of parts); a frame
// then paints only what was asked for, as the window would.
enum class RepaintModel { wholeWidget, dirtyRegionOnly };

void registerAnimatedWidget (const GallerySheet&, const juce::String& name, juce::Component& widget,
                             std::function<void (float time)> tick, RepaintModel = RepaintModel::wholeWidget);

// Prints the mean paint time per frame of every widget the sheet registered, then forgets them.
// Returns how many of them exceed the budget at scale 1.
int reportPaintTimes (const GallerySheet&, std::ostream&);

inline constexpr double paintBudgetMs = 2.0;
