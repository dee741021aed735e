/*
 * Edits the processor's note pattern with the mouse and scrolls the rows shown. A press picks a
 * drag mode under the state lock, each drag event applies that mode to the note under the pointer
 * or the one held by index, and the release clears it. Hovering records the note that the wheel
 * then changes. Edits are gathered into a flag, and the host is told only after the lock is let go
 * and only when something changed.
 */
#include "ui/pages/harmonic/HarmSeqGrid.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/VisibilityTimerHooks.h"

namespace
{
// About 24 ticks a second.
constexpr int timerMs = 41;
}

HarmSeqGrid::HarmSeqGrid (QuarnelleAudioProcessor* p) : processor (p) {}

int HarmSeqGrid::noteCount() const
{
    // The count is clamped to 0..128 here so that the loops and index tests built on it stay
    // within the slots the grid uses.
    return processor == nullptr ? 0 : juce::jlimit (0, harm_grid::maxNotes, processor->harmPatternNoteCount.load());
}

int HarmSeqGrid::findNoteAt (int row, int step) const
{
    return processor == nullptr ? -1 : harm_grid::findNote (processor->harmPatternNotes, noteCount(), row, step);
}

float HarmSeqGrid::noteLevelAt (int row, int step) const
{
    return processor == nullptr ? 0.0f : harm_grid::levelAt (processor->harmPatternNotes, noteCount(), row, step);
}

int HarmSeqGrid::hitTestNote (int index, int x, int y) const
{
    // An index of -1, which findNoteAt gives for an empty cell, ends here as 0, so callers can
    // pass its result straight on.
    if (index < 0 || index >= noteCount())
        return 0;
    const auto& n = processor->harmPatternNotes[(size_t) index];
    const auto g = geometry();
    if (! g.rowVisible (n.voice))
        return 0;

    const int cw = g.columnWidth();
    const int x0 = g.stepX (n.startStep);
    const int x1 = x0 + cw * n.length;
    const int top = g.rowTop (n.voice);
    if (x < x0 || x > x1 || y < top || y > top + harm_grid::rowHeight)
        return 0;
    // The grips are a quarter of a column wide but at least 5 px. A one-step note in a 12 px
    // column has its start grip at offsets 0 to 4, its body at 5 to 7 and its end grip at 8 to 12.
    const int edge = juce::jmax (5, cw / 4);
    if (x - x0 < edge)
        return 2;
    if (x1 - x < edge)
        return 3;
    return 1;
}

void HarmSeqGrid::deleteNote (int index)
{
    const int count = noteCount();
    if (index < 0 || index >= count)
        return;
    auto& notes = processor->harmPatternNotes;
    // Keeps the used slots gapless without shifting them: deleting note 1 of 5 moves note 4 into
    // slot 1 and leaves 4 notes. The order of notes is not kept, and the moved note changes its
    // index.
    notes[(size_t) index] = notes[(size_t) (count - 1)];
    processor->harmPatternNoteCount = count - 1;
}

void HarmSeqGrid::mouseMove (const juce::MouseEvent& e)
{
    if (isEditorClockFrozen (this) || processor == nullptr)
        return;

    const auto g = geometry();
    const int row = g.rowAtY (e.y), step = g.stepAtX (e.x);
    int edge = 0;
    {
        const juce::ScopedLock lock (processor->getStateLock());
        // Kept for the wheel and for paint, which lights this note. Nothing is repainted here, so
        // the highlight shows with the next repaint, at the latest the timer's while the window
        // has focus.
        hoverNote = row >= 0 && step >= 0 ? findNoteAt (row, step) : -1;
        edge = hitTestNote (hoverNote, e.x, e.y);
    }
    setMouseCursor (edge == 2 || edge == 3 ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
}

void HarmSeqGrid::mouseDown (const juce::MouseEvent& e)
{
    const auto g = geometry();
    const int row = g.rowAtY (e.y), step = g.stepAtX (e.x);
    if (row < 0 || step < 0 || processor == nullptr)
        return;

    bool changed = false;
    {
        const juce::ScopedLock lock (processor->getStateLock());
        const int index = findNoteAt (row, step);
        if (e.mods.isRightButtonDown())
        {
            // Set even when the press hits no note, so that a drag begun on an empty cell still
            // erases the notes it crosses. deleteNote ignores an index of -1.
            dragMode = erase;
            changed = index >= 0;
            deleteNote (index);
        }
        else if (index < 0)
        {
            const int count = noteCount();
            // With all 128 slots taken the press adds nothing and starts no drag.
            if (count < harm_grid::maxNotes)
            {
                auto& n = processor->harmPatternNotes[(size_t) count];
                n.voice = row;
                n.startStep = step;
                n.length = 1;
                n.amount = 100;
                // Raised after the fields are filled in, so the slot is complete by the time the
                // count covers it.
                processor->harmPatternNoteCount = count + 1;
                dragNote = count;
                newNoteStart = step;
                dragMode = newNoteLength;
                changed = true;
            }
        }
        else
        {
            const auto& n = processor->harmPatternNotes[(size_t) index];
            const int hit = hitTestNote (index, e.x, e.y);
            // A press on the body starts no drag: notes are resized by their grips, not moved.
            dragMode = hit == 3 ? endEdge : hit == 2 ? startEdge : none;
            if (dragMode != none)
            {
                dragNote = index;
                dragStartStep = n.startStep;
                dragLength = n.length;
            }
        }
    }
    if (changed)
        processor->notifyHostOfStateChange();
    repaint();
}

void HarmSeqGrid::mouseDrag (const juce::MouseEvent& e)
{
    // Over the key column stepAtX gives -1, which would pull a start edge to before the first
    // step.
    if (e.x < harm_grid::keyColumnWidth || processor == nullptr)
        return;

    const auto g = geometry();
    const int s = g.stepAtX (e.x);
    bool changed = false;
    {
        const juce::ScopedLock lock (processor->getStateLock());
        if (dragMode == erase)
        {
            const int index = findNoteAt (g.rowAtY (e.y), s);
            changed = index >= 0;
            deleteNote (index);
        }
        else if (dragMode != none && dragNote >= 0 && dragNote < noteCount())
        {
            auto& n = processor->harmPatternNotes[(size_t) dragNote];
            const int oldStart = n.startStep, oldLength = n.length;
            // Keeps the length between one step and the end of the pattern: from start 5, a
            // pointer on step 2 gives -2, raised to 1; from start 12, step 15 gives 4, all that is
            // left of the 16.
            if (dragMode == newNoteLength)
                n.length = juce::jmin (harm_grid::numSteps - newNoteStart, juce::jmax (1, s - newNoteStart + 1));
            else if (dragMode == endEdge)
                n.length = juce::jmin (harm_grid::numSteps - n.startStep, juce::jmax (1, s - n.startStep + 1));
            else if (dragMode == startEdge)
            {
                // The end stays where it was at the press. For a note at 4 of length 3 the end is
                // 7: a pointer on step 2 gives start 2 and length 5, one on step 9 stops at start
                // 6 and length 1.
                const int end = dragStartStep + dragLength;
                n.startStep = juce::jmin (end - 1, s);
                n.length = end - n.startStep;
            }
            // Many drag events fall within one step; those that leave the note as it was do not
            // reach the host.
            changed = oldStart != n.startStep || oldLength != n.length;
        }
    }
    if (changed)
        processor->notifyHostOfStateChange();
    repaint();
}

void HarmSeqGrid::mouseUp (const juce::MouseEvent&)
{
    dragMode = none;
    dragNote = -1;
}

void HarmSeqGrid::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto g = geometry();
    const int row = g.rowAtY (e.y), step = g.stepAtX (e.x);
    if (processor != nullptr && row >= 0 && step >= 0)
    {
        bool changed = false;
        {
            const juce::ScopedLock lock (processor->getStateLock());
            const int index = findNoteAt (row, step);
            if (index >= 0)
            {
                auto& n = processor->harmPatternNotes[(size_t) index];
                changed = n.amount != 100;
                n.amount = 100;
            }
        }
        if (changed)
            processor->notifyHostOfStateChange();
    }
    repaint();
}

void HarmSeqGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Horizontal-only wheels and trackpad rests send a zero vertical delta: not a turn.
    if (wheel.deltaY == 0.0f)
        return;
    // Only the sign counts, so a large and a small turn each make one move per event.
    const int direction = wheel.deltaY > 0.0f ? 1 : -1;

    bool changed = false;
    bool onNote = false;
    if (processor != nullptr)
    {
        const juce::ScopedLock lock (processor->getStateLock());
        if (hoverNote >= 0 && hoverNote < noteCount())
        {
            onNote = true;
            auto& n = processor->harmPatternNotes[(size_t) hoverNote];
            // The floor of 5 keeps the wheel from turning a note down to nothing.
            const int amount = juce::jlimit (5, 100, n.amount + 5 * direction);
            changed = amount != n.amount;
            n.amount = amount;
        }
    }
    if (changed)
        processor->notifyHostOfStateChange();
    // Decided by whether a note is hovered, not by whether it changed: turning on past 5 or 100
    // must not start scrolling. At a height of 280 px 20 rows show, so scrollRow ends at 16.
    if (! onNote)
        scrollRow = juce::jlimit (0, geometry().maxScrollRow(), scrollRow + 2 * direction);
    repaint();
}

void HarmSeqGrid::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this, timerMs);
}

void HarmSeqGrid::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this, timerMs);
}

void HarmSeqGrid::timerCallback()
{
    // The play position moves without a mouse event, so these ticks keep it current; a window
    // without focus skips them.
    if (isEditorWindowFocused (this))
        repaint();
}
