// The engine-off overlay's tick: show it over an open page whose engine is off (bypassed, or not the
// soloed one) with a grey snapshot of that page, fade it when the engine comes back.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorLists.h"
#include "ui/kit/ThemeDrawing.h"

namespace
{
// Without a snapshot the overlay shows its dark fill after this many ticks.
constexpr int ticksBeforeFill = 26;
// Stops the counter from growing while a page stays off; it only has to lie above ticksBeforeFill.
constexpr int maxTicksShown = 61;
} // namespace

void QuarnelleAudioProcessorEditor::connectOverlays()
{
    tickHooks.updateEngineOffOverlay = [this] { updateEngineOffOverlay(); };
    navigationHooks.resetEngineOffOverlay = [this] { resetEngineOffOverlay(); };
    navigationHooks.drawEngineOffLabel = [] (juce::Image& image, int engine, float phase)
    {
        // Draws straight into the caller's image, which is how switchEnginePage puts the label
        // into its sliding picture.
        juce::Graphics g (image);
        engine_off::drawLabel (g, image.getBounds().toFloat(), engine_off::engineName (engine), phase, 1.0f);
    };
    engineOffOverlay.onClick = [this]
    {
        // The click that brings the focus back is used up here; it takes a second one to turn the
        // engine on.
        if (page.focusLostSinceClick)
        {
            page.focusLostSinceClick = false;
            return;
        }
        const int e = engineOffOverlay.engineIndex;
        if (! juce::isPositiveAndBelow (e, numEngines))
            return;
        // An engine can be off for two reasons, so both are lifted: another engine's solo is
        // dropped here, and its own bypass is cleared below.
        if (cards.soloEngine >= 0 && cards.soloEngine != e)
            cards.soloEngine = -1;
        setEngineBypass (e, false);
        repaint();
    };
}

float QuarnelleAudioProcessorEditor::pageInFrontFade() const
{
    // On the clock the hover change was stamped with.
    return fadeProgressAt (processor->hoveredEngine.load(), processor->hoverChangedMs.load(), nowMs());
}

float QuarnelleAudioProcessorEditor::getHoverGlow() const
{
    // The glow gives way to the overlay: a fade of 0.8 under an opacity of 0.25 leaves 0.6, and a
    // full overlay leaves none.
    return pageInFrontFade() * (1.0f - engineOff.opacity);
}

void QuarnelleAudioProcessorEditor::resetEngineOffOverlay()
{
    // Both copies of the state go, the overlay's and the editor's, so the next engine shown off
    // starts with no picture and a count of zero.
    engineOffOverlay.setVisible (false);
    engineOffOverlay.snapshot = {};
    engineOffOverlay.opacity = 0.0f;
    engineOff.snapshot = {};
    engineOff.shownEngine = -1;
    engineOff.opacity = 0.0f;
    engineOff.ticksShown = 0;
}

juce::Image QuarnelleAudioProcessorEditor::takeEngineOffSnapshot (int engine)
{
    juce::Component* pages[] { &delayTerminal, &diffusionField, &textureTerminal, &harmonicPanel };
    // Null for engine 4, and for a page that is hidden or not laid out yet; the editor's own area
    // is grabbed instead. The engine must not be negative.
    auto* pageComponent = engine < 4 && pages[engine]->isVisible() && pages[engine]->getWidth() > 8 ? pages[engine] : nullptr;
    const auto pageBox = page.pageOpen ? page.pageBounds.toType<int>() : juce::Rectangle<int> (54, 56, 792, 637);

    // Hidden so that it does not photograph itself; updateEngineOffOverlay shows it again in the
    // same tick.
    engineOffOverlay.setVisible (false);
    if (pageComponent != nullptr)
    {
        engineOffOverlay.setBounds (pageComponent->getBoundsInParent());
        return pageComponent->createComponentSnapshot (pageComponent->getLocalBounds(), true, 1.0f);
    }

    engineOffOverlay.setBounds (pageBox);
    // No picture until the pad has been primed; the caller tries again on later ticks.
    if (engine == 4 && ! moodXYVisualizer.framePrimed)
        return {};
    // The veil is kept out of the picture too, then put back as it was found.
    const bool veilShown = veilOverlay.isVisible();
    veilOverlay.setVisible (false);
    auto image = createComponentSnapshot (pageBox, true, 1.0f);
    veilOverlay.setVisible (veilShown);
    return image;
}

void QuarnelleAudioProcessorEditor::primeMoodPad()
{
    // The pad's trail fades in over frames; a few run ahead give the page (and its snapshot) a
    // trail from the first frame shown.
    auto& xy = moodXYVisualizer;
    // Runs once, and not before the pad is visible and at least 8 by 8.
    if (xy.framePrimed || ! xy.isVisible() || xy.getWidth() < 8 || xy.getHeight() < 8)
        return;
    xy.primeTrail (moodPadPrimedFrames);
}

void QuarnelleAudioProcessorEditor::updateEngineOffOverlay()
{
    const int engine = page.currentEngine;
    const bool engineShown = juce::isPositiveAndBelow (engine, numEngines) && page.pageOpen;

    // The sliding pictures carry their own grey look and label, so the live overlay stays away
    // until the slide is over.
    if (switching.pageSwitching != 0)
    {
        engineOff.opacity = 0.0f;
        engineOff.ticksShown = 0;
        engineOffOverlay.opacity = 0.0f;
        engineOffOverlay.setVisible (false);
        harmonicPanel.setHiddenBeneathOverlay (false);
        return;
    }

    const float before = engineOffOverlay.opacity;

    if (engineShown && isEngineOffFor (engine))
    {
        if (engine != engineOff.shownEngine)
        {
            engineOff.shownEngine = engine;
            engineOff.ticksShown = 0;
        }
        engineOffOverlay.engineName = engine_off::engineName (engine);
        engineOffOverlay.engineIndex = engine;
        engineOff.ticksShown = juce::jmin (maxTicksShown, engineOff.ticksShown + 1);

        if (engine == 4)
        {
            cards.moodScreenPower = 1.0f;
            primeMoodPad();
        }

        if (engineOffOverlay.snapshot.isValid())
        {
            engineOff.opacity = 1.0f;
        }
        else
        {
            auto image = takeEngineOffSnapshot (engine);
            // A flat picture is thrown away and a new one is taken next tick. From the 27th tick
            // the overlay shows without one, while the attempts go on.
            if (! engine_off::isFlat (image))
            {
                // Made grey before it is stored, as both members then share the same pixels.
                desaturateImage (image);
                engineOff.snapshot = image;
                engineOffOverlay.snapshot = image;
            }
        }
        if (engineOffOverlay.snapshot.isValid() || engineOff.ticksShown > ticksBeforeFill)
            engineOff.opacity = 1.0f;
    }
    else
    {
        engineOff.opacity = engine_off::fadeStep (engineOff.opacity);
        // The picture is kept until the fade has reached zero, so the overlay does not turn blank
        // on its way out.
        if (engineOff.opacity <= 0.0f)
        {
            engineOff.shownEngine = -1;
            engineOff.ticksShown = 0;
            engineOff.snapshot = {};
            engineOffOverlay.snapshot = {};
        }
    }

    engineOffOverlay.opacity = engineOff.opacity;
    engineOffOverlay.phase = mainPaint.animClock;
    const bool visible = engineOff.opacity > 0.002f;
    if (visible != engineOffOverlay.isVisible())
        engineOffOverlay.setVisible (visible);
    if (visible)
        engineOffOverlay.repaintForTick();
    // The overlay's picture is opaque but for its rounded corners, where the page's frame stands still.
    harmonicPanel.setHiddenBeneathOverlay (visible && engineOff.opacity >= 1.0f && engineOffOverlay.snapshot.isValid()
                                           && harmonicPanel.isVisible() && engineOffOverlay.getBounds() == harmonicPanel.getBounds());
    // Compared with the opacity before this tick, so a steady overlay repaints only itself; the
    // editor follows when it changes.
    if (std::abs (engineOff.opacity - before) > 0.0005f)
        repaint();
}
