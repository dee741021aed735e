/*
 * Draws a screen before the paint that needs it and lays the picture down once a paint's own
 * inputs match. A paint tries paintFromPicture for the current state and plans the next one; the
 * async update then turns the plans into worker jobs, each filed under its keyOf. The key alone
 * decides whether a picture fits, so whatever paintPicture reads from a snapshot has to be in it.
 * When no picture can be laid nothing has been drawn, and the caller is free to paint the screen
 * itself.
 */
#include "ui/editor/CardScreenPictures.h"

#include "ui/editor/MainPageMath.h"
#include "ui/editor/MoodCardWaves.h"
#include "ui/render/WindowLayers.h"
#include "ui/render/ClipAndDevice.h"

#include <cmath>
#include <cstring>

namespace card_screens
{
namespace
{
// Copies the raw bytes, so T must be trivially copyable and free of padding, whose stray bytes
// would make equal values differ; that is why floaters go in field by field. Values that compare
// equal but differ in bits, such as 0 and -0, only cost a missed picture.
template <typename T>
void append (std::string& key, const T& value)
{
    char bytes[sizeof (T)];
    std::memcpy (bytes, &value, sizeof (T));
    key.append (bytes, sizeof (T));
}

// The result points into s and scratch, so both must outlive it.
ScreenInputs inputsOf (const ScreenSnapshot& s, juce::Image& scratch)
{
    ScreenInputs in;
    in.animClock = s.animClock;
    in.ambient = &s.ambient;
    in.pixelScale = s.pixelScale;
    in.scratch = &scratch;
    return in;
}
} // namespace

bool drawsAhead (int engine, int areaWidth)
{
    // Engines 0 to 3 can be drawn ahead at any width, 4 only while its screen is not the full one;
    // an unset snapshot's -1 fails both tests.
    return juce::isPositiveAndBelow (engine, 4) || (engine == 4 && ! main_page::isFullMoodScreen (areaWidth));
}

std::string keyOf (const ScreenSnapshot& s)
{
    std::string key;
    key.reserve (64);
    // The engine comes first: it settles which ambient fields follow, so keys of two engines can
    // never be equal.
    for (const int v : { s.engine, s.area.getX(), s.area.getY(), s.area.getWidth(), s.area.getHeight() })
        append (key, v);
    append (key, s.accent.getARGB());
    append (key, s.animClock);
    append (key, s.pixelScale);
    const auto& a = s.ambient;
    // Engines 3 and 4 move by the clock alone, which is already in the key.
    switch (s.engine)
    {
        case 0: append (key, a.phase); break;
        case 1:
            for (const auto& f : a.floaters)
                for (const float v : { f.x, f.y, f.size, f.phase, f.speed })
                    append (key, v);
            break;
        case 2:
            for (const auto& head : a.rainHeads)
                append (key, head.y);
            break;
        default: break;
    }
    return key;
}

juce::Rectangle<int> pictureArea (juce::Rectangle<int> area)
{
    // The area's corner and size are the face's truncated: the face reaches up to two pixels past it.
    return area.expanded (3);
}

void paintPicture (juce::Graphics& g, const ScreenSnapshot& s, juce::Image& scratch)
{
    const auto in = inputsOf (s, scratch);
    switch (s.engine)
    {
        case 0: paintDelayEngineScreen (g, s.area, s.accent, in); break;
        case 1: paintDiffusionEngineScreen (g, s.area, s.accent, in); break;
        case 2: paintTextureRainDots (g, s.area, s.accent, in); break;
        case 3: paintHarmonicEngineScreen (g, s.area, s.accent, in); break;
        case 4: mood_screen::paintWaves (g, s.area, s.accent, s.animClock, scratch); break;
        default: break;
    }
}

void paintOverPicture (juce::Graphics& g, const ScreenSnapshot& s, const ScreenInputs& text)
{
    if (s.engine == 2)
        paintTextureRainDigits (g, s.area, s.accent, text);
}

float picturesFit (juce::Graphics& g)
{
    const auto view = deviceViewOf (g);
    return view.onWholeOffset() ? view.scale : 0.0f;
}

bool layPicture (juce::Graphics& g, const AheadPictures::Picture& picture, float pixelScale)
{
    // A picture's origin and pixels are the window's device pixels.
    DevicePixels device (g);
    if (! device.isAt (pixelScale))
        return false;
    // The clip in the picture's own pixels. If it reached past the image, part of the screen would
    // stay unpainted, so this is settled before anything is drawn.
    const auto clip = g.getClipBounds() - picture.origin;
    if (! picture.image.getBounds().contains (clip))
        return false;
    if (picture.bytes != nullptr && picture.bytes->drawKeptOver (g, picture.image, picture.image.getBounds(), picture.origin))
        return true;
    // Only the parts that are not clear: the rest would leave every pixel as it is.
    for (const auto& piece : picture.pieces)
    {
        const auto part = piece.getIntersection (clip);
        if (part.isEmpty())
            continue;
        const auto at = picture.origin + part.getPosition();
        if (ShadeOverlay::blendImage (g, picture.image, part, at))
            continue;
        // The slower way through the renderer, clipped to this piece; the saved state undoes the
        // clip before the next one.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (part + picture.origin);
        // drawImageAt uses the context's current opacity, which an earlier colour may have
        // lowered.
        g.setOpacity (1.0f);
        g.drawImageAt (picture.image, picture.origin.x, picture.origin.y);
    }
    return true;
}

ScreensAhead::ScreensAhead() : workerScratch (std::make_shared<juce::Image>()) {}

ScreensAhead::~ScreensAhead()
{
    // The pending update goes first, so that no hand-over can start the worker again after it is
    // switched off.
    cancelPendingUpdate();
    pictures.setThreaded (false);
}

void ScreensAhead::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == pictures.isThreaded())
        return;
    pictures.setThreaded (shouldUseThread);
    planned.clear();
}

bool ScreensAhead::paintFromPicture (juce::Graphics& g, const ScreenSnapshot& now, const ScreenInputs& text)
{
    AheadPictures::Picture picture;
    // layPicture comes last because it is the only step that draws: a false from any of the three
    // leaves g untouched.
    if (! pictures.isThreaded() || ! pictures.find (keyOf (now), picture) || ! layPicture (g, picture, now.pixelScale))
        return false;
    paintOverPicture (g, now, text);
    ++used;
    return true;
}

void ScreensAhead::plan (const ScreenSnapshot& next)
{
    if (! pictures.isThreaded())
        return;
    // A screen painted twice before the hand-over is planned once. The ambient state is not
    // compared; nextAmbient gives one state for each clock value.
    for (const auto& p : planned)
        if (p.engine == next.engine && p.area == next.area && p.animClock == next.animClock && p.accent == next.accent
            && p.pixelScale == next.pixelScale)
            return;
    planned.push_back (next);
    triggerAsyncUpdate();
}

const AmbientState& ScreensAhead::nextAmbient (float animClock, const AmbientState& now, juce::Random random)
{
    // Worked out once per clock value, so all screens of a paint share one prediction. random is a
    // copy: advancing it here leaves the caller's generator where the real tick will pick it up.
    if (! predictionValid || predictedFor != animClock)
    {
        predicted = now;
        main_page::advanceAmbient (predicted, random);
        predictedFor = animClock;
        predictionValid = true;
    }
    return predicted;
}

void ScreensAhead::handOver()
{
    std::vector<AheadPictures::Job> jobs;
    jobs.reserve (planned.size());
    // The job holds its own copy of the snapshot, since planned is cleared before the worker may
    // get to it, and a share of the scratch, which therefore lives as long as any job does.
    for (const auto& s : planned)
        jobs.push_back ({ keyOf (s), layerPixelsOf (pictureArea (s.area), s.pixelScale), [s, scratch = workerScratch] (juce::Graphics& g)
                          {
                              g.addTransform (juce::AffineTransform::scale (s.pixelScale));
                              paintPicture (g, s, *scratch);
                          } });
    planned.clear();
    pictures.handOver (std::move (jobs));
    pictures.start();
}
} // namespace card_screens
