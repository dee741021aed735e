#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/diffusion/DiffusionRepaintPlan.h"

#include <algorithm>
#include <utility>

#include <cmath>

namespace
{
float approach (float value, float target, float rise, float fall)
{
    return value + (target - value) * (target > value ? rise : fall);
}
} // namespace

void DiffusionFieldUI::tick()
{
    const bool sampleGestures = ! oddTick;
    oddTick = ! oddTick;
    if (sampleGestures)
    {
        if (recorder.recording)
            recorder.tickGestureRecording();
        else if (recorder.playing)
            recorder.cancelMovedGestures();
    }

    if (! isFocused())
    {
        focusGuard.unfocusedTick();
        return;
    }
    focusGuard.focusedTick();

    clock += 0.016f;
    refreshDisplayValues();
    // The accent glides here rather than in paint, so a paint of a region does not move it.
    glideAccent();
    if (pendingProblemTip.first.isNotEmpty() && onTip)
    {
        onTip (pendingProblemTip.first, pendingProblemTip.second);
        pendingProblemTip = {};
    }

    const int entry = presetLibrary.current.entry();
    if (entry != seenEntry)
    {
        seenEntry = entry;
        baselineSignature = getPresetSignature();
        presetModified = false;
    }
    else if (baselineSignature.isNotEmpty())
    {
        presetModified = getPresetSignature() != baselineSignature;
    }

    stepFreezeSparks();

    const float meter0 = processor != nullptr ? processor->diffusionMeters[0].load (std::memory_order_relaxed) : 0.0f;
    const float meter1 = processor != nullptr ? processor->diffusionMeters[1].load (std::memory_order_relaxed) : 0.0f;
    const auto a = juce::jlimit (0.0f, 1.0f, pageValues.surge * 0.42f + meter0 * 1.12f);
    const auto b = juce::jlimit (0.0f, 1.0f, meter1 * 1.55f);
    gateMeters[0] = approach (gateMeters[0], a, 0.3f, 0.1f);
    gateMeters[1] = approach (gateMeters[1], b, 0.42f, 0.12f);

    if (hoverHold > 0.0f)
    {
        hoverHold -= 0.016f;
        if (hoverHold <= 0.0f)
            hoverKey.clear();
    }

    const auto target = libraryOpen ? 1.0f : 0.0f;
    if (std::abs (libraryFade - target) > 0.001f)
        libraryFade += (target - libraryFade) * 0.28f;
    else
        libraryFade = target;

    // Two ticks fall in each 30 Hz host frame; one repaint per frame is all a host shows.
    if (sampleGestures && framesFromEditor)
        frameDue = true;
    else if (sampleGestures)
        repaintMovingParts();
}

void DiffusionFieldUI::editorFrame()
{
    if (! frameDue)
        return;
    frameDue = false;
    repaintMovingParts();
}

void DiffusionFieldUI::repaintMovingParts()
{
    const auto L = computeLayout();
    const auto pad = 12.0f;
    // The header moves only while a button flashes, the recorder runs or something in it changed.
    const auto flashing = clock - randomizePressTime < 0.4f || clock - resetPressTime < 0.4f;
    const auto hover = hoverLook();
    const bool hoverChanged = hover != lastHoverLook;
    const auto hoverBefore = std::exchange (lastHoverLook, hover);
    const auto headerState = juce::String (hoveredHeaderButton) + (presetModified ? "*" : "")
                             + (gestureRecording ? "r" : "") + (gesturesPresent ? "p" : "") + juce::String (accent[0] + accent[1] * 3 + accent[2] * 9);
    // Of the pointer's lights only the preset bar's show there; the buttons' are in headerState.
    const bool barLitChanged = hover.barPrevious != hoverBefore.barPrevious || hover.barNext != hoverBefore.barNext
                               || hover.barName != hoverBefore.barName;
    if (flashing || gestureRecording || gesturesPresent || barLitChanged || headerState != lastHeaderState)
        repaint (L.header.expanded (pad).getSmallestIntegerContainer());
    lastHeaderState = headerState;

    // A moved value other than a fader's (a drag, a gesture, automation), a flash and the library move
    // fast: every section follows them. A moved fader repaints itself and its bubble (the field display,
    // which shows every value, redraws each frame anyway), and a control lit or put out the section it is
    // in. Otherwise, a resting pointer's light included, the sections take their turns; a new mode only
    // glides its colours in, and they follow it on their turns too.
    std::array<float, 7> values { pageValues.drive, pageValues.surge, pageValues.sense, pageValues.dark };
    for (int k = 0; k < 3; ++k)
        if (auto* parameter = getStripParameter (k))
            values[(size_t) (4 + k)] = getDisplayValue (parameter);
    std::array<float, 6> faderValues {};
    for (int k = 0; k < 6; ++k)
        faderValues[(size_t) k] = getDisplayValue (getFaderParameter (k));
    const auto pressed = std::any_of (modePressTimes.begin(), modePressTimes.end(), [this] (float t) { return clock - t < 0.4f; });
    const bool fast = values != lastMovedValues || pressed || libraryOpen || libraryFade > 0.0f || dragTarget > 6
                      || draggedKnob >= 0 || gesturesPlaying || gestureRecording;
    lastMovedValues = values;
    const auto faderValuesBefore = std::exchange (lastFaderValues, faderValues);
    // New still layers show everywhere at once but in the sections' cells, which take them on their turn.
    const auto layers = stepStillLayers();
    if (fast)
    {
        if (layers)
            repaint();
        for (const auto& r : diffusion_repaint::movingArea (L))
            repaint (r);
        // Painted whole whenever the field beneath it moves, never in pieces of different frames; at its
        // full height, so that a closing library leaves nothing of itself behind.
        if (libraryOpen || libraryFade > 0.0f)
            repaint (libraryBounds (L.presetBar, 1.0f));
        return;
    }
    const auto frame = repaintFrame++;
    for (const auto& r : layers ? diffusion_repaint::layerChangeArea (L, getLocalBounds(), frame) : diffusion_repaint::dirtyArea (L, frame))
        repaint (r);
    // A light that comes or goes repaints only the control it lights, at once; the rest of its group
    // keeps its turn.
    for (int g = 0; g < diffusion_repaint::numGroups && hoverChanged; ++g)
        if (hover.litIn (g) != hoverBefore.litIn (g))
            for (const auto& look : { hoverBefore, hover })
                for (const auto& r : litArea (look.litIn (g), g, L, faderValues))
                    repaint (r);
    for (int k = 0; k < 6; ++k)
        if (faderValues[(size_t) k] != faderValuesBefore[(size_t) k])
        {
            auto area = diffusion_repaint::faderArea (k, L);
            if (bubbleFader() == k)
            {
                const auto bubble = faderBubbleArea (L, k, faderValuesBefore[(size_t) k])
                                        .getUnion (faderBubbleArea (L, k, faderValues[(size_t) k]))
                                        .getSmallestIntegerContainer()
                                        .expanded (2);
                area = area.getUnion (bubble.withY (area.getY()).withHeight (area.getHeight()));
            }
            repaint (area.getIntersection (diffusion_repaint::groupArea (diffusion_repaint::faders, L)));
        }
}

juce::RectangleList<int> DiffusionFieldUI::litArea (const HoverLook& lit, int group, const DiffusionFieldLayout& L,
                                                    const std::array<float, 6>& faderValues) const
{
    juce::RectangleList<int> area;
    const auto add = [&area] (juce::Rectangle<float> r) { area.add (r.getSmallestIntegerContainer()); };
    if (group == diffusion_repaint::faders)
    {
        // A fader's light is its track's glow and its value bubble, which may stand past its column.
        static const char* const keys[] = { "shape", "size", "pre", "decay", "damp", "mix" };
        for (int k = 0; k < 6; ++k)
            if (lit.key == keys[k])
            {
                const auto column = diffusion_repaint::faderArea (k, L);
                const auto bubble = faderBubbleArea (L, k, faderValues[(size_t) k]).getSmallestIntegerContainer().expanded (2);
                area.add (column.getUnion (bubble.withY (column.getY()).withHeight (column.getHeight())));
            }
    }
    else if (group == diffusion_repaint::freeze)
    {
        // A strip's light is its value bubble, which stands over it.
        if (lit.strip >= 0)
            add (stripHitArea (L.strip (lit.strip)).withTrimmedTop (-20.0f).expanded (2.0f, 0.0f));
        if (lit.freeze)
            add (L.freezeButton.expanded (12.0f));
        if (lit.captureLength >= 0)
            add (captureLengthBoxes[(size_t) lit.captureLength].expanded (2.0f));
    }
    else
    {
        // A card's light is a ring around it; a knob's lies within its hit area.
        if (lit.mode >= 0)
            add (L.modeButton[(size_t) lit.mode].expanded (7.0f));
        if (lit.knob >= 0)
            area.add (knobRects[(size_t) lit.knob].expanded (4));
    }
    area.clipTo (diffusion_repaint::groupArea (group, L));
    return area;
}

DiffusionFieldUI::HoverLook DiffusionFieldUI::hoverLook() const
{
    const auto L = computeLayout();
    HoverLook look;
    look.mode = hoveredMode;
    look.strip = hoveredStrip;
    look.knob = hoveredKnob;
    look.key = hoverKey;
    look.freeze = L.freezeButton.contains (mouse);
    look.barPrevious = barPrevious.contains (mouse);
    look.barNext = barNext.contains (mouse);
    look.barName = barName.contains (mouse);
    for (int k = 0; k < (int) captureLengthBoxes.size(); ++k)
        if (captureLengthBoxes[(size_t) k].contains (mouse))
            look.captureLength = k;
    return look;
}

DiffusionFieldUI::HoverLook DiffusionFieldUI::HoverLook::litIn (int group) const
{
    HoverLook lit;
    if (group == diffusion_repaint::faders)
    {
        // Only a fader's key lights anything: its track and its value bubble.
        for (auto* fader : { "shape", "size", "pre", "decay", "damp", "mix" })
            if (key == fader)
                lit.key = key;
    }
    else if (group == diffusion_repaint::freeze)
    {
        lit.strip = strip;
        lit.freeze = freeze;
        lit.captureLength = captureLength;
    }
    else
    {
        lit.mode = mode;
        lit.knob = knob;
    }
    return lit;
}

bool DiffusionFieldUI::HoverLook::operator== (const HoverLook& o) const
{
    return mode == o.mode && strip == o.strip && knob == o.knob && captureLength == o.captureLength && freeze == o.freeze
           && barPrevious == o.barPrevious && barNext == o.barNext && barName == o.barName && key == o.key;
}

void DiffusionFieldUI::stepFreezeSparks()
{
    if (processor == nullptr)
        return;

    const auto count = processor->diffusionEventCount.load (std::memory_order_relaxed);
    const auto added = count - lastEventCount;
    lastEventCount = count;
    if (added > 0 && processor->freezeState.load (std::memory_order_relaxed) == 3)
    {
        int started = 0;
        for (auto& spark : sparks)
        {
            if (started >= juce::jmin (added, 3))
                break;
            if (spark.life > 0.0f)
                continue;
            spark.x = random.nextFloat();
            spark.life = 1.0f;
            spark.offset = random.nextFloat() * 0.55f + 0.08f;
            ++started;
        }
    }
    for (auto& spark : sparks)
        if (spark.life > 0.0f)
        {
            spark.life -= 0.05f;
            spark.offset += 0.006f;
        }
}

void DiffusionFieldUI::refreshDisplayValues()
{
    auto& v = pageValues;
    const auto& b = bindings;
    v.shape = getDisplayValue (b.shape);
    v.size = getDisplayValue (b.size);
    v.decay = getDisplayValue (b.decay);
    v.damp = getDisplayValue (b.damp);
    v.mix = getDisplayValue (b.mix);
    v.pre = getDisplayValue (b.preDelay);
    v.hold = getDisplayValue (b.hold);
    v.release = getDisplayValue (b.release);
    v.drive = getDisplayValue (b.drive);
    v.surge = getDisplayValue (b.surge);
    v.sense = getDisplayValue (b.sense);
    v.dark = getDisplayValue (b.dark);
    v.density = 0.72f;
    v.drift = 0.18f;
    if (b.mode != nullptr)
        v.mode = juce::jlimit (0, 2, juce::roundToInt (b.mode->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, b.mode->getValue()))));

    if (processor != nullptr)
        stepAnimations();
}

void DiffusionFieldUI::stepAnimations()
{
    const auto write = processor->scopeWriteIndex.load (std::memory_order_relaxed);
    constexpr int ring = EditorFields::scopeRingSize;
    float peak = 0.0f;
    for (int j = 0; j < 256; ++j)
    {
        const auto s = processor->scopeRing[(size_t) (((write - 2 - 2 * j) % ring + ring) % ring)].load();
        waveform[(size_t) (255 - j)] = s;
        peak = juce::jmax (peak, std::abs (s));
    }

    const auto p = juce::jlimit (0.0f, 1.0f, 4.0f * peak);
    level = approach (level, p, 0.4f, 0.05f);
    fastLevel = approach (fastLevel, p, 0.5f, 0.1f);
    slowLevel = approach (slowLevel, p, 0.05f, 0.02f);

    if (fastLevel > 1.6f * slowLevel && fastLevel > 0.05f && transientPulse < 0.6f)
        transientPulse = 1.0f;
    transientPulse *= 0.93f;
    if (transientPulse < 0.001f)
        transientPulse = 0.0f;

    flashAlpha *= 0.93f;
    if (flashAlpha < 0.02f)
    {
        flashAlpha = 0.0f;
        flashKey.clear();
    }

    const auto g = juce::jlimit (0.0f, 1.0f, level);
    for (auto& e : emitters)
    {
        for (auto& f : e.fronts)
            if (f.active && (f.age += 1.0f / 60.0f) >= 1.6f)
                f.active = false;

        if (g > 0.12f && clock - e.lastSpawn > 0.35f && g * 0.06f > random.nextFloat())
        {
            for (auto& f : e.fronts)
                if (! f.active)
                {
                    f = { 0.0f, true };
                    break;
                }
            e.lastSpawn = clock;
        }
    }

    const auto keep = pageValues.decay * 0.012f + 0.985f;
    for (auto& bin : decayBins)
        if ((bin *= keep) < 0.005f)
            bin = 0.0f;

    if (g > 0.03f && clock - lastBurst > 0.04f && juce::jmin (g * 0.85f, 1.0f) > random.nextFloat())
    {
        constexpr int count = 31;
        for (int i = 0; i < count; ++i)
        {
            const auto v = std::exp (-((float) i / (float) count) * (2.0f - 1.5f * pageValues.decay))
                           * juce::jmin (g * 1.4f, 1.0f) * (random.nextFloat() * 0.25f + 0.75f);
            decayBins[(size_t) i] = juce::jmax (decayBins[(size_t) i], v);
        }
        lastBurst = clock;
    }

    if (random.nextFloat() < 0.008f)
    {
        auto& bin = decayBins[(size_t) random.nextInt (48)];
        bin = juce::jmax (bin, random.nextFloat() * 0.2f + 0.15f);
    }
}
