// Where every child sits in the 900 x 750 design space, which page widgets show, and the mood tint.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorLayoutMath.h"
#include "ui/editor/EditorLists.h"

#include <array>
#include <utility>

namespace
{
// Only shown knobs take a new text colour, a hidden knob once it shows.
template <size_t n>
void colourShownValueTexts (std::array<HoloSlider, n>& knobs, juce::Colour colour)
{
    for (auto& knob : knobs)
        if (knob.isVisible())
            knob.setValueTextColour (colour);
}

// The page box as whole design units.
juce::Rectangle<int> truncated (juce::Rectangle<float> r)
{
    // Each value is cut by itself, so the right edge can lose more than a unit: x 10.6 and width
    // 100.6 give 10 and 100, an edge at 110 instead of 111.2.
    return { (int) r.getX(), (int) r.getY(), (int) r.getWidth(), (int) r.getHeight() };
}

void place (juce::Component& c, juce::Rectangle<int> bounds, bool visible)
{
    c.setBounds (bounds);
    c.setVisible (visible);
}

void hide (std::initializer_list<juce::Component*> components)
{
    for (auto* c : components)
        c->setVisible (false);
}
} // namespace

// Uses fixed design coordinates and never reads the window's size. Children given empty bounds
// stay children but take no space and no clicks. The toFront calls set the stacking order, the
// later ones ending above the earlier, and pass false so that none takes the keyboard focus.
void QuarnelleAudioProcessorEditor::resized()
{
    globalPowerButton.setBounds ({});
    presetBar.setBounds (280, 60, 340, 48);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &inputKnob, &outputKnob, &inputKnobLabel, &outputKnobLabel })
        c->setBounds ({});
    resetButton.setBounds (590, 710, 90, 34);
    randomButton.setBounds (688, 710, 90, 34);
    settingsButton.setBounds (786, 710, 90, 34);
    clickShield.setBounds (0, 0, designWidth, designHeight);
    // Both wiring calls run again on every resize, so whatever they set up must bear being
    // repeated.
    wireDialogCallers();
    wireChromeCallbacks();
    sizeMenu.setBounds ({});
    engineOffOverlay.setBounds (54, 56, 792, 637);
    engineOffOverlay.toFront (false);
    resizeGrip.setBounds (872, 722, 26, 26);
    resizeGrip.toFront (false);
    masterStrip.setBounds (644, 18, 242, 30);
    masterStrip.toFront (false);
    tipBar.setBounds (14, 680, 560, 66);
    tipBar.toFront (false);
    presetBrowser.setBounds (0, 0, designWidth, designHeight);
    presetNamePanel.setBounds (0, 0, designWidth, designHeight);

    // A current engine of -1 means no page, and there is nothing to lay out.
    if (page.currentEngine >= 0)
        layoutEnginePage (page.pageEngine);
}

// Places the page's main component and hides the separate widgets whose work it does itself. For
// those widgets it has the last word on visibility, so it must run after setEnginePageVisible,
// which turns some of them on.
void QuarnelleAudioProcessorEditor::layoutEnginePage (int engine)
{
    const auto box = truncated (page.pageBounds);
    const int x0 = box.getX(), y0 = box.getY(), w = box.getWidth();

    // The switches get their bounds although they are hidden. With a box at x 50 and 800 wide, the
    // power button starts at 780 and the lock at 814, 6 units apart.
    if (engine >= 1 && engine <= 4)
    {
        // The pages draw their own switches.
        place (enginePowerButtons[(size_t) engine], { x0 + w - 70, y0 + 16, 28, 28 }, false);
        place (engineLockButtons[(size_t) engine], { x0 + w - 36, y0 + 16, 22, 22 }, false);
    }

    juce::Component* pageComponent = nullptr;

    switch (engine)
    {
        case 0:
            place (delayTerminal, box, true);
            pageComponent = &delayTerminal;
            break;

        case 1:
            for (size_t i = 0; i < stereoKnobs.size(); ++i)
                hide ({ &stereoKnobs[i], &stereoKnobLabels[i] });
            place (diffusionField, box, true);
            pageComponent = &diffusionField;
            break;

        case 2:
            hide ({ &pedalboardCanvas, &textureNeonPanel });
            for (auto& pedal : texturePedals)
                pedal.setVisible (false);
            for (size_t i = 0; i < textureKnobs.size(); ++i)
                hide ({ &textureKnobs[i], &textureKnobLabels[i] });
            place (textureTerminal, box, true);
            pageComponent = &textureTerminal;
            break;

        case 3:
            hide ({ &keySelector, &scaleSelector, &harmTextureSelector, &harmModeSelector, &harmDivisionSelector,
                    &harmSyncToggle, &harmScaleNoteBar, &harmSeqGrid, &pianoVisualizer });
            for (size_t i = 0; i < harmKnobs.size(); ++i)
                hide ({ &harmKnobs[i], &harmKnobLabels[i] });
            place (harmonicPanel, box, true);
            pageComponent = &harmonicPanel;
            break;

        case 4:
            layoutMoodPage (box);
            // The mood page is many sibling widgets rather than one component, so only its preset
            // bar is raised here; layoutMoodPage orders the rest.
            pageComponent = &moodPresetBar;
            break;

        default:
            break;
    }

    // Raising the page puts it above the window's overlays too, which is why the loop below lifts
    // those again, the resize grip last and so topmost.
    if (pageComponent != nullptr)
        pageComponent->toFront (false);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &engineOffOverlay, &tipBar, &masterStrip, &resizeGrip })
        c->toFront (false);
}

void QuarnelleAudioProcessorEditor::prepareMoodPadAhead()
{
    // Takes the size from the same truncated box and layout function as layoutMoodPage, so what is
    // prepared matches the size the pad will be given.
    const auto pad = computeMoodPageLayout (truncated (page.pageBounds), isChopMode (processor->apvts)).visualiser;
    moodXYVisualizer.prepareAhead (pad.getWidth(), pad.getHeight(), moodPadPrimedFrames);
}

// Lays out both modes in one pass: widgets of the mode not in use still get their bounds but are
// hidden. A change of mode therefore needs a new call, which reads the mode afresh from the
// parameters.
void QuarnelleAudioProcessorEditor::layoutMoodPage (juce::Rectangle<int> box)
{
    const bool chop = isChopMode (processor->apvts);
    const auto l = computeMoodPageLayout (box, chop);

    // The visualiser is the page's body: every widget of the page lies on it.
    place (moodXYVisualizer, l.visualiser, true);
    moodXYVisualizer.toBack();
    applyMoodTint();
    place (moodModeBar, l.modeBar, true);
    moodModeBar.toFront (false);

    place (moodMixFader, l.moodMixFader, ! chop);
    place (chopMixFader, l.chopMixFader, chop);
    place (moodToneFader, l.moodToneFader, ! chop);
    place (chopPatternBar, l.seedBar, chop);

    place (chopGridBar, l.chopGridBar, chop);
    place (chopVoiceModule, l.chopVoice, chop);
    for (size_t i = 0; i < chopFaders.size(); ++i)
        place (chopFaders[i], l.chopFaders[i], chop);
    for (size_t i = 0; i < chopKnobs.size(); ++i)
        hide ({ &chopKnobs[i], &chopKnobLabels[i] });

    place (moodGrainLane, l.grainLane, ! chop);
    MoodMiniCtl* minis[] { &moodPitchCtl, &moodShapeCtl, &moodSpreadCtl, &moodDirCtl };
    for (size_t i = 0; i < 4; ++i)
        place (*minis[i], l.miniControls[i], ! chop);

    place (wetModeBar, l.wetModeBar, true);
    place (moodTailTimeCtl, l.tailTime, true);
    place (moodTailAmtCtl, l.tailAmount, true);

    // The two knob sets share the same two places, so the mode picks which one is placed and the
    // other must be hidden, or they would lie on top of each other.
    auto& shownKnobs = chop ? chopTailKnobs : moodTailKnobs;
    auto& shownLabels = chop ? chopTailKnobLabels : moodTailKnobLabels;
    auto& hiddenKnobs = chop ? moodTailKnobs : chopTailKnobs;
    auto& hiddenLabels = chop ? moodTailKnobLabels : chopTailKnobLabels;
    for (size_t i = 0; i < 2; ++i)
    {
        place (shownKnobs[i], l.knobs[i], true);
        place (shownLabels[i], l.knobCaptions[i], true);
        hide ({ &hiddenKnobs[i], &hiddenLabels[i] });
    }

    // The pad frames the two sections and draws their captions; the caption sits on the frame's top.
    auto& o = moodXYVisualizer.overlay;
    // Starts from an empty overlay so that no caption or position from an earlier layout survives.
    o = {};
    o.valid = o.overlayCaptions = true;
    o.captionY = (float) l.sectionLowerTop;
    o.caption1X = (float) l.sectionLeftCentre;
    o.dividerX = (float) l.sectionDivider;
    o.frameTop = (float) l.sectionCaptionLine;
    o.frameBottom = (float) l.sectionBottom;
    o.caption1 = l.grainCaption;
    o.caption2 = l.gridCaption;
    o.caption2Box = { (float) l.gridCaptionX, (float) l.gridCaptionY, (float) l.gridCaptionWidth };
    o.caption3 = l.laneCaption;
    o.caption3Box.x = (float) l.laneCaptionPosition.x;
    o.caption3Box.y = (float) l.laneCaptionPosition.y;
    o.caption3Colour = chopPatternBar.accent;
    primeMoodPad();

    hide ({ &recToggle, &dubToggle, &wetFreezeToggle, &spreadToggle, &clockModeToggle, &loopModeBar,
            &moodKnobs[7], &moodKnobLabels[7] });

    place (moodActionButtons, l.actionButtons, true);
    // An expanded bar keeps its present bounds; the layout's box is for the collapsed one and
    // would cut an open library down to it.
    if (! moodPresetBar.expanded)
        moodPresetBar.setBounds (l.presetBar);
    moodPresetBar.setVisible (true);
    // Repeats part of applyMoodTint, because that ran before the tail knobs were shown and colours
    // only visible knobs. Without this, knobs that have just appeared would keep their old text
    // colour.
    colourShownValueTexts (moodTailKnobs, moodTintShades (moodTint).valueText);
}

void QuarnelleAudioProcessorEditor::repaintMoodTint()
{
    // The halo round the open pad: everywhere but the pad's opaque pixels, whose widgets take the tint
    // themselves (applyMoodTint).
    if (! moodHaloShows())
        return;
    juce::RectangleList<int> halo (getLocalBounds());
    // The opaque rectangles are in the pad's own coordinates and are moved into the editor's
    // before being cut out: with the pad at (50, 60), a rectangle at (0, 0) is taken away at (50,
    // 60).
    for (const auto& r : moodXYVisualizer.getOpaqueArea())
        halo.subtract (r + moodXYVisualizer.getPosition());
    for (const auto& r : halo)
        repaint (r);
}

// Also decides whether applyMoodTint may hold a tint back: when the halo is not showing, a new
// tint is taken at once.
bool QuarnelleAudioProcessorEditor::moodHaloShows() const
{
    return page.pageOpen && page.pageEngine == 4 && moodXYVisualizer.isVisible();
}

void QuarnelleAudioProcessorEditor::applyMoodTint()
{
    // On the open page a tint on the move (the pad dragged) is taken every third tick: each new one
    // re-tints the page's widgets and repaints the window round the pad. It catches up within two ticks
    // of the tint stopping.
    constexpr int ticksPerTintWhileMoving = 3;
    const auto padAccent = moodXYVisualizer.getAccentColour();
    const bool moving = padAccent != moodTint;
    const bool waits = moving && moodTintApplied && moodHaloShows() && moodTintTicksToWait > 0;
    // While the pad's accent keeps changing the counter runs 2, 1, 0: a tint is taken and sets 2,
    // the next two calls keep the old one, and the fourth takes the newest. Once pad and tint
    // agree it drops to 0, so the first change after a rest is taken without delay.
    moodTintTicksToWait = waits ? moodTintTicksToWait - 1 : (moving ? ticksPerTintWhileMoving - 1 : 0);
    const auto tint = waits ? moodTint : padAccent;
    // Compares with the tint taken last, not with the pad's accent, so a call that holds a tint
    // back counts as unchanged.
    const bool changed = tint != moodTint;
    moodTint = tint;

    moodGrainLane.accentColour = tint;
    for (auto* control : moodMiniCtls)
        control->accentColour = tint;
    for (auto* fader : { &moodMixFader, &chopMixFader, &moodToneFader })
        fader->accentColour = tint;
    for (auto& fader : chopFaders)
        fader.accentColour = tint;
    moodActionButtons.accentColour = tint;
    moodPresetBar.accentColour = tint;
    // The pictures drawn ahead are drawn in the new tint before the frame's paint wants them.
    if (changed)
    {
        moodTailTimeCtl.prepareAhead();
        moodTailAmtCtl.prepareAhead();
        moodGrainLane.prepareAhead();
    }

    // A knob repaints only what changed since its last tick.
    for (auto* knobs : { &moodTailKnobs, &chopTailKnobs })
        for (auto& knob : *knobs)
            if (knob.isVisible())
                knob.animationTick();

    const auto shades = moodTintShades (tint);
    colourShownValueTexts (moodKnobs, shades.valueText);
    colourShownValueTexts (moodTailKnobs, shades.valueText);

    // Colour writes re-style the widgets; only when the tint moved.
    if (! changed && moodTintApplied)
        return;
    moodTintApplied = true;

    // The window is not repainted for the tint alone: what it colours and does not repaint by itself is.
    auto restyle = [] (auto& widget, juce::Colour accent)
    {
        // The exchange stores the new accent and hands back the old, so a widget already in that
        // shade is not repainted.
        if (std::exchange (widget.accent, accent) != accent)
            widget.repaint();
    };
    for (auto* bar : { &wetModeBar, &moodModeBar, &chopGridBar })
        restyle (*bar, shades.bars);
    for (auto* toggle : { &recToggle, &wetFreezeToggle, &spreadToggle, &clockModeToggle })
        restyle (*toggle, shades.bars);
    restyle (dubToggle, shades.dub);
    moodActionButtons.repaint();
    // The collapsed bar's accent is in its top rows and the line under them (an open library repaints whole).
    constexpr int presetBarTintedRows = 31;
    moodPresetBar.repaint (0, 0, moodPresetBar.getWidth(), presetBarTintedRows);
    // Captions take the colour whether shown or not, unlike the value texts, so a label that
    // appears later already has the right one.
    for (auto& label : moodKnobLabels)
        label.setColour (juce::Label::textColourId, shades.captions);
    for (auto& label : moodTailKnobLabels)
        label.setColour (juce::Label::textColourId, shades.captions);
    for (auto& label : chopKnobLabels)
        label.setColour (juce::Label::textColourId, shades.captions);
}

//==============================================================================

void QuarnelleAudioProcessorEditor::setEnginePageVisible (int engine, bool show)
{
    // Hiding any page closes the popups and name fields of all of them, whichever engine is
    // passed, so none is left open over the page that comes next.
    if (! show)
    {
        delayTerminal.popupState = {};
        delayTerminal.closeNameDialog();
        delayTerminal.library.closeAtOnce();
        textureTerminal.closeNameDialog();
        harmonicPanel.closePopups();
        diffusionField.closeNameDialog();
        diffusionField.libraryOpen = false;
        // Set to zero together with the flag, so the library is gone at once instead of fading.
        diffusionField.libraryFade = 0.0f;
        moodPresetBar.closePopups();
        diffusionField.repaint();
    }

    if (! show || engine != 2)
        hide ({ &pedalboardCanvas, &textureNeonPanel });

    // The diffusion field is hidden by every call except the one that shows engine 1. Hiding
    // engine 1 is finished by this line, as the switch has no case for it; showing it skips the
    // block and is done at the end.
    if (! show || engine != 1)
    {
        diffusionField.setVisible (false);

        switch (engine)
        {
            case 0:
                delayTerminal.setVisible (show);
                // Takes the opposite of the page: the widgets are detached while it shows and
                // attached again when it hides.
                setDelayWidgetsAttached (! show);
                break;
            case 2:
                pedalboardCanvas.setVisible (show);
                textureTerminal.setVisible (show);
                break;
            case 3:
                for (juce::Component* c : std::initializer_list<juce::Component*> { &keySelector, &scaleSelector, &harmTextureSelector,
                                                                                    &harmSyncToggle, &harmScaleNoteBar, &pianoVisualizer,
                                                                                    &harmonicPanel })
                    c->setVisible (show);
                for (size_t i = 0; i < harmKnobs.size(); ++i)
                {
                    harmKnobs[i].setVisible (show);
                    harmKnobLabels[i].setVisible (show);
                }
                // Hidden in both directions, even when the page is being shown.
                hide ({ &harmModeSelector, &harmDivisionSelector, &harmSeqGrid });
                break;
            case 4:
                // Shows the widgets of both modes together; layoutMoodPage has to follow to hide
                // those of the mode not in use.
                for (auto* c : moodPageWidgets())
                    c->setVisible (show);
                break;
            default:
                break;
        }
    }

    if (show && engine == 1)
        diffusionField.setVisible (true);
}

// The pointers are borrowed from the editor's own members, and the list is built anew on each
// call. A widget missing from it would not be hidden with the page.
std::vector<juce::Component*> QuarnelleAudioProcessorEditor::moodPageWidgets()
{
    std::vector<juce::Component*> widgets { &moodXYVisualizer, &moodGrainLane, &moodMixFader, &chopMixFader, &moodToneFader,
                                            &chopVoiceModule, &moodModeBar, &wetModeBar, &chopGridBar, &chopPatternBar,
                                            &moodActionButtons, &moodPresetBar };
    for (auto* control : moodMiniCtls)
        widgets.push_back (control);
    for (auto& fader : chopFaders)
        widgets.push_back (&fader);
    for (size_t i = 0; i < 2; ++i)
        for (juce::Component* c : std::initializer_list<juce::Component*> { &moodTailKnobs[i], &moodTailKnobLabels[i],
                                                                            &chopTailKnobs[i], &chopTailKnobLabels[i] })
            widgets.push_back (c);
    return widgets;
}

// Changes visibility and popups only; the page state, such as the current engine, is left to the
// caller.
void QuarnelleAudioProcessorEditor::hideAllEnginePages()
{
    for (int engine = 0; engine < numEngines; ++engine)
        setEnginePageVisible (engine, false);
}

// Opens a page without animation, by setting the zoom and flags straight to their final values. An
// index outside the engines is ignored and leaves the present page as it is.
void QuarnelleAudioProcessorEditor::showEnginePageNow (int engine)
{
    if (! juce::isPositiveAndBelow (engine, numEngines))
        return;

    if (page.currentEngine >= 0)
        setEnginePageVisible (page.currentEngine, false);

    // Drops a switch under way and one still queued, so that neither can move the page after it
    // has been set.
    switching.pageSwitching = switching.queuedSwitch = 0;
    openEnginePage (engine);
    finishFrameImages (engine);
    page.pageZoom = 1.0f;
    page.pageOpening = page.pageClosing = false;
    // Set before the layout, which for the mood page reads it through moodHaloShows when it
    // applies the tint.
    page.pageOpen = true;
    setEnginePageVisible (engine, true);
    // Comes after the page is made visible, because the layout hides again the widgets that should
    // not show.
    layoutEnginePage (engine);
    repaint();
}

void QuarnelleAudioProcessorEditor::closeEnginePageNow()
{
    // Must run before the engine is reset to -1 below, or this check would fail and leave the
    // page's widgets on screen.
    if (page.currentEngine >= 0)
        setEnginePageVisible (page.currentEngine, false);

    // Its engine-off overlay goes with it, rather than fade over whatever flies next.
    resetEngineOffOverlay();
    page.pageActive = page.pageOpen = page.pageOpening = page.pageClosing = false;
    // With both at -1, a later resize skips the page layout and moodHaloShows returns false.
    page.pageEngine = page.currentEngine = -1;
    page.pageZoom = 0.0f;
    processor->lastOpenEngine = -1;
    presetBar.setVisible (true);
    repaint();
}
