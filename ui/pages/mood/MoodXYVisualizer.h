#pragma once

#include "ui/kit/RefocusGuard.h"
#include "ui/pages/mood/ChopLanePicture.h"
#include "ui/pages/mood/ChopSweepStrip.h"
#include "ui/pages/mood/HologramRoom.h"
#include "ui/pages/mood/HologramScene.h"
#include "ui/pages/mood/HologramTrail.h"
#include "ui/render/PicturesAhead.h"
#include "ui/render/WindowLayers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cmath>
#include <vector>

class QuarnelleAudioProcessor;

// The scene behind the mood page: in MOOD the hologram pad (MODIFY across, the wet amount up and
// down), in CHOP the live chop lane whose cells open the sweep strip. The editor lays the page's
// section frames and captions into its overlay record.
class MoodXYVisualizer : public juce::Component,
                         public juce::SettableTooltipClient,
                         private juce::Timer,
                         private juce::AsyncUpdater
{
public:
    explicit MoodXYVisualizer (QuarnelleAudioProcessor&);
    ~MoodXYVisualizer() override;

    struct SectionOverlay
    {
        struct Box
        {
            float x = 0, y = 0, width = 46;
        };
        bool valid = false;
        float captionY = 0, caption1X = 0, dividerX = 0, frameTop = 0, frameBottom = 0;
        bool overlayCaptions = false;
        juce::String caption1, caption2, caption3;
        Box caption2Box, caption3Box;
        juce::Colour caption2Colour { 0x00000000 }, caption3Colour { 0x00000000 };
    };

    QuarnelleAudioProcessor& processor;
    ChopSweepStrip sweepStrip;
    SectionOverlay overlay;

    RefocusGuard focusShield;
    bool isChop = false;
    float padX = 0.5f, padY = 0.35f, shownX = 0.5f, shownY = 0.35f, phase = 0;
    bool dragging = false;
    int frameCounter = 0, lastDrawnFrame = -1;
    bool tickParity = false;
    bool framePrimed = false;
    double startTime = 0;

    juce::Colour getAccentColour() const;
    const char* getWetAmountParamId() const;
    void movePadTo (int x, int y);
    int getChopCellAt (juce::Point<int>) const;
    juce::Rectangle<float> getChopLaneArea() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    // Ends the gestures a press began on the pad, if one is under way.
    void endPadGesture();
    void visibilityChanged() override { followShowing(); }
    void parentHierarchyChanged() override;
    juce::String getTooltip() override;

    // The tick, public so a harness can drive it by hand.
    void timerCallback() override;
    // Runs count trail frames ahead of the first one shown, so that the trail has its history from
    // the start; draws nothing else.
    void primeTrail (int count);
    bool isTicking() const { return isTimerRunning(); }
    int tickIntervalMs() const { return getTimerInterval(); }
    const juce::Image& getDisplayImage() const { return displayImage; }
    // Where every paint lays opaque pixels, whatever it shows: all but the rounded corners.
    juce::RectangleList<int> getOpaqueArea() const;

    // On a real window the trail frames are drawn a frame ahead on a thread of their own, the trail
    // going with each one; off-screen paints and priming draw them in place.
    bool useTrailThread = true;
    // Tests: ahead also off a window.
    bool trailAheadOffWindow = false;
    bool isTrailThreaded() const noexcept { return trailAhead.isRunning(); }

    // What the pad makes when first laid out at a size (the room, the border's glow, the trail's images)
    // and then primed with primeCount frames is made ahead on a thread of its own, on a window (or
    // trailAheadOffWindow), for the page's landing. CHOP's trail is primed in place (the lane reads the
    // processor).
    void prepareAhead (int width, int height, int primeCount);
    bool isPreparingAhead() const noexcept { return preparing.isRunning(); }
    bool isTrailAheadBusy() const { return trailAhead.isBusy(); }

private:
    using Frame = hologram::Frame;

    void followShowing();
    void handleAsyncUpdate() override;
    // Starts or stops the trail's thread as the pad's state allows; stopped, the trail is home.
    void followTrailThread();
    // Hands the next trail frame to the thread and shows the one it finished last; true while threaded.
    bool trailFrameAhead (const Frame&, bool newFrame);
    Frame makeFrame() const;
    void drawTrailFrame (const Frame&);
    // Copies what the chop lane shows this frame into scene.
    void takeChopLane (chop_lane::Scene&, const Frame&);
    void drawTrailPicture (const Frame&);
    void rebuildDisplayImage (const Frame& f) { trail.rebuildDisplayInto (displayImage, f.geo.floorY, hologram::jitterKeyAt (f.t)); }
    // False when too small to draw; else takes the mode and fits the images to the size.
    bool readyToDraw();
    // What lies over the room: the sections and captions, the pad's frame, the reticle and the border.
    void drawOverRoom (juce::Graphics&, const Frame&);
    void drawSectionsAndCaptions (juce::Graphics&, const Frame&);
    void drawReticleAndReadouts (juce::Graphics&, const Frame&);
    void drawReticle (juce::Graphics&, const Frame&, juce::Point<float> centre);
    void drawBorder (juce::Graphics&, const Frame&);
    // As g.drawRoundedRectangle, the outline's edge table kept while it and the paint's clip stand.
    void strokeOutline (juce::Graphics&, KeptShape&, juce::Rectangle<float>, float corner, float thickness);

    juce::Image displayImage;
    // The size the images were made for; the component's outline as rows of rectangles.
    juce::Point<int> builtSize { -1, -1 };
    juce::RectangleList<int> clip;
    HologramBorderGlow borderGlow;
    juce::Path path, outlinePath, segmentPath;
    // The still outlines over the room: only their colours change from paint to paint.
    struct
    {
        KeptShape padGlow, padLine, leftSection, rightSection, border;
    } outlines;
    // The border's glowing segments, each in its three passes.
    static constexpr int borderSegments = 110;
    std::array<std::array<KeptShape, 3>, borderSegments> cornerSegments;
    const char* gestureWetId = nullptr;

    // Home unless trailAway: then it is in the job handed to the worker, and only taking that job back
    // brings it home.
    // The room goes with it.
    HologramTrail trail;
    HologramRoom room;
    bool trailAway = false;

    // A trail frame to draw: the trail and the room themselves, the frame's values (and in CHOP the
    // lane's), and the display image, the room's scene and the border's glow to make (those shown
    // before last, drawn over).
    struct TrailJob
    {
        HologramTrail trail;
        HologramRoom room;
        Frame frame;
        juce::Image display, scene;
        HologramBorderGlow border;
        bool drawn = false;
        chop_lane::Scene lane;
        // At another interface size, the scene resampled onto the window's pixels where the paints lay it.
        juce::Image laid;
        device_laid::Place place;
    };
    chop_lane::Scene laneScene;
    chop_lane::TextPictures laneTexts;
    // While threaded, the room's scene the paints lay, made with the display image.
    juce::Image scene, spareDisplay, spareScene;
    // The scene as the job resampled it for the place the last paint laid it at (none at scale 1).
    juce::Image sceneLaid, spareLaid;
    device_laid::Place sceneLaidPlace, paintPlace;
    HologramBorderGlow spareBorder;
    bool trailJobWaiting = false;
    LatestJobWorker<TrailJob> trailAhead { [] (TrailJob& job)
                                           {
                                               chop_lane::drawTrailFrame (job.trail, job.display, job.frame, hologram::jitterKeyAt (job.frame.t), job.lane);
                                               job.room.drawInto (job.scene, job.frame, job.display);
                                               if (job.place.resamples())
                                                   device_laid::resampleInto (job.laid, job.scene, {}, job.place);
                                               job.border.update (job.frame.accent, job.frame.geo.width, job.frame.geo.height);
                                               job.border.resampleFor (job.place);
                                               job.drawn = true;
                                           } };
    // What a first layout at a size makes, and the frame the glow and the tables are made for.
    struct Prepared
    {
        int width = 0, height = 0;
        Frame frame;
        HologramRoom room;
        HologramBorderGlow border;
        HologramTrail trail;
        int primeCount = 0;
        juce::Image display;
        bool made = false;
        void make();
    };
    // Trail frames primed ahead with the trail last taken, for the priming that follows the layout.
    int primedAhead = 0;
    LatestJobWorker<Prepared> preparing { [] (Prepared& p) { p.make(); } };
    // The room, the glow and the trail made ahead for the size, if asked for; false, leaving them alone, else.
    bool takePrepared (int width, int height);

    // Joins the worker and takes the trail back from the job it holds, drawn or not.
    void bringTrailHome();
    void takeTrailBack (TrailJob&&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MoodXYVisualizer)
};
