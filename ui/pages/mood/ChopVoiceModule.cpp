/*
 * Draws the chop voice strip and turns mouse input on it into parameter writes. A press latches
 * one control in activeControl, each drag sends the values from chop_voice::dragValues through the
 * two gestures, and the release ends both and clears the latch. A wheel step ignores the latch and
 * takes the control under the pointer. Painting reads the parameters afresh: captions and outlines
 * come from a kept layer that is cleared when one of its readings changes, and the moving parts
 * are drawn over it.
 */
#include "ui/pages/mood/ChopVoiceModule.h"

#include "dsp/mood/XYCornerWeights.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/pages/mood/MoodParameterAccess.h"

#include <cmath>

namespace
{
const juce::Colour voiceAmber { 0xffffbe5a };
const juce::Colour voicePeach { 0xffffd894 };
const juce::Colour voiceCream { 0xfffff1d8 };

juce::Font voiceFont (float size, float kerning)
{
    return getThemeFont (size, true).withExtraKerningFactor (kerning);
}

void voiceText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, juce::Justification j)
{
    g.drawText (text, box, j, false);
}
} // namespace

ChopVoiceModule::ChopVoiceModule (QuarnelleAudioProcessor* p) : processor (p) {}

ChopVoiceModule::~ChopVoiceModule()
{
    // Ends the ticks while the members that tick() uses still exist.
    stopTimer();
}

void ChopVoiceModule::visibilityChanged()
{
    // Both arguments are this object, which is the component to watch and the timer to run. A
    // change of parent comes here too, because it can alter whether the strip is showing without a
    // visibility change of its own.
    VisibilityTimer::followShowing (*this, *this);
}

void ChopVoiceModule::tick()
{
    // Without focus the guard is told so and no repaint is asked for, so the ticks stop driving
    // the animation until the window has the focus again.
    if (! isEditorWindowFocused (this))
    {
        focusGuard.unfocusedTick();
        return;
    }
    focusGuard.focusedTick();
    repaint();
}

void ChopVoiceModule::applyDrag (int x, int y)
{
    if (processor == nullptr)
        return;
    ParameterGesture* gestures[] { &first, &second };
    size_t k = 0;
    // dragValues lists texture before spray, so on the pad first carries the texture and second
    // the spray. The other controls yield one value and use first alone. The jmin keeps the index
    // within the two slots.
    for (const auto& v : chop_voice::dragValues (activeControl, x, y, getWidth(), getHeight()))
        mood_params::writePlain (*processor, *gestures[juce::jmin (k++, (size_t) 1)], v.id, v.value, false);
}

void ChopVoiceModule::stepParameter (const char* id, float delta)
{
    if (processor == nullptr || id == nullptr)
        return;
    // The step is added to the current raw value, so wheel steps build on whatever was written
    // last, by this strip or by anything else. It borrows the first gesture, the same one a drag
    // uses.
    mood_params::writePlain (*processor, first, id, mood_params::raw (*processor, id) + delta, true);
}

void ChopVoiceModule::mouseDown (const juce::MouseEvent& e)
{
    // Returning here leaves activeControl at none, so the drags that follow this press are ignored
    // as well.
    if (focusGuard.swallowsPress())
        return;
    // Closes whatever an earlier press or wheel step may have left open, so the new press starts
    // with two fresh gestures.
    first.end();
    second.end();
    // The control has to be set before applyDrag, which reads it. A press without movement
    // therefore already sets the value under the pointer.
    activeControl = chop_voice::controlAt (e.x, e.y, getHeight());
    applyDrag (e.x, e.y);
}

void ChopVoiceModule::mouseDrag (const juce::MouseEvent& e)
{
    // The latched control stays in charge when the pointer leaves its region; dragValues clamps
    // the position to the ends of the range.
    if (activeControl != chop_voice::none)
        applyDrag (e.x, e.y);
}

void ChopVoiceModule::mouseUp (const juce::MouseEvent&)
{
    first.end();
    second.end();
    activeControl = chop_voice::none;
}

void ChopVoiceModule::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f)
        return;
    // Just the sign of the wheel counts, so a fast spin and a slow one give the same step per
    // event. A reversed wheel has its sign turned back, which keeps the physical direction the
    // same.
    auto d = wheel.deltaY > 0.0f ? 1 : -1;
    if (wheel.isReversed)
        d = -d;
    const auto step = chop_voice::wheelStep (chop_voice::controlAt (e.x, e.y, getHeight()), e.mods.isShiftDown(), d);
    stepParameter (step.id, step.value);
}

juce::String ChopVoiceModule::getTooltip()
{
    // The text is looked up at the time of asking, from the mouse position, so one component can
    // give a different tip for each region.
    const auto m = getMouseXYRelative();
    return chop_voice::tooltipOf (chop_voice::controlAt (m.x, m.y, getHeight()));
}

void ChopVoiceModule::paint (juce::Graphics& g)
{
    // The paint helpers below use processor without testing it, so this test has to stay ahead of
    // them.
    if (processor == nullptr || getWidth() < 2 || getHeight() < 2)
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    // T is the animation time times 1000, and the rates below are per unit of T: floor (0.013 * T)
    // moves on about every 77 units, and the pulse takes about 2856 units for a full swing.
    const auto T = (float) (1000.0 * editorAnimationTime (this));
    const auto flicker = 0.82f + 0.18f * holoHash (std::floor (0.013f * T));
    const auto pulse = 0.5f + 0.5f * std::sin (0.0022f * T);

    g.setColour (juce::Colours::black.withAlpha (0.42f));
    g.fillRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 8.0f);
    g.setColour (voiceAmber.withAlpha (0.35f));
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 8.0f, 1.0f);

    // Transparent at both ends and brightest halfway down. The line lies at x = 108.5, on the
    // split that controlAt makes between the left and right controls.
    juce::ColourGradient divider (voiceAmber.withAlpha (0.0f), 0.0f, 4.0f, voiceAmber.withAlpha (0.0f), 0.0f, h - 4.0f, false);
    divider.addColour (0.5, voiceAmber.withAlpha (0.4f));
    g.setGradientFill (divider);
    g.fillRect (108.5f, 4.0f, 1.0f, h - 8.0f);

    paintFrames (g, pulse);

    // The key of the kept layer: the four readings that paintStill uses. A further reading drawn
    // there has to be added here, or the layer would go on showing the old one. The blend is left
    // out since its cursor is drawn live.
    const auto look = juce::String (mood_params::shown (*processor, ParamID::chopDepth)) + " " + juce::String (mood_params::shown (*processor, ParamID::chopGrain))
                      + " " + juce::String (mood_params::shown (*processor, ParamID::chopTexture)) + " "
                      + juce::String (mood_params::shown (*processor, ParamID::chopSpray));
    if (look != keptLook)
    {
        keptLook = look;
        still.clear();
    }
    // The voice keeps its own amber: the layer is never tinted otherwise.
    still.draw (g, getLocalBounds(), voiceAmber, [this] (juce::Graphics& lg, juce::Colour, bool text) { paintStill (lg, text); });

    paintSweep (g, T, flicker);
    paintGrain (g, T, flicker);
    paintPad (g, T, flicker);
    paintBlend (g, flicker);
}

void ChopVoiceModule::paintStill (juce::Graphics& g, bool text)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The layer is drawn in two passes, shapes first and captions second, and each call does one
    // of them.
    if (! text)
    {
        g.setColour (voiceAmber.withAlpha (0.18f));
        g.drawLine (8.0f, 44.0f, 96.0f, 44.0f, 1.0f);
        g.setColour (voiceAmber.withAlpha (0.12f));
        g.fillRoundedRectangle (8.0f, 14.0f, 88.0f, 10.0f, 5.0f);
        g.setColour (voiceAmber.withAlpha (0.22f));
        // The outline stands 3 px outside the pad's drag range on the left and right, 117 against
        // 120 and w - 5 against w - 8.
        g.drawRoundedRectangle (117.0f, 12.0f, w - 122.0f, h - 32.0f, 4.0f, 1.0f);
        // The bar covers exactly the x range that dragValues maps to a blend of 0 to 100.
        const juce::Rectangle<float> bar (120.0f, h - 14.0f, w - 128.0f, 9.0f);
        g.setGradientFill ({ voiceAmber.withAlpha (0.08f), 120.0f, 0.0f, voicePeach.withAlpha (0.45f), w - 8.0f, 0.0f, false });
        g.fillRect (bar);
        g.setColour (voiceAmber.withAlpha (0.3f));
        g.drawRect (bar, 1.0f);
        return;
    }

    const auto depth = mood_params::shown (*processor, ParamID::chopDepth) / 100.0f;
    g.setFont (voiceFont (8.8f, 0.12f));
    g.setColour (voiceAmber.withAlpha (0.82f));
    voiceText (g, "SWEEP", { 8.0f, 31.0f, 60.0f, 12.0f }, juce::Justification::centredLeft);
    g.setColour (voiceCream);
    // Adding 0.5 before the cut rounds to the nearest whole percent, so 34.6 reads as 35%.
    voiceText (g, juce::String ((int) (depth * 100.0f + 0.5f)) + "%", { 56.0f, 31.0f, 40.0f, 12.0f }, juce::Justification::centredRight);

    g.setFont (voiceFont (8.4f, 0.1f));
    g.setColour (voiceAmber.withAlpha (0.82f));
    voiceText (g, "GRAIN", { 8.0f, 1.0f, 48.0f, 12.0f }, juce::Justification::centredLeft);
    g.setColour (voiceCream.withAlpha (0.95f));
    voiceText (g, juce::String ((int) mood_params::shown (*processor, ParamID::chopGrain)), { 62.0f, 1.0f, 34.0f, 12.0f }, juce::Justification::centredRight);

    const auto corners = xyCornerWeights (mood_params::shown (*processor, ParamID::chopTexture), mood_params::shown (*processor, ParamID::chopSpray));
    g.setFont (voiceFont (8.8f, 0.12f));
    g.setColour (voiceAmber.withAlpha (0.82f));
    voiceText (g, "FX COLLAGE", { 120.0f, 2.0f, 100.0f, 12.0f }, juce::Justification::centredLeft);
    // The order follows the corner weights: 0 and 1 are the bottom left and right, 2 and 3 the top
    // left and right. Both largestIndex and the corner captions index this array.
    const char* const names[] { "DRAG", "RATCHET", "GHOST", "WAH" };
    g.setColour (voiceCream);
    voiceText (g, juce::String (names[corners.largestIndex]) + " " + juce::String ((int) (100.0f * corners.largest + 0.5f)) + "%",
               { w - 100.0f, 2.0f, 92.0f, 12.0f }, juce::Justification::centredRight);
    g.setFont (voiceFont (7.0f, 0.12f));
    const auto corner = [&] (int k, juce::Rectangle<float> box, juce::Justification j)
    {
        // A corner of weight 0 stays readable at an alpha of 0.38, and one of weight 1 reaches
        // 0.88.
        g.setColour (voicePeach.withAlpha (0.38f + 0.5f * corners.weights[(size_t) k]));
        voiceText (g, names[k], box, j);
    };
    corner (2, { 122.0f, 15.0f, 50.0f, 10.0f }, juce::Justification::centredLeft);
    corner (3, { w - 60.0f, 15.0f, 50.0f, 10.0f }, juce::Justification::centredRight);
    corner (0, { 122.0f, h - 29.0f, 50.0f, 10.0f }, juce::Justification::centredLeft);
    corner (1, { w - 60.0f, h - 29.0f, 50.0f, 10.0f }, juce::Justification::centredRight);

    g.setFont (voiceFont (7.0f, 0.15f));
    g.setColour (voiceAmber.withAlpha (0.7f));
    voiceText (g, "DRY", { 122.0f, h - 15.0f, 32.0f, 11.0f }, juce::Justification::centredLeft);
    voiceText (g, "FX", { w - 34.0f, h - 15.0f, 24.0f, 11.0f }, juce::Justification::centredRight);
}

void ChopVoiceModule::paintFrames (juce::Graphics& g, float pulse)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // A wide faint halo with a thin brighter line inside it, both breathing with the pulse.
    const auto frame = [&] (juce::Rectangle<float> box)
    {
        g.setColour (juce::Colours::white.withAlpha (0.12f + 0.12f * pulse));
        g.drawRoundedRectangle (box.expanded (1.5f), 5.0f, 1.6f);
        g.setColour (juce::Colours::white.withAlpha (0.5f + 0.32f * pulse));
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
    };
    const auto recorded = [this] (const char* id) { return mood_params::gestureRecorded (*processor, id); };
    if (recorded (ParamID::chopDepth))
        frame ({ 4.0f, 34.0f, 96.0f, h - 38.0f });
    if (recorded (ParamID::chopGrain))
        frame ({ 4.0f, 3.0f, 96.0f, 25.0f });
    // Texture and spray share one frame, since the pad edits them together.
    if (recorded (ParamID::chopTexture) || recorded (ParamID::chopSpray))
        frame ({ 116.0f, 3.0f, w - 120.0f, h - 24.0f });
    if (recorded (ParamID::chopBlend))
        frame ({ 116.0f, h - 19.0f, w - 120.0f, 15.0f });
}

void ChopVoiceModule::paintSweep (juce::Graphics& g, float T, float flicker)
{
    const auto h = (float) getHeight();
    const auto depth = mood_params::shown (*processor, ParamID::chopDepth) / 100.0f;
    // The dot sits 6 px after the caption, which starts at x = 8. The font has to match the
    // caption's in paintStill, or the gap changes. The grain and pad dots are placed in the same
    // way.
    if (mood_params::gesturePlaying (*processor, ParamID::chopDepth))
        drawGestureDot (*this, g, 14.0f + voiceFont (8.8f, 0.12f).getStringWidthFloat ("SWEEP"), 37.0f, 2.4f);

    juce::Path contour;
    for (int x = 8; x <= 96; x += 2)
    {
        const auto t = (float) (x - 8) / 88.0f;
        // Folds the width into two V shapes: a is 1 at x = 8, 52 and 96 and 0 at x = 30 and 74.
        const auto a = std::abs (2.0f * std::fmod (2.0f * t, 1.0f) - 1.0f);
        // At full depth the points with a = 1 hang down to h - 8 and those with a = 0 stay at 44,
        // the same limits as the sweep drag. The hash adds a small tremble that changes every 100
        // units of T.
        const juce::Point<float> p ((float) x, 44.0f + a * depth * (h - 52.0f) + 1.4f * (holoHash (31.7f * t + std::floor (0.01f * T)) - 0.5f));
        if (x == 8)
            contour.startNewSubPath (p);
        else
            contour.lineTo (p);
    }
    g.setColour (voiceAmber.withAlpha (0.28f * flicker));
    g.strokePath (contour, juce::PathStrokeType (4.0f));
    g.setColour (voiceCream.withAlpha (0.95f * flicker));
    g.strokePath (contour, juce::PathStrokeType (1.5f));
}

void ChopVoiceModule::paintGrain (juce::Graphics& g, float T, float flicker)
{
    const auto grain = mood_params::shown (*processor, ParamID::chopGrain);
    if (mood_params::gesturePlaying (*processor, ParamID::chopGrain))
        drawGestureDot (*this, g, 14.0f + voiceFont (8.4f, 0.1f).getStringWidthFloat ("GRAIN"), 7.0f, 2.4f);

    const auto lit = chop_voice::litGrainCells (grain);
    for (int i = 0; i < 7; ++i)
    {
        // The cell index is added to the time key, so at each step a cell takes over the hash its
        // right neighbour had, and the shimmer travels to the left.
        g.setColour (i < lit ? voicePeach.withAlpha ((0.55f + 0.35f * holoHash (std::floor (0.008f * T) + (float) i)) * flicker)
                             : voiceAmber.withAlpha (0.1f));
        // Seven cells at a pitch of 88 / 7, each 2 px narrower than the pitch, fill x = 9 to 95
        // inside the tray that runs from 8 to 96.
        g.fillRect (9.0f + 12.571428f * (float) i, 15.5f, 10.571428f, 7.0f);
    }
}

void ChopVoiceModule::paintPad (juce::Graphics& g, float T, float flicker)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto spray = mood_params::shown (*processor, ParamID::chopSpray);
    const auto corners = xyCornerWeights (mood_params::shown (*processor, ParamID::chopTexture), spray);
    const auto c = corners.c, s = corners.s;

    if (mood_params::gesturePlaying (*processor, ParamID::chopTexture) || mood_params::gesturePlaying (*processor, ParamID::chopSpray))
        drawGestureDot (*this, g, 126.0f + voiceFont (8.8f, 0.12f).getStringWidthFloat ("FX COLLAGE"), 8.0f, 2.4f);

    // The reverse of the pad mapping in dragValues, with the same insets: s = 1 puts the cursor at
    // y = 14 and s = 0 at h - 24.
    const auto px = 120.0f + (w - 128.0f) * c, py = 14.0f + (h - 38.0f) * (1.0f - s);
    const auto count = chop_voice::scatterCount (s);
    // Half the width of the dot cloud. At w = 328 it grows from 10 px at s = 0 to 100 px at s = 1.
    const auto spread = 10.0f + 0.45f * (w - 128.0f) * s;
    const auto size = 1.2f + 3.2f * c;
    for (int j = 0; j < count; ++j)
    {
        const auto fj = (float) j;
        const auto dx = px + 2.0f * spread * (holoHash (13.7f * fj + std::floor (0.008f * T)) - 0.5f);
        // The height of the cloud takes the raw spray: 0 gives 0.35 of h - 42, and 80 gives 0.85
        // of it.
        const auto dy = py + (h - 42.0f) * (spray / 160.0f + 0.35f) * (holoHash (7.3f * fj + std::floor (0.007f * T)) - 0.5f);
        // Dots that fall off the pad are skipped, not pulled back to its edge, so a cursor near a
        // border shows fewer of them.
        if (dx < 120.0f || dx > w - 10.0f || dy < 13.0f || dy > h - 21.0f)
            continue;
        g.setColour ((j % 2 == 1 ? voicePeach : voiceAmber).withAlpha ((0.25f + 0.6f * holoHash (fj + std::floor (0.01f * T))) * flicker));
        g.fillRect (dx, dy, size, size);
    }

    g.setColour (voicePeach.withAlpha (0.8f * flicker));
    g.drawLine (px - 6.0f, py, px + 6.0f, py, 1.0f);
    g.drawLine (px, py - 6.0f, px, py + 6.0f, 1.0f);
}

void ChopVoiceModule::paintBlend (juce::Graphics& g, float flicker)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto blend = mood_params::shown (*processor, ParamID::chopBlend);
    g.setColour (voiceCream.withAlpha (0.95f * flicker));
    // The cursor is 3 px wide and centred on the value, hence the 1.5. It stands 2 px above and
    // below the bar.
    g.fillRect (120.0f + (w - 128.0f) * blend / 100.0f - 1.5f, h - 16.0f, 3.0f, 13.0f);
    // (w + 112) / 2 is the middle of the track from 120 to w - 8.
    if (mood_params::gesturePlaying (*processor, ParamID::chopBlend))
        drawGestureDot (*this, g, (w + 112.0f) / 2.0f, h - 21.0f, 2.4f);
}
