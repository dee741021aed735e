/*
 * Draws the diffusion page and moves its accent colour. A paint puts down the kept still layer,
 * draws the moving groups clipped to their cells, lays the glass over them and ends with the
 * library and name box. glideAccent() moves the accent towards the mode's colour and leaves a goal
 * and a gliding flag, from which stepStillLayers() decides when the kept layers take the new
 * accent. The moving parts take their phase from the shared clock value rather than counting
 * frames, so a partial repaint does not put them out of step.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "QuarnelleAssets.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/render/KeptImages.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/pages/diffusion/DiffusionFonts.h"
#include "ui/pages/diffusion/DiffusionRepaintPlan.h"
#include "ui/pages/diffusion/DiffusionTexts.h"

#include <cmath>
#include <utility>

namespace
{
// Indexed by mode, as is modeNames below, so the two must keep the same order and length. Code
// that looks up a stored mode clamps it to 0..2 first.
constexpr juce::uint32 modeColours[] = { 0xff7c6efa, 0xffb860ec, 0xffe660bc };
const char* const modeNames[] = { "AMBIENT", "STORM", "SHATTER" };
// How much of a mode glide's way the accent's hue goes before the still layers are drawn again.
constexpr float layerGlideStep = 0.5f;
// A glide back before the first step is still taken in steps of at least this much hue.
constexpr float minLayerHueStep = 0.02f;

// Swings between 0 and 1. The rate is in radians per unit of the clock, so 2.2 gives a period of
// about 2.9.
float pulseAt (float t, float rate) { return std::sin (t * rate) * 0.5f + 0.5f; }
// Where a component lies from the nearest scaled (or top) component it is in, whose origin falls on a
// whole device pixel.
juce::Point<int> offsetInScaledParent (const juce::Component& c)
{
    // The position of the component where the walk ends is left out, since its origin is the
    // reference. A page at (10, 20) in a parent at (30, 0) directly under the top component gives
    // (40, 20).
    juce::Point<int> offset;
    for (auto* p = &c; p != nullptr && ! p->isTransformed() && p->getParentComponent() != nullptr; p = p->getParentComponent())
        offset += p->getPosition();
    return offset;
}

// The area grown up and left until its corner falls on a whole device pixel, so that a layer kept for
// it is copied rather than resampled at scales such as 1.5.
juce::Rectangle<int> onWholeDevicePixels (juce::Rectangle<int> area, float scale, juce::Point<int> origin)
{
    const auto aligned = [scale] (int v, int from)
    {
        // Tries the coordinate itself and then up to seven steps back. At scale 1.5 with an origin
        // of 0, 13 lands on 19.5 and is refused, while 12 lands on 18 and is taken. If none of the
        // eight fits, the coordinate stays as it was and the layer may be resampled.
        for (int back = 0; back < 8; ++back)
        {
            const auto device = (double) (from + v - back) * (double) scale;
            if (std::abs (device - std::round (device)) < 1.0e-3)
                return v - back;
        }
        return v;
    };
    // withLeft() and withTop() hold the right and bottom edges still, so the area can grow but
    // never loses a part of what it has to cover.
    return area.withLeft (aligned (area.getX(), origin.x)).withTop (aligned (area.getY(), origin.y));
}
// Falls in a straight line from 1 at the press to 0 after 0.35: at 0.07 after the press it is 0.8.
// A press time later than the clock also gives 0.
float flashOf (float t, float pressed) { return t - pressed >= 0.0f && t - pressed < 0.35f ? 1.0f - (t - pressed) / 0.35f : 0.0f; }
} // namespace

// Paints the page from back to front. The preset name is resolved before the bar that shows it,
// and the accent is set before anything reads it. Everything up to restoreState() is kept out of
// the library's area.
void DiffusionFieldUI::paint (juce::Graphics& g)
{
    const auto L = computeLayout();
    const auto mode = juce::jlimit (0, 2, pageValues.mode);
    const auto target = juce::Colour (modeColours[mode]);
    const float goal[] = { target.getFloatRed(), target.getFloatGreen(), target.getFloatBlue() };
    // The first paint takes the mode's colour outright, so the page does not open with a glide
    // from an unset accent. glideAccent() does the same, whichever of the two runs first.
    if (! accentInitialised)
    {
        std::copy (std::begin (goal), std::end (goal), accent.begin());
        accentInitialised = true;
    }
    const auto accentC = getAccentColour();
    resolvePresetName();

    // What does not move is drawn once per size, scale and accent, then blitted; the tick moves the
    // layers' accent along a glide.
    if (layerAccent == 0)
    {
        // A layer accent of 0 marks layers that were never set up. From here on only
        // stepStillLayers() changes these values, so a live accent does not force new layers on
        // each frame of a glide.
        layerAccent = glassAccent = accentC.getARGB();
        layerHue = accentC.getHue();
        layerMode = pageValues.mode;
    }
    // The glass does not show the mode, only an accent: a new mode alone keeps it.
    KnobLayerCache::Key glassLayerKey;
    glassLayerKey.width = getWidth();
    glassLayerKey.height = getHeight();
    glassLayerKey.colour = glassAccent;
    const auto bounds = getLocalBounds();
    // Nothing of the page is painted where the library lies: it covers its area itself.
    const auto library = libraryBounds (L.presetBar, libraryFade);
    g.saveState();
    g.excludeClipRegion (library);
    // The still layer fills the whole page, so it is kept opaque and copied rather than blended.
    // The field display paints every pixel of its rectangle and the glass leaves it clear, so neither
    // layer is copied there.
    const auto field = L.fieldDisplay.toNearestInt();
    {
        // The cut-out for the field ends with this block. If it lasted longer, paintFieldDisplay()
        // could not draw there.
        juce::Graphics::ScopedSaveState save (g);
        g.excludeClipRegion (field);
        // Every mode card's shadow lies within this band.
        auto cards = L.modeButton[0];
        for (const auto& card : L.modeButton)
            cards = cards.getUnion (card);
        // The 12 px margin holds the furthest shadow: the selected card's is moved down by 5 *
        // 1.35 = 6.75 px and grown by 1.6, so it reaches 8.35 px. The painter gets the colour and
        // mode to use as arguments, because the kept layer may lag behind the page.
        stillLayer.draw (g, bounds, cards.expanded (12.0f).getSmallestIntegerContainer(), juce::Colour (layerAccent), layerMode,
                         [this, &L] (juce::Graphics& lg, juce::Colour still, int stillMode, bool text) { paintStaticLayer (lg, L, still, stillMode, text); });
    }

    // A frame may redraw only some sections' groups; each draws inside its own cell, so the paint passes
    // over a group whose cell lies outside the clip.
    const auto within = [&g, &L] (int group, auto&& draw)
    {
        const auto cell = diffusion_repaint::cell (group, L).toNearestInt();
        // The result says whether the group was drawn, and the skip counters below rest on it. A
        // painter passed here must stay inside its cell, since anything beyond is clipped away.
        if (! g.clipRegionIntersects (cell))
            return false;
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (cell);
        draw();
        return true;
    };

    drawHeaderButton (g, L.randomizeButton, "RANDOMIZE", 0);
    drawHeaderButton (g, L.resetButton, "RESET", 1);
    paintGestureButton (g, L.gestureButton);
    within (diffusion_repaint::faders, [&] { paintFaders (g, L); });

    const bool freezeDrawn = within (diffusion_repaint::freeze, [&]
    {
        paintFreezeButton (g, L.freezeButton);
        static const char* const stripCaptions[] = { "FIELD", "RAIN", "LO-FI" };
        // A strip whose parameter is missing is left out, and the others keep their places.
        for (int k = 0; k < 3; ++k)
            if (auto* parameter = getStripParameter (k))
                drawFieldStrip (g, L.strip (k), getDisplayValue (parameter), stripCaptions[k], k);
        // The capture panel needs a processor to read from and a display more than 42 px high.
        if (processor != nullptr && L.captureDisplay.getHeight() > 42.0f)
            paintCapturePanel (g, L.captureDisplay);
    });
    // Counts the paints in a row that did not reach this group, and starts again at 0 once it is
    // drawn. characterPaintsSkipped works the same way.
    capturePaintsSkipped = freezeDrawn ? 0 : capturePaintsSkipped + 1;

    if (g.clipRegionIntersects (field))
        paintFieldDisplay (g, L.fieldDisplay);

    paintPresetBar (g, L.presetBar);
    paintModeCardHalo (g, L);
    const bool characterDrawn = within (diffusion_repaint::character, [&]
    {
        paintModeCards (g, L);
        paintCharacterAndGate (g, L);
    });
    characterPaintsSkipped = characterDrawn ? 0 : characterPaintsSkipped + 1;

    if (! imagesDecoded)
    {
        // Set before the loading, so an image that cannot be decoded is not tried again on each
        // paint.
        imagesDecoded = true;
        loadBase64Image (QuarnelleAssets::PanelOverlayA_b64, overlayImage);
        loadBase64Image (QuarnelleAssets::PanelBezel_b64, bezelImage);
    }
    {
        juce::Graphics::ScopedSaveState save (g);
        g.excludeClipRegion (field);
        drawGlassLayer (g, L, glassLayerKey);
    }

    // Ends the cut-out of the library's area. It has to come before the library is painted, or the
    // library would be clipped out of its own place.
    g.restoreState();

    // The library and its name box lie over the glass.
    paintPresetLibrary (g, L.presetBar);
    if (isNameBoxOpen())
        paintNameDialog (g);
}

// Moves the accent one step towards the colour of the current mode and records whether it is still
// on its way. The step is taken per call, not per unit of time, so the speed of the glide depends
// on how often this is called.
void DiffusionFieldUI::glideAccent()
{
    const auto target = juce::Colour (modeColours[juce::jlimit (0, 2, pageValues.mode)]);
    const float goal[] = { target.getFloatRed(), target.getFloatGreen(), target.getFloatBlue() };
    if (! accentInitialised)
    {
        std::copy (std::begin (goal), std::end (goal), accent.begin());
        accentInitialised = true;
    }
    else if (! isEditorClockFrozen (this))
    {
        // Each call covers 12 % of what is left, so 0.88 of the distance remains after one call
        // and about a tenth after 18. Such a glide only creeps up on its goal, which is why the
        // threshold below has to end it.
        for (size_t i = 0; i < 3; ++i)
            accent[i] += (goal[i] - accent[i]) * 0.12f;
    }
    // The three channel differences are added up, and 0.004 is about one step of an 8-bit channel.
    // With the clock frozen the accent holds still, yet this may remain true.
    accentGliding = std::abs (goal[0] - accent[0]) + std::abs (goal[1] - accent[1]) + std::abs (goal[2] - accent[2]) >= 0.004f;
    // Settled is the mode's own colour, so the still layers land on it once rather than following the
    // last steps of the glide.
    if (! accentGliding)
        std::copy (std::begin (goal), std::end (goal), accent.begin());
    // Notes where the layers' hue stood when the goal changed. stepStillLayers() measures half way
    // from there, also when a new mode is chosen in the middle of a glide.
    if (target.getARGB() != glideGoal)
    {
        glideGoal = target.getARGB();
        glideFromHue = layerHue;
    }
}

// Returns true when the kept layers took a new accent or mode, and so have to be drawn again. It
// relies on the goal and the gliding flag from glideAccent(), so it should follow that call.
bool DiffusionFieldUI::stepStillLayers()
{
    // Nothing has been painted yet, so there are no layers to step. The first paint sets them up
    // with the accent of that moment.
    if (layerAccent == 0)
        return false;
    // While the accent glides to a new mode the still layers follow it in one step half way, and land on
    // the exact colour once it settles; the cards' shadows in the still layer take the new mode with them.
    const auto now = getAccentColour();
    // From mode 0 to mode 1 the hue goes from about 0.683 to 0.771, a way of 0.088, so the layers
    // step once the accent is 0.044 away from theirs. The lower limit of 0.02 matters when the way
    // is tiny, where half of it would let nearly each frame through.
    const auto way = std::abs (juce::Colour (glideGoal).getHue() - glideFromHue);
    const auto stepped = accentGliding ? std::abs (now.getHue() - layerHue) >= juce::jmax (minLayerHueStep, layerGlideStep * way)
                                       : layerAccent != now.getARGB() || layerMode != pageValues.mode;
    if (stepped)
    {
        layerAccent = now.getARGB();
        layerHue = now.getHue();
        layerMode = pageValues.mode;
        // The glass is one tint pass over its mask: it takes the accent on the same frame, so a glide
        // repaints the page for new layers twice rather than four times.
        glassAccent = layerAccent;
    }
    return stepped;
}

// Draws either the ground, frames and shadows or, with text set, the section titles alone. It must
// use the accent and mode it is given rather than the page's live ones, or a layer drawn during a
// glide would not match its key.
void DiffusionFieldUI::paintStaticLayer (juce::Graphics& g, const DiffusionFieldLayout& L, juce::Colour accentC, int mode, bool text)
{
    if (text)
    {
        drawSectionTexts (g, L.fadersSection, "DIFF FADERS", "06", accentC);
        drawSectionTexts (g, L.fieldSection, "DIFF FIELD", "07", accentC);
        drawSectionTexts (g, L.freezeSection, "INFINITE FIELD", "08", accentC);
        drawSectionTexts (g, L.characterSection, "REVERB MODES", "09", accentC);
        return;
    }
    // Covers the layer with an opaque colour first, which the copying of the still layer in
    // paint() depends on.
    g.fillAll (juce::Colour (0xff050008));
    g.setColour (accentC.withAlpha (0.55f));
    g.fillRect (L.header.getX(), L.header.getBottom() - 1.0f, L.header.getWidth(), 1.0f);

    drawSectionFrame (g, L.fadersSection, "DIFF FADERS", "06", accentC);
    drawSectionFrame (g, L.fieldSection, "DIFF FIELD", "07", accentC);

    const auto& s = L.freezeSection;
    drawSectionFrame (g, s, "INFINITE FIELD", "08", accentC);
    juce::ColourGradient low (accentC.withAlpha (0.085f), s.getCentreX(), s.getY() + s.getHeight() * 0.66f, accentC.withAlpha (0.0f),
                              s.getCentreX() + s.getWidth() * 0.86f, s.getY() + s.getHeight() * 0.66f, true);
    low.addColour (0.5, accentC.withAlpha (0.028f));
    g.setGradientFill (low);
    // The ellipse is 1.72 section widths across, twice the gradient's radius of 0.86, so the fill
    // ends where the colour has reached zero and shows no rim. The second glow pairs 1.4 with 0.7
    // in the same way.
    g.fillEllipse (juce::Rectangle<float> (s.getWidth() * 1.72f, s.getWidth() * 1.72f).withCentre ({ s.getCentreX(), s.getY() + s.getHeight() * 0.66f }));
    g.setGradientFill ({ juce::Colour (0xff785096).withAlpha (0.05f), s.getCentreX(), s.getY() + s.getHeight() * 0.16f,
                         juce::Colour (0xff785096).withAlpha (0.0f), s.getCentreX() + s.getWidth() * 0.7f, s.getY() + s.getHeight() * 0.16f, true });
    g.fillEllipse (juce::Rectangle<float> (s.getWidth() * 1.4f, s.getWidth() * 1.4f).withCentre ({ s.getCentreX(), s.getY() + s.getHeight() * 0.16f }));

    drawSectionFrame (g, L.characterSection, "REVERB MODES", "09", accentC);
    paintModeCardShadows (g, L, mode);
}

void DiffusionFieldUI::paintModeCardShadows (juce::Graphics& g, const DiffusionFieldLayout& L, int mode)
{
    // The cards' drop shadows move only with the selection, so they live in the still layer. Each card's
    // body is painted opaque over them, so the shadows skip the pixels the bodies cover whole.
    juce::Graphics::ScopedSaveState save (g);
    // The two reduced rectangles form a cross that leaves out the 9 px corners. The corners are
    // rounded, so the shadow has to show there.
    for (const auto& card : L.modeButton)
        for (const auto& inner : { card.reduced (9.0f, 1.0f), card.reduced (1.0f, 9.0f) })
            g.excludeClipRegion (diffusion_repaint::wholePixelsIn (inner));
    for (int j = 0; j < 3; ++j)
    {
        const auto& c = L.modeButton[(size_t) j];
        const auto s = j == juce::jlimit (0, 2, mode) ? 1.35f : 1.0f;
        // Five shapes from the furthest and faintest to the nearest and darkest: the alpha goes
        // from 0.21 at k = 5 to 0.378 at k = 1. They overlap, which builds the soft edge. The
        // selected card's offsets are 1.35 times as long, so it seems to stand higher.
        for (int k = 5; k >= 1; --k)
        {
            const auto gk = (float) k / 5.0f;
            g.setColour (juce::Colours::black.withAlpha ((1.0f - gk * 0.5f) * 0.42f));
            g.fillRoundedRectangle (c.translated (-3.8f * s * gk, 5.0f * s * gk).expanded (gk * 1.6f), gk * 1.6f * 0.4f + 9.0f);
        }
    }
}


// Index 0 takes the randomize press time and another index the reset one. The same index is
// compared with the hovered button, so the caller's numbering has to agree with the mouse code.
void DiffusionFieldUI::drawHeaderButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& caption, int index)
{
    const auto accentC = getAccentColour();
    const auto flash = flashOf (clock, index == 0 ? randomizePressTime : resetPressTime);
    const bool hovered = hoveredHeaderButton == index;
    // Hover and flash add up: a press under the pointer starts at 0.3 + 0.1 = 0.4 and sinks back
    // to 0.1 as the flash fades.
    const auto fill = juce::jmin (1.0f, flash * 0.3f + (hovered ? 0.1f : 0.0f));
    if (fill > 0.001f)
    {
        g.setColour (accentC.withAlpha (fill));
        g.fillRect (r);
    }
    if (hovered)
        for (int n = 3; n >= 1; --n)
        {
            // The rings reach 5, 3.3 and 1.7 px out with alphas of 0.027, 0.045 and 0.063. The
            // large ones lie beneath the small ones, so the glow thickens towards the button.
            const auto gg = (float) n / 3.0f * 5.0f;
            g.setColour (accentC.withAlpha (juce::jmax (0.0f, (0.18f - (float) n / 3.0f * 0.12f) * 0.45f)));
            g.fillRoundedRectangle (r.expanded (gg), gg * 0.4f);
        }
    if (flash > 0.001f)
    {
        g.setColour (accentC.withAlpha (flash * 0.85f));
        g.drawRect (r, 1.0f);
    }
    g.setColour (accentC);
    g.setFont (makeDiffusionTightFont (10.4f));
    g.drawText (caption, r, juce::Justification::centred, true);
}

// Shows one of three states, with recording taking precedence over gestures already present. Each
// state sets the caption's colour along with its symbol, and the caption is drawn once at the end.
void DiffusionFieldUI::paintGestureButton (juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto accentC = getAccentColour();
    const juce::Point<float> c (r.getX() + 18.0f, r.getCentreY());
    juce::Colour captionColour;
    if (gestureRecording)
    {
        const auto p = pulseAt (clock, 6.0f);
        g.setColour (juce::Colour (0xffff2233).withAlpha (p * 0.2f + 0.25f));
        g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (c));
        g.setColour (juce::Colour (0xffff2233).withAlpha (p * 0.15f + 0.85f));
        g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (c));
        // The arc shows the time left. It starts at nine o'clock, as angles here run clockwise
        // from the top, and its end draws back as progress grows: at 0.25 three quarters remain
        // and the arc ends at six o'clock.
        const auto remaining = 1.0f - gestureProgress;
        if (remaining > 0.001f)
        {
            juce::Path arc;
            arc.addCentredArc (c.x, c.y, 8.0f, 8.0f, 0.0f, -juce::MathConstants<float>::halfPi,
                               remaining * juce::MathConstants<float>::twoPi - juce::MathConstants<float>::halfPi, true);
            g.setColour (juce::Colour (0xffff4444).withAlpha (p * 0.3f + 0.6f));
            g.strokePath (arc, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        captionColour = juce::Colour (0xffff4444).withAlpha (p * 0.3f + 0.7f);
    }
    else if (gesturesPresent)
    {
        const auto p = pulseAt (clock, 3.2f);
        g.setColour (juce::Colours::white.withAlpha (p * 0.2f + 0.8f));
        g.fillEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre (c));
        // The quarter arc makes one turn in 2 units of the clock. The remainder keeps the angle
        // within one turn however long the page has been open.
        const auto a = std::fmod (clock * juce::MathConstants<float>::pi, juce::MathConstants<float>::twoPi);
        juce::Path arc;
        arc.addCentredArc (c.x, c.y, 6.2f, 6.2f, 0.0f, a, a + juce::MathConstants<float>::halfPi, true);
        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.strokePath (arc, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        captionColour = juce::Colours::white.withAlpha (p * 0.15f + 0.85f);
    }
    else
    {
        g.setColour (accentC.withAlpha (0.7f));
        g.drawEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (c), 1.0f);
        captionColour = accentC.withAlpha (0.92f);
    }
    g.setColour (captionColour);
    g.setFont (makeDiffusionTightFont (10.4f));
    g.drawText ("GESTURE", r.withTrimmedLeft (28.0f), juce::Justification::centredLeft, true);
}

// Draws the six faders whose columns meet the clip, each with a pulsing double outline if its lane
// holds a gesture.
void DiffusionFieldUI::paintFaders (juce::Graphics& g, const DiffusionFieldLayout& L)
{
    const auto p = pulseAt (clock, 2.2f);
    const bool ambient = pageValues.mode == 0;
    // Maps each fader to the gesture lane it stands for. The third and fifth faders use other
    // lanes outside mode 0, so with mode 1 the third one looks at lane 9 instead of 2.
    const int lanesByFader[] = { 0, 1, ambient ? 2 : 9, 3, ambient ? 4 : 8, 5 };
    for (int i = 0; i < 6; ++i)
    {
        // A dragged fader's frames repaint only its own column.
        if (! g.clipRegionIntersects (diffusion_repaint::faderArea (i, L)))
            continue;
        const auto& r = L.faderTrack[(size_t) i];
        if (laneHasGesture (lanesByFader[i]))
        {
            g.setColour (juce::Colours::white.withAlpha (p * 0.2f + 0.16f));
            g.drawRoundedRectangle (r.expanded (4.0f), 8.0f, 3.0f);
            g.setColour (juce::Colours::white.withAlpha (p * 0.35f + 0.55f));
            g.drawRoundedRectangle (r.expanded (1.5f), 6.0f, 1.4f);
        }
        drawDiffusionFader (g, r, getDisplayValue (getFaderParameter (i)), getFaderCaption (i), i);
    }
    // Drawn after all the tracks, because the bubble can be wider than its own fader and would
    // otherwise be covered by the next one.
    paintFaderBubble (g, L);
}

// Gives the index of the fader named by the hover key, or -1 when the key names none of them, in
// which case no bubble is drawn.
int DiffusionFieldUI::bubbleFader() const
{
    // The position in this list is the fader index used for tracks, parameters and captions, so
    // the order matters.
    static const char* const keys[] = { "shape", "size", "pre", "decay", "damp", "mix" };
    for (int i = 0; i < 6; ++i)
        if (hoverKey == keys[i])
            return i;
    return -1;
}

// Works out where a fader's bubble lies for a value v, without drawing it. The width comes from
// the same text and font that paintFaderBubble() draws with, so a change to either has to be made
// in both.
juce::Rectangle<float> DiffusionFieldUI::faderBubbleArea (const DiffusionFieldLayout& L, int fader, float v) const
{
    const auto& f = L.faderTrack[(size_t) fader];
    const auto text = DiffusionTexts::faderBubbleText (getFaderCaption (fader), v);
    const auto w = makeDiffusionTightFont (10.0f).getStringWidthFloat (text) + 12.0f;
    const auto& section = L.fadersSection;
    // The inner maximum keeps the upper limit from falling below the lower one when the text is
    // wider than the section. The bubble then starts at the left margin.
    const auto x = juce::jlimit (section.getX() + 2.0f, juce::jmax (section.getX() + 2.0f, section.getRight() - w - 2.0f), f.getCentreX() - w / 2.0f);
    const auto handleY = f.getBottom() - f.getHeight() * v;
    // The bubble sits 8 px above the handle, or 8 px below it when it would cross the section's
    // top. With the handle at 100 its top is 77: that holds for a section starting at 70, whose
    // limit is 72, but for one starting at 80 the bubble moves to 108.
    auto y = handleY - 15.0f - 8.0f;
    if (y < section.getY() + 2.0f)
        y = handleY + 8.0f;
    return { x, y, w, 15.0f };
}

void DiffusionFieldUI::paintFaderBubble (juce::Graphics& g, const DiffusionFieldLayout& L)
{
    const auto fader = bubbleFader();
    if (fader < 0)
        return;
    const auto accentC = getAccentColour();
    // One reading of the value serves both the rectangle and the text, so the two agree even if
    // the parameter is moving.
    const auto v = getDisplayValue (getFaderParameter (fader));
    const auto bubble = faderBubbleArea (L, fader, v);
    g.setColour (juce::Colour (0xff050008).withAlpha (0.95f));
    g.fillRoundedRectangle (bubble, 3.0f);
    g.setColour (accentC.withAlpha (0.7f));
    g.drawRoundedRectangle (bubble, 3.0f, 1.0f);
    g.setFont (makeDiffusionTightFont (10.0f));
    g.setColour (accentC.interpolatedWith (juce::Colours::white, 0.7f).withAlpha (0.95f));
    g.drawText (DiffusionTexts::faderBubbleText (getFaderCaption (fader), v), bubble, juce::Justification::centred, true);
}

// Draws the button from the processor's state number and fill. State 3 gets the strongest look
// with a breathing glow, state 2 a bar that fills from the left, state 1 a quicker pulse, and
// other states the resting look.
void DiffusionFieldUI::paintFreezeButton (juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto accentC = getAccentColour();
    const bool on = bindings.freeze != nullptr && bindings.freeze->getValue() > 0.5f;
    // Without a processor the parameter alone decides, and only states 0 and 3 occur. The two
    // relaxed loads are independent, so state and fill may come from slightly different moments,
    // which affects no more than how this one frame looks.
    const int state = processor != nullptr ? processor->freezeState.load (std::memory_order_relaxed) : (on ? 3 : 0);
    const float fill = processor != nullptr ? processor->freezeFill.load (std::memory_order_relaxed) : 0.0f;
    const bool active = state >= 1 && state <= 3, hovered = r.contains (mouse);
    const auto p1 = pulseAt (clock, 2.4f), p2 = pulseAt (clock, 4.0f);

    for (int n = 3; n >= 1; --n)
    {
        const auto gg = (float) n / 3.0f * 11.0f;
        g.setColour (accentC.withAlpha (juce::jmax (0.0f, (0.18f - (float) n / 3.0f * 0.1f) * (hovered ? 0.16f : 0.1f))));
        g.fillRoundedRectangle (r.expanded (gg), gg * 0.3f + 9.0f);
    }
    if (state == 3)
    {
        // The factor breathes between 0.7 and 1 and scales both the reach and the strength, so the
        // outermost ring swings between 11.2 and 16 px.
        const auto sc = p1 * 0.3f + 0.7f;
        for (int k = 4; k >= 1; --k)
        {
            const auto gg = (float) k * 0.25f * 16.0f * sc;
            g.setColour (accentC.withAlpha (juce::jmax (0.0f, (0.22f - (float) k * 0.25f * 0.13f) * 0.34f * sc)));
            g.fillRoundedRectangle (r.expanded (gg), gg * 0.3f + 9.0f);
        }
    }
    // The body's alpha runs from 0.2 to 0.36 in state 3 and from 0.08 to 0.14 in state 1, and is
    // 0.1 in state 2. Hover changes it only in the remaining states.
    const auto body = state == 3 ? p1 * 0.16f + 0.2f : state == 1 ? p2 * 0.06f + 0.08f : state == 2 ? 0.1f : (hovered ? 0.1f : 0.045f);
    g.setColour (accentC.withAlpha (body));
    g.fillRoundedRectangle (r, 9.0f);
    if (state == 2)
    {
        juce::Graphics::ScopedSaveState save (g);
        // The bar is a plain rectangle, so it is clipped to the button's outline. Without the clip
        // its square corners would stick out of the rounded ones.
        juce::Path clip;
        clip.addRoundedRectangle (r, 9.0f);
        g.reduceClipRegion (clip);
        // The fill is clamped here, so a value outside 0..1 cannot give a negative width. The
        // bright leading edge is left out until the bar is more than 1 px wide.
        const auto w = juce::jlimit (0.0f, 1.0f, fill) * r.getWidth();
        g.setColour (accentC.withAlpha (0.32f));
        g.fillRect (r.withWidth (w));
        if (w > 1.0f)
        {
            g.setColour (juce::Colours::white.withAlpha (0.55f));
            g.fillRect (r.getX() + w - 1.2f, r.getY(), 1.6f, r.getHeight());
        }
    }
    g.setColour (accentC.withAlpha (state == 3 ? 0.95f : (state == 1 || state == 2) ? 0.8f : hovered ? 0.7f : 0.42f));
    g.drawRoundedRectangle (r, 9.0f, state == 3 ? 1.6f : 1.0f);
    // Light lines along the top and right and dark ones along the bottom and left make a bevel lit
    // from the top right. They stop 9 px short of the corners, where the outline begins to curve.
    const auto i = r.reduced (1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawLine (i.getX() + 9.0f, i.getY(), i.getRight() - 9.0f, i.getY(), 1.1f);
    g.drawLine (i.getRight(), i.getY() + 9.0f, i.getRight(), i.getBottom() - 9.0f, 1.1f);
    g.setColour (juce::Colours::black.withAlpha (0.42f));
    g.drawLine (i.getX() + 9.0f, i.getBottom(), i.getRight() - 9.0f, i.getBottom(), 1.3f);
    g.drawLine (i.getX(), i.getY() + 9.0f, i.getX(), i.getBottom() - 9.0f, 1.3f);

    g.setFont (makeDiffusionTightFont (16.0f));
    g.setColour (state == 3 ? juce::Colours::white.interpolatedWith (accentC, 0.3f)
                            : accentC.withAlpha (active || hovered ? 0.95f : 0.78f));
    g.drawText (DiffusionTexts::freezeLabel (state), r, juce::Justification::centred, true);
    g.setFont (makeDiffusionSpacedFont (8.4f, true));
    g.setColour (accentC.withAlpha (state == 1 ? p2 * 0.32f + 0.62f : 0.78f));
    // The second label lies 3 px below the button, outside the rectangle passed in, so the area a
    // repaint covers has to reach further down than the button.
    g.drawText (DiffusionTexts::freezeSubLabel (state, fill), r.translated (0.0f, r.getHeight() + 3.0f).withHeight (11.0f),
                juce::Justification::centred, true);
}

// Keeps one mask, for the last size asked for, and builds it pixel by pixel when the size changes.
// Strips of equal size share it, while alternating sizes would rebuild it at each call.
const juce::Image& DiffusionFieldUI::getSoftEdgeMask (int w, int h)
{
    // A size below 1 gives back whatever is kept, possibly an invalid image. drawFieldStrip()
    // therefore tests the mask before using it.
    if (w < 1 || h < 1 || (softEdgeMask.isValid() && w == softEdgeW && h == softEdgeH))
        return softEdgeMask;
    softEdgeMask = juce::Image (juce::Image::ARGB, w, h, true);
    softEdgeW = w;
    softEdgeH = h;
    // The soft border is 16 px wide at the sides and 9 px at top and bottom, but less on small
    // strips, so a middle part stays at full strength. A strip 40 px wide gets 10 px at each side.
    const auto fx = juce::jmin (16.0f, (float) w * 0.25f), fy = juce::jmin (9.0f, (float) h * 0.45f);
    auto falloff = [] (int x, int n, float f) {
        return f <= 0.0f ? 1.0f : juce::jlimit (0.0f, 1.0f, (float) juce::jmin (x, n - 1 - x) / f);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The horizontal and vertical falloffs are multiplied and then smoothed. With a 16 px
            // border and no vertical falloff, 8 px from the side gives 0.5, and 4 px turns 0.25
            // into about 0.16. The outermost pixels come out fully clear.
            const auto a = falloff (x, w, fx) * falloff (y, h, fy);
            softEdgeMask.setPixelAt (x, y, juce::Colours::white.withAlpha (a * a * (3.0f - 2.0f * a)));
        }
    return softEdgeMask;
}

// Draws one strip with its caption, gesture dot and, under the pointer, a value bubble. Only the
// moving content goes through the scratch image, so the soft edge does not fade the text around
// it.
void DiffusionFieldUI::drawFieldStrip (juce::Graphics& g, juce::Rectangle<float> r, float value, const juce::String& caption, int k)
{
    const auto accentC = getAccentColour();
    const auto light = accentC.interpolatedWith (juce::Colours::white, 0.7f);
    const auto v = juce::jlimit (0.0f, 1.0f, value);
    const auto fw = juce::jmax (0.0f, v * r.getWidth());
    const auto t = clock;
    {
        // Drawn into a scratch image that the soft-edge mask then fades: an image clip would make every
        // fill inside the strip pay for the mask again.
        const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
        const auto w = (int) std::ceil (r.getWidth()), h = (int) std::ceil (r.getHeight());
        // The scratch image is measured in device pixels, so the content stays sharp on dense
        // displays, while the mask keeps the strip's logical size. Both have at least one pixel's
        // worth of scratch to work on.
        const auto sw = juce::jmax (1, (int) std::ceil ((float) w * scale)), sh = juce::jmax (1, (int) std::ceil ((float) h * scale));
        auto& scratch = stripScratch[(size_t) k];
        // Each strip has its own image, made anew only when its size changes. A reused one still
        // holds the previous frame, so it is cleared before the translucent content is drawn.
        if (scratch.getWidth() != sw || scratch.getHeight() != sh)
            scratch = juce::Image (juce::Image::ARGB, sw, sh, true);
        else
            scratch.clear (scratch.getBounds());
        const auto& mask = getSoftEdgeMask (w, h);
        auto stripOrigin = r.getTopLeft();
        juce::Graphics& screen = g;
        juce::Graphics sg (scratch);
        // Moves the strip's corner to the image's origin before scaling, so drawStripContent() can
        // work in page coordinates.
        sg.addTransform (juce::AffineTransform::translation (-stripOrigin.x, -stripOrigin.y).scaled (scale));
        auto drawMasked = [&] {
            if (mask.isValid())
            {
                // Both pixel accesses end with this block, before the scratch image is drawn to
                // the screen.
                const juce::Image::BitmapData maskData (mask, juce::Image::BitmapData::readOnly);
                juce::Image::BitmapData data (scratch, juce::Image::BitmapData::readWrite);
                for (int y = 0; y < sh; ++y)
                {
                    // Turns a device row back into a row of the mask: at scale 1.5, row 7 reads
                    // mask row 4. The limit guards the last row against rounding, and the columns
                    // are treated alike.
                    const auto my = juce::jmin (maskData.height - 1, (int) ((float) y / scale));
                    for (int x = 0; x < sw; ++x)
                    {
                        const auto mx = juce::jmin (maskData.width - 1, (int) ((float) x / scale));
                        const auto a = maskData.getPixelPointer (mx, my)[3];
                        auto* px = reinterpret_cast<juce::PixelARGB*> (data.getPixelPointer (x, y));
                        // These pixels hold premultiplied colour, so all four components are
                        // scaled together. A mask value of 255 leaves the pixel unchanged and 0
                        // clears it.
                        px->multiplyAlpha ((int) a);
                    }
                }
            }
            screen.drawImageTransformed (scratch, juce::AffineTransform::scale (1.0f / scale).translated (stripOrigin.x, stripOrigin.y));
        };
        // The content has to be complete before drawMasked() runs, since that fades the pixels in
        // place and then draws them.
        drawStripContent (sg, r, v, fw, k);
        drawMasked();
    }
    const auto font = makeDiffusionTightFont (11.5f);
    // Measured on the widest of the three captions rather than on this strip's own, so the
    // captions start at the same distance from each strip.
    const auto lw = juce::jmax (font.getStringWidthFloat ("LO-FI"), font.getStringWidthFloat ("RAIN"), font.getStringWidthFloat ("FIELD")) + 8.0f;
    g.setFont (font);
    g.setColour (light.withAlpha (0.92f));
    g.drawText (caption, juce::Rectangle<float> (r.getX() - lw + 2.0f, r.getY(), lw - 5.0f, r.getHeight()), juce::Justification::centredLeft, true);
    // The strips take gesture lanes 11 to 13, following their index.
    if (laneHasGesture (11 + k))
    {
        g.setColour (juce::Colours::white.withAlpha (pulseAt (t, 2.2f) * 0.1f + 0.9f));
        g.fillEllipse (juce::Rectangle<float> (5.4f, 5.4f).withCentre ({ r.getX() - lw - 3.0f, r.getY() + r.getHeight() * 0.25f }));
    }
    if (hoveredStrip == k)
    {
        const auto text = juce::String (juce::roundToInt (v * 100.0f)) + "%";
        const auto bf = makeDiffusionTightFont (10.0f);
        const auto w = bf.getStringWidthFloat (text) + 12.0f;
        auto x = r.getX() + fw - w / 2.0f;
        // The bubble is centred on the end of the fill but kept within the strip. For a strip from
        // 100 to 300 and a bubble 40 px wide, a value of 0.05 would put it at 90 and it moves to
        // 100, while a value of 1 would put it at 280 and it moves to 260.
        x = x < r.getX() ? r.getX() : juce::jmin (x, r.getRight() - w);
        const juce::Rectangle<float> bubble (x, r.getY() - 19.0f, w, 15.0f);
        g.setColour (juce::Colour (0xff050008).withAlpha (0.95f));
        g.fillRoundedRectangle (bubble, 3.0f);
        g.setColour (accentC.withAlpha (0.7f));
        g.drawRoundedRectangle (bubble, 3.0f, 1.0f);
        g.setFont (bf);
        g.setColour (light.withAlpha (0.95f));
        g.drawText (text, bubble, juce::Justification::centred, true);
    }
}


// Draws one of three moving pictures by strip index, with the part up to fw shown as active and
// the rest faint. It works in page coordinates on the graphics it is given, and leaves the
// softening of the edges to the caller.
void DiffusionFieldUI::drawStripContent (juce::Graphics& g, juce::Rectangle<float> r, float v, float fw, int k)
{
    const auto accentC = getAccentColour();
    const auto light = accentC.interpolatedWith (juce::Colours::white, 0.7f);
    const auto t = clock;
    if (k == 0)
    {
        // The gradient's end is held at least 1 px from its start, so the two points do not
        // coincide when the value is 0.
        g.setGradientFill ({ accentC.withAlpha (0.5f), r.getX(), 0, accentC.withAlpha (0.12f), r.getX() + juce::jmax (fw, 1.0f), 0, false });
        g.fillRect (r.withWidth (fw));
        for (int i = 0; i < 40; ++i)
        {
            // The sine of a large multiple of the index scatters the dots without random numbers.
            // Each dot gets the same home position on each frame, and the clock terms below add
            // only a small drift around it.
            const auto px = (std::sin ((float) i * 99.7f) * 0.5f + 0.5f) * r.getWidth();
            const auto fy = std::cos ((float) i * 54.3f) * 0.5f + 0.5f;
            const bool inside = fw > px;
            // Dots within the filled part drift less, 1.2 px against 4, and are drawn brighter, so
            // the value can be read from the dots as well as from the tint.
            const auto a = inside ? 1.2f : 4.0f;
            const auto x = r.getX() + px + std::sin (t * 1.1f + (float) i) * a;
            const auto y = r.getY() + 3.0f + (r.getHeight() - 6.0f) * fy + std::cos (t * 0.9f + (float) i) * a * 0.5f;
            g.setColour (light.withAlpha (((std::sin (t * 2.0f + (float) i * 1.7f) * 0.5f + 0.5f) * 0.5f + 0.5f) * (inside ? 0.8f : 0.18f)));
            g.fillEllipse (x - 1.1f, y - 1.1f, 2.2f, 2.2f);
        }
    }
    else if (k == 1)
    {
        g.setGradientFill ({ accentC.withAlpha (0.22f), r.getX(), 0, accentC.withAlpha (0.04f), r.getX() + juce::jmax (fw, 1.0f), 0, false });
        g.fillRect (r.withWidth (fw));
        g.setColour (accentC.withAlpha (0.04f));
        g.fillRect (r.withTrimmedLeft (fw));
        // One drop for about each 6 px of width and at least three: a strip 200 px wide gets 33.
        const auto n = juce::jmax (3, (int) (r.getWidth() / 6.0f));
        for (int i = 0; i < n; ++i)
        {
            // Each drop has its own slot of the width and a fixed shift within it, so the drops
            // look scattered but do not bunch up.
            const auto x = r.getX() + (std::sin ((float) i * 127.1f) * 0.5f + 0.5f + (float) i) / (float) n * r.getWidth();
            // A drop falls 50 px per unit of the clock and wraps after the strip's height plus its
            // own length of 7. It starts 7 px above the strip and ends at the bottom edge, so the
            // jump back happens out of sight.
            const auto y = r.getY() - 7.0f + std::fmod ((std::sin ((float) i * 51.3f) * 0.5f + 0.5f) * (r.getHeight() + 7.0f) + t * 50.0f, r.getHeight() + 7.0f);
            const auto kk = std::sin (t * 2.0f + (float) i) * 0.3f + 0.7f;
            if (x < r.getX() + fw)
            {
                g.setColour (light.withAlpha (kk * 0.28f));
                g.drawLine (x, y, x - 0.8f, y + 7.0f, 3.0f);
                g.setColour (juce::Colours::white.withAlpha (kk * 0.92f));
                g.drawLine (x, y, x - 0.8f, y + 7.0f, 1.3f);
            }
            else
            {
                g.setColour (accentC.withAlpha (kk * 0.14f));
                g.drawLine (x, y, x - 0.8f, y + 7.0f, 1.0f);
            }
        }
    }
    else
    {
        // A value of 0.5 gives 5 levels and steps of 5.5 px, and a value of 1 gives 10 levels and
        // steps of 3 px.
        const auto levels = 1.0f + std::floor (9.0f * v), step = juce::jmax (2.0f, 8.0f - 5.0f * v);
        const auto y0 = r.getY() + r.getHeight() * 0.5f;
        juce::Path clean, crushed;
        bool cleanStarted = false, crushedStarted = false;
        // Walks the strip in steps of 2 px and sends each point to one of two paths: the stepped
        // wave before the end of the fill and the smooth one after it. The points run from left to
        // right, so each path is one unbroken line.
        for (float o = 1.0f; o <= r.getWidth() - 1.0f; o += 2.0f)
        {
            juce::Point<float> pt;
            auto& path = fw > o ? crushed : clean;
            auto& started = fw > o ? crushedStarted : cleanStarted;
            if (fw > o)
            {
                // Holds the wave at the value it had where the step began, then rounds that to the
                // nearest level. With steps of 5.5 px, offset 7 uses the wave at 5.5.
                const auto q = std::floor (o / step) * step;
                const auto sv = std::round (std::sin (q * 0.22f + t * 2.5f) * levels) / levels;
                // Above a value of one half the steps also shake. The clock is floored at seven
                // changes per unit, so they jump from place to place rather than slide.
                const auto jitter = v > 0.5f ? std::sin (std::floor (t * 7.0f) + q * 9.1f) * v * 1.4f : 0.0f;
                pt = { r.getX() + o, y0 - sv * r.getHeight() * 0.32f + jitter };
            }
            else
            {
                pt = { r.getX() + o, y0 - std::sin (o * 0.22f + t * 2.5f) * r.getHeight() * 0.32f };
            }
            // A path holding only its start point still counts as empty.
            started ? path.lineTo (pt) : path.startNewSubPath (pt);
            started = true;
        }
        const juce::PathStrokeType::JointStyle mitred = juce::PathStrokeType::mitered;
        if (! clean.isEmpty())
        {
            g.setColour (light.withAlpha (0.5f));
            g.strokePath (clean, juce::PathStrokeType (1.6f, mitred, juce::PathStrokeType::butt));
        }
        if (! crushed.isEmpty())
        {
            g.setColour (light.withAlpha (0.3f));
            g.strokePath (crushed, juce::PathStrokeType (3.5f, mitred, juce::PathStrokeType::butt));
            g.setColour (juce::Colours::white.withAlpha (0.95f));
            g.strokePath (crushed, juce::PathStrokeType (1.8f, mitred, juce::PathStrokeType::butt));
        }
    }
    // The marker is drawn last and centred on the end of the fill, over the place where the active
    // and faint parts meet.
    g.setColour (light.withAlpha (0.9f));
    g.fillRect (r.getX() + fw - 1.5f, r.getY() + 1.0f, 3.0f, r.getHeight() - 2.0f);
}

void DiffusionFieldUI::paintModeCardHalo (juce::Graphics& g, const DiffusionFieldLayout& L)
{
    // The halo spreads past the section's cell, so it is drawn wherever the clip meets it.
    const auto m = juce::jlimit (0, 2, pageValues.mode);
    // paintModeCards() uses the same pulse rate, so the halo and the selected card's rings breathe
    // together.
    const auto q = pulseAt (clock, 2.62f);
    const auto& c = L.modeButton[(size_t) m];
    // The radius swings between 1.15 and 1.27 times the card's height, so the area tested against
    // the clip changes from frame to frame too.
    const auto R = c.getHeight() * (q * 0.12f + 1.15f);
    if (! g.clipRegionIntersects (c.expanded (R).getSmallestIntegerContainer()))
        return;
    {
        const auto colour = juce::Colour (modeColours[m]);
        juce::ColourGradient halo (colour.withAlpha (q * 0.06f + 0.17f), c.getCentre(), colour.withAlpha (0.0f), c.getCentre().translated (R, 0), true);
        halo.addColour (0.5, colour.withAlpha (0.05f));
        // Every card's body is painted opaque next, so the halo skips the pixels the bodies cover whole.
        juce::Graphics::ScopedSaveState save (g);
        for (const auto& card : L.modeButton)
            for (const auto& inner : { card.reduced (9.0f, 1.0f), card.reduced (1.0f, 9.0f) })
                g.excludeClipRegion (diffusion_repaint::wholePixelsIn (inner));
        g.setGradientFill (halo);
        g.fillRect (c.expanded (R));
    }
}

// Builds each card from the back: glow rings, the kept lower layer, the moving bars, the kept
// upper layer, then the outline and bevel. The outline is drawn live because it follows the pulse
// and the press flash.
void DiffusionFieldUI::paintModeCards (juce::Graphics& g, const DiffusionFieldLayout& L)
{
    const auto m = juce::jlimit (0, 2, pageValues.mode);
    const auto q = pulseAt (clock, 2.62f);
    for (int j = 0; j < 3; ++j)
    {
        const auto& c = L.modeButton[(size_t) j];
        const auto colour = juce::Colour (modeColours[j]);
        const bool selected = j == m, hovered = j == hoveredMode;
        const auto flash = flashOf (clock, modePressTimes[(size_t) j]);
        float spread = 0, strength = 0;
        int rings = 0;
        // The selected card's rings reach between 5 and 14 px with the pulse. A card that is
        // hovered or was just pressed gets three steady rings of 5 px, and the others get none.
        if (selected)
            spread = q * 9.0f + 5.0f, strength = q * 0.35f + 0.5f, rings = 4;
        else if (hovered || flash > 0.001f)
            spread = 5.0f, strength = 0.35f, rings = 3;
        if (rings > 0)
        {
            // The card's body is painted opaque next: the rings skip the pixels it covers whole.
            juce::Graphics::ScopedSaveState save (g);
            for (const auto& inner : { c.reduced (9.0f, 1.0f), c.reduced (1.0f, 9.0f) })
                g.excludeClipRegion (diffusion_repaint::wholePixelsIn (inner));
            for (int k = rings; k >= 1; --k)
            {
                const auto gg = (float) k / (float) rings * spread;
                g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, (0.18f - (float) k / (float) rings * 0.12f) * strength + flash * 0.3f)));
                g.fillRoundedRectangle (c.expanded (gg), gg * 0.3f + 9.0f);
            }
        }

        // The body holds still but for its art: what lies under the art and what over it are drawn once
        // per size, scale and selection.
        KnobLayerCache::Key key;
        // The key holds all that the two kept pictures depend on: page size, the card's place and
        // size, its colour and whether it is selected. Something new drawn into them has to be
        // added here, or an outdated picture would stay.
        key.width = getWidth();
        key.height = getHeight();
        key.cx = c.getX();
        key.cy = c.getY();
        key.radius = c.getWidth();
        key.proportion = c.getHeight();
        key.activity = selected ? 1.0f : 0.0f;
        key.colour = colour.getARGB();
        // Each card has one slot for each of its two looks, so card 1 uses slot 2 unselected and 3
        // selected. Both stay kept, and changing the mode back and forth need not draw them again.
        const auto kept = (size_t) (2 * j + (selected ? 1 : 0));
        auto& layers = modeCardLayers[kept];
        const auto area = onWholeDevicePixels (c.getSmallestIntegerContainer(), g.getInternalContext().getPhysicalPixelScaleFactor(),
                                               offsetInScaledParent (*this));
        // The layers blit at full opacity, whatever colour was set last.
        g.setColour (juce::Colours::black);
        // The interior leaves out 9 px at the sides, where the rounded corners lie. Within it the
        // card's ground is opaque, as the copying requires.
        drawLayerWithOpaqueInterior (g, layers, modeCardInteriors[kept], KnobLayerCache::under, key, area,
                                     diffusion_repaint::wholePixelsIn (c.reduced (9.0f, 1.0f)),
                                     [&] (juce::Graphics& lg) { paintModeCardUnder (lg, c, colour, selected); });
        drawModeCardArt (g, j, c, colour, selected);
        g.setColour (juce::Colours::black);
        layers.draw (g, KnobLayerCache::over, key, area, [&] (juce::Graphics& lg) { paintModeCardOver (lg, j, c, colour, selected); });

        const auto base = selected ? q * 0.1f + 0.9f : hovered ? 0.7f : 0.32f;
        g.setColour (colour.withAlpha (juce::jmin (1.0f, flash * 0.4f + base)));
        g.drawRoundedRectangle (c, 9.0f, selected ? 1.5f : 1.0f);
        const auto i = c.reduced (1.4f);
        g.setColour (juce::Colours::white.withAlpha (selected ? 0.4f : 0.26f));
        g.drawLine (i.getX() + 9.0f, i.getY(), i.getRight() - 9.0f, i.getY(), 1.2f);
        g.drawLine (i.getRight(), i.getY() + 9.0f, i.getRight(), i.getBottom() - 9.0f, 1.2f);
        g.setColour (juce::Colours::black.withAlpha (0.7f));
        g.drawLine (i.getX() + 9.0f, i.getBottom(), i.getRight() - 9.0f, i.getBottom(), 1.7f);
        g.drawLine (i.getX(), i.getY() + 9.0f, i.getX(), i.getBottom() - 9.0f, 1.7f);
    }
}

// Splits one kept layer in two to save blending: the interior is kept without alpha and copied,
// and the rest around it is blended. paintLayer has to cover the interior with opaque colour,
// because the copied image cannot hold transparency. It must also draw the same picture both
// times, or a seam would show.
void DiffusionFieldUI::drawLayerWithOpaqueInterior (juce::Graphics& g, KnobLayerCache& blended, KnobLayerCache& copied, KnobLayerCache::Layer layer,
                                                    const KnobLayerCache::Key& key, juce::Rectangle<int> area, juce::Rectangle<int> interior,
                                                    const std::function<void (juce::Graphics&)>& paintLayer)
{
    juce::Graphics::ScopedSaveState save (g);
    // The layers blit at full opacity, whatever colour was set last.
    g.setColour (juce::Colours::black);
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The copied part may not reach beyond the layer's own area. If nothing is left, the whole
    // layer is blended.
    interior = interior.getIntersection (area);
    // At a fractional scale the interior's edges may fall between device pixels: all of it is blended.
    if (interior.isEmpty() || scale != std::round (scale))
    {
        blended.draw (g, layer, key, area, paintLayer);
        return;
    }
    {
        juce::Graphics::ScopedSaveState around (g);
        g.excludeClipRegion (interior);
        blended.draw (g, layer, key, area, paintLayer);
    }
    // Comes after the inner block, whose clip leaves the interior out. Inside it this call would
    // draw nothing.
    copied.draw (g, layer, key, interior, paintLayer, juce::Image::RGB);
}

namespace
{
// A mode card's body clips to its rounded outline; its art, to the same outline on whole pixels.
void clipToModeCard (juce::Graphics& g, juce::Rectangle<float> c)
{
    // The radius of 9 is also that of the card's outline, shadows and ground, and the 9 px insets
    // elsewhere rest on it.
    juce::Path clip;
    clip.addRoundedRectangle (c, 9.0f);
    g.reduceClipRegion (clip);
}

void clipToModeCardArt (juce::Graphics& g, juce::Rectangle<float> c)
{
    // The two clips add up, so the bars stay within both outlines and cannot spill over the edge
    // where a card lies between whole pixels.
    clipToModeCard (g, c);
    clipToModeCard (g, c.toNearestInt().toFloat());
}
} // namespace

void DiffusionFieldUI::paintModeCardUnder (juce::Graphics& g, juce::Rectangle<float> c, juce::Colour colour, bool selected)
{
    juce::Graphics::ScopedSaveState save (g);
    clipToModeCard (g, c);
    // This opaque ground lets the shadows, halo and rings leave out the pixels beneath the card,
    // and lets the interior be copied. A translucent colour here would leave those pixels without
    // a proper background.
    g.setColour (juce::Colour (selected ? 0xff080812 : 0xff06060d));
    g.fillRect (c);
    g.setColour (colour.withAlpha (selected ? 0.06f : 0.025f));
    g.fillRect (c);
    // Narrows the clip for the grid lines below only. The ground above has already been filled up
    // to the exact outline.
    clipToModeCard (g, c.toNearestInt().toFloat());
    const auto cy = c.getY() + c.getHeight() * 0.5f, W = c.getWidth(), H = c.getHeight();
    g.setColour (colour.withAlpha (selected ? 0.07f : 0.04f));
    // Four lines divide the card into five columns. Their positions are cut to whole pixels, so
    // each stays a crisp line: a card at 10 with a width of 103 puts the first at 30 instead of
    // 30.6.
    for (int i = 1; i <= 4; ++i)
        g.fillRect ((float) (int) (c.getX() + (float) i * W / 5.0f), c.getY(), 1.0f, H);
    g.fillRect (c.getX(), (float) (int) cy, W, 1.0f);
}

// Holds what lies over the moving bars: a dark veil on unselected cards, light from the top right,
// shade from the bottom left, and a dark band behind the name. It is drawn after the bars, so the
// name stays readable above them.
void DiffusionFieldUI::paintModeCardOver (juce::Graphics& g, int j, juce::Rectangle<float> c, juce::Colour colour, bool selected)
{
    juce::Graphics::ScopedSaveState save (g);
    clipToModeCard (g, c);
    if (! selected)
    {
        g.setColour (juce::Colour (0xff06060e).withAlpha (0.34f));
        g.fillRect (c);
    }
    // Both corner gradients end d across and d down or up from their corner, a radius of about
    // 1.41 times the longer side. On a card of 100 by 160 that is some 226 px, enough to reach the
    // opposite corner.
    const auto d = juce::jmax (c.getWidth(), c.getHeight());
    g.setGradientFill ({ juce::Colours::white.withAlpha (selected ? 0.12f : 0.09f), c.getTopRight(), juce::Colours::transparentWhite,
                         { c.getRight() - d, c.getY() + d }, true });
    g.fillRect (c);
    g.setGradientFill ({ juce::Colours::black.withAlpha (0.36f), c.getBottomLeft(), juce::Colours::transparentBlack,
                         { c.getX() + d, c.getBottom() - d }, true });
    g.fillRect (c);
    g.setGradientFill ({ juce::Colour (0xff06060e).withAlpha (0.9f), 0, c.getY(), juce::Colour (0xff06060e).withAlpha (0.0f), 0, c.getY() + 32.0f, false });
    g.fillRect (c.withHeight (32.0f));
    g.setFont (makeDiffusionTightFont (12.2f));
    g.setColour (colour.withAlpha (selected ? 1.0f : 0.75f));
    g.drawText (modeNames[j], c.withHeight (32.0f).reduced (5.0f, 1.0f), juce::Justification::centred, true);
}

// Draws bars that stand symmetrically about the card's middle line, in a pattern chosen by the
// card's index. They are worked out from the clock alone, with no state kept between frames.
// Unselected cards get fainter bars at half the height.
void DiffusionFieldUI::drawModeCardArt (juce::Graphics& g, int j, juce::Rectangle<float> c, juce::Colour colour, bool selected)
{
    // The moving bars; the grid under them is in the card's still layer.
    juce::Graphics::ScopedSaveState save (g);
    clipToModeCardArt (g, c);
    const auto t = clock;
    const auto b = selected ? 0.82f : 0.32f, o = selected ? 1.0f : 0.5f;
    const auto cy = c.getY() + c.getHeight() * 0.5f, W = c.getWidth(), H = c.getHeight();
    auto bar = [&] (float x, float halfHeight) { g.fillRect (x, cy - halfHeight, 2.0f, halfHeight * 2.0f); };

    if (j == 0)
    {
        g.setColour (colour.withAlpha (b));
        // The bars are 2 px wide and 2 px apart from start to start, so they form a closed shape.
        // The exponential lets them shrink towards the right, down to about 4 % at the far edge.
        for (float o2 = 0.0f; o2 < W; o2 += 2.0f)
            bar (c.getX() + o2, (std::sin (t * 4.0f + o2 * 0.7f) * 0.45f + 0.55f) * std::exp (-3.2f * o2 / W) * o * H * 0.42f);
        // A white bar lights up at the start of each period of 2.2 and is gone after a third of
        // it, about 0.73.
        const auto f = juce::jmax (0.0f, 1.0f - std::fmod (t, 2.2f) / 2.2f * 3.0f);
        if (f > 0.0f)
        {
            g.setColour (juce::Colours::white.withAlpha (f * 0.9f * o));
            bar (c.getX() + 4.0f, H * 0.42f);
        }
    }
    else if (j == 1)
    {
        const auto u = std::fmod (t / 3.2f, 1.0f);
        // The cycle lasts 3.2: the swell climbs for the first 45 %, about 1.44, and sinks over the
        // other 1.76. It is 1 at the turn and 0 at both ends, so it runs on smoothly into the next
        // cycle.
        const auto swell = u < 0.45f ? std::pow (u / 0.45f, 1.7f) : std::pow (juce::jmax (0.0f, 1.0f - (u - 0.45f) / 0.55f), 1.3f);
        // The gain never falls below a quarter, so the bars do not vanish between swells. G moves
        // the crest slowly back and forth across the card.
        const auto gain = swell * 0.75f + 0.25f, G = std::sin (t * 0.9f) * 0.5f + 0.5f;
        for (float o2 = 0.0f; o2 < W; o2 += 2.0f)
        {
            // A bell curve around the crest, with K as the distance from it in card widths. It
            // adds up to 0.5 to both the height and the alpha, and at a distance of 0.2 it has
            // dropped to about 0.2.
            const auto K = o2 / W - G, M = std::exp (-22.0f * K * K) * 0.5f;
            const auto hh = ((std::abs (std::sin (o2 * 0.7f + t * 3.0f) * std::sin (o2 * 2.3f + t * 11.0f)) * 0.55f + 0.45f) * 0.5f + M) * gain * H * 0.46f * o;
            g.setColour (colour.withAlpha ((M + 0.5f) * b));
            bar (c.getX() + o2, hh);
        }
        // A white bar marks the crest's place during the first 6 % of the cycle, about 0.19, and
        // fades out over that time.
        if (u < 0.06f)
        {
            g.setColour (juce::Colours::white.withAlpha ((1.0f - u / 0.06f) * (selected ? 0.7f : 0.35f)));
            bar (c.getX() + G * W - 1.0f, H * 0.44f);
        }
    }
    else
    {
        for (int i = 0; i < 16; ++i)
        {
            // A is the bar's place across the card and B its progress through one rise and fall.
            // The multiples of the index give the 16 bars different starting points, so they do
            // not move as one.
            const auto A = std::fmod (t * 0.12f + (float) i * 0.137f, 1.0f), B = std::fmod (t * 1.7f + (float) i * 0.41f, 1.0f);
            const auto D = std::sin (B * juce::MathConstants<float>::pi);
            // B wraps where the sine is near zero, so a bar starts over while it is too small to
            // be seen. Skipping it there also saves the drawing.
            if (D <= 0.03f)
                continue;
            const auto E = std::fmod ((float) i * 0.73f, 1.0f);
            const auto hh = (E * 0.7f + 0.3f) * D * H * 0.42f * o;
            g.setColour (colour.withAlpha (D * b));
            bar (c.getX() + A * W, hh);
            // Near its full height a bar gets a white one on top. The factor 10 stretches the last
            // tenth to the full range: on a selected card D = 0.95 gives an alpha of 0.3.
            if (D > 0.9f)
            {
                g.setColour (juce::Colours::white.withAlpha ((D - 0.9f) * (selected ? 0.6f : 0.3f) * 10.0f));
                bar (c.getX() + A * W, hh);
            }
        }
    }
}
