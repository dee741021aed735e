#pragma once

#include <juce_graphics/juce_graphics.h>

namespace resgen
{
juce::Image drawPanelOverlayA();   // 820 x 820 RGBA, mostly transparent
juce::Image drawPanelOverlayB();   // 1000 x 1000 RGBA, mostly transparent
juce::Image drawPanelBezel();      // 966 x 966 RGBA, transparent centre
juce::Image drawDiffusionField();  // 1600 x 904 RGB
juce::Image drawEqBackdrop();      // 1000 x 586 RGBA
} // namespace resgen
