#include "ui/pages/mood/MoodXYVisualizer.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/pages/mood/ChopLanePattern.h"
#include "ui/pages/mood/MoodParameterAccess.h"

#include <cmath>
#include <utility>

namespace
{
constexpr int fastTickMs = 16, showingTickMs = 33;

int cornerRows (int w, int h) { return juce::jmin ((int) std::ceil (0.045f * (float) h), w / 2, h / 2); }

// The component's rounded outline as rows of rectangles, so the layers can be laid byte-wise.
juce::RectangleList<int> roundedClip (int w, int h)
{
    juce::RectangleList<int> rows;
    const int r = cornerRows (w, h);
    for (int y = 0; y < r; ++y)
    {
        const float dy = (float) r - ((float) y + 0.5f);
        const int inset = juce::roundToInt ((float) r - std::sqrt (juce::jmax (0.0f, (float) (r * r) - dy * dy)));
        rows.addWithoutMerging ({ inset, y, w - 2 * inset, 1 });
        rows.addWithoutMerging ({ inset, h - 1 - y, w - 2 * inset, 1 });
    }
    rows.addWithoutMerging ({ 0, r, w, h - 2 * r });
    return rows;
}
} // namespace

MoodXYVisualizer::MoodXYVisualizer (QuarnelleAudioProcessor& p) : processor (p), sweepStrip (p)
{
    addChildComponent (sweepStrip);
    sweepStrip.setAlwaysOnTop (true);
    startTimer (fastTickMs);
}

void MoodXYVisualizer::parentHierarchyChanged()
{
    // The scene's time counts on the clock of the editor the pad now sits in, not the one it had alone.
    startTime = editorAnimationTime (this);
    followShowing();
}

MoodXYVisualizer::~MoodXYVisualizer()
{
    stopTimer();
    preparing.stop();
    bringTrailHome();
    // An editor closed mid-drag must not leave the host's touch on the parameters.
    endPadGesture();
    // The strip may have moved into the page; it goes with the pad.
    if (auto* parent = sweepStrip.getParentComponent(); parent != nullptr && parent != this)
        parent->removeChildComponent (&sweepStrip);
}

const char* MoodXYVisualizer::getWetAmountParamId() const
{
    switch ((int) mood_params::raw (processor, ParamID::moodWetMode))
    {
        case 1: return ParamID::moodAmtDly;
        case 2: return ParamID::moodAmtPit;
        default: return ParamID::moodAmtRev;
    }
}

juce::Colour MoodXYVisualizer::getAccentColour() const
{
    return hologram::accentFor (mood_params::raw (processor, ParamID::moodMode) > 0.5f, mood_params::shown (processor, ParamID::moodModify));
}

void MoodXYVisualizer::followShowing()
{
    // After a hide and show the pad ticks at the slower rate.
    VisibilityTimer::run (isShowing(), *this, showingTickMs);
    if (! isShowing())
        sweepStrip.setVisible (false);
}

void MoodXYVisualizer::timerCallback()
{
    if (! isEditorWindowFocused (this))
    {
        focusShield.unfocusedTick();
        return;
    }
    focusShield.focusedTick();

    isChop = mood_params::raw (processor, ParamID::moodMode) > 0.5f;
    if (! isChop && sweepStrip.isVisible())
        sweepStrip.setVisible (false);

    if (! dragging)
    {
        padX = mood_params::shown (processor, ParamID::moodModify) / 100.0f;
        padY = mood_params::shown (processor, getWetAmountParamId()) / 100.0f;
    }
    shownX += (padX - shownX) * 0.107f;
    shownY += (padY - shownY) * 0.107f;
    phase += 0.007f;

    const bool oldParity = std::exchange (tickParity, ! tickParity);
    if (! oldParity || dragging)
        ++frameCounter;
    repaint();
}

void MoodXYVisualizer::mouseDown (const juce::MouseEvent& e)
{
    if (focusShield.swallowsPress())
        return;

    if (isChop)
    {
        const int cell = getChopCellAt (e.getPosition());
        if (cell < 0 || (sweepStrip.isVisible() && sweepStrip.step == cell))
        {
            sweepStrip.setVisible (false);
            return;
        }
        const auto cells = chop_lane::cellsForGrid ((int) mood_params::raw (processor, ParamID::chopGrid));
        auto cellRect = chop_lane::cellBounds (chop_lane::geometryFor ((float) getWidth(), (float) getHeight(), cells), cell);
        auto area = getLocalBounds();
        if (auto* parent = getParentComponent())
        {
            if (sweepStrip.getParentComponent() != parent)
                parent->addChildComponent (sweepStrip);
            area = getBoundsInParent();
            cellRect = cellRect.translated (getX(), getY());
        }
        sweepStrip.openForStep (cell, cellRect, area);
        return;
    }

    dragging = true;
    gestureWetId = getWetAmountParamId();
    for (auto* id : { ParamID::moodModify, gestureWetId })
        if (auto* parameter = processor.apvts.getParameter (id))
            parameter->beginChangeGesture();
    movePadTo (e.x, e.y);
}

void MoodXYVisualizer::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        movePadTo (e.x, e.y);
}

void MoodXYVisualizer::mouseUp (const juce::MouseEvent&)
{
    endPadGesture();
}

void MoodXYVisualizer::endPadGesture()
{
    if (! dragging)
        return;
    dragging = false;
    // Ends what the press began, even when the wet mode changed meanwhile.
    for (auto* id : { ParamID::moodModify, gestureWetId })
        if (auto* parameter = processor.apvts.getParameter (id))
            parameter->endChangeGesture();
}

void MoodXYVisualizer::movePadTo (int x, int y)
{
    const auto point = hologram::padPointAt (x, y, getWidth(), getHeight());
    padX = point.x;
    padY = point.y;
    const std::pair<const char*, float> writes[] { { ParamID::moodModify, padX }, { getWetAmountParamId(), padY } };
    for (const auto& [id, value] : writes)
        if (auto* parameter = processor.apvts.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value * 100.0f));
}

bool MoodXYVisualizer::hitTest (int x, int y)
{
    if (! isChop)
    {
        const float h = (float) getHeight();
        return y >= (int) (hologram::padTopFraction * h) && y <= (int) (hologram::padBottomFraction * h);
    }
    return sweepStrip.isVisible() || getChopCellAt ({ x, y }) >= 0;
}

int MoodXYVisualizer::getChopCellAt (juce::Point<int> p) const
{
    const int cells = chop_lane::cellsForGrid ((int) mood_params::raw (processor, ParamID::chopGrid));
    return chop_lane::cellAt (chop_lane::geometryFor ((float) getWidth(), (float) getHeight(), cells), cells, p.x, p.y);
}

juce::Rectangle<float> MoodXYVisualizer::getChopLaneArea() const
{
    const auto g = chop_lane::geometryFor ((float) getWidth(), (float) getHeight(), 4);
    return { g.left, g.laneTop, g.laneWidth, g.laneH };
}

juce::String MoodXYVisualizer::getTooltip()
{
    if (isChop)
        return "CHOP LANE - Live view of the slicer: each block is one slice of the bar, lit as it fires. Click a block to give that slice its own filter sweep shape.";
    return "HOLOGRAM PAD - Drag anywhere on the scene to move MODIFY (left/right) and SMEAR (up/down) together.";
}

void MoodXYVisualizer::resized()
{
    bringTrailHome();
    const int w = juce::jmax (getWidth(), hologram::minimumImageSide);
    primedAhead = 0;
    displayImage = HologramTrail::softwareImage (w, hologram::trailHeightFor (getHeight()));
    if (! takePrepared (getWidth(), getHeight()))
    {
        trail.resize (getWidth(), getHeight());
        room.resize (getWidth(), getHeight());
    }
    spareDisplay = spareScene = scene = {};
    spareBorder = {};
    lastDrawnFrame = -1;
    framePrimed = false;
    clip = roundedClip (getWidth(), getHeight());
    builtSize = { getWidth(), getHeight() };
}

void MoodXYVisualizer::prepareAhead (int width, int height, int primeCount)
{
    if (width < 8 || height < 8 || (width == getWidth() && height == getHeight()) || ! (getPeer() != nullptr || trailAheadOffWindow))
        return;
    Prepared job;
    job.width = width;
    job.height = height;
    // As the first paints at that size will take it, to the glow's steps.
    job.frame = makeFrame();
    job.frame.geo = hologram::geometryFor ((float) width, (float) height);
    job.frame.chop = mood_params::raw (processor, ParamID::moodMode) > 0.5f;
    job.primeCount = job.frame.chop ? 0 : primeCount;
    preparing.start();
    preparing.submit (std::move (job));
    preparing.release();
}

void MoodXYVisualizer::Prepared::make()
{
    room.resize (width, height);
    room.prepare (frame);
    border.update (frame.accent, frame.geo.width, frame.geo.height);
    trail.resize (width, height);
    // As primeTrail draws it: one picture laid over the fading history primeCount times.
    if (primeCount > 0)
    {
        trail.drawMoodPicture (frame);
        for (int i = 0; i < primeCount; ++i)
            trail.persist();
        display = HologramTrail::softwareImage (juce::jmax (width, hologram::minimumImageSide), hologram::trailHeightFor (height));
        trail.rebuildDisplayInto (display, frame.geo.floorY, hologram::jitterKeyAt (frame.t));
    }
    made = true;
}

bool MoodXYVisualizer::takePrepared (int width, int height)
{
    if (! preparing.isRunning())
        return false;
    // The one in work is finished first; one not started yet is made here.
    auto job = preparing.stopAndTakeBack();
    if (! job || job->width != width || job->height != height)
        return false;
    if (! job->made)
        job->make();
    room = std::move (job->room);
    borderGlow = std::move (job->border);
    trail = std::move (job->trail);
    if (job->primeCount > 0)
    {
        primedAhead = job->primeCount;
        displayImage = std::move (job->display);
    }
    return true;
}

MoodXYVisualizer::Frame MoodXYVisualizer::makeFrame() const
{
    Frame f;
    f.geo = hologram::geometryFor ((float) getWidth(), (float) getHeight());
    f.t = (float) std::fmod (editorAnimationTime (this) - startTime, 100000.0);
    f.accent = getAccentColour();
    f.breath = std::sin (0.6f * f.t) * 0.1f + 0.9f;
    f.glow = valueNoise1D (7.0f * f.t) * 0.1f + 0.86f + valueNoise1D (23.0f * f.t) * 0.04f;
    f.dir = hologram::directionFor (shownX);
    f.smear = shownY;
    f.skew = 1.9f * f.dir;
    f.freeze = hologram::isFreeze (f.dir);
    f.sign = f.dir > 0.0f ? 1.0f : -1.0f;
    f.phase = phase;
    f.chop = isChop;
    return f;
}

void MoodXYVisualizer::paint (juce::Graphics& g)
{
    if (! readyToDraw())
        return;

    const auto frame = makeFrame();
    const bool redraw = frameCounter != lastDrawnFrame;
    followTrailThread();
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (clip);
    paintPlace = device_laid::placeOf (g);
    if (trailFrameAhead (frame, redraw))
    {
        // The thread's finished scene, made with its frame: the room moves at the trail's rate.
        if (! ShadeOverlay::copyOpaque (g, scene, {}) && ! (sceneLaidPlace == paintPlace && device_laid::lay (g, sceneLaid, scene.getBounds(), paintPlace)))
            g.drawImageAt (scene, 0, 0);
    }
    else
    {
        if (redraw)
        {
            primedAhead = 0;
            lastDrawnFrame = frameCounter;
            framePrimed = true;
            drawTrailFrame (frame);
            rebuildDisplayImage (frame);
        }
        room.draw (g, frame, displayImage);
    }
    drawOverRoom (g, frame);
}

void MoodXYVisualizer::followTrailThread()
{
    // Only once primed in place.
    const bool wanted = useTrailThread && (getPeer() != nullptr || trailAheadOffWindow) && framePrimed;
    if (wanted == trailAhead.isRunning())
        return;
    if (wanted)
        trailAhead.start();
    else
        bringTrailHome();
}

void MoodXYVisualizer::bringTrailHome()
{
    trailJobWaiting = false;
    if (auto job = trailAhead.stopAndTakeBack())
        takeTrailBack (std::move (*job));
    jassert (! trailAway);
    // Home, the paints draw the room themselves; threaded again, they start from a scene drawn then.
    scene = {};
    sceneLaidPlace = {};
}

void MoodXYVisualizer::takeTrailBack (TrailJob&& job)
{
    // Handed over and never started: drawn here, so that no frame of the trail is lost.
    if (! job.drawn)
        chop_lane::drawTrailFrame (job.trail, job.display, job.frame, hologram::jitterKeyAt (job.frame.t), job.lane);
    trail = std::move (job.trail);
    room = std::move (job.room);
    trailAway = false;
    spareDisplay = std::exchange (displayImage, std::move (job.display));
    spareScene = std::exchange (scene, std::move (job.scene));
    spareLaid = std::exchange (sceneLaid, std::move (job.laid));
    sceneLaidPlace = job.drawn ? job.place : device_laid::Place();
    if (job.drawn)
        spareBorder = std::exchange (borderGlow, std::move (job.border));
    else
        spareBorder = std::move (job.border);
}

bool MoodXYVisualizer::trailFrameAhead (const Frame& frame, bool newFrame)
{
    if (! trailAhead.isRunning())
        return false;
    if (auto finished = trailAhead.take())
        takeTrailBack (std::move (*finished));
    // The first paint on the thread lays the scene as it stands, drawn here: the trail and the room are home.
    if (! scene.isValid())
        room.drawInto (scene, frame, displayImage);
    // Away, the trail is in the job handed over: the next frame waits for it to come back.
    if (newFrame && ! trailAway)
    {
        // Home, the trail is in no job: none is handed over or in work, and none is replaced.
        TrailJob job { std::move (trail), std::move (room), frame, std::exchange (spareDisplay, {}), std::exchange (spareScene, {}),
                       std::exchange (spareBorder, {}), false, {}, std::exchange (spareLaid, {}), paintPlace };
        if (job.display.getBounds() != displayImage.getBounds())
            job.display = HologramTrail::softwareImage (displayImage.getWidth(), displayImage.getHeight());
        // The lane reads the processor: its copy is taken here and travels with the job.
        if (frame.chop)
            takeChopLane (job.lane, frame);
        [[maybe_unused]] const auto replaced = trailAhead.queue (std::move (job));
        jassert (! replaced);
        trailAway = trailJobWaiting = true;
        lastDrawnFrame = frameCounter;
        // Woken mid-paint it would take turns with the paint on one core: started once the paint is over.
        triggerAsyncUpdate();
    }
    return true;
}

void MoodXYVisualizer::handleAsyncUpdate()
{
    if (! std::exchange (trailJobWaiting, false))
        return;
    trailAhead.release();
}

juce::RectangleList<int> MoodXYVisualizer::getOpaqueArea() const
{
    const int w = getWidth(), h = getHeight(), r = cornerRows (w, h);
    juce::RectangleList<int> area;
    // Too small, the paint draws nothing.
    if (w < 8 || h < 8)
        return area;
    area.add ({ 0, r, w, h - 2 * r });
    area.add ({ r, 0, w - 2 * r, h });
    return area;
}

bool MoodXYVisualizer::readyToDraw()
{
    if (getWidth() < 8 || getHeight() < 8)
        return false;
    isChop = mood_params::raw (processor, ParamID::moodMode) > 0.5f;
    if (builtSize != juce::Point<int> (getWidth(), getHeight()))
        resized();
    return true;
}

void MoodXYVisualizer::primeTrail (int count)
{
    if (! readyToDraw())
        return;
    bringTrailHome();
    if (std::exchange (primedAhead, 0) == count && count > 0 && ! isChop)
    {
        frameCounter += count;
        lastDrawnFrame = frameCounter;
        framePrimed = true;
        return;
    }
    // Every frame run here draws the same picture (one moment, one phase): it is drawn once and
    // laid over the fading history count times.
    const auto frame = makeFrame();
    if (count > 0)
        drawTrailPicture (frame);
    for (int i = 0; i < count; ++i)
    {
        lastDrawnFrame = ++frameCounter;
        trail.persist();
    }
    framePrimed = true;
    rebuildDisplayImage (frame);
}

void MoodXYVisualizer::drawTrailFrame (const Frame& f)
{
    drawTrailPicture (f);
    trail.persist();
}

void MoodXYVisualizer::drawTrailPicture (const Frame& f)
{
    jassert (! trailAway);
    if (f.chop)
    {
        takeChopLane (laneScene, f);
        trail.drawPicture (f.t, [this] (juce::Graphics& g) { chop_lane::drawScene (g, laneScene); });
    }
    else
        trail.drawMoodPicture (f);
}
