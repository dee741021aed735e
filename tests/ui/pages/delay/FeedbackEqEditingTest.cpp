/*
 * Drives the pointer, wheel, double-click and hover functions of the feedback EQ graph on a plain
 * FeedbackEqEditState, with no window or processor. Each test starts from the state a sync without
 * a processor leaves, sends events in scaled pixels and reads the bands, the selection and the
 * flags back. A drag is a press, a move and a release in that order, since the press decides what
 * the move will change. Later steps of the click test lean on the selection and switches that
 * earlier ones left.
 */
#include "ui/pages/delay/FeedbackEqEditing.h"

#include "ui/pages/delay/FeedbackEqAxes.h"
#include "ui/pages/delay/FeedbackEqSync.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Not 1, so a hit test or mapping that leaves the scale out misses its target.
constexpr float editScale = 1.5f;

// Default bands as the first paint without a processor leaves them.
FeedbackEqEditState paintedEq()
{
    FeedbackEqEditState eq;
    // Fills the node frequencies as well as the bands, and nodeOf needs both.
    syncFeedbackEq (eq, nullptr);
    return eq;
}

EqPoint nodeOf (const FeedbackEqEditState& eq, int band)
{
    // The two frequencies can differ: assigning to bands leaves nodeFrequencies as the last sync
    // set it.
    return eqNodePosition (eq.bands[(size_t) band], eq.nodeFrequencies[(size_t) band], editScale);
}

// A layout point in design units, scaled.
EqPoint eqDesignPoint (float x, float y)
{
    return { x * editScale, y * editScale };
}

void pressOn (FeedbackEqEditState& eq, EqPoint p, bool right = false)
{
    eqPointerDown (eq, p.x, p.y, editScale, right);
}
} // namespace

TEST (FeedbackEqEditing, Drags)
{
    struct Case
    {
        const char* what;
        std::function<void (FeedbackEqEditState&)> setUp;
        EqPoint press, dragTo;
        int band;
        float frequency, gain, q;
    };
    const auto node2 = nodeOf (paintedEq(), 2);
    const auto cutBand2 = [] (FeedbackEqEditState& eq) { eq.bands[2].type = 3; };
    const auto select3 = [] (FeedbackEqEditState& eq) { eq.selectedBand = 3; };
    // Chip drags are in raw pixels, not design units: 100 px up doubles 1500 Hz, 100 px down
    // halves a q of 1, and 50 px up adds 6 dB, or 0.12 dB per pixel. 1000 px down would ask for
    // -120 dB and stops at -18.
    const Case cases[] {
        { "node past the left edge", {}, node2, eqDesignPoint (0, 400), 2, 20, 18, 1 },
        { "node past the right edge", {}, node2, eqDesignPoint (600, 700), 2, 20000, -18, 1 },
        { "node to 2 kHz, +6 dB", {}, node2, { eqFreqToX (2000, editScale), eqGainToY (6, editScale) }, 2, 2000, 6, 1 },
        { "cut node moves in frequency only", cutBand2, node2, { eqFreqToX (2000, editScale), 0 }, 2, 2000, 0, 1 },
        { "frequency chip, 100 px up", select3, eqDesignPoint (150, 610), { 0, 610 * editScale - 100 }, 3, 3000, 0, 1 },
        { "gain chip, 50 px up", select3, eqDesignPoint (240, 610), { 0, 610 * editScale - 50 }, 3, 1500, 6, 1 },
        { "gain chip clamps", select3, eqDesignPoint (240, 610), { 0, 610 * editScale + 1000 }, 3, 1500, -18, 1 },
        { "q chip, 100 px down", select3, eqDesignPoint (300, 610), { 0, 610 * editScale + 100 }, 3, 1500, 0, 0.5f },
        { "q chip clamps", select3, eqDesignPoint (300, 610), { 0, 610 * editScale - 1000 }, 3, 1500, 0, 12 },
        { "no gain chip on a cut band", [] (FeedbackEqEditState& eq) { eq.selectedBand = 3; eq.bands[3].type = 4; },
          eqDesignPoint (240, 610), { 0, 0 }, 3, 1500, 0, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto eq = paintedEq();
        // Calling an empty std::function throws, and the first cases carry none.
        if (c.setUp)
            c.setUp (eq);
        pressOn (eq, c.press);
        eqPointerDrag (eq, c.dragTo.x, c.dragTo.y, editScale);
        eqPointerUp (eq);

        const auto& b = eq.bands[(size_t) c.band];
        // Relative, since a node's frequency passes through pixels and back: 2 Hz at 2000 Hz, 0.02
        // Hz at the lower limit of 20.
        EXPECT_NEAR (b.frequency, c.frequency, c.frequency * 1.0e-3f);
        EXPECT_NEAR (b.gain, c.gain, 1.0e-3f);
        EXPECT_NEAR (b.q, c.q, 1.0e-4f);
        EXPECT_EQ (eq.dragBand, -1);
        EXPECT_EQ (eq.chipDrag, -1);
    }
}

TEST (FeedbackEqEditing, WheelSteps)
{
    struct Case
    {
        int type;
        float q;
        float deltaY;
        float expectedQ;
    };
    // Cut types 3 and 4 hold their number of stages in q, so a step jumps between fixed values
    // such as 0.3 and 4.2. For types 0 and 5 a delta of -1 multiplies q by 1.2 up to a ceiling: 11
    // x 1.2 = 13.2 becomes 12.
    const Case nodeCases[] {
        { 3, 0.3f, 1, 4.2f },   // one stage to two: 24 dB per octave
        { 3, 12, 1, 12 },       // four stages stay four
        { 4, 5, -1, 0.3f },     // q 5 is two stages; one down is one
        { 3, 0.3f, 0, 0.3f },   // a zero delta counts as down
        { 0, 0.3f, -1, 0.36f }, // wider
        { 0, 0.3f, 1, 0.3f },   // narrower stops at 0.3
        { 5, 11, -1, 12 },
    };
    for (const auto& c : nodeCases)
    {
        auto eq = paintedEq();
        eq.bands[1].type = c.type;
        eq.bands[1].q = c.q;
        const auto p = nodeOf (eq, 1);
        const auto outcome = eqWheel (eq, p.x, p.y, editScale, c.deltaY);
        EXPECT_TRUE (outcome.handled);
        EXPECT_EQ (eq.selectedBand, 1);
        EXPECT_NEAR (eq.bands[1].q, c.expectedQ, 1.0e-4f) << "type " << c.type << " q " << c.q << " delta " << c.deltaY;
    }

    // The value row's own wheel zones act on the selected band.
    auto eq = paintedEq();
    eq.selectedBand = 3;
    eqWheel (eq, 120 * editScale, 605 * editScale, editScale, 1);
    // A step here is a factor, 1500 x 1.06 = 1590, where the gain below moves by a fixed 0.5 dB.
    EXPECT_NEAR (eq.bands[3].frequency, 1590, 0.01f);
    eqWheel (eq, 200 * editScale, 605 * editScale, editScale, 1);
    EXPECT_FLOAT_EQ (eq.bands[3].gain, 0.5f);
    eqWheel (eq, 300 * editScale, 605 * editScale, editScale, -1);
    EXPECT_FLOAT_EQ (eq.bands[3].q, 1.2f);
    eq.bands[3].type = 3;
    // On a cut band the gain zone still takes the wheel, but the 0.5 from before stays.
    EXPECT_TRUE (eqWheel (eq, 200 * editScale, 605 * editScale, editScale, 1).handled);
    EXPECT_FLOAT_EQ (eq.bands[3].gain, 0.5f);
    EXPECT_FALSE (eqWheel (eq, 280 * editScale, 605 * editScale, editScale, 1).handled); // between zones
    EXPECT_FALSE (eqWheel (eq, 120 * editScale, 622 * editScale, editScale, 1).handled); // below the wheel row
}

TEST (FeedbackEqEditing, ClicksToggleResetAndChooseType)
{
    auto eq = paintedEq();
    eq.bands[2] = { 900, 7, 3, 1, 0, false, false };
    eq.bands[3].gain = 5;

    auto outcome = eqPointerDown (eq, nodeOf (eq, 2).x, nodeOf (eq, 2).y, editScale, true);
    EXPECT_TRUE (outcome.writeNow);
    EXPECT_EQ (eq.selectedBand, 2);
    EXPECT_EQ (eq.bands[2].frequency, 550);
    EXPECT_EQ (eq.bands[2].gain, 0);
    EXPECT_TRUE (eq.bands[2].enabled);
    EXPECT_EQ (eq.bands[3].gain, 5) << "right-click resets one band only";
    EXPECT_EQ (eq.dragBand, -1);

    outcome = eqDoubleClick (eq, nodeOf (eq, 3).x, nodeOf (eq, 3).y, editScale);
    EXPECT_TRUE (outcome.writeNow);
    EXPECT_EQ (eq.selectedBand, 3);
    EXPECT_FALSE (eq.bands[3].enabled);

    // Acts on the selected band, so it relies on the double-click having selected band 3 and
    // switched it off.
    pressOn (eq, eqDesignPoint (60, 612)); // the badge
    EXPECT_TRUE (eq.bands[3].enabled);

    // Type buttons start at 46 and repeat every 54.6 units; 20 units into number 5 is x = 339.
    pressOn (eq, eqDesignPoint (46 + 5 * 54.6f + 20, 640)); // NOTCH
    EXPECT_EQ (eq.bands[3].type, 5);

    // Cleared so that the true below can only come from the reset press.
    eq.dirty = false;
    outcome = eqPointerDown (eq, 353 * editScale, 457 * editScale, editScale, false); // reset button
    EXPECT_FALSE (outcome.writeNow) << "a reset of every band is no toggle";
    EXPECT_TRUE (eq.dirty);
    EXPECT_EQ (eq.selectedBand, 4);
    EXPECT_EQ (eq.bands[3].gain, 0);
    EXPECT_EQ (eq.bands[3].type, 0);

    EXPECT_FALSE (eqPointerDown (eq, 10, 10, editScale, false).handled);
    EXPECT_FALSE (eqDoubleClick (eq, 10, 10, editScale).handled);
}

TEST (FeedbackEqEditing, HoverReportsChangesOnly)
{
    auto eq = paintedEq();
    EXPECT_TRUE (eqPointerMove (eq, 353 * editScale, 457 * editScale, editScale));
    EXPECT_TRUE (eq.resetHover);
    // One unit further is still on the button, so there is no change to report.
    EXPECT_FALSE (eqPointerMove (eq, 354 * editScale, 457 * editScale, editScale));
    const auto p = nodeOf (eq, 5);
    EXPECT_TRUE (eqPointerMove (eq, p.x, p.y, editScale));
    EXPECT_FALSE (eq.resetHover);
    EXPECT_EQ (eq.hoverBand, 5);
}
