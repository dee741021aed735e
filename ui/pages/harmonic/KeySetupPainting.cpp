/*
 * Paints the overlay that asks for the track's key, and the key detection button inside it. The
 * overlay dims the page, then stacks shadow, card, headings, detect button, picker and confirm
 * button, with keySetupAmount fading them all. It writes the areas of the card and its controls
 * into members as it goes, so they are as recent as the last paint that got past the early return.
 * The bypass guard is a named local and so also covers the nested button and picker calls.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/pages/harmonic/HarmonicPaint.h"

using namespace harmonic_paint;

namespace
{
// The overlay keeps its own colours while the plug-in is bypassed: it asks a question.
juce::Colour fixed (juce::uint32 argb, float a)
{
    // withAlpha replaces the alpha byte, so constants passed in may leave it at 00; only their
    // red, green and blue count.
    return juce::Colour (argb).withAlpha (juce::jlimit (0.0f, 1.0f, a));
}
} // namespace

// Splits the area into a button and a hint line. clickArea is an output, set to the button alone,
// so the hint is not part of it; without a processor it keeps its old value.
void HarmonicPS2Panel::paintKeyDetectButton (juce::Graphics& g, juce::Rectangle<int> area, float fade, bool highlighted,
                                             juce::Rectangle<int>& clickArea)
{
    if (processor == nullptr)
        return;
    const float f = juce::jlimit (0.0f, 1.0f, fade);
    // The hint takes 14 units off the height: the overlay's 48 gives a button 34 high. An area
    // under 14 high gives a button of height 0, for which the bh checks below skip the progress
    // and the caption.
    const int bh = juce::jmax (0, area.getHeight() - 14);
    clickArea = { area.getX(), area.getY(), area.getWidth(), bh };
    const auto button = clickArea.toFloat();
    const auto view = key_detection::viewOf (keyDetect, *processor, pageTime);
    const auto colour = key_detection::stateColour (view.state);

    g.setColour (colour.withMultipliedAlpha (f * (highlighted ? 0.16f : 0.09f)));
    g.fillRoundedRectangle (button, 6.0f);
    g.setColour (colour.withMultipliedAlpha (f * (highlighted ? 0.75f : 0.45f)));
    g.drawRoundedRectangle (button, 6.0f, 1.1f);

    if (view.state == key_detection::listening && bh > 0)
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path shape;
        shape.addRoundedRectangle (button, 6.0f);
        g.reduceClipRegion (shape);
        g.setColour (colour.withMultipliedAlpha (0.2f * f));
        g.fillRect (button.withWidth (button.getWidth() * juce::jlimit (0.0f, 1.0f, view.progress)));
        // m is the left edge of a band 54 wide that swings to and fro: on a button 308 wide it
        // moves between 0 and 254 from the left. The gradient stays transparent beyond both its
        // ends, so the whole button can be filled.
        const float m = button.getX() + (0.5f + 0.5f * (float) std::sin (3.0 * pageTime)) * (button.getWidth() - 54.0f);
        juce::ColourGradient sweep (colour.withAlpha (0.0f), m, 0.0f, colour.withAlpha (0.0f), m + 54.0f, 0.0f, false);
        sweep.addColour (0.5, colour.withMultipliedAlpha (0.16f * f));
        g.setGradientFill (sweep);
        g.fillRect (button);
    }

    if (bh > 0)
    {
        g.setFont (font (juce::jmin (0.44f * (float) bh, 12.0f), true, 0.12f));
        g.setColour (colour.withMultipliedAlpha (0.95f * f));
        g.drawText (key_detection::caption (view), button, juce::Justification::centred, false);
    }
    const auto hint = key_detection::hint (view);
    const juce::Rectangle<float> hintBox ((float) area.getX(), (float) (area.getY() + bh + 2), (float) area.getWidth(), 14.0f);
    g.setFont (key_detection::hintFont (hint, hintBox.getWidth()));
    g.setColour (juce::Colour (0xffaaa5cd).withMultipliedAlpha (0.85f * f));
    g.drawText (hint, hintBox, juce::Justification::centred, true);
}

void HarmonicPS2Panel::paintKeySetupOverlay (juce::Graphics& g)
{
    if (keySetupAmount <= 0.002f || processor == nullptr)
        return;
    // Its colours are the question's own, not the page's grey.
    const ScopedBypassGrey colourful (false);
    const float a = juce::jlimit (0.0f, 1.0f, keySetupAmount);
    const int w = getWidth(), h = getHeight();
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path page;
        page.addRoundedRectangle (getLocalBounds().toFloat(), 12.0f);
        g.reduceClipRegion (page);
        g.setColour (fixed (0x0004030c, 0.88f * a));
        g.fillAll();
    }
    // Centred, but at least 12 from the top: a page 600 high gives cy = 44, while one 520 high
    // gives 12 instead of 4.
    const int cx = (w - 360) / 2, cy = juce::jmax (12, (h - 512) / 2);
    keySetupArea = { cx, cy, 360, 512 };
    // Widest layer first. For n = 8 it reaches 9.6 past the sides and 22.4 below the card, while
    // its top edge starts 3.2 inside, so the shadow falls downwards.
    for (int n = 8; n >= 1; --n)
    {
        const float e = (float) n;
        g.setColour (juce::Colours::black.withAlpha (0.1f * a));
        g.fillRoundedRectangle ((float) cx - 1.2f * e, (float) cy + 0.4f * e, 360.0f + 2.4f * e, 512.0f + 2.4f * e, e + 12.0f);
    }
    const auto card = keySetupArea.toFloat();
    g.setColour (fixed (0x000a0820, 0.98f * a));
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (fixed (0x009682ff, 0.42f * a));
    g.drawRoundedRectangle (card, 10.0f, 1.2f);

    g.setFont (font (15.0f, true, 0.05f));
    g.setColour (juce::Colours::white.withAlpha (0.96f * a));
    g.drawText ("WHAT KEY IS YOUR TRACK IN?", juce::Rectangle<int> (cx, cy + 20, 360, 20), juce::Justification::centred, false);
    g.setFont (font (12.5f, false));
    g.setColour (fixed (0x00c4bceb, 0.88f * a));
    g.drawText ("HARMONIC only rings the notes that belong to this key.", juce::Rectangle<int> (cx + 14, cy + 45, 332, 16),
                juce::Justification::centred, false);
    g.drawText ("Set it to your track's key, or it will fight the mix.", juce::Rectangle<int> (cx + 14, cy + 62, 332, 16),
                juce::Justification::centred, false);

    // The hint's box ends at cy + 138, exactly where the picker's first heading begins, so move
    // these offsets together.
    paintKeyDetectButton (g, { cx + 26, cy + 88, 308, 48 }, a, keySetupHover == 0, keySetupDetectArea);

    keySetupPickerArea = { cx + 31, cy + 132, 298, 330 };
    // The picker takes no fade argument, so it is drawn into a layer that is blended as a whole.
    // Once fully shown it is painted directly, which saves the layer.
    if (a < 0.999f)
    {
        g.beginTransparencyLayer (a);
        paintKeyScalePicker (g, keySetupPickerArea);
        g.endTransparencyLayer();
    }
    else
    {
        paintKeyScalePicker (g, keySetupPickerArea);
    }

    keySetupConfirmArea = { cx + 26, cy + 474, 308, 32 };
    const bool hover = keySetupHover == 1;
    const auto confirm = keySetupConfirmArea.toFloat();
    g.setColour (fixed (0x009682ff, (hover ? 0.3f : 0.18f) * a));
    g.fillRoundedRectangle (confirm, 6.0f);
    g.setColour (fixed (0x00b4a5ff, (hover ? 0.9f : 0.6f) * a));
    g.drawRoundedRectangle (confirm, 6.0f, 1.2f);
    const int key = (int) processor->apvts.getRawParameterValue (ParamID::harmKey)->load();
    const int scale = (int) processor->apvts.getRawParameterValue (ParamID::harmScale)->load();
    g.setFont (font (12.5f, true, 0.12f));
    g.setColour (juce::Colours::white.withAlpha (0.96f * a));
    g.drawText (juce::String ("USE ") + harmonic_names::keyName (key) + " " + harmonic_names::scaleName (scale), confirm,
                juce::Justification::centred, false);
}
