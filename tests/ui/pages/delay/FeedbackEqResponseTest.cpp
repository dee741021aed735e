#include "ui/pages/delay/FeedbackEqResponse.h"

#include "dsp/delay/FeedbackEqFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double responseTestRate = 48000.0;

// Steady-state gain in dB of a sine through the audio side's filter for this one band.
double filterGainDb (const EqBand& band, double hz)
{
    FeedbackEqBandSet bands {};
    bands[0] = { band.frequency, band.gain, band.q, (float) band.type, 0.0f, 0.0f, band.enabled ? 1.0f : 0.0f };
    FeedbackEqFilter filter;
    filter.setBands (bands, responseTestRate);
    const int length = 48000, settle = 24000;
    double in = 0.0, out = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const float x = (float) std::sin (6.283185307179586 * hz * n / responseTestRate);
        float l = x, r = x;
        filter.processSample (l, r);
        if (n >= settle)
        {
            in += (double) x * x;
            out += (double) l * l;
        }
    }
    return 10.0 * std::log10 (out / in);
}

EqBand displayBand (int type, float gain, float q, bool enabled = true)
{
    return { 1000.0f, gain, q, type, 0, false, enabled };
}
} // namespace

// The graph's quick shapes against the filters the audio runs, at the points the shapes promise:
// a bell's centre, a shelf's middle and plateau, a cut's slope per stage, and the flat far away.
TEST (FeedbackEqResponse, ShapesFollowTheAudioFilters)
{
    struct Case
    {
        EqBand band;
        float hz, displayDb, filterTolerance;
    };
    const Case cases[] {
        { displayBand (0, 12, 1), 1000, 12, 0.1f },
        { displayBand (0, -9, 4), 1000, -9, 0.1f },
        { displayBand (0, 12, 1), 8000, 0.05f, 0.6f },
        { displayBand (1, 12, 0.7071f), 1000, 6, 0.1f },
        { displayBand (1, 12, 0.7071f), 100, 11.83f, 0.3f },
        { displayBand (2, -8, 0.7071f), 1000, -4, 0.1f },
        { displayBand (2, -8, 0.7071f), 100, -0.12f, 0.3f },
        { displayBand (3, 0, 0.3f), 250, -24, 0.3f },
        { displayBand (3, 0, 4.2f), 353.553f, -36, 0.4f },
        { displayBand (3, 0, 0.3f), 4000, 0, 0.1f },
        { displayBand (4, 0, 0.3f), 4000, -24, 0.6f }, // the filter's warp deepens it a little
        { displayBand (4, 0, 0.3f), 250, 0, 0.1f },
        { displayBand (5, 0, 1), 8000, 0, 0.3f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "type " << c.band.type << " q " << c.band.q << " at " << c.hz << " Hz");
        const float shown = eqBandResponseDb (c.band, c.hz, c.band.frequency);
        EXPECT_NEAR (shown, c.displayDb, 0.02f);
        EXPECT_NEAR (filterGainDb (c.band, c.hz), shown, c.filterTolerance);
    }

    // The graph draws the notch as a fixed 16 dB dip; the filter goes at least that deep.
    const auto notch = displayBand (5, 0, 1);
    EXPECT_FLOAT_EQ (eqBandResponseDb (notch, 1000, 1000), -16.0f);
    EXPECT_LT (filterGainDb (notch, 1000), -16.0);
}

TEST (FeedbackEqResponse, CutSlopesFloorAndFlatCases)
{
    struct Case
    {
        EqBand band;
        float hz, db;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] {
        { displayBand (3, 0, 0.3f), 500, -12 },       // one stage, 12 dB per octave
        { displayBand (3, 0, 4.2f), 500, -24 },       // two stages
        { displayBand (4, 0, 8.1f), 2000, -36 },      // three
        { displayBand (4, 0, 12), 2000, -48 },        // four
        { displayBand (3, 0, 12), 100, -48 },         // floor
        { displayBand (3, 0, 12), 0, -48 },           // 0 Hz is deep in the stop band
        { displayBand (0, 12, 1, false), 1000, 0 },   // disabled
        { displayBand (7, 12, 1), 1000, 0 },          // unknown type
        { displayBand (0, 12, 1), nan, 0 },
        { displayBand (1, 12, 1), std::numeric_limits<float>::infinity(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (eqBandResponseDb (c.band, c.hz, c.band.frequency), c.db)
            << "type " << c.band.type << " q " << c.band.q << " at " << c.hz;

    // The preview of a disabled band keeps its shape.
    EXPECT_FLOAT_EQ (eqBandShapeDb (displayBand (0, 12, 1, false), 1000, 1000), 12.0f);
}

TEST (FeedbackEqResponse, SumUsesTheNodeFrequenciesAndSkipsDisabledBands)
{
    auto bands = defaultEqBands();
    bands[1].gain = 6;
    bands[4].gain = 3;
    bands[5].gain = 9;
    bands[5].enabled = false;
    // Both bells drawn at 1 kHz, whatever their own frequencies say now.
    std::array<float, EditorFields::numEqBands> centres { 70, 1000, 550, 1500, 1000, 11000 };
    EXPECT_NEAR (eqResponseDb (bands, centres, 1000), 9.0f, 1.0e-5f);
}
