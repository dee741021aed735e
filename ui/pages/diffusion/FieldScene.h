#pragma once

#include "ui/render/PicturesAhead.h"
#include "ui/pages/diffusion/FieldFrameClock.h"
#include "ui/pages/diffusion/FieldRingOutline.h"
#include "ui/pages/diffusion/FieldWaveSimulation.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

// The field's colour in each diffusion mode.
inline constexpr juce::uint32 fieldModeColours[] = { 0xff7c6efa, 0xffb860ec, 0xffe660bc };

// What one frame of the field display's scene needs: the display values, the animation time (seconds),
// the display's size in whole pixels and its pixel density, the mode colour and the flicker.
struct FieldSceneFrame
{
    FieldFrameInputs inputs;
    double t = 0.0;
    int W = 8, H = 8;
    float scale = 1.0f, pulse = 1.0f;
    juce::Colour colour;
};

// The field display's scene: the room, the emitter and the wavefronts, drawn with flickering neon lines
// into an off-screen layer that keeps a fading trail of the frames before. Draws only into its own
// images, so it can run away from the message thread.
class FieldScene
{
public:
    // Steps the waves and draws the frame; the layer then holds it.
    void render (const FieldSceneFrame&);
    const juce::Image& getLayer() const noexcept { return layerA; }
    // Per row of the layer, the columns between its first and last pixel that is not all zeros.
    const std::vector<juce::Range<int>>& getRowExtents() const noexcept { return rowExtents; }
    int getActiveWaves() const noexcept { return activeWaves; }
    const FieldWaveSimulation& getSimulation() const noexcept { return simulation; }

private:
    struct FieldFrame;
    juce::Graphics& prepareLayers (int W, int H, float scale, float damp);
    void finishLayers();
    void paintScene (FieldFrame&, float mix, float env, float density);
    void paintWaves (FieldFrame&, float mix);
    void drawNeonPolyline (FieldFrame&, const juce::Point<float>* points, int count, float seed, float alpha, float width, juce::Colour);
    void drawFieldRing (FieldFrame&, float y, float radius, float alpha, float width, float start);
    void drawNoisyRing (FieldFrame&, const FieldWave&, float radius, bool vertical, float alpha, float seed, float wobble);

    FieldWaveSimulation simulation;
    FieldFrameClock clock;
    juce::Image layerA, layerB;
    std::vector<juce::Range<int>> rowExtents;
    std::unique_ptr<juce::Graphics> layerGraphics;
    juce::Path neonPath, sparkPath;
    FieldRingOutline ringOutline;
    int activeWaves = 0;
};

// Runs the scene in the paint that asks for it, or on a worker thread of its own: a paint then hands
// over the next frame and shows the last finished one, so the scene's drawing costs the message thread
// nothing. A paint that finds the worker still busy shows the same frame again.
// The worker starts on a frame handed over only when told to (once the paint is over): woken mid-paint
// it tends to be put on the painting core and take turns with the paint.
class FieldSceneRenderer
{
public:
    void setThreaded (bool);
    bool isThreaded() const noexcept { return worker.isRunning(); }
    // Message thread. True when a newly finished frame is now shown. A frame handed over and never
    // started is started by the next submit.
    bool submit (const FieldSceneFrame&);
    // Message thread: the worker draws the frame handed over, if any.
    void start();
    const juce::Image& getShownLayer() const noexcept { return shown.layer; }
    const std::vector<juce::Range<int>>& getShownRowExtents() const noexcept { return shown.extents; }
    int getShownWaves() const noexcept { return shown.waves; }
    // Only while not threaded (tests): the scene itself.
    const FieldScene& getScene() const noexcept { return scene; }

private:
    // A frame to draw, and what the scene showed once it had: the worker's copy of its layer.
    struct Job
    {
        FieldSceneFrame frame;
        juce::Image layer;
        std::vector<juce::Range<int>> extents;
        int waves = 0;
    };
    void draw (Job&);

    // The worker's alone while threaded (it keeps the waves and the trail from frame to frame).
    FieldScene scene;
    Job shown;
    // A frame handed over and not yet started (message thread).
    bool waitingForStart = false;
    LatestJobWorker<Job> worker { [this] (Job& job) { draw (job); } };
};
