// The preset bar's look: the name, the modified mark and the two arrows, each eased once per paint.
#include "ui/browser/PresetBar.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/BypassGrey.h"
#include "ui/kit/ThemeFonts.h"

namespace
{
constexpr float nameHeightShare = 0.58f;
constexpr int arrowWidth = 22;
constexpr int arrowGap = 4;
constexpr float hoverEase = 0.25f;
constexpr float fadeEase = 0.16f;
// An ease covers a share of what is left and so creeps up on its target; this near counts as
// there. From 0 to 1 a hover takes 22 paints to come this close, the slower bypass fade 36.
constexpr float settled = 0.002f;
constexpr int checkEveryPaints = 6;
constexpr int markRoom = 18;
const juce::Colour markColour { 0xffefb047 };
const juce::Colour arrowGlow { 0xff9fd0ff };

juce::Colour atAlpha (juce::Colour c, float alpha)
{
    // Limited before rounding, because an alpha above 1 would wrap round in eight bits: 258 would
    // become 2, nearly invisible.
    return c.withAlpha ((juce::uint8) juce::roundToInt (255.0f * juce::jlimit (0.0f, 1.0f, alpha)));
}

// Dimmed, never gone, while the plug-in is bypassed.
float dimming (float activeFade)
{
    return juce::jlimit (0.0f, 1.0f, activeFade) * 0.68f + 0.32f;
}
} // namespace

// The name takes the upper 58 percent inside a 2 px margin and the arrows share the strip below. A
// bar 204 by 44 gives a name of 200 by 23, with the arrows 17 high at x = 78 and x = 104.
void PresetBar::layout()
{
    const auto w = juce::jmax (0, getWidth() - 4), h = juce::jmax (0, getHeight() - 4);
    const auto n = juce::jmin (h, (int) ((float) h * nameHeightShare));
    nameArea = { 2, 2, w, n };
    previousArea = { w / 2 - arrowWidth, n + 2, arrowWidth, h - n };
    nextArea = { w / 2 + arrowGap, n + 2, arrowWidth, h - n };
}

// Asks for another paint while a hover or the bypass fade is under way, or when the modified mark
// is out of date. The bypassed passed in must agree with what paint works out, or the fade settles
// on the other target and this keeps answering true.
bool PresetBar::needsFrame (bool bypassed)
{
    for (int i = 0; i < (int) hoverAmounts.size(); ++i)
        if (std::abs ((i == hoveredItem ? 1.0f : 0.0f) - hoverAmounts[(size_t) i]) > settled)
            return true;
    if (std::abs ((bypassed ? 0.0f : 1.0f) - activeFade) > settled)
        return true;

    // The parameter hash is taken on one call in six, counting only calls where nothing is easing.
    if (--framePollCountdown > 0)
        return false;
    framePollCountdown = checkEveryPaints;
    if ((computeParameterHash() != cleanFingerprint) == modified)
        return false;
    // The paint that follows looks again itself.
    modifiedCheckCountdown = 0;
    return true;
}

// Two equal keys mean the same look to within one step of 255, so tiny eases do not change the
// key. The bars keep neighbouring numbers apart: 1 then 25 must not read like 12 then 5.
juce::String PresetBar::lookKey() const
{
    juce::String key;
    if (processor != nullptr)
        key << processor->presetManager.currentName.get();
    key << "|" << (modified ? 1 : 0) << "|" << juce::roundToInt (activeFade * 255.0f);
    for (auto amount : hoverAmounts)
        key << "|" << juce::roundToInt (amount * 255.0f);
    key << "|" << getWidth() << "x" << getHeight();
    return key;
}

void PresetBar::paint (juce::Graphics& g)
{
    if (--modifiedCheckCountdown <= 0)
    {
        modifiedCheckCountdown = checkEveryPaints;
        modified = computeParameterHash() != cleanFingerprint;
    }

    layout();

    for (int i = 0; i < (int) hoverAmounts.size(); ++i)
    {
        auto& a = hoverAmounts[(size_t) i];
        // Moves a quarter of the remaining way per paint: 0, 0.25, 0.4375 and so on. The speed
        // therefore follows the rate of painting, not the clock.
        a += ((i == hoveredItem ? 1.0f : 0.0f) - a) * hoverEase;
    }
    // The plug-in's own flag as well as the editor's: a picture of the editor taken outside its
    // painting (a flight's copy, a snapshot) dims the bar all the same.
    const bool bypassed = themeBypassGrey || (processor != nullptr && processor->globalBypassed.load());
    activeFade += ((bypassed ? 0.0f : 1.0f) - activeFade) * fadeEase;
    const auto u = dimming (activeFade);

    const auto name = processor != nullptr ? processor->presetManager.currentName.get() : juce::String();
    const auto font = getThemeFontStyled (17.0f, 1);
    const auto t = (int) std::ceil (font.getStringWidthFloat (name));
    // After a bypass the mark waits until the fade is past half, which from 0 is the fourth paint,
    // at about 0.502.
    const bool showsMark = modified && ! bypassed && activeFade > 0.5f && ! nameArea.isEmpty();
    // A name too long for the bar gives way to the mark rather than run under it.
    const auto textArea = showsMark && t > nameArea.getWidth() - 2 * markRoom ? nameArea.reduced (markRoom, 0) : nameArea;
    g.setFont (font);
    // Hover index 2 is the name; 0 and 1 are the arrows.
    g.setColour (atAlpha (juce::Colours::white, (0.92f + 0.08f * hoverAmounts[2]) * u));
    g.drawText (name, textArea, juce::Justification::centred, true);

    if (showsMark)
    {
        // Places the dot 8 px after the centred text, but inside the name area. With the area at x
        // = 2 and 200 wide, a 60 px name puts it at 140; a 180 px name would give 200 and is held
        // at 195, so the 7 px dot ends at the edge.
        const auto x = (float) juce::jmin (nameArea.getX() + nameArea.getWidth() - 7,
                                           nameArea.getX() + t / 2 + nameArea.getWidth() / 2 + 8);
        const auto y = (float) (nameArea.getY() + nameArea.getHeight() / 2 - 3);
        g.setColour (atAlpha (markColour, 0.35f * u));
        g.fillEllipse (x - 3.0f, y - 3.0f, 13.0f, 13.0f);
        g.setColour (atAlpha (markColour, u));
        g.fillEllipse (x, y, 7.0f, 7.0f);
    }

    drawArrowButton (g, previousArea, (juce::juce_wchar) 0x25c0, 0, u);
    drawArrowButton (g, nextArea, (juce::juce_wchar) 0x25b6, 1, u);
}

void PresetBar::drawArrowButton (juce::Graphics& g, juce::Rectangle<int> area, juce::juce_wchar glyph, int item, float u)
{
    if (area.isEmpty())
        return;
    const auto h = hoverAmounts[(size_t) item];
    const auto text = juce::String::charToString (glyph);
    g.setFont (getThemeFontPlain (13.0f, true));

    // A soft halo: the glyph shifted a pixel each way.
    g.setColour (atAlpha (arrowGlow, (0.25f + 0.3f * h) * u));
    for (const auto offset : { juce::Point<int> (1, 0), { 0, 1 }, { -1, 0 }, { 0, -1 } })
        g.drawText (text, area + offset, juce::Justification::centred, false);

    g.setColour (atAlpha (juce::Colours::white, (0.7f + 0.3f * h) * u));
    g.drawText (text, area, juce::Justification::centred, false);
}
