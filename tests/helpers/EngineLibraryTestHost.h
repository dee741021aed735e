/*
 * Joins a preset library, its name box and a gesture recorder in one component, for the engine
 * given to the constructor. Hooks passed to connectEngineStore let the store reach the processor,
 * the recorder and the repaint. Nothing here runs a timer: the owner calls tick to move the
 * library's opening and the recorder on, and render to get a picture without a window.
 */
#pragma once

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/library/EngineStoreConnection.h"
#include "ui/library/PanelGestureRecorder.h"

#include <array>

// Stands in for the harmonic or texture page until those pages carry their library and recorder:
// a preset display, the overlay below it, the name box over everything, the gesture lanes, and the
// presses routed as those pages route them (name box first, then the open overlay).
template <size_t numLanes>
class EngineLibraryTestHost : public juce::Component
{
public:
    // Members are initialised in the order they are declared, so library and lanes must stay above
    // the name box and the recorder that are built on them. isTexture comes last, which is why the
    // initialisers compare engine instead of reading it.
    EngineLibraryTestHost (EngineLibraryTabs::Engine engine, QuarnelleAudioProcessor* p)
        : processor (p),
          library (engine == EngineLibraryTabs::Engine::texture ? EnginePresetLibrary::texture : EnginePresetLibrary::harmonic),
          nameBox (engine == EngineLibraryTabs::Engine::texture ? PresetNameBox::texture : PresetNameBox::harmonic, library),
          recorder (engine == EngineLibraryTabs::Engine::texture ? PanelGestures::texture : PanelGestures::harmonic,
                    lanes.data(), (int) numLanes),
          isTexture (engine == EngineLibraryTabs::Engine::texture)
    {
        // This is a copy of the pointer. Setting processor later reaches the store, whose hook
        // reads the member at each call, but the recorder needs its own updated too.
        recorder.processor = p;
        EngineStoreHooks hooks;
        hooks.processor = [this] { return processor; };
        hooks.clearGestures = [this] { recorder.clearGestures(); };
        hooks.loadGestureState = [this] { recorder.loadGestureState(); };
        hooks.onTip = [this] (const juce::String& title, const juce::String&) { tips.add (title); };
        hooks.repaint = [this] { repaint(); };
        connectEngineStore (engine, library, nameBox, hooks);
        nameBox.editorParent = this;
        // Loaded before the lookup below, so that a current preset of the user's own is in the
        // library when its name is searched for.
        library.reloadUserPresets();
        if (processor != nullptr)
            library.currentPresetIndex = findCurrentEntry (
                library, isTexture ? processor->texPresetName.get() : processor->harmPresetName.get());
        setSize (640, 420);
    }

    // Not owned, and may be null: the library then keeps its own starting index.
    QuarnelleAudioProcessor* processor;
    EnginePresetLibrary library;
    PresetNameBox nameBox;
    std::array<PanelGestureLane, numLanes> lanes {};
    PanelGestureRecorder recorder;
    // Titles of the tips shown, in order; their text is dropped.
    juce::StringArray tips;
    const bool isTexture;

    juce::Rectangle<int> presetDisplay() const { return { 22, 40, 240, 32 }; }
    juce::Point<int> overlayOrigin() const
    {
        // The texture overlay starts at the display's lower left corner, 40 + 32 = 72 down. That
        // point is written out, so it does not follow a change to presetDisplay.
        return isTexture ? juce::Point<int> (22, 72) : EngineLibraryOverlay::harmonicOrigin (presetDisplay(), getWidth());
    }

    // One 33 ms tick of the page's timer.
    void tick()
    {
        library.tickOpenness();
        // Recording wins if both flags are set.
        if (recorder.recording)
            recorder.tickGestureRecording();
        else if (recorder.playing)
            recorder.cancelMovedGestures();
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff0c0c14));
        const auto accent = library.member.style->accent;
        g.setColour (accent.withAlpha (0.6f));
        g.drawRoundedRectangle (presetDisplay().toFloat(), 4.0f, 1.0f);
        g.setColour (library.member.style->bright);
        g.setFont (getThemeFont (11.0f, true));
        g.drawText (library.getPresetDisplayName (library.currentPresetIndex), presetDisplay().reduced (10, 0),
                    juce::Justification::centredLeft, true);
        // Painted after the display, so that the open overlay covers it.
        library.paint (g, overlayOrigin());
        // Last in paint, not over the children: its text editor is a child and must show on the card.
        nameBox.paint (g, getWidth(), getHeight(), editorAnimationTime (this));
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        const auto p = e.getPosition();
        if (nameBox.press (p))
            return;
        if (library.libraryOpen)
        {
            // A press the library does not take closes it. The return holds in both cases; without
            // it, a closing press on the display would go on to open the library again.
            if (! library.press (p, e.mods.isRightButtonDown(), false))
                library.setOpen (false);
            return;
        }
        if (presetDisplay().contains (p))
            library.setOpen (true);
        repaint();
    }
    void mouseDoubleClick (const juce::MouseEvent& e) override
    {
        // JUCE has already sent the single presses through mouseDown; this adds one marked as
        // double, and only inside the overlay.
        if (! nameBox.open && library.libraryOpen && library.painted.areas.overlay.contains (e.position))
            library.press (e.getPosition(), false, true);
    }
    // Drags, releases, moves and the wheel reach the library whether it is open or not, even under
    // an open name box.
    void mouseDrag (const juce::MouseEvent& e) override { library.drag (e.getPosition()); }
    void mouseUp (const juce::MouseEvent&) override { library.release(); }
    void mouseMove (const juce::MouseEvent& e) override { library.hover (e.getPosition()); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w) override
    {
        library.wheel (e.getPosition(), w);
    }
    // A key the name box does not use returns false, and JUCE offers it to the parent.
    bool keyPressed (const juce::KeyPress& key) override { return nameBox.keyPressed (key); }

    juce::Image render (float scale)
    {
        // At a scale of 1.5 the 640 by 420 host gives 960 by 630 pixels. The transform draws text
        // and lines at that size instead of enlarging a finished picture.
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) getWidth() * scale),
                           juce::roundToInt ((float) getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        paintEntireComponent (g, false);
        return image;
    }
};
