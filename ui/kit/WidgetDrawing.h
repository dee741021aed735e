#pragma once

#include <juce_graphics/juce_graphics.h>

// Four L-shaped corner marks on the rectangle (x0, y0)-(x1, y1), each arm `arm` long. `outset` moves
// every corner point outwards and `reach` lengthens every arm, for the soft glow pass behind them.
void drawCornerBrackets (juce::Graphics&, float x0, float y0, float x1, float y1, float arm, float lineWidth,
                         float outset = 0.0f, float reach = 0.0f);

// The rectangle of corner brackets that breathe in and out by `swing` (at most `amplitude` either way),
// with a glow pass drawn `glowOutset` further out at `glowWidth`: centred in `bounds` and set in far
// enough that brackets and glow stay inside it at every moment.
juce::Rectangle<float> breathingBracketFrame (juce::Rectangle<float> bounds, float swing, float amplitude,
                                              float glowOutset, float glowWidth);

// The dark pill shared by the action buttons: eases `enabledAmount` towards the bypass state and
// draws fill, halo and border. Returns u, the strength every later layer of the button is drawn with.
struct PillColours
{
    juce::Colour main, light;
};

float drawActionPill (juce::Graphics&, int width, int height, PillColours&, float& enabledAmount, bool hover,
                      float flash);

// The caption font of the pills: regular weight, text height `height` px.
juce::Font pillCaptionFont (float height);

// Radial fill helper: colour at the centre fading to transparent at `radius`.
juce::ColourGradient radialFade (juce::Colour centreColour, float cx, float cy, float radius);
