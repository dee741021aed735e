#pragma once

#include "ui/pages/delay/FeedbackEqBands.h"

#include <array>

// Everything the feedback EQ section keeps between events: the band copy, what the pointer is doing
// and where the copy stands against the processor's. The page owns one and paints from it.
struct FeedbackEqEditState
{
    EqBandSet bands = defaultEqBands();
    std::array<float, EditorFields::numEqBands> nodeFrequencies { 1000.0f, 1000.0f, 1000.0f,
                                                                  1000.0f, 1000.0f, 1000.0f };
    int selectedBand = 0; // always 0..5
    int dragBand = -1;
    int hoverBand = -1;
    int chipDrag = -1; // 0 frequency, 1 gain, 2 q
    float chipDragStartValue = 0.0f, chipDragStartY = 0.0f;
    bool resetHover = false;

    bool initialised = false;
    int seenVersion = -1;
    bool dirty = false; // the copy holds a user edit the processor has not received yet
};

struct EqPointerOutcome
{
    bool handled = false;  // the press or wheel belonged to the EQ; the page's other controls skip it
    bool repaint = false;
    bool writeNow = false; // a toggle or single-band reset: hand the copy to the processor at once
};

// Positions are page layout coordinates (pointer y already shifted by the page), s the page scale.

// Updates the reset-button and node hover; true when either changed.
bool eqPointerMove (FeedbackEqEditState& eq, float x, float y, float s) noexcept;

// The pointer left the page, where no move comes to put a lit node or reset button out; true when one was.
bool eqPointerLeft (FeedbackEqEditState& eq) noexcept;

EqPointerOutcome eqPointerDown (FeedbackEqEditState& eq, float x, float y, float s, bool rightButton) noexcept;

// Moves the dragged node or value chip; true when something moved.
bool eqPointerDrag (FeedbackEqEditState& eq, float x, float y, float s) noexcept;

void eqPointerUp (FeedbackEqEditState& eq) noexcept;

// On a node: selects it and switches the band on or off.
EqPointerOutcome eqDoubleClick (FeedbackEqEditState& eq, float x, float y, float s) noexcept;

// A positive deltaY is a step up; anything else, zero included, a step down.
EqPointerOutcome eqWheel (FeedbackEqEditState& eq, float x, float y, float s, float deltaY) noexcept;

// A wheel step on q: the cut types step their stage count, the others widen or narrow.
float eqSteppedQ (const EqBand& band, bool up) noexcept;
