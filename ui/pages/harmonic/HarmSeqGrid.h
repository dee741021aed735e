#pragma once

#include "ui/pages/harmonic/HarmSeqGridGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuarnelleAudioProcessor;

// A piano roll over the processor's harmonic note pattern: 36 pitch rows by 16 steps. The notes are
// edited in place in the processor, always under its state lock, since hosts save and restore the
// state on threads of their own.
class HarmSeqGrid : public juce::Component,
                    private juce::Timer
{
public:
    explicit HarmSeqGrid (QuarnelleAudioProcessor*);
    ~HarmSeqGrid() override { stopTimer(); }

    enum DragMode
    {
        none = 0,
        newNoteLength,
        endEdge,
        startEdge,
        erase
    };

    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour colour { 0xff6666ff };
    int scrollRow = 0;
    int dragMode = none;
    int dragNote = -1;
    int dragStartStep = 0, dragLength = 0;
    int newNoteStart = -1;
    int hoverNote = -1;

    harm_grid::Geometry geometry() const noexcept { return { getWidth(), getHeight(), scrollRow }; }
    // These read the notes: the caller holds the processor's state lock.
    int findNoteAt (int row, int step) const;
    // 0 outside the note, 1 its body, 2 its start edge, 3 its end edge.
    int hitTestNote (int index, int x, int y) const;
    float noteLevelAt (int row, int step) const;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override;
    int noteCount() const;
    // Copies the last note into the freed slot. Lock held.
    void deleteNote (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmSeqGrid)
};
