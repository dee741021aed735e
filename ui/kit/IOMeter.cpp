/*
 * Turns a linear peak into lit segments on a decibel scale, and pointer movement into edits of the
 * gain parameter. Each paint loads the peak through the level pointer and reads the gain from the
 * parameter; peakHold, displayDb and clipGlow have to be set before a repaint to show. A press
 * left of the lamp opens a host gesture, drags write values inside it, and the release, the next
 * such press or the destructor closes it through endGesture. While gestureParameter is null, a
 * drag does nothing.
 */
#include "ui/kit/IOMeter.h"

#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace
{
const juce::Colour green { 0xff0f6e56 }, amber { 0xffba7517 }, red { 0xffa32d2d };
const juce::Colour captionColour { 0xff9fc4ee }, readoutColour { 0xffb8f0ff };
const juce::Colour lampDark { 0xff3a1818 }, lampLit { 0xffff3030 };
constexpr float segmentGap = 2.0f, segmentTop = 1.0f, segmentHeight = 14.0f, segmentCorner = 1.5f;
constexpr float rangeDb = 36.0f;

// Maps a linear peak to 0..1. The floor of 0.000001 keeps log10 away from zero, so silence becomes
// -120 dB and clamps to 0. A peak of 0.5 is about -6 dB, which gives (-6 + 36) / 36, or about
// 0.83.
float normalisedLevel (float v)
{
    return juce::jlimit (0.0f, 1.0f, (20.0f * std::log10 (juce::jmax (v, 0.000001f)) + rangeDb) / rangeDb);
}
} // namespace

IOMeter::IOMeter (juce::RangedAudioParameter* gainParameter, const juce::String& text, const std::atomic<float>* levelField,
                  std::atomic<bool>* clipField)
    : gain (gainParameter), caption (text), level (levelField), clipFlag (clipField)
{
}

IOMeter::~IOMeter()
{
    // A meter destroyed in the middle of a drag gets no mouseUp, which would leave the host with
    // an open gesture.
    endGesture();
}

int IOMeter::litSegments (float peak)
{
    // Rounding up lights the first segment as soon as the peak rises above -36 dB. A peak of 0.5
    // gives 0.83 * 22 = 18.3, so 19 segments.
    return (int) std::ceil (normalisedLevel (peak) * (float) numSegments);
}

juce::Colour IOMeter::segmentColour (int segment)
{
    // Dividing by 21 puts the last segment at exactly 1. Segments 0 to 13 come out green, 14
    // (0.667) to 18 (0.857) amber, and 19 to 21 red.
    const auto f = (float) segment / (float) (numSegments - 1);
    return f < 0.66f ? green : (f < 0.86f ? amber : red);
}

float IOMeter::meterWidth() const
{
    return (float) juce::jmax (0, getWidth() - lampStrip);
}

void IOMeter::endGesture()
{
    if (gestureParameter != nullptr)
        gestureParameter->endChangeGesture();
    gestureParameter = nullptr;
}

void IOMeter::mouseDown (const juce::MouseEvent& e)
{
    const auto x = e.position.x;
    // A press on the lamp strip returns before a gesture is opened, so dragging on from there
    // leaves the gain alone.
    if (x > meterWidth())
    {
        if (clipFlag != nullptr)
            clipFlag->store (false);
        clipGlow = 0.0f;
        repaint();
        return;
    }

    if (auto* parameter = gain)
    {
        dragStartValue = parameter->getValue();
        dragStartX = x;
        // Hosts recording automation in touch or latch mode only see edits inside a gesture.
        endGesture();
        gestureParameter = parameter;
        parameter->beginChangeGesture();
    }
    dragFine = e.mods.isShiftDown();
}

void IOMeter::mouseDrag (const juce::MouseEvent& e)
{
    auto* parameter = gestureParameter;
    if (parameter == nullptr)
        return;

    const auto x = e.position.x;
    if (e.mods.isShiftDown() != dragFine)
    {
        // Pressing or releasing Shift mid-drag moves the anchor to the current value and position;
        // otherwise the new span would apply to the whole distance dragged so far and the gain
        // would jump.
        dragStartValue = parameter->getValue();
        dragStartX = x;
        dragFine = e.mods.isShiftDown();
    }

    const auto span = dragFine ? finePixelsForFullRange : pixelsForFullRange;
    // From a start of 0.5, 50 pixels to the right give 0.75, or 0.5625 with Shift held.
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, dragStartValue + (x - dragStartX) / span));
    repaint();
}

void IOMeter::mouseUp (const juce::MouseEvent&)
{
    endGesture();
}

void IOMeter::mouseDoubleClick (const juce::MouseEvent&)
{
    if (auto* parameter = gain)
    {
        // The second press has opened a gesture that its release closes; the reset goes inside it.
        if (gestureParameter == parameter)
        {
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
        }
        else
        {
            endGesture();
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
            parameter->endChangeGesture();
        }
    }
    repaint();
}

juce::String IOMeter::gainText() const
{
    float db = 0.0f;
    if (gain != nullptr)
    {
        // Snapping after the conversion makes the readout show a value the parameter's range
        // allows. With no gain bound, db stays 0 and the text is "0.0 dB".
        const auto& range = gain->getNormalisableRange();
        db = range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, gain->getValue())));
    }

    if (gain != nullptr && db <= -59.9f)
        return "-inf";
    return juce::String (db, 1) + " dB";
}

juce::String IOMeter::levelText() const
{
    if (displayDb <= -59.9f)
        return juce::String::charToString ((juce::juce_wchar) 0x2013);
    return juce::String (displayDb, 1) + " dB";
}

void IOMeter::paintSegment (juce::Graphics& g, float x, float s, juce::Colour c, float glowAlpha, float brighten) const
{
    // 8 is the middle of the segment's height (1 + 14 / 2). The glow reaches 1.6 widths from
    // there, past the segment's own edges, and goes down first so the body stays on top.
    const juce::Point<float> centre (x + s * 0.5f, 8.0f);
    const auto radius = 1.6f * s;
    g.setGradientFill (juce::ColourGradient (c.withAlpha (glowAlpha), centre, c.withAlpha (0.0f),
                                             centre.translated (radius, 0.0f), true));
    g.fillEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre));
    g.setColour (c.brighter (brighten));
    g.fillRoundedRectangle (x, segmentTop, s, segmentHeight, segmentCorner);
}

void IOMeter::paintLamp (juce::Graphics& g, float w) const
{
    if (clipGlow > 0.01f)
    {
        g.setGradientFill (juce::ColourGradient (lampLit.withAlpha (0.8f * clipGlow), w + 6.0f, 8.0f,
                                                 lampLit.withAlpha (0.0f), w + 15.0f, 8.0f, true));
        g.fillEllipse (w - 3.0f, -1.0f, 18.0f, 18.0f);
    }
    g.setColour (lampDark.interpolatedWith (lampLit, juce::jlimit (0.0f, 1.0f, clipGlow)));
    g.fillRoundedRectangle (w + 4.0f, segmentTop, 4.0f, segmentHeight, segmentCorner);
}

void IOMeter::paint (juce::Graphics& g)
{
    const auto w = meterWidth();
    // The 21 gaps of 2 pixels take 42, so a meter 262 wide leaves 10 for each segment.
    const auto s = (w - 42.0f) / (float) numSegments;
    const auto lit = litSegments (level != nullptr ? level->load (std::memory_order_relaxed) : 0.0f);

    auto peakSegment = -1;
    // A hold between about -60 and -36 dB normalises to 0, which gives index -1; the clamp then
    // marks segment 0.
    if (peakHold > 0.001f)
        peakSegment = juce::jlimit (0, numSegments - 1, juce::roundToInt (normalisedLevel (peakHold) * numSegments) - 1);

    for (int i = 0; i < numSegments; ++i)
    {
        const auto x = (float) i * (s + segmentGap);
        const auto c = segmentColour (i);

        if (i == peakSegment)
            paintSegment (g, x, s, c.brighter (0.8f), 0.55f, 0.7f);
        else if (i < lit)
            paintSegment (g, x, s, c, 0.45f, 0.35f);
        else
        {
            g.setColour (c.withAlpha ((juce::uint8) 26));
            g.fillRoundedRectangle (x, segmentTop, s, segmentHeight, segmentCorner);
        }
    }

    paintLamp (g, w);

    g.setFont (getThemeFont (10.0f / 1.3f, true));
    g.setColour (captionColour.withAlpha ((juce::uint8) 191));
    g.drawText (caption, 0, 16, 46, 12, juce::Justification::centredLeft, true);
    g.setColour (readoutColour.withAlpha ((juce::uint8) 242));
    g.drawText (gainText(), (int) w - 110, 16, 46, 12, juce::Justification::centred, true);
    g.setColour (readoutColour.withAlpha ((juce::uint8) 230));
    g.drawText (levelText(), (int) w - 64, 16, 64, 12, juce::Justification::centredRight, true);
}
