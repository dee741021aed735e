/*
 * Draws a card flight's frame into a scene image from a Still and a Moment, and works out the
 * Moment of the following frame. laysStills must hold before composeUnder runs and composes before
 * composeOver; compose runs the two in that order on one scene. The equality operators tell
 * whether a finished frame was drawn from the same inputs, so a value that starts to affect the
 * drawing has to be compared there too. Nothing is kept here between calls: what lasts from frame
 * to frame lives in the caller's Scratch.
 */
#include "ui/editor/FlightFrame.h"

#include "ui/editor/EditorTickMath.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/NightSky.h"
#include "ui/editor/PageFrame.h"

#include <cmath>

namespace flight_frame
{
namespace
{
// Floats are compared exactly: a predicted page matches only when its zoom and reveal were reached
// by the same arithmetic as the real ones.
bool samePage (const PageState& a, const PageState& b)
{
    return a.pageActive == b.pageActive && a.pageOpening == b.pageOpening && a.pageOpen == b.pageOpen && a.pageClosing == b.pageClosing
        && a.pageEngine == b.pageEngine && a.pageZoom == b.pageZoom && a.zoomFromRect == b.zoomFromRect && a.pageBounds == b.pageBounds
        && a.pageReveal == b.pageReveal && a.flightNumber == b.flightNumber;
}

bool sameStars (const BackdropAnimation& a, const BackdropAnimation& b)
{
    // The bound comes from a alone, so both skies must hold the same number of stars.
    for (size_t i = 0; i < a.stars.size(); ++i)
    {
        const auto &s = a.stars[i], &t = b.stars[i];
        if (s.x != t.x || s.y != t.y || s.size != t.size || s.brightness != t.brightness || s.phase != t.phase)
            return false;
    }
    for (size_t i = 0; i < a.shootingStars.size(); ++i)
    {
        const auto &s = a.shootingStars[i], &t = b.shootingStars[i];
        if (s.active != t.active || s.x != t.x || s.y != t.y || s.vx != t.vx || s.vy != t.vy || s.age != t.age || s.life != t.life
            || s.size != t.size || s.brightness != t.brightness)
            return false;
    }
    return true;
}

bool sameAmbient (const AmbientState& a, const AmbientState& b)
{
    if (a.phase != b.phase)
        return false;
    for (size_t i = 0; i < a.rainHeads.size(); ++i)
        if (a.rainHeads[i].y != b.rainHeads[i].y || a.rainHeads[i].speed != b.rainHeads[i].speed)
            return false;
    for (size_t i = 0; i < a.floaters.size(); ++i)
    {
        const auto &f = a.floaters[i], &g = b.floaters[i];
        if (f.x != g.x || f.y != g.y || f.size != g.size || f.vx != g.vx || f.vy != g.vy || f.phase != g.phase || f.speed != g.speed)
            return false;
    }
    return true;
}

bool sameCard (const flight_pictures::CardPicture& a, const flight_pictures::CardPicture& b)
{
    // Images compare by the pixel data they share, not by content. A picture painted in parts
    // keeps its image and key while it grows, so rowsDone is what tells 40 painted rows from 80.
    return a.image == b.image && a.key == b.key && a.rowsDone == b.rowsDone && a.scaleX == b.scaleX && a.scaleY == b.scaleY;
}
} // namespace

bool operator== (const Still& a, const Still& b)
{
    return a.sky == b.sky && a.logo == b.logo && a.logoAt == b.logoAt && a.presetBar == b.presetBar && a.presetBarAt == b.presetBarAt
        && a.grid == b.grid && a.backdrop == b.backdrop && a.vignette == b.vignette && sameCard (a.cards[0], b.cards[0])
        && sameCard (a.cards[1], b.cards[1]);
}

bool operator== (const Moment& a, const Moment& b)
{
    return samePage (a.page, b.page) && a.animClock == b.animClock && a.accent == b.accent && a.activeGlow == b.activeGlow
        && sameStars (a.sky, b.sky) && sameAmbient (a.ambient, b.ambient);
}

juce::Point<float> skyDrift (const PageState& page)
{
    // A card centred at x 650 with an eased zoom of 0.5 gives (200 * 0.5 * -0.03, -4 * 0.5) = (-3,
    // -2); one centred at x 450 moves the sky only upwards.
    const float e = main_page::easeInOutQuad (page.pageZoom);
    return { (page.zoomFromRect.getCentreX() - 450.0f) * e * -0.03f, -4.0f * e };
}

flight_compositing::RadialGlow centreGlow (const PageState& page, juce::Colour accent)
{
    page_frame::Inputs frame;
    frame.page = &page;
    frame.accent = accent;
    const auto spread = page_frame::centreGlow (frame);
    return { spread.centre, spread.radius, spread.alpha, spread.colour };
}

bool laysStills (const Still& still, const Moment& m)
{
    // The layer pointers are dereferenced unchecked by the compose functions and by the worker's
    // draw, so this is the test that guards them.
    const auto& page = m.page;
    return page.pageActive && ! page.pageOpen && (page.pageOpening || page.pageClosing) && ! page.zoomFromRect.isEmpty()
        && still.sky.isValid() && still.grid != nullptr && still.backdrop != nullptr && still.vignette != nullptr;
}

bool composes (const Still& still, const Moment& m)
{
    if (! laysStills (still, m))
        return false;
    // Card 0 is the unflipped face and card 1 the flipped one; only the face showing at this
    // moment has to be complete.
    const auto parts = page_frame::flightParts (m.page);
    return ! parts.lifted && still.cards[parts.flipped ? 1 : 0].complete();
}

void composeUnder (juce::Image& scene, const Still& s, const Moment& m, Scratch& scratch)
{
    jassert (laysStills (s, m) && scene.getFormat() == juce::Image::RGB);
    const auto& page = m.page;
    {
        // This context closes with its block, before mixStillLayers works on the image itself.
        juce::Graphics g (scene);
        {
            const auto drift = skyDrift (page);
            juce::Graphics::ScopedSaveState saved (g);
            // Whole pixels keep the sky's copy free of resampling: a drift of (-3.4, -1.8) is laid
            // at (-3, -2).
            g.addTransform (juce::AffineTransform::translation (std::round (drift.x), std::round (drift.y)));
            {
                // What the opaque sky leaves bare at its shift.
                juce::Graphics::ScopedSaveState bare (g);
                // The exclusion is made in shifted coordinates. With a sky as large as the scene
                // and a shift of (-3, -2), it leaves three columns at the right and two rows at
                // the bottom, which would otherwise show what the scene held before.
                g.excludeClipRegion (s.sky.getBounds());
                g.fillAll (juce::Colours::black);
            }
            night_sky::drawBaked (g, s.sky, 1.0f, {});
            // Drawn under the same shift as the baked sky, so that the moving stars stay in place
            // against it.
            night_sky::paintMovingSky (g, m.sky, m.animClock, &scratch.starSprites, nullptr, false, night_sky::SkyLayers::movers);
        }
        g.setOpacity (1.0f);
        // The shift ended with the saved state above, so the logo and the bar stand still while
        // the sky drifts.
        g.drawImageAt (s.logo, s.logoAt.x, s.logoAt.y);
        g.drawImageAt (s.presetBar, s.presetBarAt.x, s.presetBarAt.y);
    }
    flight_compositing::mixStillLayers (scene, *s.grid, *s.backdrop, page.pageReveal, page_frame::flightShade, page_frame::flightDarkening (page));
}

void composeOver (juce::Image& scene, const Still& s, const Moment& m, const FacePainter& face, Scratch& scratch)
{
    jassert (composes (s, m) && scene.getFormat() == juce::Image::RGB);
    const auto& page = m.page;
    {
        juce::Graphics g (scene);
        page_frame::Inputs in;
        in.page = &page;
        in.accent = m.accent;
        in.animClock = m.animClock;
        in.pixelScale = 1.0f;
        in.flight = page.flightNumber;
        in.activeGlow = m.activeGlow;
        in.laidDownInScene = true;
        // Pictures go straight into the scene's image, limited to the bounding rectangle of the
        // context's clip. The closure and the pointers in these inputs refer to the arguments of
        // this call and are good only until it returns.
        in.layPicture = [&scene] (juce::Graphics& sg, const juce::Image& picture, const juce::AffineTransform& t)
        { return flight_compositing::drawScaled (scene, picture, t, sg.getClipBounds()); };
        in.paintFace = face;
        in.heldCards = &s.cards;
        page_frame::paintEnginePageFrame (g, in, scratch.frame);
    }
    // Runs once the card's context is closed, so that the glow and then the vignette lie over the
    // finished card.
    flight_compositing::layGlowThenOver (scene, centreGlow (page, m.accent), *s.vignette);
}

void compose (juce::Image& scene, const Still& s, const Moment& m, const FacePainter& face, Scratch& scratch)
{
    composeUnder (scene, s, m, scratch);
    composeOver (scene, s, m, face, scratch);
}

// The generator is taken by value: the prediction draws from a copy, and the caller's own
// generator stays where it was for the real tick. On false, next may already be partly stepped and
// is not to be used.
bool nextMoment (const Moment& now, juce::Random random, float clockStep, Moment& next)
{
    // As the editor's tick does it: the reveal of the zoom it starts from, then the zoom's step, the
    // ambient state and the stars.
    next = now;
    auto& page = next.page;
    page.pageReveal = editor_tick::pageRevealFor (page);
    if (page.pageOpening)
        page.pageZoom += 0.04f;
    else if (page.pageClosing)
        page.pageZoom -= 0.04f;
    else
        return false;
    // Opening from 0.98 steps to 1.02 and closing from 0.03 steps to -0.01: both end the flight,
    // so there is no frame to predict. From 0.5 an opening page goes on to 0.54.
    if (page.pageZoom >= 1.0f || page.pageZoom <= 0.0f)
        return false;
    next.animClock = now.animClock + clockStep;
    // Both calls draw from the one generator, so swapping them would give each other numbers than
    // the tick's and the predicted moment would not match.
    main_page::advanceAmbient (next.ambient, random);
    main_page::advanceStars (next.sky, random);
    return true;
}
} // namespace flight_frame
