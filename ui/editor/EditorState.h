#pragma once

#include "ui/render/WindowLayers.h"
#include "ui/editor/FlightPictures.h"
#include "ui/render/KeptImages.h"
#include "ui/editor/UpdateFetcher.h"
#include "ui/library/GestureRecorderState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <limits>
#include <map>

// The editor's plain state records, grouped by what reads them. Initial values other than zero,
// false or empty are written here, so a fresh record is a fresh editor's.

// While frozen, editorAnimationTime gives frozenSeconds to everything inside the editor.
struct AnimationClockFreeze
{
    bool frozen = false;
    double frozenSeconds = 0.0;
};

struct SettingsPanelState
{
    juce::Rectangle<int> panelBounds, closeBounds;
    std::array<juce::Rectangle<int>, 4> sizeButtonBounds {};
    juce::Rectangle<int> updateBounds, downloadsBounds, emailBounds;
    bool updateCheckStarted = false;
    bool updateAvailable = false;
    juce::String latestVersion, downloadUrl;
};

struct DialogState
{
    bool open = false;
    juce::String caption;
    juce::Colour accent { 0xfff072d2 };
    juce::String title, body;
    juce::StringArray buttons;
    std::function<void (int)> onResult;
    juce::Array<juce::Rectangle<int>> buttonBounds;
};

// One card's slab (sides, corner pieces, shadows and the shaded face) and its labels as last drawn;
// the screen, scanlines and comet are drawn between them fresh every frame.
struct CardBodyCache
{
    juce::Image image;
    juce::Rectangle<int> area;
    juce::String key;
    float animClock = 0.0f;
    std::array<juce::Point<float>, 8> corners {};
    // The labels, kept the same way while their title neither glitches nor shines.
    juce::Image labels;
    juce::Rectangle<int> labelArea;
    juce::String labelKey;
    float labelClock = 0.0f;
    std::array<juce::Point<float>, 8> labelCorners {};
    // The card's bounds' corner and its hover when the slab and the labels were drawn: a card that
    // slides by whole pixels takes them along, and its hover may drift a little while they stand.
    juce::Point<int> origin, labelOrigin;
    float hover = 0.0f;
    // While the card's hover or size eases, its face's smooth fills are kept apart and carried onto
    // each face nearby; what they were drawn for. fillsKey and the size are the last slab's.
    juce::Image faceFills;
    juce::Rectangle<int> faceFillsArea;
    juce::String faceFillsKey, fillsKey;
    float faceFillsHover = 0.0f, faceFillsClock = 0.0f;
    std::array<juce::Point<float>, 4> faceFillsCorners {};
    int width = 0, height = 0;
    // The part of the slab's image that is not clear, found when first asked for after it was drawn.
    juce::Rectangle<int> slabInk;
    bool slabInkKnown = false;
    // The face's outline as a mask, and the image what lies on the face is drawn into.
    card_face::Layer face;
    // The kept slab and labels as tables for laying them over a window frame after frame.
    ShadeOverlay slabShade, labelShade;
    // The slab (and the labels) a later tick will need, drawn ahead on a quieter frame, and what
    // each was drawn for.
    struct Next
    {
        bool ready = false;
        juce::Image image;
        juce::Rectangle<int> area;
        juce::String key;
        float animClock = 0.0f;
        std::array<juce::Point<float>, 8> corners {};
        // The image's table for laying it over the window, when made with it.
        ShadeOverlay shade;
    } next, nextLabels;
    // The key last made for this card and what it was made from: placing the card asks for it on
    // every tick and paint, mostly for the same look. Message thread only.
    struct KeyMade
    {
        int engine = -1, width = 0, height = 0;
        bool hovered = false, dimmed = false;
        float tilt = 0.0f, glow = 0.0f, scale = 0.0f;
        juce::uint32 accent = 0;
        juce::String key;
    };
    mutable KeyMade keyMade;
};

struct BackdropCache
{
    juce::Image backdrop;
    int cachedWidth = 0, cachedHeight = 0;
    juce::Image logoGlow;
    float logoGlowInner = 0.0f, logoGlowOuter = 0.0f;
    int logoGlowHeight = 0;
    // Three glow images per logo character (tight, wide, bloom), built for one pair of radii.
    juce::Array<juce::Image> logoGlowImages;
    int logoGlowTightRadius = 0, logoGlowWideRadius = 0;
    // The whole logo (glows, letters, scanlines) as last drawn, redrawn only when its look changes.
    juce::Image logoComposite;
    juce::String logoCompositeKey;
    // Where the kept drawing lies, in design units.
    juce::Point<int> logoCompositeAt;
    // The sky and the floor glows, baked at this pixel scale.
    float bakedScale = 0.0f;
    juce::Image floorGlow;
    juce::Image vignette;
    ShadeOverlay vignetteShade;
    juce::Image restingSky;
    // The horizon band's height baked into restingSky (whole pixels); NaN before one is.
    float restingBandY = std::numeric_limits<float>::quiet_NaN();
    // Star dots by colour, size and quarter-pixel offset, for the sky at a pixel scale of 1.
    StarSprites starSprites;
    // A card drawn at an opacity goes through this layer first.
    juce::Image cardLayer;
    // Or, over a window's RGB pixels, this copy of what lies under it, the card drawn over it.
    juce::Image cardUnderlay;
    std::array<CardBodyCache, 5> cardBodies;
    // The mood screen's static pixels, written straight into an image kept at the screen's size.
    juce::Image moodStatic;
    // Device pixels a card screen is laid out in before going down through the face's clip.
    juce::Image screenScratch;
};

struct MainPagePaintState
{
    juce::Image pageBackdrop, previousPageBackdrop;
    // The page backdrop as it lies on black (RGB), and the backdrop it was made from.
    juce::Image pageBackdropOnBlack, pageBackdropOnBlackSource;
    // At an interface size other than 1, the backdrop resampled onto the window's pixels once.
    DeviceLaidImage pageBackdropLaid;
    float backdropFade = 1.0f;
    int bypassMask = -1;
    bool backdropValid = false;
    int cardLeftOut = -1;
    // Backdrops baked lately, by what they show; and the cards' kept layers at the backdrop's quarter
    // size, so that a bake leaves the page's own (at its pixel scale) standing.
    page_backdrop::Kept keptBackdrops;
    std::array<CardBodyCache, 5> backdropCardBodies;
    // The backdrop's quarter-size picture with only the baked sky drawn over black (of quarterSkySource),
    // which every bake without a page up starts from; skyLaidUnder while a bake starts from it.
    juce::Image quarterSky, quarterSkySource;
    bool skyLaidUnder = false;
    float pageOpacity = 0.0f;
    // Set only while the main page is painted into the page backdrop.
    bool renderingBackdrop = false;
    // The main page alone, with nothing over it: its sky carries the floor glows baked in.
    bool restingFrame = false;
    // Advanced by animClockStep on every focused tick; the editor's own painters animate from it.
    static constexpr float animClockStep = 0.05f;
    float animClock = 0.0f;
    // Whether the last tick repainted only what moved on the resting main page, the cards' area it
    // repainted, and the ticks since (which slice of the faint bands is refreshed).
    bool repaintedMoversOnly = false;
    juce::Rectangle<int> lastCardsArea;
    int moverTicks = 0;
    // What the ticks asked to be repainted of the resting page since its last paint, as disjoint
    // areas: the baked sky and vignette are copied into these part by part.
    juce::RectangleList<int> moverRegion;
    // Per slot, what the last tick repainted of its card, the card's whole area and opacity then; and
    // the hovered card then (a new one is drawn over its neighbours).
    std::array<juce::Rectangle<int>, 5> lastCardMovers, lastCardWholes;
    std::array<float, 5> lastCardOpacity {};
    int lastHoveredCard = -1;
    // Where each card was drawn then: a card that slid is repainted whole, though its slab stands.
    std::array<juce::Rectangle<int>, 5> lastCardRects;
    // What the editor drew round the page the last tick left at rest (editor_tick::restLook; -1: not at rest).
    juce::int64 lastRestLook = -1;
    // A page landed: the tick repaints it whole.
    bool landingRepaintDue = false;
    // Set while a flight's frame is put together in its scene image: the grid layer and the darkening
    // are laid down there in one pass.
    bool flightInScene = false;
    // Set while the picture under a landed page is painted: the card's picture goes down by the
    // scene's loop there too.
    bool landedInPicture = false;
};

// What the kit's panel frame decodes once for the framed mood screen, the open mood page's halo, and
// the card flight's side band layer, kept from frame to frame.
struct PageFrameCache
{
    bool imagesLoaded = false;
    juce::Image overlayA, overlayB, bezel, tintedBezel;
    float tintedHue = 0.0f;
    juce::Image bandLayer;
    KeptRadialFill moodHalo;
    // The flying card's pictures, front and back.
    std::array<flight_pictures::CardPicture, 2> flightCards;
    flight_pictures::GridLayer flightGrid;
    flight_pictures::LandedPicture landed;
    juce::Image flightScene;
    flight_pictures::SkyLayer flightSky;
    // The grid layer, the page backdrop and the vignette unpacked for the scene's loops (shared with
    // frames drawn ahead: replaced, never changed).
    std::shared_ptr<const flight_compositing::Unpacked> flightGridBytes, flightBackdropBytes, flightVignetteBytes;
    flight_compositing::UnpackedSpares flightGridSpares, flightBackdropSpares;
    // The preset bar as a flight's frames lay it, and what it was drawn for.
    juce::Image flightPresetBar;
    juce::String flightPresetBarKey;
};

// Corner-grip resize in progress (corner 0: none).
struct ResizeState
{
    int corner = 0;
    float startScale = 1.0f;
    juce::Point<int> startPosition;
};

struct BackdropStar
{
    float x = 0, y = 0, size = 0, brightness = 0, phase = 0, driftX = 0, driftY = 0;
};

struct ShootingStar
{
    bool active = false;
    float x = 0, y = 0, vx = 0, vy = 0, age = 0, life = 0, size = 0, brightness = 0;
};

struct BackdropNebula
{
    float x = 0, y = 0, radius = 0;
    int colourIndex = 0;
};

struct BackdropAnimation
{
    std::array<BackdropStar, 120> stars {};
    std::array<ShootingStar, 4> shootingStars {};
    int shootingStarCounter = 0;
    std::array<BackdropNebula, 6> nebulae {};
    // This editor's own tick count: the stars drift on even counts.
    int starTickCount = 0;
};

struct AmbientFloater
{
    float x = 0, y = 0, size = 0, vx = 0, vy = 0, phase = 0, speed = 0;
};

// What the card screens animate from besides the clock.
struct AmbientState
{
    float phase = 0.0f;
    struct RainHead
    {
        float y = 0, speed = 0;
    };
    std::array<RainHead, 12> rainHeads {};
    std::array<AmbientFloater, 18> floaters {};
};

struct RandomizeState
{
    int randomizeCount = 0;
    // Every RANDOM draws from it; seeded from EditorSeams::randomSeed when that is set.
    juce::Random generator;
};

struct EngineOffState
{
    int shownEngine = -1;
    float opacity = 0.0f;
    int ticksUntilCheck = 0;
    juce::Image snapshot;
    // Ticks since the overlay started to show, up to 61.
    int ticksShown = 0;
};

struct DropAndTipState
{
    bool dropHighlight = false;
    juce::String dropHint;
    // A tip a page or the master strip pushed, and who pushed it.
    juce::String tipTitle, tipBody;
    juce::Component::SafePointer<juce::Component> panelTipSource;
};

struct CardState
{
    int soloEngine = -1;
    std::array<int, 5> cardOrder { 0, 1, 2, 3, 4 };
    std::array<juce::Rectangle<int>, 5> cardBounds {};
    int hoveredCard = -1;
    std::array<float, 5> cardHover {}, cardDim {}, cardPush {}, cardSlide {};
    float cardTilt = 1.0f;
    // True only while the page frame shows the flying card's back.
    bool cardFlipped = false;
    int cardPressSlot = -1, cardDropSlot = -1;
    juce::Point<float> cardPressPos, cardDragPos;
    bool cardDragging = false;
    int cardDropAnimSlot = -1;
    juce::Point<float> cardDropFrom;
    float cardDropProgress = 1.0f;
    // The MOOD ENGINE screen of the mood card.
    float moodScreenGlow = 0.7f;
    float moodScreenPower = 0.0f;
    float moodScreenLevel = 0.0f;
};

// Which page is open and how far its zoom has gone.
struct PageState
{
    bool pageActive = false, pageOpening = false, pageOpen = false, pageClosing = false;
    int pageEngine = -1;
    int currentEngine = -1;
    float pageZoom = 0.0f;
    juce::Rectangle<float> zoomFromRect;
    juce::Rectangle<float> pageBounds { 140.0f, 65.0f, 620.0f, 620.0f };
    float pageReveal = 0.0f;
    float flashAmount = 0.0f;
    float veilAmount = 0.0f;
    bool focusLostSinceClick = false;
    bool windowFocused = false;
    // The veil's arrival pulse fires once per opening.
    bool arrivalPulseFired = false;
    // The delay page's editor-level widgets are out of the editor while it shows.
    bool delayWidgetsDetached = false;
    // Counts the card's flights (each opening and closing): what is drawn once per flight keys on it.
    int flightNumber = 0;
};

struct LogoState
{
    juce::Rectangle<int> logoBounds;
    bool logoHovered = false;
    float activeGlow = 1.0f;
    float logoReveal = 1.0f;
    bool wasActive = true;
    int engineOnMask = -1;
    float logoHoverGlow = 0.0f;
    float powerUpFlash = 0.0f;
    // This editor's copy of its own processor's whole-plug-in bypass, refreshed every focused tick.
    bool globalBypassMirror = false;
};

struct SwitchState
{
    int pageSwitching = 0;
    int queuedSwitch = 0;
    int switchDirection = 1;
    float switchProgress = 0.0f;
    juce::Image switchFromImage, switchToImage;
    juce::Rectangle<int> switchArea;
    juce::Rectangle<int> prevArrowBounds, nextArrowBounds;
    std::array<juce::Rectangle<int>, 5> engineTabBounds {};
    int hoveredArrow = -1;
    int hoveredTab = -1;
};

struct ProbeState
{
    int lastProcessedBlockCount = 0;
    int stalledTicks = 0;
    double lastAdvanceMs = 0.0;
    double lastMarkerCheckMs = -1.0e9;
    int lastStateLoadCount = 0;
    bool lanesRestored = false;
    juce::uint32 lastMoodTint = 0;
    int lastMoodMode = 0;
    int seedBarNumber = 0;
    // The wet modes the wet-mode lanes are bound to, and the one the caption shows; -1 before the first.
    int boundMoodWetMode = -1, boundChopWetMode = -1, captionWetMode = -1;
};

// What tests and tools put in place of the real clock, window focus and random seed.
struct EditorSeams
{
    // High-resolution milliseconds; the system's counter when empty.
    std::function<double()> clockMs;
    // Whether the editor's window holds keyboard focus; followed from JUCE's focus events when empty.
    std::function<bool()> windowFocused;
    // 0 draws the seeds from the system's random source.
    juce::int64 randomSeed = 0;
    // The timer never runs; whoever made the editor calls tick().
    bool manualTick = false;
    // Where the developer probes look for their markers; the system's /tmp when empty.
    juce::File probeFolder;
    // What the update check asks the server through; the HTTP fetcher when empty.
    std::function<std::unique_ptr<UpdateFetcher>()> makeUpdateFetcher;
    // How a dropped preset is copied; the operating system's copy when empty.
    std::function<bool (const juce::File& source, const juce::File& destination)> copyPresetFile;
    // How the pages' frame images are decoded on their worker; decodeBase64Image when empty.
    std::function<juce::Image (const char* base64Text)> decodeImageAhead;
    // Runs on the opening page's backdrop worker before each job; nothing when empty (tests hold it).
    std::function<void()> backdropAheadGate;
};

// What navigation asks of the code that paints the pages and acts on engines; empty until that
// code connects (each call checks).
struct NavigationHooks
{
    std::function<void (int engine)> soloEngine, muteEngine;
    // Bakes the blurred main page behind an opening or switched-to page.
    std::function<void (int engine)> renderPageBackdrop;
    // Hides the engine-off overlay and drops its images and state.
    std::function<void()> resetEngineOffOverlay;
    // Paints the engine's off label over a greyed switch snapshot.
    std::function<void (juce::Image&, int engine, float phase)> drawEngineOffLabel;
};

// Tick steps whose work belongs to the gesture recorder, the main-page painting and the overlays;
// empty until that code connects (each call checks).
struct EditorTickHooks
{
    // Once, on the first tick: the lanes from the processor's curves or the state text.
    std::function<void()> restoreLanesOnFirstTick;
    // After a host state restore: all four lane sets from the state text again.
    std::function<void()> reloadLanesFromState;
    // The recorder's sample; runs focused or not.
    std::function<void()> recordGestureSample;
    std::function<void()> updateGesturePlaybackDisplay;
    // Header bypass look; true when it changed.
    std::function<bool()> updateBypassVisuals;
    std::function<void()> holdLockedEngines;
    std::function<void()> updateDelayGestureStatus;
    // The mood mode changed under a running recording of its lanes.
    std::function<void (int moodMode)> moodModeChanged;
    // A wet mode changed (or the first focused tick): the wet-mode lanes take its parameters.
    std::function<void (int moodWetMode, int chopWetMode)> wetModesChanged;
    std::function<void()> advanceAmbientAnimation;
    std::function<void()> advanceStars;
    std::function<void()> updateEngineOffOverlay;
};

// The gesture recorder's operations that the engine actions and the callbacks call; empty until the
// recorder connects (each call checks). Lane types: 0 delay, 1 MOOD, 2 CHOP.
struct GestureRecorderHooks
{
    std::function<void (int type)> clearLanes;
    std::function<void (int lane)> clearLane;
    // An overdub when a lane of the type holds a gesture, else a fresh take.
    std::function<void (int type)> startRecording;
    std::function<void (int type)> startFreshRecording;
    std::function<void()> stopRecording;
    std::function<void (int type)> syncPlayback;
    // The delay lanes to and from "gestureDelay".
    std::function<void()> saveState, loadState;
};
