#pragma once

#include "ui/editor/EngineOffOverlay.h"
#include "ui/editor/MasterStrip.h"
#include "ui/editor/TipBar.h"

#include <functional>

class QuarnelleAudioProcessor;

// The editor's own chrome beside the pages. Plain until their painting lands; the hooks and fields the
// editor uses are here already.

// The corner mark; the editor itself handles the resize press.
class ResizeGrip : public juce::Component
{
public:
    ResizeGrip();
    void paint (juce::Graphics&) override;
};

// The delay page's dynamics lamp.
class DynIndicator : public juce::Component
{
public:
    float level = 0.0f;
    juce::Colour colour { 0xffff6633 };
    // What it lays over the page at its amount: opaque at first, when nothing beneath needs painting.
    juce::Colour wash() const;
    void paint (juce::Graphics&) override;
};

// The tinted veil over a page while it opens.
class VeilOverlay : public juce::Component
{
public:
    VeilOverlay();
    static constexpr int cornerRadius = 14;
    float amount = 0.0f;
    juce::Colour colour { 0xffff6633 };
    // What it lays over the page at its amount: opaque at first, when nothing beneath needs painting.
    juce::Colour wash() const;
    void paint (juce::Graphics&) override;
};
